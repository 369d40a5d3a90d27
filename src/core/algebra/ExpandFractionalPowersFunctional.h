#pragma once
// Splits a power of a sum with a fractional exponent p/q above 1 into the
// remaining root times the multiplied-out whole power:
// (x + 1)^(3/2) = (x + 1)^(1/2)·(x + 1), multiplied out.

#include "algebra/SymScalarFunctional.h"

class ExpandFractionalPowersFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    // Whether the walk from the root of e would split any power.
    static bool WouldRewrite(const SymScalar& e);
};
