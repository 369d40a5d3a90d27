/*
 * Keeps a request for simplification in the tree until Simplify carries it out; until then the
 * node evaluates to its operand's value.
 */
#include "expr/operators/SimplifyRValue.h"

#include "algebra/SimplificationLevels.h"

int SimplifyRValue::KindOf() const
{
    return kSimplify;
}

SymScalar SimplifyRValue::Derivative(const SymScalar& variable) const
{
    // The derivative is wrapped again, so its simplification also waits for Simplify.
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable)));
}

SymScalar SimplifyRValue::Simplify() const
{
    FullSubstituteAndSimplifyMorpher simplify;
    // Returns the morphed operand itself, so the wrapper is gone afterwards.
    return simplify.Morph(m_operands[0]);
}

RValue* SimplifyRValue::NewFromOperands(SymScalar a0) const
{
    return new SimplifyRValue(a0);
}

SCReal SimplifyRValue::CombineValues(const SCReal& v0) const
{
    return v0;
}

std::wstring SimplifyRValue::OperatorName() const
{
    return L"simplify";
}

std::wstring SimplifyRValue::GetMathMLName() const
{
    return L"simplify";
}
