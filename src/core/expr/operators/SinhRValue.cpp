/*
 * Implements the hyperbolic sine node, with its numeric value, its names and its derivative.
 */
#include "expr/operators/SinhRValue.h"

int SinhRValue::KindOf() const
{
    return kSinh;
}

RValue* SinhRValue::NewFromOperands(SymScalar operand) const
{
    return new SinhRValue(operand);
}

SCReal SinhRValue::CombineValues(const SCReal& v0) const
{
    return Sinh(v0);
}

std::wstring SinhRValue::OperatorName() const
{
    return L"sinh";
}

std::wstring SinhRValue::GetMathMLName() const
{
    return L"sinh";
}

SymScalar SinhRValue::Derivative(const SymScalar& variable) const
{
    // The chain rule with cosh as outer derivative, without a change of sign: sinh(2x) gives
    // 2·cosh(2x).
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du * Cosh(u); });
}
