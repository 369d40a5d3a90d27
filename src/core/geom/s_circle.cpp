/*
 * Measures signed clearances between outlines, treating differences within the touch tolerance as
 * contact when choosing the circle case.
 */
#include "geom/s_circle.h"

namespace {

const SCReal kTouchTolerance(1e-12);

} // namespace

SCReal LineCircleGap(const s_line& line, const s_circle& circle)
{
    return Fabs(s_line::Evaluate(circle.centre, line)) - circle.radius;
}

SCReal CircleCircleGap(const s_circle& first, const s_circle& second)
{
    const SCReal d = s_vector::Distance(first.centre, second.centre);
    const SCReal r1 = first.radius;
    const SCReal r2 = second.radius;
    if (d > r1 + r2 + kTouchTolerance)
        return d - (r1 + r2);
    // The second circle lies inside the first: radii 5 and 1 at distance 2 leave 5 - (2 + 1) = 2.
    if (r1 > (d + r2) - kTouchTolerance)
        return r1 - (d + r2);
    if (r2 > (d + r1) - kTouchTolerance)
        return r2 - (d + r1);
    return d - (r1 + r2);
}
