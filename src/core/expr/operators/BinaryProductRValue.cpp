/*
 * Implements a product of exactly two operands on top of the shared binary node, which calls
 * CombineValues for numbers and NewFromOperands for copies.
 */
#include "expr/operators/BinaryProductRValue.h"

int BinaryProductRValue::KindOf() const
{
    return kBinaryProduct;
}

std::wstring BinaryProductRValue::GetText(int digits) const
{
    // Both factors are parenthesized whatever they are, so a sum as a factor keeps its grouping:
    // (a+b)*(c).
    return L"(" + m_operands[0].GetText(digits) + L")*(" + m_operands[1].GetText(digits) + L")";
}

// The product rule; 0 when the marking pass found the node independent.
SymScalar BinaryProductRValue::Derivative(const SymScalar& variable) const
{
    // The mark must come from a marking pass for this same variable; a stale one could drop a
    // nonzero derivative.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& a = m_operands[0];
    const SymScalar& b = m_operands[1];
    return a.GetNode()->Derivative(variable) * b + a * b.GetNode()->Derivative(variable);
}

RValue* BinaryProductRValue::NewFromOperands(SymScalar a, SymScalar b) const
{
    return new BinaryProductRValue(a, b);
}

SCReal BinaryProductRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    return a * b;
}

std::wstring BinaryProductRValue::OperatorName() const
{
    return L"times";
}
