/*
 * Implements the quotient of two operands on top of the shared binary node, with operand 0 as
 * numerator and operand 1 as denominator in text, display, value and derivative.
 */
#include "expr/operators/DivideRValue.h"

#include "layout/MUIDivide.h"
#include "layout/MUIObjectRef.h"

int DivideRValue::KindOf() const
{
    return kDivide;
}

std::wstring DivideRValue::GetText(int digits) const
{
    // Without the parentheses, a+1 over b would read as a + 1/b.
    return L"(" + m_operands[0].GetText(digits) + L")/(" + m_operands[1].GetText(digits) + L")";
}

// The quotient rule, ((a'·b) − (a·b')) / b²; 0 when the marking pass found
// the node independent.
SymScalar DivideRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& a = m_operands[0];
    const SymScalar& b = m_operands[1];
    const SymScalar p = a.GetNode()->Derivative(variable) * b;
    const SymScalar q = a * b.GetNode()->Derivative(variable);
    // The order p − q fixes the sign. For a = x and b = 2, p = 2 and q = 0, so the result is 2/4 =
    // 1/2.
    return (p - q) / Pow(b, SymScalar(2));
}

MUIObjectRef DivideRValue::GetDisplay(const DisplayOptions& options) const
{
    return MUIObjectRef(new MUIDivide(m_operands[0].GetNode()->GetDisplay(options),
                                      m_operands[1].GetNode()->GetDisplay(options)));
}

RValue* DivideRValue::NewFromOperands(SymScalar a, SymScalar b) const
{
    return new DivideRValue(a, b);
}

SCReal DivideRValue::CombineValues(const SCReal& a, const SCReal& b) const
{
    // Division is done as multiplication by the reciprocal, so a zero divisor gives whatever
    // Reciprocal makes of it.
    return a * b.Reciprocal();
}

std::wstring DivideRValue::OperatorName() const
{
    return L"divide";
}
