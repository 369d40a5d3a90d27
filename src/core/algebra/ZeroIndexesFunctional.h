#pragma once
// Clears the serialisation index of every node once per pass, also inside the
// definitions and symbols of intermediate variables, and the indexes of the
// applied user functions; run before an expression is written.

#include "algebra/SymScalarFunctional.h"

class ZeroIndexesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
};
