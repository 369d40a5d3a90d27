/*
 * Evaluates and names a sine node, and answers whether it is known to be non-negative.
 */
#include "expr/operators/SinRValue.h"

int SinRValue::Kind() const
{
    return kSin;
}

RValue* SinRValue::NewFromOperands(SymScalar operand) const
{
    return new SinRValue(operand);
}

SCReal SinRValue::CombineValues(const SCReal& v0) const
{
    return Sin(v0);
}

std::wstring SinRValue::OperatorName() const
{
    return L"sin";
}

std::wstring SinRValue::GetMathMLName() const
{
    return L"sin";
}

bool SinRValue::IsNonNegative() const
{
    // Decided from the operand's sign class alone, without computing a sine.
    return m_operands[0].GetNode()->IsSignClassThree();
}
