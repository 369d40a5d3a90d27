/*
 * Holds an indefinite integral as integrand and variable, writes it as text or MathML, and gives
 * no numeric value.
 */
#include "expr/calculus/IndefiniteIntegralRValue.h"

#include "expr/core/MathMLOptions.h"

int IndefiniteIntegralRValue::Kind() const
{
    return kIndefiniteIntegral;
}

std::wstring IndefiniteIntegralRValue::GetText(int digits) const
{
    return L"int(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L")";
}

std::wstring IndefiniteIntegralRValue::GetMathMLText(const MathMLOptions& options) const
{
    // Content MathML wants the bound variable before the integrand, the reverse of the operand
    // order. With two operands there are no limit elements.
    return MathMLElement(L"apply", MathMLEmptyElement(L"int") +
                                       MathMLElement(L"bvar", m_operands[1].GetMathMLText(options)) +
                                       m_operands[0].GetMathMLText(options));
}

RValue* IndefiniteIntegralRValue::NewFromOperands(SymScalar a0, SymScalar a1) const
{
    return new IndefiniteIntegralRValue(a0, a1);
}

SCReal IndefiniteIntegralRValue::CombineValues(const SCReal&, const SCReal&) const
{
    return SCReal(SCReal::kIndeterminate);
}

std::wstring IndefiniteIntegralRValue::OperatorName() const
{
    // The definite integral uses the same name, so only Kind tells the two apart.
    return L"int";
}
