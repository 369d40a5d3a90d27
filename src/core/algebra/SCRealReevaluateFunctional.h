#pragma once
// Brings the cached values of a tree up to date after variables changed:
// children first, each intermediate variable entered once; every handle met
// takes its node's NumericValue (through SymScalar::SetValue; a variable's
// handle only caches it, so a marked variable keeps its own number). A node whose
// operand handles already hold the values of the variables as they are now
// (RValue::OperandValuesFresh) is not entered: its handle takes the value
// recorded when the node was last refreshed, so a change of one variable
// walks only the nodes above that variable.

#include <cstdint>

#include "algebra/SymScalarFunctional.h"

class SCRealReevaluateFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    // An intermediate variable met again is re-evaluated at this handle
    // without a second descent.
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }

private:
    // The dependencies of the nodes refreshed or passed over so far under the
    // node being refreshed.
    std::uint64_t m_gathered = 0;
};
