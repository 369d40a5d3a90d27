/*
 * Builds and evaluates the hyperbolic cosine as an expression node over one operand.
 */
#include "expr/operators/CoshRValue.h"

int CoshRValue::KindOf() const
{
    return kCosh;
}

RValue* CoshRValue::NewFromOperands(SymScalar operand) const
{
    return new CoshRValue(operand);
}

SCReal CoshRValue::CombineValues(const SCReal& v0) const
{
    return Cosh(v0);
}

std::wstring CoshRValue::OperatorName() const
{
    return L"cosh";
}

std::wstring CoshRValue::GetMathMLName() const
{
    return L"cosh";
}

SymScalar CoshRValue::Derivative(const SymScalar& variable) const
{
    // The derivative is u'·sinh(u), without the minus sign that the ordinary cosine brings.
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du * Sinh(u); });
}
