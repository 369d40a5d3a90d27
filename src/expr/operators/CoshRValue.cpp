/*
 * Evaluates, names and differentiates a hyperbolic cosine node.
 */
#include "expr/operators/CoshRValue.h"

int CoshRValue::Kind() const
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
    // The mark is read without naming a variable, so it must already stand for the one passed in.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& u = m_operands[0];
    const SymScalar du = u.GetNode()->Derivative(variable);
    // Chain rule without a sign change: cosh(2x) gives 2 * sinh(2x).
    return du * Sinh(u);
}
