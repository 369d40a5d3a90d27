/*
 * Evaluates a cosine node and supplies its kind and names; text and MathML use the same lower-case
 * spelling.
 */
#include "expr/operators/CosRValue.h"

int CosRValue::Kind() const
{
    return kCos;
}

RValue* CosRValue::NewFromOperands(SymScalar operand) const
{
    return new CosRValue(operand);
}

SCReal CosRValue::CombineValues(const SCReal& v0) const
{
    return Cos(v0);
}

std::wstring CosRValue::OperatorName() const
{
    return L"cos";
}

std::wstring CosRValue::GetMathMLName() const
{
    return L"cos";
}
