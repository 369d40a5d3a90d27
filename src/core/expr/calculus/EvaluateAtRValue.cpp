/*
 * Implements a node that pairs an expression with a point but takes its value, MathML and
 * other-syntax texts from the expression alone. The point shows only in GetText; Derivative and
 * NewFromOperands hand it on, so it survives differentiation and rebuilding.
 */
#include "expr/calculus/EvaluateAtRValue.h"

int EvaluateAtRValue::KindOf() const
{
    return kEvaluateAt;
}

std::wstring EvaluateAtRValue::GetText(int digits) const
{
    return m_operands[0].GetText(digits) + L"|" + m_operands[1].GetText(digits);
}

std::wstring EvaluateAtRValue::GetMathematicaText(int option) const
{
    return m_operands[0].GetNode()->GetMathematicaText(option);
}

std::wstring EvaluateAtRValue::GetJavaText() const
{
    return m_operands[0].GetNode()->GetJavaText();
}

std::wstring EvaluateAtRValue::GetMapleText(int option) const
{
    return m_operands[0].GetNode()->GetMapleText(option);
}

std::wstring EvaluateAtRValue::GetMupadText(int option) const
{
    return m_operands[0].GetNode()->GetMupadText(option);
}

std::wstring EvaluateAtRValue::GetDeriveText(int option) const
{
    return m_operands[0].GetNode()->GetDeriveText(option);
}

std::wstring EvaluateAtRValue::GetMaximaText(int option) const
{
    return m_operands[0].GetNode()->GetMaximaText(option);
}

std::wstring EvaluateAtRValue::GetNspireText(int option) const
{
    return m_operands[0].GetNode()->GetNspireText(option);
}

std::wstring EvaluateAtRValue::GetMathMLText(const MathMLOptions& options) const
{
    return m_operands[0].GetMathMLText(options);
}

SymScalar EvaluateAtRValue::Derivative(const SymScalar& variable) const
{
    // Only the expression is differentiated; the point goes into the new node unchanged, and the
    // result is not simplified here.
    return SymScalar(new EvaluateAtRValue(m_operands[0].GetNode()->Derivative(variable), m_operands[1]));
}

RValue* EvaluateAtRValue::NewFromOperands(SymScalar expression, SymScalar point) const
{
    return new EvaluateAtRValue(expression, point);
}

SCReal EvaluateAtRValue::CombineValues(const SCReal& expression, const SCReal&) const
{
    // The point's value is ignored and nothing is substituted: operand values 7 and 3 give 7.
    return expression;
}
