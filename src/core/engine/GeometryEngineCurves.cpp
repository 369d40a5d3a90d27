// The facade's curves: function graphs, polar and parametric curves, loci and
// envelopes, arcs, the equations that fix typed curves, and the parameter range
// carried over to images.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymFunctionEquation.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"

namespace {

// Callers that don't care about the outcome pass null, so the flag is written through this check.
void SetOk(bool* ok, bool value)
{
    if (ok != nullptr)
        *ok = value;
}

// The engine's parameter variable of typed polar and parametric curves.
SymScalar CurveParameterT()
{
    return SymScalar(std::wstring(L"T"), SCReal(1));
}

// Rewrites e with value in place of variable. The local copy is rebuilt before its node is read,
// and the node is dereferenced directly, so e must still have one after Rebuild.
SymScalar SubstituteVariable(const SymScalar& e, const SymScalar& variable, const SymScalar& value)
{
    SymScalar rebuilt = e;
    rebuilt.Rebuild();
    return rebuilt.GetNode()->Substitute(variable, value, 0);
}

} // namespace

// Gives coefficients that are new to the figure the value 1, leaving the curve's own variable out.
// With onlyZero, a coefficient is changed only when its value is a finite zero: for a*x with a at
// 0 the graph would be flat, so a becomes 1, while a at 3 stays 3. Without onlyZero both end at 1.
void GeometryEngine::DefaultCurveVariables(const std::vector<SymScalar>& formulas, const SymScalar& variable,
                                           bool onlyZero)
{
    SymScalarList found;
    for (const SymScalar& f : formulas)
        f.GetVariablesExcept(found, variable);
    SymScalarListIterator it(found);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        RValue* node = v->GetNode();
        if (node == nullptr || !node->IsVariable())
            continue;
        SymScalar known;
        // A variable that variables_ already finds by its text belongs to the figure, and
        // resetting it would change other objects that use it.
        if (variables_.FindVariableByText(v->GetText(15), known))
            continue;
        const SCReal value = node->NumericValue();
        if (onlyZero && !(value.IsFinite() && value.x == 0.0))
            continue;
        v->SetValue(SCReal(1));
    }
}

// The coefficients get their defaults before add_gobject, so the graph enters the figure with them
// in place. The open tentative change is closed first to keep the new curve out of it.
gobject_ptr GeometryEngine::AddFunction(const SymScalar& f, const SymScalar& x)
{
    gobject_ptr curve(new SymGFunction(formulas_.get(), f, x));
    DefaultCurveVariables({f}, x, true);
    CloseTentative();
    add_gobject(curve.Get());
    return curve;
}

// A range that fails the check gives an empty handle before any variable or tentative change is
// touched, so a refused call leaves the figure as it was.
gobject_ptr GeometryEngine::AddParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                               const SCReal& from, const SCReal& to)
{
    if (!is_valid_curve_range(from, to))
        return gobject_ptr();
    gobject_ptr curve(new SymGDraggableParametricCurve(formulas_.get(), x, y, t, from, to));
    DefaultCurveVariables({x, y}, t, true);
    CloseTentative();
    add_gobject(curve.Get());
    return curve;
}

// Passes false for onlyZero, unlike the other two typed curves: in r = a*theta a new coefficient a
// at 5 is set to 1, where AddParametricCurve would leave it at 5.
gobject_ptr GeometryEngine::AddPolarFunction(const SymScalar& r, const SymScalar& theta, const SCReal& from,
                                             const SCReal& to)
{
    if (!is_valid_curve_range(from, to))
        return gobject_ptr();
    gobject_ptr curve(new SymGPolarFunction(formulas_.get(), r, theta, from, to));
    DefaultCurveVariables({r}, theta, false);
    CloseTentative();
    add_gobject(curve.Get());
    return curve;
}

// Common tail of the locus and envelope calls, which have already checked traced for null. The
// curve's nodes are bound before it is added, and the dependency edge comes last because it joins
// two objects that must both exist; it ties the curve to the object it is traced from.
gobject_ptr GeometryEngine::AddTracedCurve(const gobject_ptr& curve, const gobject_ptr& traced)
{
    curve->bind_value_nodes(variables_);
    CloseTentative();
    add_gobject(curve.Get());
    const gobject_ptr dependency(new gdependency(traced.Get(), curve.Get()));
    init_gobject(dependency.Get());
    return curve;
}

gobject_ptr GeometryEngine::AddLocus(gobject_ptr traced, const SymScalar& parameter, const SCReal& from,
                                     const SCReal& to)
{
    if (!traced || !is_valid_curve_range(from, to))
        return gobject_ptr();
    return AddTracedCurve(gobject_ptr(new SymGLocus(formulas_.get(), traced.Get(), parameter, from, to)),
                          traced);
}

gobject_ptr GeometryEngine::AddEnvelope(gobject_ptr line, const SymScalar& parameter, const SCReal& from,
                                        const SCReal& to)
{
    if (!line || !is_valid_curve_range(from, to))
        return gobject_ptr();
    return AddTracedCurve(gobject_ptr(new SymGEnvelope(formulas_.get(), line.Get(), parameter, from, to)),
                          line);
}

// Refuses a side of -1, an object that isn't a circle and a bad range, each with an empty handle
// and no change.
gobject_ptr GeometryEngine::AddCircleEnvelope(gobject_ptr circle, const SymScalar& parameter, int side,
                                              const SCReal& from, const SCReal& to)
{
    if (!circle || side == -1 || circle->type_code() != gobject::kCodeCircle ||
        !is_valid_curve_range(from, to))
        return gobject_ptr();
    // Side 0 selects branch 1 and any other accepted side selects branch -1, so side 1 gives -1.
    const int branch = side != 0 ? -1 : 1;
    return AddTracedCurve(
        gobject_ptr(new SymGCircleEnvelope(formulas_.get(), circle.Get(), branch, parameter, from, to)),
        circle);
}

gobject_ptr GeometryEngine::AddArc(gobject_ptr circle, bool* ok)
{
    return AddCurveApproximation(std::move(circle), SymScalar(2), kApproximationArc, ok);
}

int GeometryEngine::GetDraggableParameterCount(gobject_ptr curve) const
{
    const SymDraggableCurve* draggable = AsDraggableCurve(curve.Get());
    return draggable != nullptr ? draggable->parameter_count() : 0;
}

// Here e1 is the formula and e2 its variable. For function graphs and polar curves the variable is
// renamed to the engine's own and the curve is redefined to match; for other kinds the equation
// takes e1 and e2 without renaming and the curve keeps its definition.
gobject_ptr GeometryEngine::AddFunctionEquation(gobject_ptr curve, SymScalar e1, SymScalar e2, bool* ok)
{
    // Cleared first so that the early return for a null curve already reports failure.
    SetOk(ok, false);
    if (!curve)
        return gobject_ptr();
    e1.Rebuild();
    e1.Reevaluate();
    const int kind = curve->type_code();
    if (kind == SymGFunction::kTypeCode || kind == SymGPolarFunction::kTypeCode) {
        const SymScalar replacement =
            kind == SymGFunction::kTypeCode ? EquationVariableX() : CurveParameterT();
        // On a polar curve, e1 = 2*u with e2 = u becomes 2*T and T, so the equation no longer
        // depends on the name the user typed.
        const SymScalar variable = e2;
        e1 = SubstituteVariable(e1, variable, replacement);
        e2 = SubstituteVariable(e2, variable, replacement);
        variables_.Consolidate(e1);
        variables_.Consolidate(e2);
        if (kind == SymGFunction::kTypeCode)
            static_cast<SymGFunction*>(curve.Get())->redefine(e1, e2);
        else
            static_cast<SymGPolarFunction*>(curve.Get())->redefine(e1, e2);
        // Runs after redefine, so the draggable parameters are started from the new formula and
        // not the old one.
        AsDraggableCurve(curve.Get())->start_parameters();
    }
    gobject_ptr equation(new SymFunctionEquation(curve.Get(), e1, e2));
    AddValued(equation, ok);
    return equation;
}

gobject_ptr GeometryEngine::AddParametricEquations(gobject_ptr curve, SymScalar x, SymScalar y, SymScalar t,
                                                   bool* ok)
{
    SetOk(ok, false);
    if (!curve)
        return gobject_ptr();
    const SymScalar T = CurveParameterT();
    x = SubstituteVariable(x, t, T);
    y = SubstituteVariable(y, t, T);
    // The old variable must be replaced in t last: x and y are searched for it, and if t were
    // already T, an x of cos(u) would keep its u.
    t = SubstituteVariable(t, t, T);
    variables_.Consolidate(x);
    variables_.Consolidate(y);
    variables_.Consolidate(t);
    x.Rebuild();
    y.Rebuild();
    // Other kinds of curve keep their formulas, but the equation object is still created for them.
    if (curve->type_code() == SymGDraggableParametricCurve::kTypeCode) {
        static_cast<SymGDraggableParametricCurve*>(curve.Get())->set_formulas(x, y, t);
        AsDraggableCurve(curve.Get())->start_parameters();
    }
    gobject_ptr equation(new SymParametricEquations(curve.Get(), x, y, t));
    AddValued(equation, ok);
    return equation;
}

// Copies the range of curve to the curves linked to it by images, directly or through one another,
// and reports each step to the collector if there is one. Does nothing unless curve is parametric.
// The object in from is passed over only on the step out of curve itself.
void GeometryEngine::PropagateCurveRange(gobject* curve, image_collector* collector, gobject* from)
{
    const auto* source = dynamic_cast<const SymGParametricCurve*>(curve);
    if (source == nullptr)
        return;
    // The walk goes from image to image in both directions; an object is
    // reached once, so a cycle of image links ends it.
    std::vector<std::pair<gobject*, gobject*>> pending{{curve, from}};
    std::vector<const gobject*> reached{curve};
    while (!pending.empty()) {
        const auto [at, came] = pending.back();
        pending.pop_back();
        for (edge* e = at->first_edge(); e != nullptr; e = at->next_edge(*e)) {
            const auto* link = dynamic_cast<const gimage*>(e);
            if (link == nullptr)
                continue;
            gobject* other = link->partner_object();
            if (other == nullptr || other == came ||
                std::find(reached.begin(), reached.end(), other) != reached.end())
                continue;
            const int kind = other->type_code();
            // A partner of another kind is neither changed nor entered, so images that hang only
            // on it keep their range.
            if (kind != SymGPolarFunction::kTypeCode && kind != SymGParametricCurve::kTypeCode &&
                kind != SymGDraggableParametricCurve::kTypeCode)
                continue;
            auto* target = dynamic_cast<SymGParametricCurve*>(other);
            if (target == nullptr)
                continue;
            // The range is read from the source at each step, so a distant image gets the same
            // limits as a near one.
            target->set_range(source->tmin(), source->tmax());
            reached.push_back(other);
            if (collector != nullptr)
                collector->collect(gobject_ptr(other), gobject_ptr(at), 1);
            pending.emplace_back(other, at);
        }
    }
}

// All checks come before the first change, so a refusal leaves the locus untouched. The parameter
// has to be a bare variable: t is accepted, 2*t is not.
bool GeometryEngine::SetLocusParameter(const gobject_ptr& locus, const SymScalar& parameter,
                                       const SCReal& start, const SCReal& end)
{
    auto* traced = dynamic_cast<SymGAbstractLocus*>(locus.Get());
    const RValue* node = parameter.GetNode();
    if (traced == nullptr || node == nullptr || !node->IsVariable() || !is_valid_curve_range(start, end))
        return false;
    CloseTentative();
    // The old parameter lets go of its variable before the new one binds.
    traced->release_node();
    traced->set_value(parameter);
    traced->bind_value_nodes(variables_);
    traced->set_range(start, end);
    traced->update_formulas();
    set_changed();
    variablesChanged_ = 1;
    UpdateVariables(false);
    ResolveConstraints(false);
    // Resolving may have moved the objects the locus is traced from, so its formulas are brought
    // up to date once more.
    traced->update_formulas();
    return true;
}
