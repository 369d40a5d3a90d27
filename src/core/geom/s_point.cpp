/*
 * Supplies the shared origin and three measurements on points: the angle at a vertex, a
 * betweenness test by distances, and the midpoint.
 */
#include "geom/s_point.h"

namespace {

const SCReal kDegenerateRay(1e-8);
const SCReal kBetweenTolerance(1e-12);
const double kPi = 3.141592653589793;

} // namespace

s_point s_point::Origin()
{
    static const s_point origin(SCReal(0), SCReal(0));
    return origin;
}

SCReal AngleAtVertex(const s_point& a, const s_point& b, const s_point& c)
{
    const s_vector u = a - b;
    const s_vector v = c - b;
    const SCReal lu = u.Length();
    const SCReal lv = v.Length();
    if (Fabs(lu) < kDegenerateRay || Fabs(lv) < kDegenerateRay)
        return SCReal(0);
    const SCReal cosine = s_vector::Dot(u, v) * (lu * lv).Reciprocal();
    // Rounding can push the quotient just past 1 or -1, where ACos has no real value.
    if (cosine >= SCReal(1))
        return SCReal(0);
    if (cosine <= SCReal(-1))
        return SCReal(kPi);
    return ACos(cosine);
}

bool IsBetween(const s_point& a, const s_point& b, const s_point& c)
{
    const SCReal dab = s_vector::Distance(a, b);
    const SCReal dac = s_vector::Distance(a, c);
    const SCReal dbc = s_vector::Distance(b, c);
    // The path from b through a to c equals bc only when a is on the segment; elsewhere it is
    // longer.
    return Fabs(dab + dac - dbc) <= kBetweenTolerance;
}

s_point Midpoint(const s_point& a, const s_point& b)
{
    return SCReal(0.5) * (a + b);
}
