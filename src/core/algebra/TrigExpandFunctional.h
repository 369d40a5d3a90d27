#pragma once
// Visitors that rewrite trigonometric calls at every node, operands first:
// expansion of sines and cosines of sums and small multiples, and conversion
// of whole trees between degree and radian trigonometry.

#include "algebra/SymScalarFunctional.h"

class TrigExpandFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class DegreeTrigsToRadianTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class RadianTrigsToDegreeTrigsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
