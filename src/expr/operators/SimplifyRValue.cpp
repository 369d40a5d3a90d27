/*
 * Represents a pending simplification that can be written, rebuilt and evaluated without being
 * carried out.
 */
#include "expr/operators/SimplifyRValue.h"

int SimplifyRValue::Kind() const
{
    return kSimplify;
}

std::wstring SimplifyRValue::GetText(int digits) const
{
    return L"simplify(" + m_operands[0].GetText(digits) + L")";
}

RValue* SimplifyRValue::NewFromOperands(SymScalar a0) const
{
    return new SimplifyRValue(a0);
}

SCReal SimplifyRValue::CombineValues(const SCReal& v0) const
{
    // Simplifying keeps the value, so the operand's number already is the result.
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
