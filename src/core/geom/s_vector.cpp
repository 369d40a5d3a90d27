/*
 * Provides arithmetic, length, direction and comparison for two-dimensional vectors. Length
 * decides what counts as zero, and Normalize, UnitNormal and Distance all go through it, so they
 * share one threshold. Directions are measured by Angle, and AngleBetween subtracts two such
 * angles and wraps the result back into one turn. Equality is exact and uses no tolerance.
 */
#include "geom/s_vector.h"

namespace {

const SCReal kZeroTolerance(1e-12);
const double kTwoPi = 6.283185307179586;

} // namespace

SCReal s_vector::Component(int index) const
{
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        return SCReal(0);
    }
}

SCReal s_vector::Length() const
{
    // The threshold is on the sum of squares, so anything shorter than 1e-6
    // has length exactly 0.
    const SCReal s = x * x + y * y;
    if (s > kZeroTolerance)
        return Sqrt(s);
    return SCReal(0);
}

void s_vector::Normalize()
{
    const SCReal length = Length();
    // For finite coordinates Length is either exactly 0 or above about 1e-6, so this test only
    // tells those two cases apart. The fallback keeps the result a unit vector.
    if (length > kZeroTolerance) {
        const SCReal f = SCReal(1) * length.Reciprocal();
        x = x * f;
        y = y * f;
    } else {
        x = SCReal(1);
        y = SCReal(0);
    }
}

s_vector s_vector::Normalized() const
{
    s_vector v(*this);
    v.Normalize();
    return v;
}

SCReal s_vector::MaxAbsComponent() const
{
    const SCReal ax = Fabs(x);
    const SCReal ay = Fabs(y);
    return ay > ax ? ay : ax;
}

s_vector& s_vector::operator+=(const s_vector& v)
{
    x = x + v.x;
    y = y + v.y;
    return *this;
}

s_vector& s_vector::operator-=(const s_vector& v)
{
    x = x - v.x;
    y = y - v.y;
    return *this;
}

s_vector& s_vector::operator*=(const SCReal& s)
{
    x = x * s;
    y = y * s;
    return *this;
}

SCReal s_vector::Dot(const s_vector& u, const s_vector& v)
{
    return u.x * v.x + u.y * v.y;
}

SCReal s_vector::Angle(const s_vector& v)
{
    SCReal t = ATan2(v.y, v.x);
    // ATan2 reports the lower half plane as negative, so a full turn is added there: (0, -1) gives
    // -pi/2 and ends as 3 pi/2.
    if (t < SCReal(0))
        t = t + SCReal(kTwoPi);
    return t;
}

s_vector s_vector::UnitNormal(const s_vector& v)
{
    s_vector n(-v.y, v.x);
    n.Normalize();
    return n;
}

SCReal s_vector::Distance(const s_vector& a, const s_vector& b)
{
    return (b - a).Length();
}

namespace {

bool SameValue(const SCReal& a, const SCReal& b)
{
    return a.kind == b.kind && !(a != b);
}

} // namespace

bool operator==(const s_vector& u, const s_vector& v)
{
    return SameValue(u.x, v.x) && SameValue(u.y, v.y);
}

bool operator!=(const s_vector& u, const s_vector& v)
{
    return !(u == v);
}

s_vector operator-(const s_vector& v)
{
    return s_vector(-v.x, -v.y);
}

s_vector operator+(const s_vector& u, const s_vector& v)
{
    return s_vector(u.x + v.x, u.y + v.y);
}

s_vector operator-(const s_vector& u, const s_vector& v)
{
    return s_vector(u.x - v.x, u.y - v.y);
}

s_vector operator*(const SCReal& s, const s_vector& v)
{
    return s_vector(s * v.x, s * v.y);
}

s_vector operator*(const s_vector& v, const SCReal& s)
{
    return s_vector(v.x * s, v.y * s);
}

SCReal Cross(const s_vector& u, const s_vector& v)
{
    return u.x * v.y - u.y * v.x;
}

SCReal AngleBetween(const s_vector& u, const s_vector& v)
{
    SCReal d = s_vector::Angle(v) - s_vector::Angle(u);
    // Both angles lie within one turn, so adding a single turn is enough. From 3 pi/2 to pi/2 the
    // difference -pi becomes pi.
    if (d < SCReal(0))
        d = d + SCReal(kTwoPi);
    return d;
}
