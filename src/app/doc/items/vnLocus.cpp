/*
 * Keeps the data from which traced curves and step-by-step traces are drawn. For a locus,
 * UpdateParametricForm takes the engine's equations, binds them to the driving parameter and
 * records whether they depend on it; the graph methods then work from that copy without asking the
 * engine for equations again. An envelope holds a variable, a range and a step count, from which
 * GetTraceValues derives the values to draw at. Changing its parameters does not by itself call
 * the listeners; NotifyListeners does that.
 */
#include "doc/items/vnLocus.h"

#include <algorithm>
#include <cmath>

#include "algebra/SymScalarFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"
#include "expr/nary/SymScalarComparison.h"

namespace {

const SymGAbstractLocus* LocusOf(const SCGObject& object)
{
    return dynamic_cast<const SymGAbstractLocus*>(object.AsAbstractLocus());
}

bool SameValue(const SCReal& a, const SCReal& b)
{
    // Two values of the same non-finite kind are equal whatever their x holds; finite ones must
    // match exactly, without a tolerance.
    return a.kind == b.kind && (!a.IsFinite() || a.x == b.x);
}

} // namespace

// ---- vnLocus ----

vnLocus::vnLocus(const SCGObject& engineObject, const SCReal& domainStart, const SCReal& domainEnd)
    : vnParametricCurve(engineObject, domainStart, domainEnd)
{
}

void vnLocus::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLocus(*this, self);
}

wxString vnLocus::GetTypeName() const
{
    return TranslatedTypeName("locus");
}

// Only the reference is exchanged. The copied equations still describe the previous object until
// UpdateParametricForm runs.
bool vnLocus::SetSCGObject(const SCGObject& object)
{
    engineObject = object;
    return true;
}

bool vnLocus::IsShown(const ItemLookup& lookup, bool ignoreVisibility) const
{
    return !isConstant && vnItem::IsShown(lookup, ignoreVisibility);
}

bool vnLocus::GetParameter(SymScalar& t) const
{
    const SymGAbstractLocus* locus = LocusOf(engineObject);
    if (locus == nullptr)
        return false;
    t = locus->driving_parameter();
    return true;
}

SCGObject vnLocus::GetTracedObject() const
{
    const SymGAbstractLocus* locus = LocusOf(engineObject);
    return locus == nullptr ? SCGObject() : SCGObject(locus->traced().Get());
}

// Without an engine nothing changes, not even the flags. The equations arrive in locals, so a
// failed request keeps the last formulas and isConstant and only clears hasParametricForm.
void vnLocus::UpdateParametricForm(GeometryEngine* engine)
{
    if (engine == nullptr)
        return;
    SymScalar x, y;
    const bool ok =
        engineObject.AsAbstractLocus() != nullptr && engine->ParametricEquations(engineObject, x, y, true);
    if (ok) {
        parametricX = x;
        parametricY = y;
        isConstant = false;
        SymScalar t;
        if (GetParameter(t)) {
            BindParameter(t);
            // A curve such as x = 3, y = 5 does not move with the parameter and is marked
            // constant, which makes IsShown hide it. The test follows BindParameter, so it
            // examines the formulas that will be drawn.
            if (!parametricX.Contains(t, true) && !parametricY.Contains(t, true))
                isConstant = true;
        }
    }
    hasParametricForm = ok;
}

void vnLocus::BindParameter(const SymScalar& t)
{
    SymScalarLookupMap map;
    map.Add(t);
    VariableConsolidationFunctional consolidate(map);
    for (SymScalar* formula : {&parametricX, &parametricY}) {
        // The copy must come before the consolidation, which rewrites variables in place;
        // otherwise the formulas received from the engine could be altered too.
        formula->DeepCopy();
        consolidate.Apply(*formula);
    }
    formulaParameter = t;
}

bool vnLocus::GetFormulaParameter(SymScalar& t) const
{
    // After a failed update this returns false although the old formulas are still there; the
    // graph methods then fall back to the engine's driving parameter.
    if (!hasParametricForm || formulaParameter.GetNode() == nullptr ||
        formulaParameter.GetNode()->Kind() != RValue::kVariable)
        return false;
    t = formulaParameter;
    return true;
}

std::unique_ptr<Graph> vnLocus::CreateGraph() const
{
    SymScalar t;
    if (!GetFormulaParameter(t))
        GetParameter(t);
    return ParametricGraphOver(parametricX, parametricY, t);
}

// Draws the curve as it would be with one variable fixed, by substituting a variable of the same
// name that carries the value. Anything but a plain variable gives null, and the stored
// parametricX and parametricY are not reassigned.
std::unique_ptr<Graph> vnLocus::CreateGraphWithValue(const SymScalar& variable, const SCReal& value) const
{
    const RValue* node = variable.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable)
        return nullptr;
    // The kind check above is what makes this static_cast valid.
    const SymScalar bound(static_cast<const RVVariable*>(node)->GetName(), value);
    SymScalar t;
    if (!GetFormulaParameter(t))
        GetParameter(t);
    auto replaced = [&](const SymScalar& e) {
        return e.GetNode() == nullptr ? e : e.GetNode()->Substitute(variable, bound, 0);
    };
    return ParametricGraphOver(replaced(parametricX), replaced(parametricY), t);
}

// The traced object must be the very same engine object, while the parameters are compared as
// expressions. The envelope position also counts, so one circle can have separate loci for
// different positions.
bool vnLocus::IsEquivalent(const SCGObject& traced, const SymScalar& parameter, int envelopePosition) const
{
    const SCGObject own = GetTracedObject();
    SymScalar t;
    if (own.Get() == nullptr || own.Get() != traced.Get() || !GetParameter(t))
        return false;
    return t.Compare(parameter, CanonicalComparison()) == 0 && circleEnvelopePosition == envelopePosition;
}

bool vnLocus::IsTraceable(const SCGObject& object)
{
    return object.AsPoint() != nullptr || object.AsLine() != nullptr ||
           (object.Get() != nullptr && object->type_code() == gobject::kCodeCircle);
}

// ---- vnEnvelope ----

vnEnvelope::vnEnvelope(const SymScalar& variable, const SCReal& start, const SCReal& end,
                       const SCReal& stepCount, const std::list<vnItemRef>& tracedItems)
    : variable(variable), start(start), end(end), stepCount(ClampStepCount(stepCount)),
      tracedItems(tracedItems)
{
}

void vnEnvelope::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitEnvelope(*this, self);
}

wxString vnEnvelope::GetTypeName() const
{
    return TranslatedTypeName("Envelope");
}

bool vnEnvelope::IsShown(const ItemLookup& lookup, bool ignoreVisibility) const
{
    return active && vnItem::IsShown(lookup, ignoreVisibility);
}

void vnEnvelope::GetParameters(SymScalar& v, SCReal& s, SCReal& e, SCReal& n) const
{
    v = variable;
    s = start;
    e = end;
    n = stepCount;
}

// Rounds before clamping: 2.5 gives 3, 0.4 gives 0 and then 1, and 500 gives 200. Non-finite input
// is sorted out first, because neither the clamp nor a later conversion to int could handle NaN.
SCReal vnEnvelope::ClampStepCount(const SCReal& n)
{
    if (!n.IsFinite() || !std::isfinite(n.x))
        return SCReal(kMinSteps);
    const double whole = std::round(n.x);
    return SCReal(std::clamp(whole, double(kMinSteps), double(kMaxSteps)));
}

// The comparison has to precede the assignments. The count is compared after clamping, so asking
// for 500 when 200 is stored is no change. Variables are compared by text: another instance with
// the same text reports no change but is still stored.
bool vnEnvelope::SetParameters(const SymScalar& v, const SCReal& s, const SCReal& e, const SCReal& n)
{
    const SCReal count = ClampStepCount(n);
    const bool changed = v.GetText(15) != variable.GetText(15) || !SameValue(s, start) ||
                         !SameValue(e, end) || !SameValue(count, stepCount);
    variable = v;
    start = s;
    end = e;
    stepCount = count;
    return changed;
}

// The values include both ends, so n values span n - 1 gaps: 0 to 10 in 5 steps gives 2.5. One
// step would divide by zero, so it gets the range plus 1, here 11, which lies past the end.
SCReal vnEnvelope::GetStepSize() const
{
    if (stepCount == SCReal(1))
        return (end - start) + SCReal(1);
    return (end - start) * (stepCount - SCReal(1)).Reciprocal();
}

std::vector<SCReal> vnEnvelope::GetTraceValues() const
{
    // value = start + i step for i below the count, never a running sum: a
    // start equal to the end draws `count` times there, and rounding can
    // neither add a value nor end the loop early.
    std::vector<SCReal> values;
    if (!start.IsFinite() || !std::isfinite(start.x))
        return values;
    const SCReal step = GetStepSize();
    // Clamping again guarantees that the conversion to int stays within 1..200.
    const int count = static_cast<int>(ClampStepCount(stepCount).x);
    if (count <= 1 || !end.IsFinite() || !step.IsFinite() || !std::isfinite(step.x)) {
        values.push_back(start);
        return values;
    }
    values.reserve(static_cast<std::size_t>(count));
    // From 0 to 10 with a count of 5 this yields 0, 2.5, 5, 7.5 and 10; a start above the end
    // gives a negative step and runs downwards.
    for (int i = 0; i < count; ++i)
        values.push_back(start + SCReal(i) * step);
    return values;
}

bool vnEnvelope::TracesItem(const vnItemRef& item) const
{
    const vnItemPtr wanted = item.lock();
    // An expired reference locks to null and would otherwise match any traced item that has also
    // expired.
    if (!wanted)
        return false;
    return std::any_of(tracedItems.begin(), tracedItems.end(),
                       [&](const vnItemRef& traced) { return traced.lock() == wanted; });
}

void vnEnvelope::AddListener(const std::weak_ptr<vnEnvelopeItemListener>& listener)
{
    listeners.sort(std::owner_less<std::weak_ptr<vnEnvelopeItemListener>>());
    while (!listeners.empty() && listeners.front().expired())
        listeners.pop_front();
    if (!listener.expired())
        listeners.push_back(listener);
}

void vnEnvelope::NotifyListeners(const vnItemRef& self) const
{
    // A listener may add or drop listeners while it is told.
    const auto current = listeners;
    for (const auto& ref : current)
        if (const auto listener = ref.lock())
            listener->OnEnvelopeChanged(self);
}
