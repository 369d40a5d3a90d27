/*
 * Evaluates, names and differentiates a hyperbolic sine node.
 */
#include "expr/operators/SinhRValue.h"

int SinhRValue::Kind() const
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
    // The mark is read without naming a variable, so it must already stand for the one passed in.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& u = m_operands[0];
    const SymScalar du = u.GetNode()->Derivative(variable);
    // The operand's derivative is the outer factor: sinh(3x) gives 3 * cosh(3x).
    return du * Cosh(u);
}
