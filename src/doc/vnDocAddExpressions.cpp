/*
 * Creates regular polygons, curve approximations and functions, each as one engine object wrapped
 * in one item under one undo step. The add calls check their input first, open the step, ask the
 * engine for the object, add the item and commit last. Before that commit, polygon and
 * approximation items may rebuild themselves, and during the rebuild they call back into the point
 * ties here, which look up the engine objects and pass on a vertex index. Those nested calls open
 * steps too but leave the commit to the outer call.
 */
#include <wx/intl.h>

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnNgon.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "engine/GeometryEngine.h"

// Regular polygons and curve approximations, and the ties of their vertex
// points that the two items ask for while they rebuild. Counts that the items
// refuse (no finite value, or above vnPolyLineCollection::kMaxCount) add
// nothing and open no step.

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
        // The first match wins; later polygons on the same two points do not replace it.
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
    // The count is written before it is checked, so it may hold a refused number when the result
    // is false.
    count = expression.ToScalar();
    return vnPolyLineCollection::IsCountAcceptable(count);
}

} // namespace

vnItemRef vnDoc::AddNgon(const vnItemRef& centre, const vnItemRef& vertex, const vnValueRef& sideCount,
                         bool build)
{
    const vnItemPtr centreItem = centre.lock();
    const vnItemPtr vertexItem = vertex.lock();
    if (!m_items || !centreItem || !vertexItem)
        return {};
    const SCGObject centreObject = centreItem->GetSCGObject();
    const SCGObject vertexObject = vertexItem->GetSCGObject();
    // The pair has to classify as two points, so an item with some other kind of engine object is
    // turned away even though its object exists.
    if (!centreObject || !vertexObject || !HasSelectionCode(ClassifyItemPair(centre, vertex), kTwoPointsCode))
        return {};
    // An existing polygon is returned as it is, whatever side count was asked for: a request for 7
    // sides on the points of a pentagon gives back the pentagon.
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
    // Both the flag and the object have to be good; returning here leaves the undo step
    // uncommitted.
    if (!ok || !object)
        return {};
    const auto item = std::make_shared<vnNgon>(object, this, count, centre, vertex);
    m_items->Add(item);
    Modify(true);
    if (build) {
        // The item is already in the set when it rebuilds, and the commit comes afterwards, so the
        // ties made on the way belong to the same undo entry.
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
    // Without a curve object the engine is not even fetched, so one null test below covers both.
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
    // The range and the two end items go to the item alone; the engine object is made from the
    // curve, the count and the mode.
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
    // The object is an output: it is written on every call, null for an expired chain, so callers
    // need test only the returned engine.
    const vnItemPtr item = chain.lock();
    object = item ? item->GetSCGObject() : SCGObject();
    return object ? doc.GetGeometryEngine() : nullptr;
}

SCGObject ObjectOf(const vnItemRef& ref)
{
    const vnItemPtr item = ref.lock();
    return item ? item->GetSCGObject() : SCGObject();
}

} // namespace

// The four ties run nested inside the chain's rebuild, whose step decides the
// undo entry: their own steps are never committed.
vnItemRef vnDoc::AddNgonPoint(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex)
{
    SCGObject object;
    if (GeometryEngine* engine = ChainEngine(*this, ngon, object)) {
        vnDocUndo undo(this, _("Add Curve Approximation Point"));
        vnDocResolveConstraints batch(this);
        // An expired point or one with no engine object makes no tie, yet the point reference is
        // still returned to the caller.
        if (const SCGObject pointObject = ObjectOf(point))
            engine->AddNgonPoint(pointObject, object, vertexIndex);
    }
    return point;
}

void vnDoc::SetNgonPointIndex(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex)
{
    SCGObject object;
    if (GeometryEngine* engine = ChainEngine(*this, ngon, object)) {
        vnDocUndo undo(this, _("Add Curve Approximation Point"));
        vnDocResolveConstraints batch(this);
        if (const SCGObject pointObject = ObjectOf(point))
            engine->SetNgonPointIndex(pointObject, object, vertexIndex);
    }
}

vnItemRef vnDoc::AddCurveApproximationPoint(const vnItemRef& approximation, const vnItemRef& point,
                                            int vertexIndex)
{
    SCGObject object;
    if (GeometryEngine* engine = ChainEngine(*this, approximation, object)) {
        vnDocUndo undo(this, _("Add Curve Approximation Point"));
        vnDocResolveConstraints batch(this);
        if (const SCGObject pointObject = ObjectOf(point))
            engine->AddCurveApproximationPoint(pointObject, object, vertexIndex);
    }
    return point;
}

void vnDoc::SetCurveApproximationPointIndex(const vnItemRef& approximation, const vnItemRef& point,
                                            int vertexIndex)
{
    SCGObject object;
    if (GeometryEngine* engine = ChainEngine(*this, approximation, object)) {
        vnDocUndo undo(this, _("Add Curve Approximation Point"));
        vnDocResolveConstraints batch(this);
        // Point first, chain second: both are the same handle type, so a swap would compile.
        if (const SCGObject pointObject = ObjectOf(point))
            engine->SetCurveApproximationPointIndex(pointObject, object, vertexIndex);
    }
}

// ---- Functions ----

// A graph (kind 0: variable, expression, variable), a polar curve (kind 1:
// angle, radius, angle) or a parametric curve (kind 2: x, y, parameter) over
// the range; the formulas first take the engine's own variable and function
// instances. Arguments that hold no scalar add nothing.
vnItemRef vnDoc::AddFunction(const SymExpression& first, const SymExpression& second,
                             const SymExpression& third, int kind, const SymExpression& start,
                             const SymExpression& end)
{
    GeometryEngine* engine = GetGeometryEngine();
    // Only the three formulas must be scalars; start and end may be anything, and fall back to 0
    // below.
    if (!m_items || !engine || !first.IsScalar() || !second.IsScalar() || !third.IsScalar())
        return {};
    // Turns away kinds outside 0 to 2, which lets the last branch below take parametric curves
    // without a test of its own.
    if (kind < vnFunction::kCartesian || kind > vnFunction::kParametric)
        return {};
    SymScalar a = first.ToScalar();
    SymScalar b = second.ToScalar();
    SymScalar c = third.ToScalar();
    // Works in place on the local copies and has to come before the engine builds the curve, which
    // receives these same scalars.
    engine->GetVariableEngine().Consolidate(a);
    engine->GetVariableEngine().Consolidate(b);
    engine->GetVariableEngine().Consolidate(c);
    const SCReal from = start.IsScalar() ? start.ToScalar().GetValue() : SCReal(0);
    const SCReal to = end.IsScalar() ? end.ToScalar().GetValue() : SCReal(0);

    vnDocUndo undo(this, _("Add Function"));
    vnDocResolveConstraints batch(this);
    vnItemPtr item;
    // The engine takes the expression before its variable, hence b before a: for first x, second
    // x^2 and third x the call is AddFunction(x^2, x). Only the parametric call uses c, and only
    // the polar and parametric calls give the range to the engine; the item gets it in all three
    // cases.
    if (kind == vnFunction::kCartesian)
        item = std::make_shared<vnCartesianFunction>(SCGObject(engine->AddFunction(b, a)), from, to);
    else if (kind == vnFunction::kPolar)
        item =
            std::make_shared<vnPolarFunction>(SCGObject(engine->AddPolarFunction(b, a, from, to)), from, to);
    else
        item = std::make_shared<vnParametricCurve>(SCGObject(engine->AddParametricCurve(a, b, c, from, to)),
                                                   from, to);
    m_items->Add(item);
    Modify(true);
    undo.Commit();
    return item;
}
