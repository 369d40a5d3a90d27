/*
 * Shows the equation of a function item in two ways. The constraint classes copy the formula out
 * of an engine edge into their own value, and the Cartesian and polar ones build an equation with
 * a left side from it when UpdateFormula runs; formulaDirty links the two steps, set by a refresh
 * from the edge and cleared by the update. The measure class leaves its equation to its base class
 * and only installs an attachment for its box. That attachment shares parameter, anchor and offset
 * between its methods: StorePosition turns a box position into an offset from a curve point, and
 * ComputePosition adds the offset back to the point found then.
 */
#include "doc/items/vnFunctionEquation.h"

#include <cmath>

#include "doc/items/vnDistance.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLocus.h"
#include "engine/symbolic/SymFunctionEquation.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"
#include "geom/SymVector.h"

namespace {

// Both tests must pass: the number's own IsFinite and the standard test on the double it holds, so
// neither an infinity nor a NaN in x gets through.
bool Finite(const SCReal& a)
{
    return a.IsFinite() && std::isfinite(a.x);
}

bool FinitePoint(const s_point& p)
{
    return Finite(p.x) && Finite(p.y);
}

// Null when the object is empty of such a curve or is of another class, so callers must test the
// result before projecting on it.
const SymGAbstractParametricCurve* CurveOf(const SCGObject& object)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(object.AsAbstractParametricCurve());
}

// The formulas x(t), y(t) and the parameter of a function item, t being the
// instance the formulas hold. A locus draws from its own copy of the traced
// equations; the other kinds read their engine curve.
bool ItemFormulas(const vnFunction& function, SymScalar& x, SymScalar& y, SymScalar& t)
{
    // The locus is tried first because its formulas and its t belong together: a t taken from
    // elsewhere would not be the variable that ValueAt has to replace in x and y.
    if (const auto* locus = dynamic_cast<const vnLocus*>(&function)) {
        if (!locus->GetFormulaParameter(t))
            return false;
        x = locus->GetParametricX();
        y = locus->GetParametricY();
        return true;
    }
    // The chain stops at the first getter that fails, so after false some of the three outputs may
    // already be set and none should be used.
    return function.GetXExpression(x) && function.GetYExpression(y) && function.GetParameter(t);
}

} // namespace

// ---- vnFunctionEquationConstraint ----

vnFunctionEquationConstraint::vnFunctionEquationConstraint(const SCGObject& edgeObject,
                                                           const vnItemRef& function, const vnValueRef& typed,
                                                           int form, int edgeCode)
    : vnFunctionEquation(function, form), edgeCode(edgeCode)
{
    // Value type 0 is the one vnItem::HasSymbolicResult asks for; type 1 stands for real results.
    valueType = 0;
    // The edge comes first and the typed value second, so that the typed one overwrites the
    // formula just read. Inside the constructor this call reaches this class's SetSCGObject, which
    // needs edgeCode to be set already.
    SetSCGObject(edgeObject);
    if (typed.HasExpression())
        value = typed;
}

void vnFunctionEquationConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitFunctionEquationConstraint(*this, self);
}

wxString vnFunctionEquationConstraint::GetTypeName() const
{
    return TranslatedTypeName("function equation");
}

bool vnFunctionEquationConstraint::SetSCGObject(const SCGObject& object)
{
    // The test comes before any assignment, so a refused edge leaves both the old edge and the old
    // value in place.
    if (object.Get() == nullptr || object->type_code() != edgeCode)
        return false;
    edge = object;
    RefreshFromEdge();
    return true;
}

// Tests the edge again because the parametric constructor calls this even if SetSCGObject refused
// its edge; the value then stays as it was. Each successful read sets formulaDirty, without which
// UpdateFormula would go on showing the old equation.
void vnFunctionEquationConstraint::RefreshFromEdge()
{
    if (edge.Get() == nullptr || edge->type_code() != edgeCode)
        return;
    if (const auto* function = dynamic_cast<const SymFunctionEquation*>(edge.Get())) {
        value = vnValueRef(SymExpression(function->expression()), 0);
        formulaDirty = true;
    } else if (const auto* parametric = dynamic_cast<const SymParametricEquations*>(edge.Get())) {
        // The two formulas travel as one vector expression, which is why IsScalar serves elsewhere
        // to tell such a pair from a single formula.
        value = vnValueRef(SymExpression(SymVector(parametric->x_formula(), parametric->y_formula())), 0);
        formulaDirty = true;
    }
}

// The value is given and not evaluated, so the result is reported complete at once, even while the
// value has no expression.
vnResult vnFunctionEquationConstraint::GetCurrentResult() const
{
    return vnResult(value, kResultComplete);
}

void vnFunctionEquationConstraint::SetAttachedPosition(const s_point& position, int withoutClearance)
{
    const vnItemPtr parent = GetParentItem(0).lock();
    auto* function = dynamic_cast<vnFunction*>(parent.get());
    // Without a function as parent 0 the position is not stored at all, since the base call is
    // skipped too.
    if (function == nullptr)
        return;
    function->SetPositionPinned(withoutClearance != 0);
    vnFunctionEquation::SetAttachedPosition(position, withoutClearance);
    function->SetPositionPinned(withoutClearance == 0);
}

int vnFunctionEquationConstraint::GetFunctionKind() const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    const auto* function = dynamic_cast<const vnFunction*>(parent.get());
    return function != nullptr ? function->GetFunctionKind() : vnFunction::kNone;
}

std::wstring vnFunctionEquationConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// VariableConsolidationFunctional works on variable instances, so evaluating or replacing by one
// of the given variables afterwards finds it in the copy.
SymScalar vnFunctionEquationConstraint::ConsolidateVariables(const SymScalar& expression,
                                                             const std::vector<SymScalar>& variables)
{
    SymScalarLookupMap map;
    for (const SymScalar& variable : variables)
        map.Add(variable);
    SymScalar copy = expression;
    // The functional changes the expression it is applied to; the deep copy first gives it nodes
    // of its own, so that the caller's expression keeps its variables.
    copy.DeepCopy();
    VariableConsolidationFunctional functional(map);
    functional.Apply(copy);
    return copy;
}

// ---- vnFunctionValueEquationConstraint ----

vnFunctionValueEquationConstraint::vnFunctionValueEquationConstraint(const SCGObject& edgeObject,
                                                                     const vnItemRef& function,
                                                                     const vnValueRef& typed, int form)
    : vnFunctionEquationConstraint(edgeObject, function, typed, form, SymFunctionEquation::kTypeCode)
{
}

// Rebuilds the shown equation from the current value. GetCurrentResult gives the same kind each
// time, so once a result has been built it is formulaDirty that decides whether there is work to
// do.
void vnFunctionValueEquationConstraint::UpdateFormula()
{
    const vnResult r = GetCurrentResult();
    if (!formulaDirty && r.kind == shownResult.kind) {
        formulaDirty = false;
        return;
    }
    const SymExpression e = r.value2.GetExpression(0);
    SymExpression f;
    if (form == kImplicit) {
        // With the value x^2 a Cartesian constraint goes to the other branch and shows Y = x^2;
        // with x^2 + y^2 = 1 the equality is found here and kept, as a second left side would give
        // Y = (x^2 + y^2 = 1).
        if (e.IsScalar() && e.ToScalar().ContainsType(RValue::kEqual)) {
            f = e;
        } else {
            const SymScalar rhs = e.IsScalar() ? e.ToScalar() : SymScalar(std::wstring(L"?"), SCReal(0));
            // The left side is a named scalar made from GetKindName, the one point where the
            // Cartesian and polar classes differ; its number 0 is just the value the name carries.
            const SymScalar lhs(GetKindName().ToStdWstring(), SCReal(0));
            f = SymExpression(SymScalar(new EqualRValue(lhs, rhs)));
        }
    }
    shownResult = r;
    shownResult.value2 = vnValueRef(f, 0);
    // The new vnValueRef is made from the bare expression, so the angle flag has to be carried
    // over from the source value.
    shownResult.value2.SetIsAngle(r.value2.IsAngle());
    if (!shownResult.value.HasExpression())
        shownResult.value = shownResult.value2;
    formulaDirty = false;
}

// ---- the three constraints ----

vnCartesianFunctionEquationConstraint::vnCartesianFunctionEquationConstraint(const SCGObject& edgeObject,
                                                                             const vnItemRef& function,
                                                                             const vnValueRef& typed,
                                                                             int form)
    : vnFunctionValueEquationConstraint(edgeObject, function, typed, form)
{
}

wxString vnCartesianFunctionEquationConstraint::GetKindName() const
{
    return TranslatedTypeName("Y");
}

vnPolarFunctionEquationConstraint::vnPolarFunctionEquationConstraint(const SCGObject& edgeObject,
                                                                     const vnItemRef& function,
                                                                     const vnValueRef& typed, int form)
    : vnFunctionValueEquationConstraint(edgeObject, function, typed, form)
{
}

wxString vnPolarFunctionEquationConstraint::GetKindName() const
{
    return TranslatedTypeName("r");
}

vnParametricFunctionEquationConstraint::vnParametricFunctionEquationConstraint(const SCGObject& edgeObject,
                                                                               const vnItemRef& function,
                                                                               const vnValueRef& typed,
                                                                               int form)
    : vnFunctionEquationConstraint(edgeObject, function, typed, form, SymParametricEquations::kTypeCode)
{
    // The base constructor lets a typed value win over the edge; reading the edge a second time
    // here turns that order round. If the edge was refused, the typed value remains.
    RefreshFromEdge();
}

wxString vnParametricFunctionEquationConstraint::GetKindName() const
{
    return wxString();
}

// ---- vnFunctionEquationMeasure ----

vnFunctionEquationMeasure::vnFunctionEquationMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                                     std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                                     const vnResultSettings& settings,
                                                     const vnItemRef& function, int form, int valueType,
                                                     const vnValueRef* storedValue, int lineEquationStyle)
    : vnEquationMeasure(std::move(manager), std::move(handler), settings, function, form, valueType,
                        storedValue, lineEquationStyle)
{
    // Replaces the attachment the item has from its base, so that the box follows the curve. The
    // new attachment starts with parameter 0, hence at the curve point for t = 0 until
    // SetParameter is called.
    SetBehavior(std::make_shared<vnFunctionEquationMeasureAttachment>());
}

// ---- vnFunctionEquationMeasureAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnFunctionEquationMeasureAttachment::Clone() const
{
    return std::make_shared<vnPointAttachment>(offset);
}

// Tries three sources in turn: the formulas at the parameter, the last anchor projected on the
// curve, and the function's own position. For y = 1/x at parameter 0 the formulas give no finite
// y, so the projection takes over. Once there is a curve the answer is true, whichever source was
// used.
bool vnFunctionEquationMeasureAttachment::FindAnchor(const vnAttachedItem& item, s_point& point)
{
    const vnItemPtr parent = item.GetParentItem(0).lock();
    const auto* function = dynamic_cast<const vnFunction*>(parent.get());
    if (function == nullptr)
        return false;
    const SymGAbstractParametricCurve* curve = CurveOf(function->GetSCGObject());
    if (curve == nullptr)
        return false;
    SymScalar x, y, t;
    if (ItemFormulas(*function, x, y, t)) {
        const s_point p(x.ValueAt(t, parameter), y.ValueAt(t, parameter));
        if (FinitePoint(p)) {
            point = p;
            return true;
        }
    }
    const s_point projected = curve->project(anchor);
    point = FinitePoint(projected) ? projected : function->GetPosition();
    return true;
}

void vnFunctionEquationMeasureAttachment::ComputePosition(s_point& position, const vnAttachedItem& item, int)
{
    // Without an anchor the caller gets a default point, and the stored anchor and offset stay
    // untouched.
    position = s_point();
    s_point a;
    if (!FindAnchor(item, a))
        return;
    // Remembered on each successful call, so that a later fallback projects from where the box
    // last hung and does not jump far along the curve.
    anchor = a;
    position = a + offset;
}

// The inverse of ComputePosition: with the curve point at (2, 4) and the box put at (3, 6) the
// offset becomes (1, 2), and adding it to the same point gives (3, 6) back. The parameter is not
// changed, so a drag moves the box relative to the same curve point.
void vnFunctionEquationMeasureAttachment::StorePosition(const vnAttachedItem& item, const s_point& position,
                                                        int withoutClearance)
{
    if (withoutClearance != 0)
        return;
    const vnItemPtr parent = item.GetParentItem(0).lock();
    const auto* function = dynamic_cast<const vnFunction*>(parent.get());
    if (function == nullptr)
        return;
    const SymGAbstractParametricCurve* curve = CurveOf(function->GetSCGObject());
    if (curve == nullptr)
        return;
    s_point a;
    // The formulas the curve is drawn from.
    SymScalar x, y, t;
    bool found = false;
    if (ItemFormulas(*function, x, y, t)) {
        a = s_point(x.ValueAt(t, parameter), y.ValueAt(t, parameter));
        found = FinitePoint(a);
    }
    if (!found) {
        a = curve->project(anchor);
        if (!FinitePoint(a))
            a = function->GetPosition();
    }
    // Anchor and offset are written together and only after both prove finite; a single NaN stored
    // here would spoil each later position.
    const s_vector newOffset = position - a;
    if (!FinitePoint(a) || !Finite(newOffset.x) || !Finite(newOffset.y))
        return;
    anchor = a;
    offset = newOffset;
}
