/*
 * Represents a pending expansion that passes its operand's value through.
 */
#include "expr/operators/ExpandRValue.h"

int ExpandRValue::Kind() const
{
    return kExpand;
}

std::wstring ExpandRValue::GetText(int digits) const
{
    return L"expand(" + m_operands[0].GetText(digits) + L")";
}

RValue* ExpandRValue::NewFromOperands(SymScalar a0) const
{
    return new ExpandRValue(a0);
}

SCReal ExpandRValue::CombineValues(const SCReal& v0) const
{
    // Expanding changes the form and not the value: expand((x+1)^2) at x = 2 is 9, like its
    // operand.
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
