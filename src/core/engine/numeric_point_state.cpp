/*
 * Packs a point, vector, line or circle into the same few numbers and unpacks them again, with the
 * kind saying how they are to be read. Setters write the kind and values together, while the
 * readers do not check the kind, so callers must know what is held. Comparison and transformation
 * branch on it.
 */
#include "engine/numeric_point_state.h"

#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "geom/transform.h"

namespace {

constexpr double kEqualTolerance = 1e-8;

// Both finite and closer than the tolerance.
bool NearlyEqual(const SCReal& a, const SCReal& b)
{
    if (!a.IsFinite() || !b.IsFinite())
        return false;
    const double d = a.x - b.x;
    return d < kEqualTolerance && d > -kEqualTolerance;
}

} // namespace

void numeric_point_state::assign(const numeric_point_state& other)
{
    if (&other != this)
        *this = other;
}

void numeric_point_state::set_point(const s_point& p)
{
    // The third value is left as it was, which is harmless because equals ignores it for points.
    kind = kPoint;
    value1 = p.x;
    value2 = p.y;
}

void numeric_point_state::set_vector(const s_vector& v)
{
    kind = kVector;
    value1 = v.x;
    value2 = v.y;
    value3 = SCReal(0);
}

void numeric_point_state::set_line(const s_line& l)
{
    kind = kLine;
    value1 = l.n.x;
    value2 = l.n.y;
    value3 = l.c;
}

void numeric_point_state::set_circle(const s_circle& c)
{
    kind = kCircle;
    value1 = c.centre.x;
    value2 = c.centre.y;
    value3 = c.radius;
}

void numeric_point_state::set_center(const s_point& p)
{
    // Leaving the kind and third value alone lets a circle be moved without losing its radius.
    value1 = p.x;
    value2 = p.y;
}

bool numeric_point_state::equals(const numeric_point_state& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case kCircle:
    // Circles and lines have a meaningful third value, checked here before falling through to the
    // two shared by all kinds. Lines are compared coefficient by coefficient, so 1, 0, -2 and 2,
    // 0, -4 count as different.
    case kLine:
        if (!NearlyEqual(value3, other.value3))
            return false;
        [[fallthrough]];
    case kPoint:
    case kVector:
        return NearlyEqual(value1, other.value1) && NearlyEqual(value2, other.value2);
    default:
        // A record whose kind was never set equals nothing, not even itself.
        return false;
    }
}

void numeric_point_state::apply_transform(const transform& t)
{
    switch (kind) {
    case kCircle:
        // For a circle, point() reads the centre. A scale of 3 turns a radius of 2 into 6.
        set_center(transform::ApplyToPoint(t, point()));
        value3 = value3 * t.GetScale();
        break;
    case kPoint:
        set_point(transform::ApplyToPoint(t, point()));
        break;
    case kLine:
        set_line(transform::ApplyToLine(t, line()));
        break;
    case kVector:
        set_vector(transform::ApplyToVector(t, vector()));
        break;
    default:
        break;
    }
}

s_point numeric_point_state::point() const
{
    return s_point(value1, value2);
}

s_vector numeric_point_state::vector() const
{
    return s_vector(value1, value2);
}

s_line numeric_point_state::line() const
{
    return s_line(value1, value2, value3);
}

s_circle numeric_point_state::circle() const
{
    return s_circle(value1, value2, value3);
}
