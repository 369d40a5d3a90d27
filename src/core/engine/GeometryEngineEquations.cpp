#include "algebra/SimplificationMorphers.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGCurve.h"
#include "expr/numbers/RVReal.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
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

} // namespace

SymScalar GeometryEngine::LineEquation(const gobject_ptr& line, int form, bool exact)
{
    SymLine l;
    if (!context_.ExactLine(line.Get(), l))
        return InlineIntermediateVariables(SymScalar(0));
    if (!exact)
        l = SymLine(NumberOf(l.GetA()), NumberOf(l.GetB()), NumberOf(l.GetConstant()));
    return InlineIntermediateVariables(l.Equation(form != 0));
}

SymScalar GeometryEngine::CircleEquation(const gobject_ptr& circle, bool exact)
{
    SymCircle value;
    if (!CircleValueOf(context_, circle.Get(), exact, value))
        return InlineIntermediateVariables(SymScalar(0));
    return InlineIntermediateVariables(value.Equation());
}

bool GeometryEngine::ImplicitCurveEquation(const gobject_ptr& object, SymScalar& equation, int form,
                                           bool exact)
{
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
    return true;
}

void GeometryEngine::CircleParametricEquations(const gobject_ptr& circle, SymScalar& x, SymScalar& y,
                                               bool exact)
{
    SymCircle value;
    if (!CircleValueOf(context_, circle.Get(), exact, value))
        return;
    value.PointAtAngle(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
}

void GeometryEngine::LineParametricEquations(const gobject_ptr& line, SymScalar& x, SymScalar& y, bool exact)
{
    SymLine l;
    if (!context_.ExactLine(line.Get(), l))
        return;
    if (!exact)
        l = SymLine(NumberOf(l.GetA()), NumberOf(l.GetB()), NumberOf(l.GetConstant()));
    l.PointAtParameter(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
}

void GeometryEngine::SegmentParametricEquations(const gobject_ptr& segment, SymScalar& x, SymScalar& y,
                                                bool exact)
{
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
}

bool GeometryEngine::ParametricEquations(const gobject_ptr& object, SymScalar& x, SymScalar& y, bool exact)
{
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
    if (!exact) {
        QuickSimplifyMorpher simplify;
        x = simplify.Morph(x);
        y = simplify.Morph(y);
    }
    return true;
}

SymScalar GeometryEngine::ConicImplicitEquation(const gobject_ptr& conic)
{
    SymEllipse exact;
    if (!ExactConicOf(conic.Get(), exact) && !NumericConicOf(conic.Get(), formulas_.get(), exact))
        return InlineIntermediateVariables(SymScalar(0));
    return InlineIntermediateVariables(exact.ImplicitEquation());
}

void GeometryEngine::ConicParametricEquations(const gobject_ptr& conic, SymScalar& x, SymScalar& y,
                                              bool exactForm)
{
    // The exact conic when it has been computed; otherwise, and for the
    // numeric form, a conic of the current numbers.
    SymEllipse exact;
    if (!(exactForm && ExactConicOf(conic.Get(), exact)) &&
        !NumericConicOf(conic.Get(), formulas_.get(), exact))
        return;
    exact.PointAt(ParameterT(), x, y);
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
}
