/*
 * Holds the equations of lines, circles and conics as edges whose coefficients are reached by
 * index. Each keeps an exact form, which component and set_component read and write, and a numeric
 * form, which set_numbers replaces; neither setter updates the other form. The measure methods
 * give the numbers in the same index order, from the figure's object for lines and circles and
 * from the stored numeric equation for conics.
 */
#include "engine/symbolic/SymLineEquation.h"

#include "engine/symbolic/QuantitativeSymEdge.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"

// The three components are A, B and the constant, in that order; component, set_component,
// set_numbers and the measure must keep to it.
SymLineEquation::SymLineEquation(gobject* line, const SymLine& exact, const SymScalar& equation,
                                 bool not_given)
    : VectorSymTwin(3, line, exact.ToNumericNormalized()), line_(exact), equation_text_(equation),
      not_given_(not_given ? 1 : 0)
{
}

SymScalar SymLineEquation::component(int index) const
{
    switch (index) {
    case 0:
        return line_.GetA();
    case 1:
        return line_.GetB();
    case 2:
        return line_.GetConstant();
    default:
        return SymScalar(0);
    }
}

void SymLineEquation::set_component(int index, const SymScalar& value)
{
    // An index outside 0 to 2 changes nothing. Otherwise the line is rebuilt with one coefficient
    // replaced and the other two carried over.
    if (index < 0 || index > 2)
        return;
    line_ = SymLine(index == 0 ? value : line_.GetA(), index == 1 ? value : line_.GetB(),
                    index == 2 ? value : line_.GetConstant());
}

void SymLineEquation::set_numbers(const SCReal* numbers)
{
    // Only the numeric line changes; the exact coefficients in line_ stay as they are.
    equation_ = s_line(numbers[0], numbers[1], numbers[2]);
    equation_.Normalize();
}

SCReal SymLineEquation::current_component_measure(int index) const
{
    // The numbers come from the line object itself and not from equation_, so they show where the
    // line lies now.
    const s_line current = first()->as_line();
    switch (index) {
    case 0:
        return current.n.x;
    case 1:
        return current.n.y;
    case 2:
        return current.c;
    default:
        return SCReal(0);
    }
}

bool SymLineEquation::is_given() const
{
    // The flag from the constructor overrides the coefficients. Without it, a single coefficient
    // that is a plain number is enough.
    if (not_given_ != 0)
        return false;
    return is_numeric_constant(line_.GetA()) || is_numeric_constant(line_.GetB()) ||
           is_numeric_constant(line_.GetConstant());
}

SymCircleEquation::SymCircleEquation(gobject* circle, const SymCircle& exact, const SymScalar& equation)
    : VectorSymTwin(3, circle, exact.ToNumeric()), circle_(exact), equation_text_(equation)
{
}

SymScalar SymCircleEquation::component(int index) const
{
    switch (index) {
    case 0:
        return circle_.GetD();
    case 1:
        return circle_.GetE();
    case 2:
        return circle_.GetF();
    default:
        return SymScalar(0);
    }
}

void SymCircleEquation::set_component(int index, const SymScalar& value)
{
    if (index < 0 || index > 2)
        return;
    circle_.SetCoefficients(index == 0 ? value : circle_.GetD(), index == 1 ? value : circle_.GetE(),
                            index == 2 ? value : circle_.GetF());
}

void SymCircleEquation::set_numbers(const SCReal* numbers)
{
    // The numbers are D, E and F of x² + y² + Dx + Ey + F = 0. For -4, -6, -12 the centre is (2,
    // 3) and r2 = 4 + 9 + 12 = 25, so the radius is 5.
    const SCReal cx = numbers[0] * SCReal(-0.5);
    const SCReal cy = numbers[1] * SCReal(-0.5);
    const SCReal r2 = cx * cx + cy * cy - numbers[2];
    // Coefficients without a real circle, such as 0, 0, 4 with r2 = -4, give radius 0, so that no
    // root of a negative number is taken.
    equation_ = s_circle(cx, cy, r2 < SCReal(0) ? SCReal(0) : Sqrt(r2));
}

SCReal SymCircleEquation::current_component_measure(int index) const
{
    // The inverse of set_numbers, read from the circle object: centre (2, 3) and radius 5 give -4,
    // -6 and 4 + 9 - 25 = -12.
    const s_circle current = first()->as_circle();
    switch (index) {
    case 0:
        return current.centre.x * SCReal(-2);
    case 1:
        return current.centre.y * SCReal(-2);
    case 2:
        return current.centre.x * current.centre.x + current.centre.y * current.centre.y -
               current.radius * current.radius;
    default:
        return SCReal(0);
    }
}

bool SymCircleEquation::is_given() const
{
    // The test looks at the centre and radius, not at D, E and F. A circle with only its centre's
    // x fixed as a number already counts as given.
    const SymPoint centre = circle_.Centre();
    return is_numeric_constant(centre.GetX()) || is_numeric_constant(centre.GetY()) ||
           is_numeric_constant(circle_.Radius());
}

namespace {

// Points into the caller's array, so the result is valid only as long as that array. Null marks an
// index outside 0 to 5.
SymScalar* conic_coefficient(SymScalar (&c)[6], int index)
{
    return index >= 0 && index < 6 ? &c[index] : nullptr;
}

} // namespace

SymEllipseEquation::SymEllipseEquation(gobject* conic, const SymEllipse& exact, const SymScalar& equation)
    : gellipse_equation(conic, exact.ToNumeric()), VectorSymEdge(6), conic_(exact), equation_text_(equation)
{
}

SymScalar SymEllipseEquation::component(int index) const
{
    SymScalar c[6];
    conic_.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    SymScalar* s = conic_coefficient(c, index);
    if (s == nullptr)
        return SymScalar(0);
    // The coefficient is reevaluated before it is returned, so its number is current.
    s->Reevaluate();
    return *s;
}

void SymEllipseEquation::set_component(int index, const SymScalar& value)
{
    // The conic hands out and takes back its coefficients as a set of six, so changing one means
    // reading all, replacing it and writing all. A bad index returns before the write.
    SymScalar c[6];
    conic_.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    SymScalar* s = conic_coefficient(c, index);
    if (s == nullptr)
        return;
    *s = value;
    conic_.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
}

void SymEllipseEquation::set_numbers(const SCReal* numbers)
{
    equation_ = s_ellipse(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
}

SCReal SymEllipseEquation::current_component_measure(int index) const
{
    // Unlike the line and the circle, this reads the stored numeric equation and not the conic
    // object.
    switch (index) {
    case 0:
        return equation_.A;
    case 1:
        return equation_.B;
    case 2:
        return equation_.C;
    case 3:
        return equation_.D;
    case 4:
        return equation_.E;
    case 5:
        return equation_.F;
    default:
        return SCReal(0);
    }
}

void SymEllipseEquation::update_from_nodes(VariableEngine& engine)
{
    // The values are taken from the nodes first; only then are the six coefficients reevaluated
    // and written back, so that the conic holds the new numbers.
    update_values(engine);
    SymScalar c[6];
    conic_.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    for (SymScalar& s : c)
        s.Reevaluate();
    conic_.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
}

bool SymEllipseEquation::is_given() const
{
    // One plain number among the six coefficients is enough. Each pass goes through component, so
    // the coefficient is reevaluated before the test.
    for (int i = 0; i < 6; ++i)
        if (is_numeric_constant(component(i)))
            return true;
    return false;
}
