#pragma once
// Combines square roots of negative quantities in a product in pairs:
// sqrt(b) = i·sqrt(-b) for b < 0 at the current values, so an even number of
// such factors gives a real product whose sign comes from the powers of i.
// An odd number is left alone.

#include "algebra/SymScalarFunctional.h"

class CombineNegativeRootsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
