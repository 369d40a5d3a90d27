/*
 * Evaluates a one-operand arc tangent node and gives its name in each output syntax; the names
 * come without parentheses or operand.
 */
#include "expr/operators/ATanRValue.h"

int ATanRValue::Kind() const
{
    return kATan;
}

RValue* ATanRValue::NewFromOperands(SymScalar operand) const
{
    // The new node has this node's kind but takes nothing else from it, since the operand is all
    // it is built from.
    return new ATanRValue(operand);
}

SCReal ATanRValue::CombineValues(const SCReal& v0) const
{
    return ATan(v0);
}

std::wstring ATanRValue::OperatorName() const
{
    return L"arctan";
}

std::wstring ATanRValue::GetMathMLName() const
{
    return L"arctan";
}

std::wstring ATanRValue::GetMathematicaName() const
{
    return L"ArcTan";
}

std::wstring ATanRValue::GetJavaName() const
{
    return L"Math.atan";
}

std::wstring ATanRValue::GetMaximaName() const
{
    return L"atan";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ATanRValue::GetNspireName() const
{
    return L"tan\uF005";
}
