/*
 * Holds the figure's objects for the applet export and turns them into Java and Mathematica text.
 * The base object supplies empty writers, so a kind of object overrides only the pieces it has.
 * The list owns the objects, names them as they are added and runs each writing step over them in
 * that order, all appending to one output string.
 */
#include "export/applet/JavaGeometryObject.h"

#include <utility>

namespace {

std::wstring Number(std::int32_t n)
{
    return std::to_wstring(n);
}

} // namespace

// Components are written as plain decimals: graphics "g" with 255, 0, 0 gives g.setColor(new
// Color(255,0,0)); and a line end.
void JavaGeometryObject::WriteJavaColour(const std::wstring& graphics, std::wstring& out) const
{
    out += graphics + L".setColor(new Color(" + Number(GetRed()) + L"," + Number(GetGreen()) + L"," +
           Number(GetBlue()) + L"));\r\n";
}

// RGBColor takes fractions from 0 to 1, so each component is written as a quotient: 128 becomes
// 128/255. The text ends in a comma, so something must follow it in the Mathematica list.
void JavaGeometryObject::WriteMathematicaColour(std::wstring& out) const
{
    out += L"RGBColor[" + Number(GetRed()) + L"/255," + Number(GetGreen()) + L"/255," + Number(GetBlue()) +
           L"/255],\r\n";
}

void JavaGeometryObject::WriteExtent(const std::wstring&, std::wstring&) const {}

void JavaGeometryObject::WriteDraw(const std::wstring&, std::wstring&) const {}

void JavaGeometryObject::DeclareArrays(std::wstring&) const {}

void JavaGeometryObject::WriteSampling(std::wstring&) const {}

void JavaGeometryObject::CollectDefinitions(SymScalarList&) const {}

// Null means the object lies on no locus; the vector is then left unchanged.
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

// False tells the caller that the vector was not filled.
bool JavaGeometryPoint::GetPosition(SymVector&) const
{
    return false;
}

// Setting an empty label also clears the flag, so it serves to remove a label.
void JavaGeometryPoint::SetLabel(const std::wstring& label)
{
    label_ = label;
    hasLabel_ = !label.empty();
}

// An index outside the range is ignored, and GetVertex answers null for one. Testing for a
// negative index first keeps the cast from turning -1 into a huge position.
void JavaGeometryPolygon::SetVertex(std::int32_t i, const JavaGeometryPoint* point)
{
    if (i >= 0 && i < GetCount())
        vertices_[static_cast<std::size_t>(i)] = point;
}

const JavaGeometryPoint* JavaGeometryPolygon::GetVertex(std::int32_t i) const
{
    return i >= 0 && i < GetCount() ? vertices_[static_cast<std::size_t>(i)] : nullptr;
}

JavaGeometryLocus::JavaGeometryLocus(const JavaGeometryPoint* point, std::wstring parameterName,
                                     const SCReal& start, const SCReal& step, std::int32_t count)
    : point_(point), parameterName_(std::move(parameterName)), start_(start), step_(step), count_(count)
{
}

// The name is the count before adding, so the first object is JGOB0 and the third JGOB2. The
// returned pointer is not owned by the caller; it survives growth of the vector, which moves the
// owning pointers and not the objects.
JavaGeometryObject* JavaGeometryObjectList::Append(std::unique_ptr<JavaGeometryObject> object)
{
    if (!object)
        return nullptr;
    object->SetName(L"JGOB" + std::to_wstring(objects_.size()));
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// The search is linear and returns the first match in the order added, should several objects
// share a source.
JavaGeometryObject* JavaGeometryObjectList::FindBySource(const gobject* source) const
{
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

// The last flag follows position alone: with three objects the calls get false, false, true.
void JavaGeometryObjectList::WriteMathematica(std::wstring& out) const
{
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
