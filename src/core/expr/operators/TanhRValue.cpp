/*
 * Gives the hyperbolic tangent node its kind, names, numeric function and derivative.
 */
#include "expr/operators/TanhRValue.h"

int TanhRValue::KindOf() const
{
    return kTanh;
}

RValue* TanhRValue::NewFromOperands(SymScalar operand) const
{
    return new TanhRValue(operand);
}

SCReal TanhRValue::CombineValues(const SCReal& v0) const
{
    return Tanh(v0);
}

std::wstring TanhRValue::OperatorName() const
{
    return L"tanh";
}

std::wstring TanhRValue::GetMathMLName() const
{
    return L"tanh";
}

SymScalar TanhRValue::Derivative(const SymScalar& variable) const
{
    // The derivative is u'/cosh(u)^2; for real u, cosh(u) is at least 1, so the division adds no
    // pole.
    return ChainRule(variable,
                     [](const SymScalar& u, const SymScalar& du) { return du / Pow(Cosh(u), SymScalar(2)); });
}
