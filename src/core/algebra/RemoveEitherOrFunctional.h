#pragma once
// Visitors that settle conditional nodes at every node, operands first: an
// either-or node becomes its alternative with fewer nodes (the second on a
// tie), an if-zero node its value for a nonzero test.

#include "algebra/SymScalarFunctional.h"

class RemoveEitherOrFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class RemoveIfZeroFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
