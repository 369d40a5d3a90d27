#pragma once
// Visitors that replace variable nodes, also inside the definitions of
// intermediate variables but never in their symbols.

#include "algebra/SymScalarFunctional.h"

// Every occurrence of the instance's variable takes the instance's node, so
// that all occurrences share it; each intermediate variable is entered once.
class UseVariableInstanceFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit UseVariableInstanceFunctional(const SymScalar& instance) : m_instance(instance) {}
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_instance;
};

// Every variable except the kept one becomes a number node holding the
// handle's cached value.
class SCReplaceVariablesExceptFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit SCReplaceVariablesExceptFunctional(const SymScalar& kept) : m_kept(kept) {}
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_kept;
};

// Every application of a user function becomes an application of the
// function it resolves to: a generic function's working definition, a
// derivative's derivative of that definition; a function given by its body
// stays as it is.
class ReplaceGenericFunctionsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    ReplaceGenericFunctionsFunctional() = default;
    void Visit(SymScalar& handle) override;
};
