/*
 * Negates one condition, in numbers and in text.
 */
#include "expr/logic/LogicalNotRValue.h"

int LogicalNotRValue::Kind() const
{
    return kLogicalNot;
}

std::wstring LogicalNotRValue::GetText(int digits) const
{
    return L" not (" + m_operands[0].GetText(digits) + L")";
}

bool LogicalNotRValue::IsCondition() const
{
    return true;
}

RValue* LogicalNotRValue::NewFromOperands(SymScalar operand) const
{
    return new LogicalNotRValue(operand);
}

SCReal LogicalNotRValue::CombineValues(const SCReal& operand) const
{
    // Tests against 0, not 1: an operand value of 2 gives 0 here, although the and/or nodes do not
    // count 2 as true.
    return SCReal(operand == SCReal(0.0) ? 1.0 : 0.0);
}

std::wstring LogicalNotRValue::GetMathMLName() const
{
    return L"not";
}
