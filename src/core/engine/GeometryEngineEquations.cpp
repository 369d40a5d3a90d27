#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "algebra/NodeCountFunctional.h"
#include "algebra/SimplificationMorphers.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/RVReal.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymLine.h"
#include "geom/SymVector.h"
#include "geom/s_ellipse.h"

namespace {

constexpr int kCodeCircleAlt = 4;

bool IsCircle(const gobject* o)
{
    return o != nullptr && (o->type_code() == gobject::kCodeCircle || o->type_code() == kCodeCircleAlt);
}

// A number node holding the scalar's current value.
SymScalar NumberOf(const SymScalar& s)
{
    return SymScalar(new RVReal(s.GetValue()), s.GetValue());
}

SymScalar ParameterT()
{
    return SymScalar(std::wstring(L"t"), SCReal(1));
}

// The conic of a conic object, built from number nodes of its current
// coefficients: the conics of a figure that carry no formulas (images,
// copies) are exactly their numbers. False for a non-conic or a record the
// classification could not place.
bool NumericConicOf(const gobject* object, SymConstructionFormulas* formulas, SymEllipse& out)
{
    s_ellipse conic;
    if (object == nullptr || !GetEngineConicEllipse(*object, conic) || conic.kind > s_ellipse::kParabola)
        return false;
    out = SymEllipse::FromNumeric(formulas, conic);
    return true;
}

// The exact conic of a conic object whose symbolic part a construction or an
// image has written; false for other objects, which are read from numbers.
bool ExactConicOf(const gobject* object, SymEllipse& out)
{
    const SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(object);
    if (part == nullptr || !part->HasExactConic())
        return false;
    out = part->GetSymEllipse();
    return true;
}

// The circle object's exact centre and radius, or their current numbers when
// exact is false. False for a non-circle or a circle without an exact centre.
bool CircleValueOf(const SymbolicConstructionContext& context, const gobject* circle, bool exact, SymCircle& out)
{
    SymPoint centre;
    if (!IsCircle(circle) || !context.ExactPoint(circle, centre))
        return false;
    SymScalar radius = context.ExactRadius(circle);
    if (exact) {
        out = SymCircle(centre.GetX(), centre.GetY(), radius);
        return true;
    }
    out = SymCircle(NumberOf(centre.GetX()), NumberOf(centre.GetY()), NumberOf(radius));
    return true;
}

// ---- Equations that move with the figure ----
//
// Where nothing fixes the figure's place, every exact position is the
// origin point (u, v) plus an offset in the figure's other parameters. A
// curve's equation then comes out with u and v inside every coordinate, as
// in ((u + k) - u), and the simplifier has to find all those differences
// cancel: a circumcircle's equation grows to thousands of terms and takes
// minutes. The same equation built with the origin at (0, 0) and then moved
// to (u, v) is exact and small. It is taken only when it agrees with the
// equation as built, at the current values and with the origin elsewhere;
// a figure with an absolute part (a free line's constant, a point of its
// own coordinates) keeps the equation as built.
//
// Substitution writes an expression out in full: a sub-tree used in many
// places is copied for each use. The points of a deep construction share
// their parts so much that written out they reach millions of nodes (a
// point placed by a distance and a parallel to a tangent of a hyperbola
// reaches close to a million), and the copies grow without bound. An
// equation that large is kept as built, in its shared form.
constexpr double kLargestMovedEquation = 200000;

SymScalar Replaced(const SymScalar& e, const SymScalar& variable, const SymScalar& value)
{
    return e.GetNode() == nullptr ? e : e.GetNode()->Substitute(variable, value, 0);
}

SymScalar Number(double x)
{
    return SymScalar(SCReal(x));
}

// The value of e with the variables set to the numbers, in order; of an
// equation (whose own value is always 0), the value of left minus right.
double ValueWith(SymScalar e, const std::vector<std::pair<SymScalar, double>>& values)
{
    if (e.GetNode() != nullptr && e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    for (const auto& [variable, value] : values)
        e = Replaced(e, variable, Number(value));
    e.Reevaluate();
    return e.GetValue().IsFinite() ? e.GetValue().x : std::nan("");
}

// The origin's two coordinate variables when nothing fixes the figure's
// place and the expressions use them.
bool OriginVariables(const SymbolicConstructionContext& context, std::initializer_list<const SymScalar*> uses,
                     SymScalar& u, SymScalar& v)
{
    SymVector origin;
    if (!context.OriginPoint(origin))
        return false;
    for (const SymScalar* e : uses)
        if (WrittenOutNodeCount(*e) > kLargestMovedEquation)
            return false;
    u = origin.GetX();
    v = origin.GetY();
    if (u.GetNode() == nullptr || v.GetNode() == nullptr || !u.GetNode()->IsVariable() ||
        !v.GetNode()->IsVariable())
        return false;
    for (const SymScalar* e : uses)
        if (e->Contains(u) || e->Contains(v))
            return true;
    return false;
}

// Whether each pair of expressions agrees at the current values, and with
// the origin (u, v) moved, at a few values of the free variables. Values
// that never leave 0 tell nothing (a request that has no number yet): the
// pairs do not count as agreeing then.
bool AgreeWithOriginMoved(const std::vector<std::pair<SymScalar, SymScalar>>& pairs, const SymScalar& u,
                          const SymScalar& v, const std::vector<SymScalar>& free)
{
    bool told = false;
    const double u0 = u.GetValue().x;
    const double v0 = v.GetValue().x;
    // Steps of no particular pattern, so that no sample falls on a
    // symmetry of the figure.
    const double steps[][3] = {{0, 0, 0.37}, {1.73, -0.61, -1.29}, {-2.17, 1.41, 2.03}};
    for (const auto& step : steps) {
        std::vector<std::pair<SymScalar, double>> values = {{u, u0 + step[0]}, {v, v0 + step[1]}};
        for (std::size_t i = 0; i < free.size(); ++i)
            values.emplace_back(free[i], (i % 2 == 0 ? u0 : v0) + step[2] + 0.5 * static_cast<double>(i));
        for (const auto& [built, moved] : pairs) {
            const double a = ValueWith(built, values);
            const double b = ValueWith(moved, values);
            if (!std::isfinite(a) || !std::isfinite(b) ||
                std::abs(a - b) > 1e-8 * (1 + std::abs(a) + std::abs(b)))
                return false;
            told = told || std::abs(a) > 1e-6;
        }
    }
    return told;
}

// The implicit equation (in X and Y) built at the origin and moved to it.
SymScalar MovedImplicitEquation(const SymbolicConstructionContext& context, const SymScalar& built)
{
    SymScalar u, v;
    if (!OriginVariables(context, {&built}, u, v))
        return built;
    const SymScalar x = EquationVariableX();
    const SymScalar y = EquationVariableY();
    const SymScalar atOrigin = Replaced(Replaced(built, u, Number(0)), v, Number(0));
    const SymScalar moved = Replaced(Replaced(atOrigin, x, x - u), y, y - v);
    return AgreeWithOriginMoved({{built, moved}}, u, v, {x, y}) ? moved : built;
}

// The parametric equations (in t) built at the origin and moved to it.
void MoveParametricEquations(const SymbolicConstructionContext& context, SymScalar& x, SymScalar& y)
{
    SymScalar u, v;
    if (!OriginVariables(context, {&x, &y}, u, v))
        return;
    const SymScalar movedX = Replaced(Replaced(x, u, Number(0)), v, Number(0)) + u;
    const SymScalar movedY = Replaced(Replaced(y, u, Number(0)), v, Number(0)) + v;
    if (!AgreeWithOriginMoved({{x, movedX}, {y, movedY}}, u, v, {ParameterT()}))
        return;
    x = movedX;
    y = movedY;
}

// The equation of a central conic from its foci F1, F2 and the signed square
// s of its second semi-axis (b^2 for an ellipse, -b^2 for a hyperbola). With
// g = F2 - F1, q = P - (F1 + F2) / 2 and A = s + |g|^2 / 4 the square of the
// first semi-axis, a point P lies on it when (q.g)^2 / (A |g|^2) + (q x
// g)^2 / (s |g|^2) = 1, that is s (q.g)^2 + A (q x g)^2 - A s |g|^2 = 0.
// The coefficients mapped from the canonical curve carry the first
// semi-axis (in a free figure the root of a difference of focal distances)
// in every term, with the root of s and the unit axis, and the simplifier
// cannot clear them within any sane limit; here the semi-axis enters once,
// through s, and nothing else has a root or a quotient. False for a conic
// that is not central or whose s has the other kind's sign.
bool FocalCentralConicEquation(const SymEllipse& conic, const SymPoint& f1, const SymPoint& f2, SymScalar& out)
{
    if (!conic.IsGeometric() || (conic.Kind() != SymEllipse::kEllipse && conic.Kind() != SymEllipse::kHyperbola))
        return false;
    const SymScalar s = conic.GetAxisSquare();
    const double sValue = s.GetValue().x;
    // The coefficients read s by its sign: an ellipse has s > 0, a hyperbola s < 0.
    if (!std::isfinite(sValue) || sValue == 0 || (sValue > 0) != (conic.Kind() == SymEllipse::kEllipse))
        return false;
    const SymVector g = f2 - f1;
    const SymScalar g2 = DotProduct(g, g);
    const SymScalar a2 = s + g2 / SymScalar(4);
    const SymScalar x = EquationVariableX();
    const SymScalar y = EquationVariableY();
    const SymScalar two(2);
    const SymVector q(x - (f1.GetX() + f2.GetX()) / two, y - (f1.GetY() + f2.GetY()) / two);
    const SymScalar along = DotProduct(q, g);
    const SymScalar across = CrossProduct(q, g);
    out = MakeEquation(s * (along * along) + a2 * (across * across) - (a2 * s) * g2, SymScalar(0));
    return true;
}

// Whether each expression is 0 (within the tolerance) at the current values
// and with every variable they use moved a little from its value: an
// identity of the figure, not a coincidence of where it stands now.
bool VanishesAsVariablesMove(const std::vector<SymScalar>& expressions, double tolerance)
{
    SymScalarList used;
    for (const SymScalar& e : expressions) {
        SymScalarList more;
        e.GetVariables(more);
        SymScalarListIterator it(more);
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            if (!used.Contains(*v))
                used.Append(*v);
    }
    std::vector<SymScalar> variables;
    SymScalarListIterator it(used);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        variables.push_back(*v);
    // Steps of no particular pattern, small enough to keep every sign.
    const double steps[] = {0.31, -0.47, 0.23, 0.59, -0.17, 0.41, -0.29};
    for (int k = 0; k < 3; ++k) {
        std::vector<std::pair<SymScalar, double>> at;
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const double value = variables[i].GetValue().x;
            const double step = k == 0 ? 0 : 1e-3 * (1 + std::abs(value)) * steps[(i + 3 * k) % 7];
            at.emplace_back(variables[i], value + step);
        }
        for (const SymScalar& e : expressions) {
            const double value = ValueWith(e, at);
            if (!std::isfinite(value) || std::abs(value) > tolerance)
                return false;
        }
    }
    return true;
}

} // namespace

SymScalar GeometryEngine::LineEquation(const gobject_ptr& line, int form, bool exact)
{
    ClearMeasurementMarks();
    SymLine l;
    if (!context_.ExactLine(line.Get(), l))
        return InlineIntermediateVariables(SymScalar(0));
    if (!exact)
        l = SymLine(NumberOf(l.GetA()), NumberOf(l.GetB()), NumberOf(l.GetConstant()));
    return MovedImplicitEquation(context_, InlineIntermediateVariables(l.Equation(form != 0)));
}

SymScalar GeometryEngine::CircleEquation(const gobject_ptr& circle, bool exact)
{
    ClearMeasurementMarks();
    SymCircle value;
    if (!CircleValueOf(context_, circle.Get(), exact, value))
        return InlineIntermediateVariables(SymScalar(0));
    return MovedImplicitEquation(context_, InlineIntermediateVariables(value.Equation()));
}

bool GeometryEngine::ImplicitCurveEquation(const gobject_ptr& object, SymScalar& equation, int form,
                                           bool exact)
{
    ClearMeasurementMarks();
    if (!object)
        return false;
    switch (object->type_code()) {
    case 2:
    case 3:
        equation = ConicImplicitEquation(object);
        return true;
    case gobject::kCodeCentralConic:
        // A conic without its exact value yet is read from its numbers.
        if (const SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(object.Get());
            part == nullptr || !part->HasExactConic()) {
            equation = ConicImplicitEquation(object);
            return true;
        } else if (SymPoint f1, f2; exact && context_.ExactPoint(object->part(0), f1) &&
                   context_.ExactPoint(object->part(1), f2)) {
            // A conic by its foci and a point: its equation from the foci,
            // where it is the conic's own.
            SymScalar focal;
            const SymEllipse conic = part->GetSymEllipse();
            if (FocalCentralConicEquation(conic, f1, f2, focal)) {
                // The conic's centre is the foci's midpoint, its axis runs
                // along them and the squares of its semi-axes differ by
                // that of half their distance.
                const SymScalar two(2);
                const SymVector g = f2 - f1;
                const SymVector w = conic.GetPoint2() - conic.GetPoint1();
                const SymScalar g2 = DotProduct(g, g);
                const SymScalar s = conic.GetAxisSquare();
                const double size = 1 + g2.GetValue().x + std::abs(s.GetValue().x);
                const std::vector<SymScalar> identities = {
                    InlineIntermediateVariables(conic.GetPoint1().GetX() - (f1.GetX() + f2.GetX()) / two),
                    InlineIntermediateVariables(conic.GetPoint1().GetY() - (f1.GetY() + f2.GetY()) / two),
                    InlineIntermediateVariables(CrossProduct(w, g)),
                    InlineIntermediateVariables(DotProduct(w, w) - s - g2 / SymScalar(4))};
                if (VanishesAsVariablesMove(identities, 1e-11 * size)) {
                    equation = MovedImplicitEquation(context_, InlineIntermediateVariables(focal));
                    return true;
                }
            }
        }
        break;
    case 4:
    case gobject::kCodeCircle:
        equation = CircleEquation(object, exact);
        return true;
    case gobject::kCodeLine:
    case gobject::kCodeSegment:
    case gobject::kCodeVector:
        equation = LineEquation(object, form, exact);
        return true;
    default:
        break;
    }
    // Other curves through their own interface.
    const auto* curve = dynamic_cast<const SymGCurve*>(object.Get());
    if (curve == nullptr || !curve->implicit_equation(equation, exact))
        return false;
    equation.Rebuild();
    equation = InlineIntermediateVariables(equation);
    if (exact)
        equation = MovedImplicitEquation(context_, equation);
    return true;
}

void GeometryEngine::CircleParametricEquations(const gobject_ptr& circle, SymScalar& x, SymScalar& y,
                                               bool exact)
{
    ClearMeasurementMarks();
    SymCircle value;
    if (!CircleValueOf(context_, circle.Get(), exact, value))
        return;
    value.PointAtAngle(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
    MoveParametricEquations(context_, x, y);
}

void GeometryEngine::LineParametricEquations(const gobject_ptr& line, SymScalar& x, SymScalar& y, bool exact)
{
    ClearMeasurementMarks();
    SymLine l;
    if (!context_.ExactLine(line.Get(), l))
        return;
    if (!exact)
        l = SymLine(NumberOf(l.GetA()), NumberOf(l.GetB()), NumberOf(l.GetConstant()));
    l.PointAtParameter(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
    MoveParametricEquations(context_, x, y);
}

void GeometryEngine::SegmentParametricEquations(const gobject_ptr& segment, SymScalar& x, SymScalar& y,
                                                bool exact)
{
    ClearMeasurementMarks();
    SymLine l;
    SymPoint start;
    if (!segment || !context_.ExactLine(segment.Get(), l) || !context_.ExactPoint(segment->part(0), start))
        return;
    SymScalar a = l.GetA();
    SymScalar b = l.GetB();
    SymScalar px = start.GetX();
    SymScalar py = start.GetY();
    if (!exact) {
        a = NumberOf(a);
        b = NumberOf(b);
        px = NumberOf(px);
        py = NumberOf(py);
    }
    const SymScalar t = ParameterT();
    x = InlineIntermediateVariables(px + b * t);
    y = InlineIntermediateVariables(py - a * t);
    MoveParametricEquations(context_, x, y);
}

bool GeometryEngine::ParametricEquations(const gobject_ptr& object, SymScalar& x, SymScalar& y, bool exact)
{
    ClearMeasurementMarks();
    if (!object)
        return false;
    switch (object->type_code()) {
    case 4:
    case gobject::kCodeCircle:
        CircleParametricEquations(object, x, y, exact);
        return true;
    case gobject::kCodeLine:
        LineParametricEquations(object, x, y, exact);
        return true;
    case gobject::kCodeSegment:
    case gobject::kCodeVector:
        SegmentParametricEquations(object, x, y, exact);
        return true;
    case gobject::kCodeCentralConic:
        ConicParametricEquations(object, x, y, exact);
        return true;
    case 2:
    case 3:
        // Free-standing conics have no parametric form here.
        return false;
    default:
        break;
    }
    // Other curves through their own interface.
    const auto* curve = dynamic_cast<const SymGCurve*>(object.Get());
    if (curve == nullptr || !curve->coordinate_formulas(x, y, exact))
        return false;
    x.Rebuild();
    y.Rebuild();
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
    if (exact)
        MoveParametricEquations(context_, x, y);
    if (!exact) {
        QuickSimplifyMorpher simplify;
        x = simplify.Morph(x);
        y = simplify.Morph(y);
    }
    return true;
}

SymScalar GeometryEngine::ConicImplicitEquation(const gobject_ptr& conic)
{
    ClearMeasurementMarks();
    SymEllipse exact;
    if (!ExactConicOf(conic.Get(), exact) && !NumericConicOf(conic.Get(), formulas_.get(), exact))
        return InlineIntermediateVariables(SymScalar(0));
    return MovedImplicitEquation(context_, InlineIntermediateVariables(exact.ImplicitEquation()));
}

void GeometryEngine::ConicParametricEquations(const gobject_ptr& conic, SymScalar& x, SymScalar& y,
                                              bool exactForm)
{
    ClearMeasurementMarks();
    // The exact conic when it has been computed; otherwise, and for the
    // numeric form, a conic of the current numbers.
    SymEllipse exact;
    if (!(exactForm && ExactConicOf(conic.Get(), exact)) &&
        !NumericConicOf(conic.Get(), formulas_.get(), exact))
        return;
    exact.PointAt(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
    MoveParametricEquations(context_, x, y);
}
