#pragma once
// Visitors that bring every node, operands first, over one denominator:
// RationalSimplifyFunctional at every node, FactorLiteFunctional at sums.

#include "algebra/SymScalarFunctional.h"

class RationalSimplifyFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class FactorLiteFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
