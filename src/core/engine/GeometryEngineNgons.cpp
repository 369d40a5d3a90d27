// The facade's generated chains: regular polygons and curve approximations,
// and the ties that bind their vertex points to them.

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/GeometryEngine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGNgon.h"

namespace {

// Callers compare these with type_code() before a static_cast, so each value must equal the code
// its class reports; a mismatch would turn valid objects away or let a cast reach the wrong type.
constexpr int kCodeNgon = 75;
constexpr int kCodeNgonPoint = 77;
constexpr int kCodeApproximation = 28;
constexpr int kCodeApproximationPoint = 88;

void SetOk(bool* ok, bool value)
{
    if (ok != nullptr)
        *ok = value;
}

// The number of a count, or false when it has none the objects could take.
bool CountNumber(const SymScalar& count, double& number)
{
    // The count is evaluated at its present value, and number is written only on success, so a
    // caller's initial value survives a refusal.
    const SCReal value = count.GetValue();
    if (!value.IsFinite() || !std::isfinite(value.x))
        return false;
    number = value.x;
    return true;
}

// The live edge of the kind joining a and b.
edge* EdgeOfKind(const gobject* a, const gobject* b, int code)
{
    // Edges that are not live are passed over, and the first match wins. Callers get null when no
    // such edge exists and must test for it before casting.
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e))
        if (e->is_live() && e->type_code() == code && e->other_end(a) == b)
            return e;
    return nullptr;
}

// Whether an incidence, a point-on-curve or an animation edge puts the point
// on the curve.
bool LiesOnCurve(const gobject* point, const gobject* curve)
{
    for (edge* e = point->first_edge(); e != nullptr; e = point->next_edge(*e)) {
        const int code = e->type_code();
        if (e->is_live() && e->other_end(point) == curve && (code == 39 || code == 70 || code == 74))
            return true;
    }
    return false;
}

} // namespace

gobject_ptr GeometryEngine::AddCurveApproximation(gobject_ptr curve, SymScalar count, int mode, bool* ok)
{
    // Clearing the flag first lets every early return below report failure without touching it
    // again.
    SetOk(ok, false);
    double number = 0;
    // The number only gates creation: 0.5 is refused and 1 passes. The object itself receives the
    // symbolic count, not this number.
    if (!curve || !CountNumber(count, number) || number < 1)
        return gobject_ptr();
    gobject_ptr approximation;
    try {
        // A mode equal to neither constant passes false for both flags. A constructor that throws
        // invalid_argument ends in a null result before anything has been added to the engine.
        approximation = gobject_ptr(new SymGCurveApproximation(
            formulas_.get(), curve.Get(), count, mode == kApproximationClosed, mode == kApproximationArc));
    } catch (const std::invalid_argument&) {
        return gobject_ptr();
    }
    // The value nodes are bound and the changed flag raised before UpdateVariables, so that the
    // update runs with the new object's nodes already attached.
    approximation->bind_value_nodes(variables_);
    variablesChanged_ = 1;
    UpdateVariables(false);
    CloseTentative();
    add_gobject(approximation.Get());
    const gobject_ptr dependency(new gdependency(curve.Get(), approximation.Get()));
    init_gobject(dependency.Get());
    SetOk(ok, true);
    return approximation;
}

gobject_ptr GeometryEngine::AddNgon(gobject_ptr centre, gobject_ptr vertex, SymScalar sides, bool* ok)
{
    SetOk(ok, false);
    double number = 0;
    // A polygon needs at least three sides, so 2.9 is refused while 3 goes on to the constructor.
    if (!centre || !vertex || !CountNumber(sides, number) || number < 3)
        return gobject_ptr();
    gobject_ptr ngon;
    try {
        ngon = gobject_ptr(new SymGNgon(formulas_.get(), centre.Get(), vertex.Get(), sides));
    } catch (const std::invalid_argument&) {
        return gobject_ptr();
    }
    ngon->bind_value_nodes(variables_);
    variablesChanged_ = 1;
    UpdateVariables(false);
    CloseTentative();
    add_gobject(ngon.Get());
    const gobject_ptr tie(new gngon_center(centre.Get(), ngon.Get()));
    init_gobject(tie.Get());
    // The UpdateVariables call above ran before the centre tie existed; raising the flag again
    // leaves the variables marked as changed on return.
    variablesChanged_ = 1;
    SetOk(ok, true);
    return ngon;
}

gobject_ptr GeometryEngine::AddCurveApproximationPoint(gobject_ptr point, gobject_ptr approximation,
                                                       int index)
{
    // The type check is what makes the static_cast below valid.
    if (!point || !approximation || approximation->type_code() != kCodeApproximation)
        return gobject_ptr();
    auto* chain = static_cast<SymGCurveApproximation*>(approximation.Get());
    const gobject_ptr tie(new gcurve_approximation_point(point.Get(), approximation.Get(), index));
    init_gobject(tie.Get());
    gobject* curve = chain->curve();
    // A point already held by the curve gets no second edge. Otherwise a circle takes an incidence
    // and any other curve a gon_curve edge.
    if (curve != nullptr && !LiesOnCurve(point.Get(), curve)) {
        if (curve->type_code() == gobject::kCodeCircle) {
            AddIncidence(point, gobject_ptr(curve), nullptr);
        } else {
            CloseTentative();
            const gobject_ptr onCurve(new gon_curve(point.Get(), curve, gon_curve::kDefaultMode));
            add_gobject(onCurve.Get());
        }
    }
    // The bounds are refreshed last, once the new tie and its index are in place.
    chain->UpdateIndexBounds();
    return tie;
}

gobject_ptr GeometryEngine::AddNgonPoint(gobject_ptr point, gobject_ptr ngon, int index)
{
    if (!point || !ngon || ngon->type_code() != kCodeNgon)
        return gobject_ptr();
    const gobject_ptr tie(new gngon_point(point.Get(), ngon.Get(), index));
    init_gobject(tie.Get());
    return tie;
}

void GeometryEngine::SetCurveApproximationPointIndex(gobject_ptr point, gobject_ptr approximation, int index)
{
    if (!point || !approximation || approximation->type_code() != kCodeApproximation)
        return;
    edge* tie = EdgeOfKind(point.Get(), approximation.Get(), kCodeApproximationPoint);
    if (tie == nullptr)
        return;
    // The index is stored before the bounds are refreshed, since the refresh has to see the new
    // value.
    static_cast<gcurve_approximation_point*>(tie)->set_node(index);
    static_cast<SymGCurveApproximation*>(approximation.Get())->UpdateIndexBounds();
}

void GeometryEngine::SetNgonPointIndex(gobject_ptr point, gobject_ptr ngon, int index)
{
    if (!point || !ngon || ngon->type_code() != kCodeNgon)
        return;
    edge* tie = EdgeOfKind(point.Get(), ngon.Get(), kCodeNgonPoint);
    if (tie != nullptr)
        static_cast<gngon_point*>(tie)->set_vertex_index(index);
}

void GeometryEngine::RemoveEdgesBetween(const gobject_ptr& a, const std::vector<gobject_ptr>& others,
                                        RemovedObjectCollector* collector)
{
    // Removal works through the selection, so whatever was selected before must be dropped or it
    // would be deleted too. This happens even when a is null.
    ClearSelection();
    if (!a)
        return;
    // The set collapses duplicates and null entries are skipped, so others may contain both.
    std::set<const gobject*> ends;
    for (const gobject_ptr& other : others)
        if (other)
            ends.insert(other.Get());
    bool any = false;
    // The loop only marks edges; deleting them here would change the list while it is being
    // walked.
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e)) {
        if (ends.count(e->other_end(a.Get())) != 0) {
            e->set_display(gobject::kSelected);
            any = true;
        }
    }
    // With no match, RemoveSelected is not called and the collector stays untouched.
    if (any)
        RemoveSelected(collector, false);
}
