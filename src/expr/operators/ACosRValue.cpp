/*
 * Evaluates an arc cosine node and gives its name in each output syntax; the names come without
 * parentheses or operand.
 */
#include "expr/operators/ACosRValue.h"

int ACosRValue::Kind() const
{
    return kACos;
}

RValue* ACosRValue::NewFromOperands(SymScalar operand) const
{
    return new ACosRValue(operand);
}

SCReal ACosRValue::CombineValues(const SCReal& v0) const
{
    return ACos(v0);
}

std::wstring ACosRValue::OperatorName() const
{
    return L"arccos";
}

std::wstring ACosRValue::GetMathMLName() const
{
    return L"arccos";
}

std::wstring ACosRValue::GetMathematicaName() const
{
    // Mathematica is case-sensitive and capitalises its built-in functions, so the lower-case name
    // would be an undefined symbol there.
    return L"ArcCos";
}

std::wstring ACosRValue::GetJavaName() const
{
    return L"Math.acos";
}

std::wstring ACosRValue::GetMaximaName() const
{
    return L"acos";
}

// The TI-Nspire spelling is the function's name followed by its inverse mark.
std::wstring ACosRValue::GetNspireName() const
{
    return L"cos\uF005";
}
