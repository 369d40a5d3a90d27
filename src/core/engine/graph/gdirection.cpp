/*
 * Tests whether a line still has its given direction, by slope in the slope form and by direction
 * angle otherwise.
 */
#include "engine/graph/gdirection.h"

namespace {

constexpr double kVerticalThreshold = 1e-8;

} // namespace

gdirection::gdirection(gobject* line, const s_vector& direction, bool reversed)
    : edge(line, nullptr), direction_(direction), reversed_(reversed)
{
}

SCReal gdirection::slope_of(const s_line& line)
{
    // A near-vertical line gets plus infinity whichever way it leans, so two verticals compare as
    // equal.
    if (Fabs(line.n.y) < SCReal(kVerticalThreshold))
        return SCReal(SCReal::kPlusInfinity);
    return -line.n.x / line.n.y;
}

SCReal gdirection::direction_angle(const s_vector& v)
{
    return s_vector::Angle(v);
}

bool gdirection::is_satisfied(const SCReal& tolerance) const
{
    const s_vector kept = as_vector();
    if (slope_form()) {
        // The kept direction's slope: a line with normal (-y, x).
        const SCReal wanted = slope_of(s_line(-kept.y, kept.x, SCReal(0)));
        const SCReal slope = slope_of(first()->as_line());
        // Infinite slopes cannot be subtracted, so their kinds are compared instead.
        if (!wanted.IsFinite() || !slope.IsFinite())
            return wanted.kind == slope.kind && wanted.kind != SCReal::kIndeterminate;
        return Fabs(wanted - slope) < tolerance;
    }
    SCReal d = Fabs(direction_angle(kept) - direction_angle(first()->as_vector()));
    if (!d.IsFinite())
        return false;
    // Angles 0.05 and 6.25 differ by 6.2, which becomes about -0.08, so directions on either side
    // of zero count as close.
    while (d > SCReal(SCReal::kPi))
        d = d - SCReal(SCReal::kTwoPi);
    return Fabs(d) < tolerance;
}
