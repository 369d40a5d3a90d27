#include <wx/intl.h>

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnNgon.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "engine/GeometryEngine.h"

// Annotation expressions, function curves, regular polygons and curve
// approximations, and the ties of their vertex points that the last two items
// ask for while they rebuild. Counts that the items refuse (no finite value,
// or above vnPolyLineCollection::kMaxCount) add nothing and open no step.

namespace {

constexpr int kTwoPointsCode = 11;

// Finds a regular polygon on the centre and first vertex, whatever its count.
class FindEquivalentNgonVisitor : public vnItemVisitor
{
public:
    FindEquivalentNgonVisitor(const SCGObject& centre, const SCGObject& vertex)
        : centre(centre), vertex(vertex)
    {
    }
    void VisitNgon(vnNgon& item, const vnItemRef& self) override
    {
        if (found.expired() && item.IsDefinedBy(centre, vertex))
            found = self;
    }
    vnItemRef found;

private:
    SCGObject centre;
    SCGObject vertex;
};

// The scalar a count value holds; false for any other value.
bool CountOf(const vnValueRef& value, SymScalar& count)
{
    const SymExpression expression = value.GetExpression(0);
    if (!expression.IsScalar())
        return false;
    count = expression.ToScalar();
    return vnPolyLineCollection::IsCountAcceptable(count);
}

// The number a range end holds; 0 for any other value.
SCReal RangeEnd(const SymExpression& value)
{
    return value.IsScalar() ? value.ToScalar().GetValue() : SCReal(0);
}

} // namespace

vnItemRef vnDoc::AddAnnotationExpression(const s_point& position, const MUIObjectRef& formula)
{
    if (!m_items)
        return {};
    vnDocUndo undo(this, _("Add Annotation Expression"));
    vnDocResolveConstraints batch(this);
    const auto item = std::make_shared<vnExpressionAnnotation>(position.x.x, position.y.x, formula);
    m_items->Add(item);
    Modify(true);
    undo.Commit();
    return item;
}

// kind 0: (x, f(x), x); kind 1: (theta, r(theta), theta); kind 2: (x(t), y(t), t).
// A curve the engine refuses (a polar or parametric range that is not finite
// with start < end) adds no item, so no item ever stands without its curve.
vnItemRef vnDoc::AddFunction(const SymExpression& first, const SymExpression& second,
                             const SymExpression& third, int kind, const SymExpression& start,
                             const SymExpression& end)
{
    GeometryEngine* engine = m_items ? GetGeometryEngine() : nullptr;
    if (!engine || kind < vnFunction::kCartesian || kind > vnFunction::kParametric || !first.IsScalar() ||
        !second.IsScalar() || !third.IsScalar())
        return {};
    SymScalar a = first.ToScalar();
    SymScalar b = second.ToScalar();
    SymScalar c = third.ToScalar();
    const SCReal from = RangeEnd(start);
    const SCReal to = RangeEnd(end);

    vnDocUndo undo(this, _("Add Function"));
    vnDocResolveConstraints batch(this);
    VariableEngine& variables = engine->GetVariableEngine();
    variables.Consolidate(a);
    variables.Consolidate(b);
    variables.Consolidate(c);
    vnItemPtr item;
    if (kind == vnFunction::kCartesian) {
        if (const SCGObject object = engine->AddFunction(b, a))
            item = std::make_shared<vnCartesianFunction>(object, from, to);
    } else if (kind == vnFunction::kPolar) {
        if (const SCGObject object = engine->AddPolarFunction(b, a, from, to))
            item = std::make_shared<vnPolarFunction>(object, from, to);
    } else if (const SCGObject object = engine->AddParametricCurve(a, b, c, from, to)) {
        item = std::make_shared<vnParametricCurve>(object, from, to);
    }
    if (!item)
        return {};
    m_items->Add(item);
    Modify(true);
    undo.Commit();
    return item;
}

vnItemRef vnDoc::AddNgon(const vnItemRef& centre, const vnItemRef& vertex, const vnValueRef& sideCount,
                         bool build)
{
    const vnItemPtr centreItem = centre.lock();
    const vnItemPtr vertexItem = vertex.lock();
    if (!m_items || !centreItem || !vertexItem)
        return {};
    const SCGObject centreObject = centreItem->GetSCGObject();
    const SCGObject vertexObject = vertexItem->GetSCGObject();
    if (!centreObject || !vertexObject || !HasSelectionCode(ClassifyItemPair(centre, vertex), kTwoPointsCode))
        return {};
    FindEquivalentNgonVisitor finder(centreObject, vertexObject);
    Accept(finder, false);
    if (!finder.found.expired())
        return finder.found;
    SymScalar count;
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine || !CountOf(sideCount, count))
        return {};

    vnDocUndo undo(this, _("Add N-gon"));
    vnDocResolveConstraints batch(this);
    bool ok = false;
    const SCGObject object = engine->AddNgon(centreObject, vertexObject, count, &ok);
    if (!ok || !object)
        return {};
    const auto item = std::make_shared<vnNgon>(object, this, count, centre, vertex);
    m_items->Add(item);
    Modify(true);
    if (build) {
        item->Rebuild(this, item);
        item->MakePolygon();
    }
    undo.Commit();
    return item;
}

vnItemRef vnDoc::AddCurveApproximation(const vnItemRef& curve, const SymExpression& start,
                                       const SymExpression& end, const vnValueRef& stepCount, bool closed,
                                       bool build, const vnItemRef& first, const vnItemRef& last)
{
    const vnItemPtr curveItem = curve.lock();
    if (!m_items || !curveItem)
        return {};
    const SCGObject curveObject = curveItem->GetSCGObject();
    SymScalar count;
    GeometryEngine* engine = curveObject ? GetGeometryEngine() : nullptr;
    if (!engine || !CountOf(stepCount, count))
        return {};
    const SCReal startValue = start.IsScalar() ? start.ToScalar().GetValue() : SCReal(0);
    const SCReal endValue = end.IsScalar() ? end.ToScalar().GetValue() : SCReal(0);

    vnDocUndo undo(this, _("Add Curve Approximation"));
    vnDocResolveConstraints batch(this);
    bool ok = false;
    const int mode = closed ? GeometryEngine::kApproximationClosed : GeometryEngine::kApproximationOpen;
    const SCGObject object = engine->AddCurveApproximation(curveObject, count, mode, &ok);
    if (!ok || !object)
        return {};
    const auto item =
        std::make_shared<vnCurveApproximation>(object, this, count, curve, startValue, endValue, first, last);
    m_items->Add(item);
    Modify(true);
    if (build)
        item->Rebuild(this, item);
    undo.Commit();
    return item;
}

namespace {

// The engine object of the chain item, and the engine when both are there.
GeometryEngine* ChainEngine(vnDoc& doc, const vnItemRef& chain, SCGObject& object)
{
    const vnItemPtr item = chain.lock();
    object = item ? item->GetSCGObject() : SCGObject();
    return object ? doc.GetGeometryEngine() : nullptr;
}

// Ties the point to the chain through the engine operation tie (point
// object, chain object, vertex index) in a step and a resolve batch of its
// own; nothing without the chain's object or the point's. A step opened
// inside another takes the outer step's label, so the label is looked up
// only for an outermost step (a chain's rebuild ties a thousand points).
template <class Tie>
void TieChainPoint(vnDoc& doc, const vnItemRef& chain, const vnItemRef& point, int vertexIndex, Tie tie)
{
    SCGObject object;
    if (GeometryEngine* engine = ChainEngine(doc, chain, object)) {
        vnDocUndo undo(&doc,
                       doc.GetUndoNesting() > 0 ? wxString() : wxString(_("Add Curve Approximation Point")));
        vnDocResolveConstraints batch(&doc);
        if (const SCGObject pointObject = ObjectOf(point))
            (engine->*tie)(pointObject, object, vertexIndex);
    }
}

} // namespace

// The four ties run nested inside the chain's rebuild, whose step decides the
// undo entry: their own steps are never committed.
vnItemRef vnDoc::AddNgonPoint(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex)
{
    TieChainPoint(*this, ngon, point, vertexIndex, &GeometryEngine::AddNgonPoint);
    return point;
}

void vnDoc::SetNgonPointIndex(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex)
{
    TieChainPoint(*this, ngon, point, vertexIndex, &GeometryEngine::SetNgonPointIndex);
}

vnItemRef vnDoc::AddCurveApproximationPoint(const vnItemRef& approximation, const vnItemRef& point,
                                            int vertexIndex)
{
    TieChainPoint(*this, approximation, point, vertexIndex, &GeometryEngine::AddCurveApproximationPoint);
    return point;
}

void vnDoc::SetCurveApproximationPointIndex(const vnItemRef& approximation, const vnItemRef& point,
                                            int vertexIndex)
{
    TieChainPoint(*this, approximation, point, vertexIndex, &GeometryEngine::SetCurveApproximationPointIndex);
}
