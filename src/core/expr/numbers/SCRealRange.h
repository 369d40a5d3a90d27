#pragma once
// The domain range of a variable: a plain (min, max) pair, [0, 1] by default.

#include "expr/numbers/SCReal.h"

struct SCRealRange
{
    SCRealRange() : min(0), max(1) {}
    SCRealRange(SCReal low, SCReal high) : min(low), max(high) {}

    // Lower end the larger lower end, upper end the smaller upper end; when
    // the ranges do not overlap the lower end drops to the upper end.
    SCRealRange Intersect(const SCRealRange& other) const
    {
        SCRealRange r(min < other.min ? other.min : min, other.max < max ? other.max : max);
        if (r.max < r.min)
            r.min = r.max;
        return r;
    }

    SCReal min;
    SCReal max;
};
