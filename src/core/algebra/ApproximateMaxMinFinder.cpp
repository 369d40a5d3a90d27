/*
 * Drives the inherited walk and keeps the extremes of the finite values it meets at the middle
 * sample.
 */
#include "algebra/ApproximateMaxMinFinder.h"

ApproximateMaxMinFinder::ApproximateMaxMinFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                                                 SCReal growThreshold, SCReal refineThreshold,
                                                 SCReal tolerance)
    : FinderWalker(function, start, end, step, false, growThreshold, refineThreshold, tolerance)
{
}

void ApproximateMaxMinFinder::FindMinMax(SCReal& smallest, SCReal& largest)
{
    bool found = false;
    // A result other than 1 ends the search.
    while (Walk() == 1) {
        const SCReal y = Y(1);
        if (!y.IsFinite())
            continue;
        // The first finite sample sets both results, so the caller's initial values never enter
        // the comparisons.
        if (!found) {
            smallest = largest = y;
            found = true;
            continue;
        }
        if (y > largest)
            largest = y;
        if (y < smallest)
            smallest = y;
    }
}
