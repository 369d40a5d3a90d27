/*
 * Keeps an exact angle, or a slope, beside the number its numeric edge works with. Setting a
 * number replaces the formula by that number and updates the numeric side, so a caller that wants
 * to keep the formula puts it back afterwards through set_value.
 */
#include "engine/symbolic/SymAngle.h"

#include <cmath>

SymAngle::SymAngle(gobject* first, gobject* second, const SymAngleValue& angle)
    : QuantitativeSymTwin(first, second, angle.radians()), angle_(angle)
{
}

SymAngle::SymAngle(gobject* first, gobject* second, const SymAngleValue& angle, int s1, int s2)
    : QuantitativeSymTwin(first, second, angle.radians(), s1, s2), angle_(angle)
{
}

void SymAngle::set_number(const SCReal& x)
{
    angle_.set_value(SymScalar(x));
    gangle::set_value(x);
}

void SymAngle::SetSymbolicValue(const SymAngleValue& value)
{
    angle_ = value;
    refresh_numeric_value();
}

edge* SymAngle::clone_onto(gobject* a, gobject* b) const
{
    SymAngleValue copy = angle_;
    // Copied deeply so that the clone's formula can change apart from this one; the signs are read
    // anew from the figure.
    copy.value().DeepCopy();
    return new SymAngle(a, b, copy);
}

SymScalar SymAngle::oriented_value(const gobject* reference) const
{
    SymScalar v = angle_.symbolic_radians();
    if (orientation() & kSignsAgree)
        v = v + Pi();
    // With pi/3, agreeing signs and the counter-clockwise bit set, v is 4 pi/3; measured from the
    // second line it is negated, and one turn brings it to 2 pi/3.
    int s = (orientation() & kCounterClockwise) != 0 ? 1 : 0;
    if (reference == second())
        s = 1 - s;
    if (s == 0)
        v = -v;
    const SymScalar twoPi = SymScalar(2) * Pi();
    // Bounded: a finite angle needs a few turns at most; a huge one is left.
    for (int i = 0; i < 64 && v.GetValue() < SCReal(0); ++i)
        v = v + twoPi;
    for (int i = 0; i < 64 && v.GetValue() > SCReal(SCReal::kTwoPi); ++i)
        v = v - twoPi;
    return v;
}

SymDirection::SymDirection(gobject* line, const SymAngleValue& angle, bool reversed)
    : QuantitativeSymTwin(line, angle.UnitVector(), reversed), angle_(angle), slope_(0), slope_form_(0),
      vector_(angle.UnitVector())
{
}

SymDirection::SymDirection(gobject* line, const SymScalar& slope, const s_vector& vector)
    : QuantitativeSymTwin(line, vector, false), slope_(slope), slope_form_(1), vector_(vector)
{
}

void SymDirection::set_value(const SymScalar& s)
{
    // Only the formula changes here; the vector follows in set_number.
    if (slope_form_ != 0)
        slope_ = s;
    else
        angle_.set_value(s);
}

void SymDirection::set_number(const SCReal& x)
{
    if (slope_form_ == 0) {
        angle_.set_value(SymScalar(x));
        vector_ = s_vector(Cos(x), Sin(x));
        return;
    }
    slope_ = SymScalar(x);
    if (!x.IsFinite()) {
        vector_ = s_vector(SCReal(0), SCReal(1));
        return;
    }
    // A slope of 0.75 has length 1.25 and gives (0.8, 0.6).
    const SCReal length = Sqrt(SCReal(1) + x * x);
    vector_ = s_vector(length.Reciprocal(), x * length.Reciprocal());
}

SCReal SymDirection::current_measure_value() const
{
    const s_line line = first()->as_line();
    if (slope_form_ != 0)
        return slope_of(line);
    return direction_angle(s_vector(line.n.y, -line.n.x));
}

s_vector SymDirection::as_vector() const
{
    // The reversal is applied on reading, so vector_ itself stays unreversed.
    return reversed() ? -vector_ : vector_;
}
