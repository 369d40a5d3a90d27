/*
 * Tests whether incidence, tangency and concentricity hold numerically, each by comparing a
 * distance or gap with the caller's tolerance. A tangency or concentricity without a second
 * endpoint counts as satisfied.
 */
#include "engine/graph/gincidence.h"

#include "engine/graph/gdistance.h"

namespace {

bool is_circle_like(int kind)
{
    return kind == 1 || kind == 5;
}

bool is_line_like(int kind)
{
    return kind == 7 || kind == 11;
}

} // namespace

bool gincidence::is_satisfied(const SCReal& tolerance) const
{
    // A temporary distance of 0 does the test, so incidence and distance share one measure.
    const gdistance probe(first(), second(), SCReal(0));
    return probe.is_satisfied(tolerance);
}

bool gtangency::is_satisfied(const SCReal& tolerance) const
{
    if (second() == nullptr)
        return true;
    const int a = first()->effective_kind();
    const int b = second()->effective_kind();
    SCReal defect(0);
    if (is_circle_like(a) && is_circle_like(b))
        defect = CircleCircleGap(first()->as_circle(), second()->as_circle());
    else if (is_circle_like(a) && is_line_like(b))
        defect = LineCircleGap(second()->as_line(), first()->as_circle());
    else if (is_line_like(a) && is_circle_like(b))
        defect = LineCircleGap(first()->as_line(), second()->as_circle());
    // The comparison is strict: with a tolerance of 0 even an exact tangency fails.
    return Fabs(defect) < tolerance;
}

gconcentric::gconcentric(gobject* first, gobject* second) : edge(first, second)
{
    set_weight(2);
}

bool gconcentric::is_satisfied(const SCReal& tolerance) const
{
    if (second() == nullptr)
        return true;
    return s_vector::Distance(first()->as_point(), second()->as_point()) < tolerance;
}

gdependency::gdependency(gobject* derived, gobject* defining) : edge(derived, defining)
{
    set_weight(2);
}
