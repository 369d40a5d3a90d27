/*
 * Holds a sum over a range as four operands, writes it as text or MathML, and leaves its value
 * undecided.
 */
#include "expr/calculus/UnevaluatedSumRValue.h"

#include "expr/core/MathMLOptions.h"

int UnevaluatedSumRValue::Kind() const
{
    return kUnevaluatedSum;
}

std::wstring UnevaluatedSumRValue::GetText(int digits) const
{
    // Summand k, variable k and limits 1 and n give "sum(k,k,1,n)".
    return L"sum(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L"," +
           m_operands[2].GetText(digits) + L"," + m_operands[3].GetText(digits) + L")";
}

std::wstring UnevaluatedSumRValue::GetMathMLText(const MathMLOptions& options) const
{
    // Operands 1 to 3 become the qualifiers and operand 0 follows them, as content MathML expects;
    // changing the order would change which part is read as the summand.
    return MathMLElement(L"apply", MathMLEmptyElement(L"sum") +
                                       MathMLElement(L"bvar", m_operands[1].GetMathMLText(options)) +
                                       MathMLElement(L"lowlimit", m_operands[2].GetMathMLText(options)) +
                                       MathMLElement(L"uplimit", m_operands[3].GetMathMLText(options)) +
                                       m_operands[0].GetMathMLText(options));
}

RValue* UnevaluatedSumRValue::NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) const
{
    // The operands keep their positions, since both writers find the summand, variable and limits
    // by index.
    return new UnevaluatedSumRValue(a0, a1, a2, a3);
}

SCReal UnevaluatedSumRValue::CombineValues(const SCReal&, const SCReal&, const SCReal&, const SCReal&) const
{
    // Even with numeric limits no terms are added up here.
    return SCReal(SCReal::kIndeterminate);
}

std::wstring UnevaluatedSumRValue::OperatorName() const
{
    return L"sum";
}
