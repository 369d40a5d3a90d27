#pragma once
// A numeric function of one extended-real variable. The walkers, bracketing
// searches, root and extremum finders and the curve tracer all sample
// functions through this interface; plots, curve items and numeric solving
// hand them expressions wrapped as SymScalarFunction.
//
// No operation throws: poles and domain errors travel as SCReal kinds.

#include <memory>

#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class SCFunction
{
public:
    virtual ~SCFunction() = default;

    // Hook for functions that want to adjust a search argument; every
    // function here answers `a` unchanged.
    virtual SCReal AdjustArgument(SCReal a, SCReal b) const;
    // The value at x. The base is the identity function.
    virtual SCReal Evaluate(SCReal x);
    // A new function that evaluates the same values.
    virtual std::unique_ptr<SCFunction> Clone() const = 0;

    SCReal operator()(SCReal x) { return Evaluate(x); }

    // [smallest, largest] finite value among the samples a, a + h, ... up to
    // b (with 1e-8 slack); h below 1e-8 in magnitude means 40 steps. [0, 0]
    // when no sample is finite.
    SCRealRange SampledRange(const SCRealRange& range, SCReal h);
    // The first of n evenly spaced interior samples of (lo, hi) at which the
    // function is not indeterminate (infinite values count as defined):
    // returns it with status 2, otherwise the last sample with status 1.
    SCReal FirstDefinedSample(SCReal lo, SCReal hi, int n, int& status);
    // Shrinks [lo, hi] to the part on which the function is defined, each end
    // found to `tolerance` by bisection. Assumes one connected defined piece;
    // when nothing defined is found the interval comes back unchanged.
    SCRealRange DefinedRange(SCReal lo, SCReal hi, SCReal tolerance);
};
