/*
 * Turns figure objects into lines of Java or Mathematica source by appending text to a string the
 * caller owns. The list names an object as it takes it, and the object builds its program
 * variables' names from that name, so the text written by one operation refers to the same
 * variables as the text of another. Colour goes out before the shape it applies to. For a traced
 * curve, the written program must declare the arrays, then run the sampling, before the extent or
 * drawing code reads them.
 */
#include "applet/JavaGeometryObject.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "applet/AppletText.h"

namespace {

constexpr const wchar_t* kEnd = L"\r\n";

std::wstring Number(std::int32_t n)
{
    return std::to_wstring(n);
}

std::wstring FlagText(bool flag)
{
    return flag ? L"1" : L"0";
}

// A point's drawn size, "%f"; a size that is no finite number draws as 0.
std::wstring SizeText(const SCReal& size)
{
    // The size is written as a literal, so a NaN or infinity has to be caught here: its "%f" text
    // would be no Java number. A size of 2.5 gives "2.500000".
    const double value = size.IsFinite() && std::isfinite(size.x) ? size.x : 0.0;
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", value);
    return buffer;
}

// A graphics element, followed by "," unless it is the list's last.
void WriteElement(const std::wstring& element, bool isLast, std::wstring& out)
{
    // Mathematica reads a trailing comma as an extra Null element, so the last element goes
    // without one.
    out += element;
    if (!isLast)
        out += L",";
    out += kEnd;
}

} // namespace

void JavaGeometryObject::WriteJavaColour(const std::wstring& graphics, std::wstring& out) const
{
    // The components go out as integers, and Java's Color takes these only from 0 to 255. The
    // colour stays set on the graphics object until the next setColor, so every shape writes its
    // own first.
    out += graphics + L".setColor(new Color(" + Number(GetRed()) + L"," + Number(GetGreen()) + L"," +
           Number(GetBlue()) + L"));\r\n";
}

void JavaGeometryObject::WriteMathematicaColour(std::wstring& out) const
{
    // RGBColor takes components from 0 to 1, hence the division left in the text: 128 becomes
    // "128/255". The line always ends in a comma, so an element must follow it.
    out += L"RGBColor[" + Number(GetRed()) + L"/255," + Number(GetGreen()) + L"/255," + Number(GetBlue()) +
           L"/255],\r\n";
}

// The empty defaults from here on let the list run every operation over every object without
// asking its kind; an object without an override adds nothing to that part of the program.
void JavaGeometryObject::WriteExtent(const std::wstring&, std::wstring&) const {}

void JavaGeometryObject::WriteDraw(const std::wstring&, std::wstring&) const {}

void JavaGeometryObject::DeclareArrays(std::wstring&) const {}

void JavaGeometryObject::WriteSampling(std::wstring&) const {}

void JavaGeometryObject::CollectDefinitions(SymScalarList&) const {}

const JavaGeometryLocus* JavaGeometryObject::LocusOf(SymVector&) const
{
    return nullptr;
}

void JavaGeometryObject::WriteMathematica(std::wstring&, bool) const {}

void JavaGeometryObject::WriteMathematicaPlot(std::wstring&) const {}

void JavaGeometryObject::WriteModuleFunctions(std::wstring&) const {}

void JavaGeometryObject::DeclareModuleVariables(std::wstring&) const {}

void JavaGeometryObject::SetColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void JavaGeometryPoint::SetLabelColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    labelRed_ = red;
    labelGreen_ = green;
    labelBlue_ = blue;
}

bool JavaGeometryPoint::GetPosition(SymVector&) const
{
    return false;
}

void JavaGeometryPoint::SetLabel(const std::wstring& label)
{
    // The flag follows the text, so setting an empty label later also takes an earlier label away.
    label_ = label;
    hasLabel_ = !label.empty();
}

void JavaGeometryPolygon::SetVertex(std::int32_t i, const JavaGeometryPoint* point)
{
    // The count is fixed at construction, so a position beyond it is dropped rather than growing
    // the polygon. The pointer is only borrowed: the point must outlive the polygon.
    if (i >= 0 && i < GetCount())
        vertices_[static_cast<std::size_t>(i)] = point;
}

const JavaGeometryPoint* JavaGeometryPolygon::GetVertex(std::int32_t i) const
{
    // Null stands both for a position out of range and for a vertex not yet set; the writers skip
    // either.
    return i >= 0 && i < GetCount() ? vertices_[static_cast<std::size_t>(i)] : nullptr;
}

JavaGeometryLocus::JavaGeometryLocus(const JavaGeometryPoint* point, std::wstring parameterName,
                                     const SCReal& start, const SCReal& step, std::int32_t count)
    : point_(point), parameterName_(std::move(parameterName)), start_(start), step_(step), count_(count)
{
}

JavaGeometryObject* JavaGeometryObjectList::Append(std::unique_ptr<JavaGeometryObject> object)
{
    if (!object)
        return nullptr;
    // The name is taken before the object is added, so the first is "JGOB0" and the fourth
    // "JGOB3". Names stay distinct because the list only grows.
    object->SetName(L"JGOB" + std::to_wstring(objects_.size()));
    objects_.push_back(std::move(object));
    // The returned pointer stays valid as the list grows, since the vector moves the owning
    // pointers and not the objects.
    return objects_.back().get();
}

JavaGeometryObject* JavaGeometryObjectList::FindBySource(const gobject* source) const
{
    // A null source matches the first object whose source was never set.
    for (const auto& object : objects_)
        if (object->GetSource() == source)
            return object.get();
    return nullptr;
}

void JavaGeometryObjectList::DeclareArrays(std::wstring& out) const
{
    for (const auto& object : objects_)
        object->DeclareArrays(out);
}

void JavaGeometryObjectList::WriteSampling(std::wstring& out) const
{
    for (const auto& object : objects_)
        object->WriteSampling(out);
}

void JavaGeometryObjectList::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    for (const auto& object : objects_)
        object->WriteDraw(graphics, out);
}

void JavaGeometryObjectList::WriteExtent(const std::wstring& box, std::wstring& out) const
{
    for (const auto& object : objects_)
        object->WriteExtent(box, out);
}

void JavaGeometryObjectList::WriteMathematica(std::wstring& out) const
{
    // The position alone decides which object is last. Comparing i + 1 with the size also holds
    // for an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->WriteMathematica(out, i + 1 == objects_.size());
}

void JavaGeometryObjectList::WriteMathematicaPlot(std::wstring& out) const
{
    for (const auto& object : objects_)
        object->WriteMathematicaPlot(out);
}

void JavaGeometryObjectList::WriteModuleFunctions(std::wstring& out) const
{
    for (const auto& object : objects_)
        object->WriteModuleFunctions(out);
}

void JavaGeometryObjectList::DeclareModuleVariables(std::wstring& out) const
{
    for (const auto& object : objects_)
        object->DeclareModuleVariables(out);
}

void JavaGeometryObjectList::CollectDefinitions(SymScalarList& list) const
{
    for (const auto& object : objects_)
        object->CollectDefinitions(list);
}

void JavaGeometryPoint::WriteExtent(const std::wstring& box, std::wstring& out) const
{
    out += box + L".Extend(" + GetXName() + L" , " + GetYName() + L");" + kEnd;
}

void JavaGeometryPoint::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    if (HasLabel()) {
        // Each component falls back on its own: a label colour of (255,-1,-1) on a point coloured
        // (0,128,0) gives (255,128,0).
        const std::int32_t red = labelRed_ != -1 ? labelRed_ : GetRed();
        const std::int32_t green = labelGreen_ != -1 ? labelGreen_ : GetGreen();
        const std::int32_t blue = labelBlue_ != -1 ? labelBlue_ : GetBlue();
        out += graphics + L".setColor(new Color(" + Number(red) + L"," + Number(green) + L"," + Number(blue) +
               L"));" + kEnd;
        out += L"DrawString(" + graphics + L" , " + GetXName() + L" , " + GetYName() + L" , \"" +
               JavaStringText(GetLabel()) + L"\");" + kEnd;
    }
    // Set again after the label, which may have left another colour on the graphics object. The
    // dot is a filled circle of line width 1.
    WriteJavaColour(graphics, out);
    out += L"DrawCircle(" + graphics + L" , " + GetXName() + L" , " + GetYName() + L" , " +
           SizeText(GetSize()) + L" , 1,1);" + kEnd;
}

void JavaGeometryPoint::WriteMathematica(std::wstring& out, bool isLast) const
{
    WriteMathematicaColour(out);
    if (HasLabel())
        WriteElement(L"Text[\"" + MathematicaStringText(GetLabel()) + L"\" , {" + GetXName() + L"," +
                         GetYName() + L"},{1,1}]",
                     isLast, out);
    else
        WriteElement(L"Point[{" + GetXName() + L" , " + GetYName() + L"}]", isLast, out);
}

void JavaGeometryCircle::WriteExtent(const std::wstring& box, std::wstring& out) const
{
    const std::wstring x = GetXName();
    const std::wstring y = GetYName();
    const std::wstring r = GetRadiusName();
    // Two opposite corners are enough for the box: centre (3,4) and radius 2 give (1,2) and (5,6).
    out += box + L".Extend(" + x + L" - " + r + L" , " + y + L" - " + r + L");" + kEnd;
    out += box + L".Extend(" + x + L" + " + r + L" , " + y + L" + " + r + L");" + kEnd;
}

void JavaGeometryCircle::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    WriteJavaColour(graphics, out);
    out += L"DrawCircle(" + graphics + L" , " + GetXName() + L" , " + GetYName() + L" , " + GetRadiusName() +
           L" , " + FlagText(IsFilled()) + L"," + Number(GetWidth()) + L");" + kEnd;
}

void JavaGeometryCircle::WriteMathematica(std::wstring& out, bool isLast) const
{
    WriteMathematicaColour(out);
    WriteElement(std::wstring(IsFilled() ? L"Disk[{" : L"Circle[{") + GetXName() + L"," + GetYName() + L"}," +
                     GetRadiusName() + L"]",
                 isLast, out);
}

void JavaGeometryInfiniteLine::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    WriteJavaColour(graphics, out);
    out += L"DrawInfiniteLine(" + graphics + L" , " + GetAName() + L" , " + GetBName() + L" , " + GetCName() +
           L" );" + kEnd;
}

void JavaGeometryInfiniteLine::WriteMathematica(std::wstring& out, bool isLast) const
{
    WriteMathematicaColour(out);
    // The colour line ends in a comma, so some element has to follow. A bare "Red" is a colour
    // directive that draws nothing, and a later shape sets its own colour anyway.
    WriteElement(L"Red", isLast, out);
}

void JavaGeometrySegment::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    // Both ends are needed for the coordinates' names. The segment writes no extent of its own, as
    // its end points are in the same list and extend the box themselves.
    if (first_ == nullptr || second_ == nullptr)
        return;
    WriteJavaColour(graphics, out);
    out += L"DrawLine(" + graphics + L" , " + first_->GetXName() + L" , " + first_->GetYName() + L" , " +
           second_->GetXName() + L" , " + second_->GetYName() + L"," + Number(GetWidth()) + L" );" + kEnd;
}

void JavaGeometrySegment::WriteMathematica(std::wstring& out, bool isLast) const
{
    if (first_ == nullptr || second_ == nullptr)
        return;
    WriteMathematicaColour(out);
    WriteElement(L"Line[{{" + first_->GetXName() + L" , " + first_->GetYName() + L"},{" +
                     second_->GetXName() + L" , " + second_->GetYName() + L" }}]",
                 isLast, out);
}

void JavaGeometryPolygon::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    const std::wstring x = GetXName();
    const std::wstring y = GetYName();
    const std::wstring n = Number(GetCount());
    WriteJavaColour(graphics, out);
    // The arrays are declared within the drawing code itself, under names made from the object's
    // name, so several polygons can be drawn in one Java method without a clash.
    out += L"double[] " + x + L" = new double[" + n + L"];" + kEnd;
    out += L"double[] " + y + L" = new double[" + n + L"];" + kEnd;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        const JavaGeometryPoint* vertex = GetVertex(i);
        if (vertex == nullptr)
            continue;
        const std::wstring index = Number(i);
        out += x + L"[" + index + L"] = " + vertex->GetXName() + L";" + kEnd;
        out += y + L"[" + index + L"] = " + vertex->GetYName() + L";" + kEnd;
    }
    out += L"DrawPolygon(" + graphics + L" , " + x + L" , " + y + L" , " + n + L" , " + FlagText(IsFilled()) +
           L" );" + kEnd;
}

void JavaGeometryPolygon::WriteMathematica(std::wstring& out, bool isLast) const
{
    WriteMathematicaColour(out);
    std::wstring element = L"Polygon[{";
    bool first = true;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        const JavaGeometryPoint* vertex = GetVertex(i);
        if (vertex == nullptr)
            continue;
        // The comma depends on whether a vertex has been written, not on the index: with vertex 0
        // unset, a test of i would start the list with a comma.
        if (!first)
            element += L",";
        first = false;
        element += L"{" + vertex->GetXName() + L"," + vertex->GetYName() + L"}";
    }
    WriteElement(element + L"}]", isLast, out);
}

void JavaGeometryLocus::WriteExtent(const std::wstring& box, std::wstring& out) const
{
    // The written loop does not declare its index, so the Java method around it must have an
    // integer variable i.
    out += L"for (i = 0;i<" + Number(count_) + L";i++) " + box + L".Extend(" + GetXArrayName() + L"[i]," +
           GetYArrayName() + L"[i]);" + kEnd;
}

void JavaGeometryLocus::WriteDraw(const std::wstring& graphics, std::wstring& out) const
{
    WriteJavaColour(graphics, out);
    out += L"DrawPolyLine(" + graphics + L"," + GetXArrayName() + L"," + GetYArrayName() + L"," +
           Number(count_) + L");" + kEnd;
}

void JavaGeometryLocus::DeclareArrays(std::wstring& out) const
{
    // The count becomes a Java array length, so it must not be negative; sampling and drawing use
    // the same count.
    out += L"double[] " + GetXArrayName() + L" = new double[" + Number(count_) + L"];" + kEnd;
    out += L"double[] " + GetYArrayName() + L" = new double[" + Number(count_) + L"];" + kEnd;
}

void JavaGeometryLocus::WriteSampling(std::wstring& out) const
{
    if (point_ == nullptr)
        return;
    const std::wstring p = GetParameterName();
    const std::wstring i = GetIndexName();
    const std::wstring t = GetTempName();
    // The parameter is a live variable of the program, so its value is saved before the loop
    // overwrites it. The saved copy and the index carry the object's name, which keeps several
    // curves apart in one method.
    out += L"double " + t + L" = " + p + L";" + kEnd;
    out += p + L" = " + NumberText(start_) + L";" + kEnd;
    out += L"for ( int " + i + L" = 0 ;" + i + L" <  " + Number(count_) + L";" + i + L"++)" + kEnd;
    out += std::wstring(L"{") + kEnd;
    // The recalculation has to come before the two reads, or each sample would hold the point's
    // position for the previous parameter value.
    out += std::wstring(L"GeometryRecalc();") + kEnd;
    out += GetXArrayName() + L"[" + i + L"] = " + point_->GetXName() + L";" + kEnd;
    out += GetYArrayName() + L"[" + i + L"] = " + point_->GetYName() + L";" + kEnd;
    // The step is added after the sample is stored, so the first sample is at the start value:
    // start 0, step 0.5 and count 4 sample 0, 0.5, 1 and 1.5, not 2.
    out += p + L"+=" + NumberText(step_) + L";" + kEnd;
    out += std::wstring(L"}") + kEnd;
    // Only the parameter is put back here. The figure's other variables keep the last sample's
    // values until GeometryRecalc runs again.
    out += p + L" = " + t + L";" + kEnd;
}
