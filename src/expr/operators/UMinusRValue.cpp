/*
 * Implements the unary minus: its value, derivative, negation and notation.
 */
#include "expr/operators/UMinusRValue.h"

int UMinusRValue::Kind() const
{
    return kUMinus;
}

std::wstring UMinusRValue::GetMathematicaText(int option) const
{
    // The parentheses make the minus cover the whole operand: a+b gives -(a+b).
    return L"-(" + m_operands[0].GetNode()->GetMathematicaText(option) + L")";
}

SymScalar UMinusRValue::Negated() const
{
    // Negating -a gives back a, so the operand is returned without stacking a second minus.
    return m_operands[0];
}

SymScalar UMinusRValue::Derivative(const SymScalar& variable) const
{
    return -m_operands[0].GetNode()->Derivative(variable);
}

RValue* UMinusRValue::NewFromOperands(SymScalar a) const
{
    return new UMinusRValue(a);
}

SCReal UMinusRValue::CombineValues(const SCReal& a) const
{
    return -a;
}

std::wstring UMinusRValue::OperatorName() const
{
    return L"-";
}

std::wstring UMinusRValue::GetJavaName() const
{
    return L"-";
}

std::wstring UMinusRValue::GetMathMLName() const
{
    return L"minus";
}
