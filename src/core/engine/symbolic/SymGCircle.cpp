/*
 * Joins a numeric circle to its exact centre and radius and answers the exact curve questions from
 * those two. Construction changes, images and copies have to keep the numeric and exact sides in
 * step, so the methods that write one side also write the other. Scalars 0 and 1 are the centre's
 * coordinates, and the symbolic scalar is the radius.
 */
#include "engine/symbolic/SymGCircle.h"

#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymIncidence.h"
#include "geom/SymTransform.h"
#include "geom/transform.h"

SymGCircle::SymGCircle(SymConstructionFormulas* formulas, gobject* centre, gobject* through)
    : gcircle(centre, through), SymGCirc(formulas, kCircle), SymGCurve(formulas)
{
    // The radius is a distance formula between the two exact points, so it keeps their variables
    // instead of only their current numbers.
    const SymPoint c = exact_point_of(centre);
    SetSymbolicCircle(SymCircle(c, Distance(c, exact_point_of(through))));
}

bool SymGCircle::fixes_scale() const
{
    // Both conditions are needed: a given radius such as 5 fixes the scale, while a given radius r
    // does not.
    return has_display(kGivenRadius) && is_numeric_constant(SymbolicScalar());
}

bool SymGCircle::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return symbolic_circ_rule(*this, *this, out, create);
}

void SymGCircle::transform_symbolic(const SymTransform& t)
{
    // The numeric side gets the numeric form of the same map, so both sides move together.
    ApplySymbolicTransform(t);
    transform_numeric(t.ToNumeric());
}

gobject* SymGCircle::image_under(constraint_engine& engine, gobject& transformation,
                                 image_collector* collector)
{
    return add_image_on_parts(engine, transformation, *this, *centre(), *through(), collector,
                              [this](gobject* a, gobject* b) { return new_same_kind(a, b); });
}

void SymGCircle::set_value_from(const gobject& other)
{
    gcircle::set_value_from(other);
    // The exact part is copied only from another symbolic circle; from any other object just the
    // numeric value is taken.
    if (const auto* o = dynamic_cast<const SymGCircle*>(&other))
        SymBasicGeomObj::operator=(*o);
}

SymPoint SymGCircle::PointAt(const SymScalar& t) const
{
    const SymScalar& r = SymbolicScalar();
    return SymPoint(scalar(0) + r * Cos(t), scalar(1) + r * Sin(t));
}

SymScalar SymGCircle::ParameterOf(const SymVector& p) const
{
    SymScalar angle = (p - SymbolicPoint()).Angle();
    // The choice is made on the current number, but the turn is added to the formula: a value of
    // -pi/2 becomes 3 pi/2. The formula is not chosen anew if its variables later take other
    // values.
    if (angle.GetValue() < SCReal(0))
        angle = angle + SymScalar(2) * Pi();
    return angle;
}

bool SymGCircle::ValueAt(const SymScalar& variable, const SCReal& x, s_point& c, s_point& through) const
{
    c = exact_value_at(SymbolicPoint(), variable, x);
    // The output parameter hides the member function of the same name, hence the explicit this.
    through = exact_value_at(exact_point_of(this->through()), variable, x);
    return is_finite_value(c) && is_finite_value(through);
}

SymLine SymGCircle::tangent_at_point(const SymPoint& p) const
{
    // The radius vector p - centre is the normal, so p equal to the centre gives a zero normal and
    // no direction.
    return SymLine(p - SymbolicPoint(), p);
}

bool SymGCircle::coordinate_formulas(SymScalar& x, SymScalar& y, bool /*as_stored*/) const
{
    SymbolicCircle().PointAtAngle(SymScalar(L"T", SCReal(1)), x, y);
    return true;
}

bool SymGCircle::implicit_equation(SymScalar& out, bool /*keep_variables*/) const
{
    out = SymbolicCircle().Equation();
    return true;
}

edge* SymGCircle::new_incidence(gobject* point)
{
    return new SymIncidence(point, this);
}
