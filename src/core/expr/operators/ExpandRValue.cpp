/*
 * Holds a request to expand as a node of its own until Simplify replaces it by the expanded
 * operand; the value passes through unchanged, since multiplying out does not alter it.
 */
#include "expr/operators/ExpandRValue.h"

int ExpandRValue::KindOf() const
{
    return kExpand;
}

SymScalar ExpandRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable)));
}

SymScalar ExpandRValue::Simplify() const
{
    return const_cast<SymScalar&>(m_operands[0]).Expand();
}

RValue* ExpandRValue::NewFromOperands(SymScalar a0) const
{
    return new ExpandRValue(a0);
}

SCReal ExpandRValue::CombineValues(const SCReal& v0) const
{
    return v0;
}

std::wstring ExpandRValue::OperatorName() const
{
    return L"expand";
}

std::wstring ExpandRValue::GetMathMLName() const
{
    return L"expand";
}
