/*
 * Represents an expression together with the point it is taken at, written as "expression|point".
 * Value and MathML come from the expression alone, and the algebra syntaxes defined here reuse the
 * plain text.
 */
#include "expr/calculus/EvaluateAtRValue.h"

namespace {

// Digits of the fallback texts in the algebra syntaxes.
constexpr int kFallbackDigits = 15;

} // namespace

int EvaluateAtRValue::Kind() const
{
    return kEvaluateAt;
}

std::wstring EvaluateAtRValue::GetText(int digits) const
{
    return m_operands[0].GetText(digits) + L"|" + m_operands[1].GetText(digits);
}

std::wstring EvaluateAtRValue::GetMathematicaText(int) const
{
    // The option is ignored; the operands are written with the fixed number of fallback digits.
    return GetText(kFallbackDigits);
}

std::wstring EvaluateAtRValue::GetJavaText() const
{
    return GetText(kFallbackDigits);
}

std::wstring EvaluateAtRValue::GetMapleText(int) const
{
    return GetText(kFallbackDigits);
}

std::wstring EvaluateAtRValue::GetNspireText(int) const
{
    return GetText(kFallbackDigits);
}

std::wstring EvaluateAtRValue::GetMathMLText(const MathMLOptions& options) const
{
    return m_operands[0].GetMathMLText(options);
}

SymScalar EvaluateAtRValue::Derivative(const SymScalar& variable) const
{
    // Only the expression is differentiated; the point is carried over unchanged.
    return SymScalar(new EvaluateAtRValue(m_operands[0].GetNode()->Derivative(variable), m_operands[1]));
}

RValue* EvaluateAtRValue::NewFromOperands(SymScalar expression, SymScalar point) const
{
    return new EvaluateAtRValue(expression, point);
}

SCReal EvaluateAtRValue::CombineValues(const SCReal& expression, const SCReal&) const
{
    // With operand values 4 and 1 the result is 4.
    return expression;
}
