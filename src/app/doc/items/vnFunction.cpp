/*
 * Turns the formulas of an engine curve into graphs to draw and into a position on the curve. The
 * formulas are read afresh from the engine object for each request, while the domain ends and the
 * last position are kept in the item. The const position methods write that position and its valid
 * flag, which are mutable, so a query can change what the next one starts from. Equal domain ends
 * stand for an unrestricted curve, and ends that are not finite yield no graph from the cartesian
 * and parametric items. Where a formula is undefined, the position search steps a small fraction
 * of the range inward. Domain changes made in the engine arrive through the notification handler
 * at the end, which writes them into the matching item.
 */
#include "doc/items/vnFunction.h"

#include <cmath>
#include <utility>

#include "algebra/MinFinder.h"
#include "algebra/SymScalarFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "geom/SymPoint.h"

namespace {

// Null when either conversion fails, so callers test the result before use. The pointer is
// borrowed from the engine object and is good only while that object lives.
const SymGAbstractParametricCurve* CurveOf(const SCGObject& object)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(object.AsAbstractParametricCurve());
}

// One formula of the object's parametric curve into out; false, out
// untouched, when the object is no such curve.
template <class Formula> bool ReadCurveFormula(const SCGObject& object, SymScalar& out, Formula formula)
{
    const SymGAbstractParametricCurve* curve = CurveOf(object);
    if (curve == nullptr)
        return false;
    out = formula(*curve);
    return true;
}

// Both tests must pass: the number's own state and its double value, so a NaN or an infinity in x
// fails as well.
bool Finite(const SCReal& a)
{
    return a.IsFinite() && std::isfinite(a.x);
}

// Half the width of the window in which the point of an unrestricted curve
// nearest to the origin is sought.
constexpr double kSearchWindow = 10;

// One two-thousandth of the range: the window from -10 to 10 gives 0.01, a domain from 0 to 4
// gives 0.002, and a range of zero width gives 0.
SCReal Step(const SCRealRange& range)
{
    return (range.max - range.min) * SCReal(0.0005);
}

// The expression with the variable bound to a new variable of its name that
// holds value; false when v is not a variable.
bool BindVariable(const SymScalar& v, const SCReal& value, SymScalar& bound)
{
    // The kind is checked before the static_cast below, which has no check of its own.
    const RValue* node = v.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable)
        return false;
    bound = SymScalar(static_cast<const RVVariable*>(node)->GetName(), value);
    return true;
}

// An expression without a node has nothing to substitute in and comes back unchanged.
SymScalar Replaced(const SymScalar& e, const SymScalar& v, const SymScalar& b)
{
    return e.GetNode() == nullptr ? e : e.GetNode()->Substitute(v, b, 0);
}

} // namespace

// ---- vnFunction ----

vnFunction::vnFunction(const SCGObject& engineObject, const SCReal& domainStart, const SCReal& domainEnd)
    : domainStart(domainStart), domainEnd(domainEnd), engineObject(engineObject)
{
}

wxString vnFunction::GetTypeName() const
{
    return TranslatedTypeName("function");
}

bool vnFunction::GetPickPoint(s_point& point) const
{
    // The output is written only when a pick point exists, so a caller's value survives a false
    // return.
    if (!hasPickPoint)
        return false;
    point = pickPoint;
    return true;
}

// The base has no rule for choosing a point; each concrete curve below overrides this with its
// own.
bool vnFunction::GetPosition(s_point&) const
{
    return false;
}

bool vnFunction::IsShown(const ItemLookup& lookup, bool ignoreVisibility) const
{
    // An empty segment list counts only while the cache is valid. Before the first walk, or after
    // the cache is dropped, it says nothing about the curve, and the decision is left to vnItem.
    if (IsCacheValid() && CachedSegments().empty())
        return false;
    return vnItem::IsShown(lookup, ignoreVisibility);
}

bool vnFunction::GetParameter(SymScalar& parameter) const
{
    return ReadCurveFormula(engineObject, parameter,
                            [](const SymGAbstractParametricCurve& c) { return c.parameter(); });
}

bool vnFunction::GetXExpression(SymScalar& x) const
{
    return ReadCurveFormula(engineObject, x,
                            [](const SymGAbstractParametricCurve& c) { return c.x_formula(); });
}

bool vnFunction::GetYExpression(SymScalar& y) const
{
    return ReadCurveFormula(engineObject, y,
                            [](const SymGAbstractParametricCurve& c) { return c.y_formula(); });
}

bool vnFunction::GetPolarRadius(SymScalar& r) const
{
    // Both the class and the type code have to match. The null test comes first, so an empty
    // engine object is never dereferenced for its code.
    const auto* polar = dynamic_cast<const SymGPolarFunction*>(engineObject.Get());
    if (polar == nullptr || engineObject->type_code() != SymGPolarFunction::kTypeCode)
        return false;
    r = polar->radius_formula();
    return true;
}

bool vnFunction::ContainsFunctionApplication() const
{
    // Both formulas must be readable before either is examined; without an engine curve the answer
    // is false.
    SymScalar x, y;
    if (!GetXExpression(x) || !GetYExpression(y))
        return false;
    return x.ContainsType(RValue::kFunctionApplication) || y.ContainsType(RValue::kFunctionApplication);
}

void vnFunction::ReadFormulas(SymScalar& x, SymScalar& y, SymScalar& t) const
{
    // The zeros are set first because the getters leave their output untouched on failure, so
    // callers always receive defined expressions.
    x = SymScalar(0);
    y = SymScalar(0);
    t = SymScalar(0);
    GetXExpression(x);
    GetYExpression(y);
    GetParameter(t);
}

// Only the ends change here. The stored position and its valid flag stay as they are;
// InvalidatePosition is what clears the flag.
void vnFunction::SetDomain(const SCReal& start, const SCReal& end)
{
    domainStart = start;
    domainEnd = end;
}

void vnFunction::SetStoredPosition(const s_point& point, bool valid)
{
    position = point;
    positionValid = valid;
}

SCRealRange vnFunction::GetDomain() const
{
    // Any pair of equal ends, such as 3 and 3, is reported as (0, 0), so callers recognise the
    // unrestricted case by min equal to max.
    if (domainStart == domainEnd)
        return SCRealRange(SCReal(0), SCReal(0));
    return SCRealRange(domainStart, domainEnd);
}

bool vnFunction::HasFiniteDomain() const
{
    return Finite(domainStart) && Finite(domainEnd);
}

std::unique_ptr<Graph> vnFunction::CreateGraph() const
{
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    // Only y and the parameter go into the graph; the domain is not passed on, so this suits a
    // curve without restriction.
    return std::make_unique<SimpleGraph>(std::make_unique<SymScalarFunction>(y, t));
}

std::unique_ptr<Graph> vnFunction::ParametricGraphOver(const SymScalar& x, const SymScalar& y,
                                                       const SymScalar& t) const
{
    // A domain with an end that is not a number is not drawn.
    if (!HasFiniteDomain())
        return nullptr;
    return std::make_unique<ParametricGraph>(std::make_unique<SymScalarFunction>(x, t),
                                             std::make_unique<SymScalarFunction>(y, t), domainStart,
                                             domainEnd);
}

SCReal vnFunction::ValueNear(const SCReal& value, const SCReal& t, const SymScalar& expression,
                             const SymScalar& variable, const SCReal& delta)
{
    // For sin(t)/t at t = 0 with delta 0.01, an indeterminate value is replaced by the one at
    // 0.01, about 0.99998. The left neighbour is tried only if the right one fails too, and its
    // value is returned even when it is indeterminate.
    if (!value.IsIndeterminate())
        return value;
    const SCReal after = expression.ValueAt(variable, t + delta);
    if (!after.IsIndeterminate())
        return after;
    return expression.ValueAt(variable, t - delta);
}

bool vnFunction::PlaceAtDefinedEnd(const SCRealRange& range, SCFunction& f, s_point& point) const
{
    const SCReal delta = Step(range);
    // The defined part is probed in steps of delta, so its ends are known only to about that
    // accuracy.
    const SCRealRange defined = f.DefinedRange(range.min, range.max, delta);
    const SCReal fLo = f(range.min);
    const SCReal fHi = f(range.max);
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    // This case must come before the comparisons below: with both ends undefined neither end is
    // preferred, and the engine curve's projection of the origin decides. An indeterminate
    // projection returns false with the point untouched.
    if (fLo.IsIndeterminate() && fHi.IsIndeterminate()) {
        const SymGAbstractParametricCurve* curve = CurveOf(engineObject);
        if (curve == nullptr)
            return false;
        const s_point p = curve->project(s_point(0, 0));
        if (p.x.IsIndeterminate() || p.y.IsIndeterminate())
            return false;
        point = p;
        return true;
    }
    // Stepping one delta further in keeps the point off the edge itself. For the square root of x
    // over -10 to 10, delta is 0.01 and the defined part begins near 0, so the point lies close to
    // (0.01, 0.1).
    if (!(defined.min == range.min)) {
        const SCReal s = defined.min + delta;
        point = s_point(s, y.ValueAt(t, s));
        return true;
    }
    if (!(defined.max == range.max)) {
        const SCReal s = defined.max - delta;
        point = s_point(s, y.ValueAt(t, s));
        return true;
    }
    // The function is defined up to both ends, and callers go on to search the interior.
    return false;
}

// Writes the result both to the caller's point and to the stored position. With a domain that is
// not finite it returns at once and leaves the point, the position and the valid flag as they
// were.
void vnFunction::LocateDefaultPosition(s_point& point) const
{
    if (!HasFiniteDomain())
        return;
    SCRealRange range = GetDomain();
    // An unrestricted domain is searched over a window about the origin.
    if (range.min == range.max)
        range = SCRealRange(SCReal(-kSearchWindow), SCReal(kSearchWindow));
    // Taken after the window has replaced an unrestricted range; computed earlier it would be 0.
    const SCReal delta = Step(range);
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    // Distance from the origin as a function of the parameter, so its minimum is the parameter of
    // the nearest curve point.
    DistanceFromParametricCurveFunction distance(SymPoint(x, y), t, s_point(0, 0));
    s_point end;
    if (PlaceAtDefinedEnd(range, distance, end)) {
        positionValid = true;
        position = end;
        point = end;
        return;
    }
    SCReal tBest, value;
    GoldenSectionMinFinder finder(&distance, range.min, range.max, MinFinder::kMinimum, delta);
    // A result of 2 is the only one accepted as found. Otherwise a second search runs with both
    // ends at 0 and the same delta, and only when that fails too is the position marked invalid.
    if (finder.FindMin(tBest, value) != 2) {
        range = SCRealRange(SCReal(0), SCReal(0));
        GoldenSectionMinFinder again(&distance, range.min, range.max, MinFinder::kMinimum, delta);
        if (again.FindMin(tBest, value) != 2) {
            positionValid = false;
            return;
        }
    }
    const SCReal xt = x.ValueAt(t, tBest);
    const SCReal yt = y.ValueAt(t, tBest);
    // The stored position keeps the values exactly as evaluated, while the caller's point gets a
    // neighbouring value for a coordinate that is indeterminate at the minimum. The two can
    // therefore differ.
    position = s_point(xt, yt);
    positionValid = true;
    point = s_point(ValueNear(xt, tBest, x, t, delta), ValueNear(yt, tBest, y, t, delta));
}

bool vnFunction::FindExtremum(s_point&, const SCRealRange&, bool) const
{
    return false;
}

bool vnFunction::PositionAtStart(s_point& point) const
{
    // A pinned position is returned as stored and never recomputed, whatever the domain or
    // formulas have become.
    if (positionPinned) {
        if (positionValid)
            point = position;
        return positionValid;
    }
    if (!HasFiniteDomain())
        return false;
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    SCReal x0 = x.ValueAt(t, domainStart);
    SCReal y0 = y.ValueAt(t, domainStart);
    // If either coordinate fails at the start, the point moves to where both formulas are defined,
    // hence the intersection. For (t, 1/t) over 0 to 4, delta is 0.002 and the point is taken one
    // delta past the first parameter found defined.
    if (!Finite(x0) || !Finite(y0)) {
        const SCRealRange domain = GetDomain();
        const SCReal delta = Step(domain);
        SymScalarFunction fx(x, t), fy(y, t);
        const SCRealRange defined = fx.DefinedRange(domain.min, domain.max, delta)
                                        .Intersect(fy.DefinedRange(domain.min, domain.max, delta));
        const SCReal t1 = defined.min + delta;
        x0 = x.ValueAt(t, t1);
        y0 = y.ValueAt(t, t1);
    }
    point = s_point(x0, y0);
    position = point;
    positionValid = true;
    return true;
}

// ---- vnCartesianFunction ----

void vnCartesianFunction::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCartesianFunction(*this, self);
}

wxString vnCartesianFunction::GetTypeName() const
{
    return TranslatedTypeName("cartesian function");
}

bool vnCartesianFunction::GetPosition(s_point& point) const
{
    // A restricted graph takes its position from the start of its domain; the rest of the method
    // serves the unrestricted case.
    if (!(domainStart == domainEnd))
        return PositionAtStart(point);
    if (!HasFiniteDomain())
        return false;
    if (positionValid) {
        SymScalar y, t;
        // An unpinned position keeps its x and gets a new y, so it follows a changed formula: a
        // point stored at (2, 4) on x squared becomes (2, 8) once the formula is x cubed.
        if (!positionPinned && GetYExpression(y) && GetParameter(t)) {
            const SCReal value = y.ValueAt(t, position.x);
            // A graph no longer defined at that x loses its stored position, which sends control
            // to the new search below.
            if (!Finite(position.x) || !Finite(value))
                positionValid = false;
            else
                position.y = value;
        }
        if (positionValid)
            point = position;
    }
    if (!positionValid)
        LocateDefaultPosition(point);
    return positionValid;
}

std::unique_ptr<Graph> vnCartesianFunction::CreateGraph() const
{
    // Equal ends select the simple graph without bounds, but they must still be finite; otherwise
    // there is no graph.
    if (domainStart == domainEnd) {
        if (!HasFiniteDomain())
            return nullptr;
        return vnFunction::CreateGraph();
    }
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    return ParametricGraphOver(x, y, t);
}

std::unique_ptr<Graph> vnCartesianFunction::CreateGraphWithValue(const SymScalar& variable,
                                                                 const SCReal& value) const
{
    SymScalar bound;
    // Null when the given expression is not a plain variable, since there is then no name to bind
    // the value to.
    if (!BindVariable(variable, value, bound))
        return nullptr;
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    return std::make_unique<SimpleGraph>(
        std::make_unique<SymScalarFunction>(Replaced(y, variable, bound), t));
}

bool vnCartesianFunction::FindExtremum(s_point& point, const SCRealRange& range, bool minimum) const
{
    // Checked first because the step and the search are both computed from the ends.
    if (!Finite(range.min) || !Finite(range.max))
        return false;
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    SymScalarFunction f(y, t);
    // A function undefined at an end of the range answers with the point beside that end, for
    // minimum and maximum alike, and no search is made.
    if (PlaceAtDefinedEnd(range, f, point))
        return true;
    SCReal at, value;
    GoldenSectionMinFinder finder(&f, range.min, range.max,
                                  minimum ? MinFinder::kMinimum : MinFinder::kMaximum, Step(range));
    if (finder.FindMin(at, value) != 2)
        return false;
    // The parameter found serves as x and the extreme value as y: the minimum of (x - 1) squared
    // plus 3 over 0 to 4 gives about (1, 3).
    point = s_point(at, value);
    return true;
}

// ---- vnParametricCurve ----

void vnParametricCurve::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitParametricCurve(*this, self);
}

wxString vnParametricCurve::GetTypeName() const
{
    return TranslatedTypeName("parametric curve");
}

bool vnParametricCurve::GetPosition(s_point& point) const
{
    return PositionAtStart(point);
}

std::unique_ptr<Graph> vnParametricCurve::CreateGraph() const
{
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    return ParametricGraphOver(x, y, t);
}

std::unique_ptr<Graph> vnParametricCurve::CreateGraphWithValue(const SymScalar& variable,
                                                               const SCReal& value) const
{
    SymScalar bound;
    if (!BindVariable(variable, value, bound))
        return nullptr;
    SymScalar x, y, t;
    ReadFormulas(x, y, t);
    // The value goes into both coordinates while the parameter and the domain stay the item's own.
    // The result is still null when the domain is not finite.
    return ParametricGraphOver(Replaced(x, variable, bound), Replaced(y, variable, bound), t);
}

// ---- vnPolarFunction ----

void vnPolarFunction::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPolarFunction(*this, self);
}

wxString vnPolarFunction::GetTypeName() const
{
    return TranslatedTypeName("polar function");
}

bool vnPolarFunction::GetPosition(s_point& point) const
{
    if (positionPinned) {
        if (positionValid)
            point = position;
        return positionValid;
    }
    SymScalar x, y, t;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetParameter(t) || !HasFiniteDomain())
        return false;
    // Over 0 to 2 pi the middle is pi, so a circle of radius 1 gets its position at (-1, 0).
    const SCReal tm = (domainStart + domainEnd) * SCReal(0.5);
    const SCReal xm = x.ValueAt(t, tm);
    const SCReal ym = y.ValueAt(t, tm);
    // The finite domain was checked above, so the search sets the valid flag on every path and the
    // flag can be returned directly.
    if (xm.IsIndeterminate() || ym.IsIndeterminate()) {
        LocateDefaultPosition(point);
        return positionValid;
    }
    point = s_point(xm, ym);
    position = point;
    positionValid = true;
    return true;
}

// ---- CurveDomainUpdatedNotificationHandler ----

CurveDomainUpdatedNotificationHandler::CurveDomainUpdatedNotificationHandler(
    std::shared_ptr<const vnItem::ItemLookup> lookup)
    : lookup(std::move(lookup))
{
}

void CurveDomainUpdatedNotificationHandler::Notify(const SCGObject& object)
{
    if (!lookup || object.Get() == nullptr)
        return;
    // Engine objects of other classes are ignored, as they have no tmin and tmax to copy.
    const auto* curve = dynamic_cast<const SymGParametricCurve*>(object.Get());
    if (curve == nullptr)
        return;
    // Locking the weak reference keeps the item alive until its domain is set. If the item is gone
    // the pointer is null, the cast below gives null and nothing happens.
    const vnItemPtr item = lookup->FindItem(object).lock();
    // Polar items pass this cast because they derive from vnParametricCurve; cartesian items do
    // not and keep their domain.
    if (auto* parametric = dynamic_cast<vnParametricCurve*>(item.get()))
        parametric->SetDomain(curve->tmin(), curve->tmax());
}

// Only the image matters here; the source curve and the integer are not used.
void CurveDomainUpdatedNotificationHandler::collect(const gobject_ptr& image, const gobject_ptr&, int)
{
    Notify(SCGObject(image));
}
