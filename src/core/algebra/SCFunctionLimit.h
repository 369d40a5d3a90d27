#pragma once
// The limit of a function at a point, for one evaluation: the value itself
// when it is finite, otherwise the mean of the two one-sided limits, each
// extrapolated to the point from samples at halving distances.

#include "expr/numbers/SCReal.h"

class SCFunction;

struct SCFunctionLimit
{
    // 2 with the limit, or 1 with the indeterminate value.
    int Evaluate(SCReal& result) const;
    // The limit from the left (side -1) or from the right (side +1): 2 with
    // the value, or 1 with the last sample (which may be finite when the
    // extrapolation did not settle).
    int OneSided(int side, SCReal& result) const;

    SCFunction* function;
    SCReal point;
};
