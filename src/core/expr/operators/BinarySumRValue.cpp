/*
 * Implements a sum of exactly two operands on top of the shared binary node, with the value,
 * derivative and text each formed term by term.
 */
#include "expr/operators/BinarySumRValue.h"

int BinarySumRValue::KindOf() const
{
    return kBinarySum;
}

std::wstring BinarySumRValue::GetText(int digits) const
{
    // The operands are written without parentheses, unlike those of the product, difference and
    // quotient nodes.
    return m_operands[0].GetText(digits) + L"+" + m_operands[1].GetText(digits);
}

SymScalar BinarySumRValue::Derivative(const SymScalar& variable) const
{
    return m_operands[0].GetNode()->Derivative(variable) + m_operands[1].GetNode()->Derivative(variable);
}

RValue* BinarySumRValue::NewFromOperands(SymScalar a, SymScalar b) const
{
    return new BinarySumRValue(a, b);
}

SCReal BinarySumRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    return a + b;
}

std::wstring BinarySumRValue::OperatorName() const
{
    return L"plus";
}
