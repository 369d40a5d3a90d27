#pragma once
// Resets the dependency mark of every node of a tree, the definitions and
// symbols of intermediate variables included, before a marking pass: marks
// left from a differentiation by another variable must not prune the next
// one. A conservative traversal, so each shared node is entered once and the
// walk takes a new evaluation stamp.

#include "algebra/SymScalarFunctional.h"

class ClearDependenciesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
};
