#pragma once
// Applies a simplification strategy at every node, operands first; whether
// the definitions of intermediate variables are entered is the caller's
// choice.

#include "algebra/SymScalarFunctional.h"

class ExpressionMorpher;

class RecursiveApplyMorpherFunctional : public RecurseFirstSymScalarFunctional
{
public:
    RecursiveApplyMorpherFunctional(ExpressionMorpher& morpher, bool enterIntermediates)
        : m_morpher(&morpher), m_enterIntermediates(enterIntermediates)
    {
    }
    bool EnterIntermediateVariables() const override { return m_enterIntermediates; }
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher* m_morpher; // not owned
    bool m_enterIntermediates;
};
