/*
 * Evaluates an arc sine node and gives its name in each output syntax; the names come without
 * parentheses or operand.
 */
#include "expr/operators/ASinRValue.h"

int ASinRValue::Kind() const
{
    return kASin;
}

RValue* ASinRValue::NewFromOperands(SymScalar operand) const
{
    return new ASinRValue(operand);
}

SCReal ASinRValue::CombineValues(const SCReal& v0) const
{
    return ASin(v0);
}

std::wstring ASinRValue::OperatorName() const
{
    return L"arcsin";
}

std::wstring ASinRValue::GetMathMLName() const
{
    return L"arcsin";
}

std::wstring ASinRValue::GetMathematicaName() const
{
    return L"ArcSin";
}

std::wstring ASinRValue::GetJavaName() const
{
    // Java has no free functions, so the name has to carry the class Math to compile without a
    // static import.
    return L"Math.asin";
}

std::wstring ASinRValue::GetMaximaName() const
{
    return L"asin";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ASinRValue::GetNspireName() const
{
    return L"sin\uF005";
}
