#pragma once
// The domain range of a variable: a plain (min, max) pair, [0, 1] by default.

#include "expr/numbers/SCReal.h"

struct SCRealRange
{
    SCRealRange() : min(0), max(1) {}
    SCRealRange(SCReal low, SCReal high) : min(low), max(high) {}

    SCReal min;
    SCReal max;
};
