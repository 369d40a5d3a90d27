/*
 * Gives the exponential its value, its names and its derivative: for u = 2x, ChainRule supplies u
 * and du = 2, and the lambda returns 2 * exp(2x).
 */
#include "expr/operators/ExpRValue.h"

int ExpRValue::KindOf() const
{
    return kExp;
}

RValue* ExpRValue::NewFromOperands(SymScalar operand) const
{
    return new ExpRValue(operand);
}

SCReal ExpRValue::CombineValues(const SCReal& v0) const
{
    return Exp(v0);
}

std::wstring ExpRValue::OperatorName() const
{
    return L"exp";
}

std::wstring ExpRValue::GetMathMLName() const
{
    return L"exp";
}

SymScalar ExpRValue::Derivative(const SymScalar& variable) const
{
    return ChainRule(variable, [](const SymScalar& u, const SymScalar& du) { return du * Exp(u); });
}
