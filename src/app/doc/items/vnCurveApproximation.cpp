#include "doc/items/vnCurveApproximation.h"

#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymGCurveApproximation.h"

namespace {

constexpr int kApproximationCode = 28;

const SymGCurveApproximation* Chain(const SCGObject& object)
{
    return object && object->type_code() == kApproximationCode
               ? static_cast<const SymGCurveApproximation*>(object.Get())
               : nullptr;
}

} // namespace

vnCurveApproximation::vnCurveApproximation(const SCGObject& object, vnDoc* document, const SymScalar& count,
                                           const vnItemRef& curve, const SCReal& start, const SCReal& end,
                                           const vnItemRef& startPoint, const vnItemRef& endPoint)
    : vnPolygonPolyLineCollection(object, document, count), startParameter(start), endParameter(end),
      curve(curve), startPoint(startPoint), endPoint(endPoint)
{
}

void vnCurveApproximation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCurveApproximation(*this, self);
}

wxString vnCurveApproximation::GetTypeName() const
{
    return TranslatedTypeName("Curve Approximate");
}

SymScalar vnCurveApproximation::GetCount() const
{
    const SymGCurveApproximation* chain = Chain(object);
    if (chain == nullptr)
        return SymScalar();
    // Taken at its variables' current values.
    SymScalar count = chain->value_ref();
    count.Reevaluate();
    return count;
}

void vnCurveApproximation::SetCount(const SymScalar& count)
{
    if (Chain(object) == nullptr)
        return;
    SymScalar truncated = count;
    const SCReal value = count.GetValue();
    if (value.IsFinite() && std::isfinite(value.x))
        truncated.SetValue(SCReal(std::trunc(value.x)));
    static_cast<SymGCurveApproximation*>(object.Get())->SetCount(truncated);
}

bool vnCurveApproximation::IsClosed() const
{
    const SymGCurveApproximation* chain = Chain(object);
    return chain != nullptr && chain->is_closed();
}

bool vnCurveApproximation::ComputeVertexPositions(std::vector<s_point>& points) const
{
    const bool closed = IsClosed();
    const SCReal c = GetCountValue();
    if (!c.IsFinite() || !std::isfinite(c.x) || !(c.x > 1) || c.x > kMaxCount)
        return false;
    const vnItemPtr item = curve.lock();
    const SCGObject curveObject = item ? item->GetSCGObject() : SCGObject();
    if (!curveObject)
        return false;
    const SCReal step = (endParameter - startParameter) * (SCReal(1) / c);
    SCReal t = startParameter;
    const int n = static_cast<int>(std::trunc(c.x)) + (closed ? 0 : 1);
    for (int i = 0; i < n; ++i) {
        points.push_back(curveObject->point_at(t));
        t = t + step;
    }
    return true;
}

vnItemRef vnCurveApproximation::AttachVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex,
                                             int index)
{
    if (doc)
        doc->AddCurveApproximationPoint(self, vertex, ToEngineIndex(index));
    return vertex;
}

vnItemRef vnCurveApproximation::ReindexVertex(vnDoc* doc, const vnItemRef& self, const vnItemRef& vertex,
                                              int index)
{
    if (doc)
        doc->SetCurveApproximationPointIndex(self, vertex, ToEngineIndex(index));
    return vertex;
}

void vnCurveApproximation::DetachSelectedVertices(vnDoc* doc)
{
    GeometryEngine* engine = doc ? doc->GetGeometryEngine() : nullptr;
    if (!engine)
        return;
    vnItemRefList selection;
    doc->GetSelection(selection);
    std::vector<gobject_ptr> points;
    for (const vnItemRef& ref : selection)
        if (const auto point = std::dynamic_pointer_cast<vnPoint>(ref.lock()))
            points.push_back(point->GetSCGObject());
    engine->RemoveEdgesBetween(object, points, doc);
    doc->SelectItems(selection, true, true);
}

vnItemRef vnCurveApproximation::CreateVertex(const s_point& position, int index)
{
    if (index == 0 && !startPoint.expired())
        return startPoint;
    if (index == GetRoundedCount() && !endPoint.expired() && !IsClosed())
        return endPoint;
    return vnPolygonPolyLineCollection::CreateVertex(position, index);
}

bool vnCurveApproximation::Resize(vnDoc* doc, int n, const vnItemRef& self)
{
    if (!doc)
        return false;
    vnDocUndo undo(doc, _("Update Curve Approximation"));
    const bool changed = ResizeWithPolygon(doc, n, self);
    if (changed)
        undo.Commit();
    return changed;
}

bool vnCurveApproximation::IsUserVertex(const vnItem& vertex) const
{
    const vnItemPtr start = startPoint.lock();
    const vnItemPtr end = endPoint.lock();
    return (start && start.get() == &vertex) || (end && end.get() == &vertex);
}

void vnCurveApproximation::UpdateParameterRange()
{
    if (vertices.empty())
        return;
    const auto first = std::dynamic_pointer_cast<vnPoint>(vertices.front().lock());
    const auto last = std::dynamic_pointer_cast<vnPoint>(vertices.back().lock());
    const vnItemPtr item = curve.lock();
    const SCGObject curveObject = item ? item->GetSCGObject() : SCGObject();
    if (!first || !last || !curveObject)
        return;
    SCReal start = startParameter;
    SCReal end = endParameter;
    curveObject->nearest_point(first->GetPosition(), start);
    curveObject->nearest_point(last->GetPosition(), end);
    startParameter = start;
    endParameter = end;
}

void vnCurveApproximation::GetDefinition(SymScalar& count, SCReal& start, SCReal& end) const
{
    count = GetCount();
    start = startParameter;
    end = endParameter;
}

void vnCurveApproximation::AddPolygonSides(vnDoc* doc)
{
    if (!doc || IsClosed() || vertices.size() < 2)
        return;
    const vnItemRef chord = doc->AddLineSegment(vertices.front(), vertices.back());
    SetPartSelected(chord, true);
}
