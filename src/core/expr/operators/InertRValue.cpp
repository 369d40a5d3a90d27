/*
 * Makes the wrapper transparent for value and MathML but constant for differentiation.
 */
#include "expr/operators/InertRValue.h"

int InertRValue::KindOf() const
{
    return kInert;
}

std::wstring InertRValue::GetMathMLText(const MathMLOptions& options) const
{
    return m_operands[0].GetMathMLText(options);
}

SymScalar InertRValue::Derivative(const SymScalar&) const
{
    return SymScalar(0);
}

RValue* InertRValue::NewFromOperands(SymScalar operand) const
{
    // The tag goes along, otherwise the pass that made the wrapper would not recognise the new
    // node as its own.
    return new InertRValue(operand, m_tag);
}

SCReal InertRValue::CombineValues(const SCReal& v0) const
{
    return v0;
}

std::wstring InertRValue::OperatorName() const
{
    return L"inert";
}
