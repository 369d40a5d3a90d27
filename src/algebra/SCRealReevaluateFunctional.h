#pragma once
// Brings the cached values of a tree up to date after variables changed:
// children first, each intermediate variable entered once; every handle met
// takes its node's NumericValue (through SymScalar::SetValue).

#include "algebra/SymScalarFunctional.h"

class SCRealReevaluateFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
    // An intermediate variable met again is re-evaluated at this handle
    // without a second descent.
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }
};
