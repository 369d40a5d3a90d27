#pragma once
// Estimates the smallest and largest value of a function over an interval
// from the middle samples of an adaptive walk; a plot uses the estimate as
// its vertical extent.

#include "algebra/FunctionWalker.h"

class ApproximateMaxMinFinder : public FinderWalker
{
public:
    ApproximateMaxMinFinder(SCFunction* function, SCReal start, SCReal end, SCReal step, SCReal growThreshold,
                            SCReal refineThreshold, SCReal tolerance);

    // Walks the whole interval. Only finite middle samples count (not the
    // ends of the interval); when none is met both results keep what the
    // caller put there.
    void FindMinMax(SCReal& smallest, SCReal& largest);
};
