/*
 * Implements the difference of two operands on top of the shared binary node; operand 0 is the
 * minuend throughout.
 */
#include "expr/operators/DifferenceRValue.h"

int DifferenceRValue::KindOf() const
{
    return kDifference;
}

std::wstring DifferenceRValue::GetText(int digits) const
{
    // The parentheses around the second operand matter: a − (b+c) would otherwise read as a − b +
    // c.
    return L"(" + m_operands[0].GetText(digits) + L")-(" + m_operands[1].GetText(digits) + L")";
}

SymScalar DifferenceRValue::Derivative(const SymScalar& variable) const
{
    return m_operands[0].GetNode()->Derivative(variable) - m_operands[1].GetNode()->Derivative(variable);
}

RValue* DifferenceRValue::NewFromOperands(SymScalar a, SymScalar b) const
{
    return new DifferenceRValue(a, b);
}

SCReal DifferenceRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    return a - b;
}

std::wstring DifferenceRValue::OperatorName() const
{
    return L"minus";
}
