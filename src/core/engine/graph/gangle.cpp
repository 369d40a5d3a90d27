#include "engine/graph/gangle.h"

#include <cmath>

#include "geom/s_line.h"
#include "geom/s_vector.h"

namespace {

// An angle far beyond a few turns loses its whole turns at once: subtracting
// them one at a time would never end for a value such as 1e308, which stays
// itself when 2π is taken from it. Nearer angles are left as they are.
SCReal WithoutManyTurns(const SCReal& theta)
{
    constexpr double kManyTurns = 1e6;
    if (Fabs(theta) > SCReal(kManyTurns))
        return SCReal(std::fmod(theta.x, SCReal::kTwoPi));
    return theta;
}

SCReal into_full_turn(SCReal theta)
{
    if (!theta.IsFinite())
        return theta;
    theta = WithoutManyTurns(theta);
    while (theta < SCReal(0))
        theta = theta + SCReal(SCReal::kTwoPi);
    while (theta > SCReal(SCReal::kTwoPi))
        theta = theta - SCReal(SCReal::kTwoPi);
    return theta;
}

// Below this cross product of a line's direction and its normal the line's
// points are taken to meet.
constexpr double kSenseTolerance = 1e-12;

// Below this sine of the angle between two lines they are taken to be
// parallel.
constexpr double kParallelTolerance = 1e-9;

int sign_at(const s_point& p, const gobject& line)
{
    return s_line::Evaluate(p, line.as_line()) > SCReal(0) ? 1 : -1;
}

} // namespace

gangle::gangle(gobject* first, gobject* second, const SCReal& value, int s1, int s2) : edge(first, second)
{
    orient(s1, s2);
    set_value(value);
}

gangle::gangle(gobject* first, gobject* second, const SCReal& value) : edge(first, second)
{
    int s1 = 1;
    int s2 = 1;
    if (second != nullptr) {
        const s_point middle = Midpoint(first->reference_point(), second->reference_point());
        s1 = sign_at(middle, *second);
        s2 = sign_at(middle, *first);
    }
    orient(s1, s2);
    set_value(value);
}

void gangle::orient(int s1, int s2)
{
    senses_[0] = line_sense(first());
    senses_[1] = line_sense(second());
    bool agree = s1 * s2 > 0;
    bool ccw = agree;
    if (second() != nullptr)
        AngleOrientationFlags(*first(), *second(), s1, s2, agree, ccw);
    orientation_ = (agree ? kSignsAgree : 0) | (ccw ? kCounterClockwise : 0);
}

void gangle::keep_parallel_sense()
{
    if (second() == nullptr || !first()->has_value() || !second()->has_value())
        return;
    s_line a = first()->as_line();
    s_line b = second()->as_line();
    a.Normalize();
    b.Normalize();
    const SCReal turn = Cross(a.GetVector(), b.GetVector());
    const SCReal along = s_vector::Dot(a.GetVector(), b.GetVector());
    if (!turn.IsFinite() || !along.IsFinite() || Fabs(along) < SCReal(0.5) ||
        Fabs(turn) > SCReal(kParallelTolerance))
        return;
    // Sides of equal sign stand for lines that point opposite ways (an
    // angle of pi), as for two lines apart seen from a point between them.
    const int side = along < SCReal(0) ? 1 : -1;
    bool agree = false;
    bool ccw = false;
    AngleOrientationFlags(*first(), *second(), side, 1, agree, ccw);
    orientation_ = (agree ? kSignsAgree : 0) | (ccw ? kCounterClockwise : 0);
}

void AngleOrientationFlags(const gobject& a, const gobject& b, int sideA, int sideB, bool& flag1, bool& flag2)
{
    flag1 = sideA * sideB > 0;
    flag2 = Cross(a.as_vector(), b.as_vector()) > SCReal(0);
    if (flag1)
        flag2 = !flag2;
}

bool gangle::has_value() const
{
    return first()->has_value() && (second() == nullptr || second()->has_value());
}

void gangle::set_value(const SCReal& x)
{
    value_ = x;
    set_state(kValid, x.IsFinite());
}

SCReal gangle::current_measure() const
{
    if (second() == nullptr)
        return SCReal(0);
    SCReal theta = AngleBetween(first()->as_line(), second()->as_line());
    if ((orientation_ & kCounterClockwise) == 0)
        theta = -theta;
    if ((orientation_ & kSignsAgree) != 0)
        theta = theta - SCReal(SCReal::kPi);
    return into_full_turn(theta);
}

int gangle::line_sense(const gobject* object)
{
    // The solver category of line-like objects.
    constexpr int kLineCategory = 11;
    if (object == nullptr || object->solver_category() != kLineCategory || !object->has_value())
        return 0;
    const SCReal turn = Cross(object->as_vector(), object->as_line().GetVector());
    if (!turn.IsFinite() || Fabs(turn) < SCReal(kSenseTolerance))
        return 0;
    return turn > SCReal(0) ? 1 : -1;
}

bool gangle::is_satisfied(const SCReal& tolerance) const
{
    const int now[2] = {line_sense(first()), line_sense(second())};
    for (int i = 0; i < 2; ++i)
        if (senses_[i] != 0 && now[i] != 0 && now[i] != senses_[i])
            return false;
    SCReal d = Fabs(value_ - current_measure());
    if (!d.IsFinite())
        return false;
    d = WithoutManyTurns(d);
    while (d > SCReal(SCReal::kPi))
        d = d - SCReal(SCReal::kTwoPi);
    return Fabs(d) < tolerance;
}
