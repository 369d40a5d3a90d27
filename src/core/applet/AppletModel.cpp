#include "applet/AppletModel.h"

#include <memory>

#include "applet/AppletLog.h"
#include "applet/SymScalarJavaGeometry.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

namespace {

// Samples of a traced curve: the Java export evaluates the figure at start,
// start + step, ..., start + 49 step.
constexpr std::int32_t kLocusSamples = 50;

void LogSkipped(const wchar_t* what)
{
    AppletLog(std::wstring(L"Applet export: ") + what + L" without an exact value is left out.");
}

} // namespace

void AppletModel::DeclareArrays(std::wstring& out) const
{
    objects_.DeclareArrays(out);
}

void AppletModel::WriteSampling(std::wstring& out) const
{
    objects_.WriteSampling(out);
}

void AppletModel::WriteDrawing(const std::wstring& graphics, std::wstring& out) const
{
    objects_.WriteDraw(graphics, out);
}

void AppletModel::WriteExtent(const std::wstring& box, std::wstring& out) const
{
    objects_.WriteExtent(box, out);
}

void AppletModel::WriteMathematicaGraphics(std::wstring& out) const
{
    objects_.WriteMathematica(out);
}

void AppletModel::WriteMathematicaPlots(std::wstring& out) const
{
    objects_.WriteMathematicaPlot(out);
}

void AppletModel::WriteIncrements(const std::wstring& object, std::wstring& out) const
{
    inputs_.WriteIncrements(object, out);
}

void AppletModel::CollectDefinitions(SymScalarList& list) const
{
    objects_.CollectDefinitions(list);
}

void AppletModel::CollectOutputScalars(SymScalarList& list) const
{
    for (std::size_t i = 0; i < outputs_.GetCount(); ++i)
        list.Append(outputs_.Get(i)->GetScalar());
}

UIElement* AppletModel::AddTextInput(const SymScalar& variable, const std::wstring& label)
{
    UIElement* element = inputs_.Append(std::make_unique<TextInputUIElement>(variable));
    element->SetLabel(label);
    return element;
}

UIElement* AppletModel::AddSliderInput(const SymScalar& variable, const SCReal& minimum,
                                       const SCReal& maximum, const std::wstring& label)
{
    UIElement* element = inputs_.Append(std::make_unique<SliderInputUIElement>(variable, minimum, maximum));
    element->SetLabel(label);
    return element;
}

UIElement* AppletModel::AddOutput(const SymScalar& value, const std::wstring& label)
{
    UIElement* element = outputs_.Append(std::make_unique<TextOutputUIElement>(value));
    element->SetLabel(label);
    return element;
}

UIElement* AppletModel::AddDragHandle(const SymScalar& x, const SymScalar& y)
{
    return inputs_.Append(std::make_unique<DragHandleInputUIElement>(x, y));
}

void AppletModel::SetRegion(const s_region& region)
{
    region_ = region;
    regionSet_ = true;
}

void GeometryAppletModel::SetRegion(const s_region&) {}

JavaGeometryPoint* GeometryAppletModel::AddPoint(const gobject* object, const std::wstring& label)
{
    if (const auto known = points_.find(object); known != points_.end())
        return known->second;
    const SymbolicGraphAccess* access = context_->GetGraphAccess();
    SymPoint position;
    if (object == nullptr || access == nullptr || !access->SymbolicPoint(*object, position)) {
        LogSkipped(L"a point");
        return nullptr;
    }
    auto point = std::make_unique<SymScalarJavaGeometryPoint>(position.GetX(), position.GetY());
    point->SetSource(object);
    point->SetLabel(label);
    auto* added = static_cast<JavaGeometryPoint*>(GetObjects().Append(std::move(point)));
    points_.emplace(object, added);
    return added;
}

JavaGeometryObject* GeometryAppletModel::AddInfiniteLine(const gobject* object)
{
    const SymbolicGraphAccess* access = context_->GetGraphAccess();
    SymLine line;
    if (object == nullptr || access == nullptr || !access->SymbolicLine(*object, line)) {
        LogSkipped(L"a line");
        return nullptr;
    }
    return GetObjects().Append(
        std::make_unique<SymScalarJavaGeometryInfiniteLine>(line.GetA(), line.GetB(), line.GetConstant()));
}

JavaGeometryObject* GeometryAppletModel::AddSegment(const gobject* object)
{
    const auto* segment = dynamic_cast<const gsegment*>(object);
    if (segment == nullptr) {
        LogSkipped(L"a segment");
        return nullptr;
    }
    const JavaGeometryPoint* first = AddPoint(segment->first_point(), std::wstring());
    const JavaGeometryPoint* second = AddPoint(segment->second_point(), std::wstring());
    if (first == nullptr || second == nullptr) {
        LogSkipped(L"a segment whose endpoint is");
        return nullptr;
    }
    return GetObjects().Append(std::make_unique<JavaGeometrySegment>(first, second));
}

JavaGeometryObject* GeometryAppletModel::AddCircle(const gobject* object)
{
    const SymbolicGraphAccess* access = context_->GetGraphAccess();
    SymPoint centre;
    SymScalar radius;
    if (object == nullptr || access == nullptr || !access->SymbolicPoint(*object, centre) ||
        !access->SymbolicRadius(*object, radius)) {
        LogSkipped(L"a circle");
        return nullptr;
    }
    return GetObjects().Append(
        std::make_unique<SymScalarJavaGeometryCircle>(centre.GetX(), centre.GetY(), radius));
}

JavaGeometryObject* GeometryAppletModel::AddPolygon(const gobject* object)
{
    const auto* polygon = dynamic_cast<const gcurvilinear_polygon*>(object);
    if (polygon == nullptr) {
        LogSkipped(L"a polygon");
        return nullptr;
    }
    gob_list vertices;
    polygon->visit_vertices(vertices);
    std::vector<const JavaGeometryPoint*> points;
    gob_list_iterator it(vertices);
    for (gobject* vertex = it.first_all(); vertex != nullptr; vertex = it.next_all()) {
        const JavaGeometryPoint* point = AddPoint(vertex, std::wstring());
        if (point == nullptr) {
            LogSkipped(L"a polygon whose vertex is");
            return nullptr;
        }
        points.push_back(point);
    }
    auto made = std::make_unique<JavaGeometryPolygon>(static_cast<std::int32_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        made->SetVertex(static_cast<std::int32_t>(i), points[i]);
    return GetObjects().Append(std::move(made));
}

JavaGeometryObject* GeometryAppletModel::AddLocus(const gobject* object)
{
    const auto* locus = dynamic_cast<const SymGAbstractLocus*>(object);
    if (locus == nullptr || locus->parameter().GetNode() == nullptr) {
        LogSkipped(L"a traced curve");
        return nullptr;
    }
    auto* traced = static_cast<JavaGeometryPoint*>(GetObjects().Append(
        std::make_unique<SymScalarJavaGeometryPoint>(locus->x_formula(), locus->y_formula())));
    const SymScalar parameter = locus->parameter();
    const SCReal start = locus->tmin();
    const SCReal step = (locus->tmax() - start) / SCReal(kLocusSamples);
    return GetObjects().Append(std::make_unique<SymScalarJavaGeometryLocus>(
        traced, parameter.GetNode()->GetJavaText(), start, step, kLocusSamples, parameter));
}
