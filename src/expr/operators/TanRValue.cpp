/*
 * Evaluates a tangent node and supplies its kind and names; text and MathML use the same
 * lower-case spelling.
 */
#include "expr/operators/TanRValue.h"

int TanRValue::Kind() const
{
    return kTan;
}

RValue* TanRValue::NewFromOperands(SymScalar operand) const
{
    return new TanRValue(operand);
}

SCReal TanRValue::CombineValues(const SCReal& v0) const
{
    return Tan(v0);
}

std::wstring TanRValue::OperatorName() const
{
    return L"tan";
}

std::wstring TanRValue::GetMathMLName() const
{
    return L"tan";
}
