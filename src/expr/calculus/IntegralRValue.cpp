/*
 * Holds a definite integral as four operands, writes it as text or MathML, and keeps its value
 * undecided.
 */
#include "expr/calculus/IntegralRValue.h"

#include "expr/core/MathMLOptions.h"

int IntegralRValue::Kind() const
{
    return kIntegral;
}

std::wstring IntegralRValue::GetText(int digits) const
{
    // Operands f, x, 0 and 1 give "int(f,x,0,1)", in the order the constructor takes them.
    return L"int(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L"," +
           m_operands[2].GetText(digits) + L"," + m_operands[3].GetText(digits) + L")";
}

std::wstring IntegralRValue::GetMathMLText(const MathMLOptions& options) const
{
    // The integrand is operand 0 but is written last, because content MathML puts the bound
    // variable and limits before the argument.
    return MathMLElement(L"apply", MathMLEmptyElement(L"int") +
                                       MathMLElement(L"bvar", m_operands[1].GetMathMLText(options)) +
                                       MathMLElement(L"lowlimit", m_operands[2].GetMathMLText(options)) +
                                       MathMLElement(L"uplimit", m_operands[3].GetMathMLText(options)) +
                                       m_operands[0].GetMathMLText(options));
}

RValue* IntegralRValue::NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) const
{
    return new IntegralRValue(a0, a1, a2, a3);
}

SCReal IntegralRValue::CombineValues(const SCReal&, const SCReal&, const SCReal&, const SCReal&) const
{
    // Numeric limits alone do not trigger an integration here; the result stays indeterminate.
    return SCReal(SCReal::kIndeterminate);
}

std::wstring IntegralRValue::OperatorName() const
{
    return L"int";
}
