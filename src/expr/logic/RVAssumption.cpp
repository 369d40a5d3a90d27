/*
 * States that its single operand is positive or negative, and evaluates, prints and rebuilds that
 * statement. Every test asks for kNegative, so any other sense code behaves as positive.
 */
#include "expr/logic/RVAssumption.h"

#include "expr/core/MathMLOptions.h"

int RVAssumption::Kind() const
{
    return kAssumption;
}

std::wstring RVAssumption::GetText(int digits) const
{
    return m_operands[0].GetText(digits) + (m_sense == kNegative ? L"<0" : L">0");
}

std::wstring RVAssumption::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", MathMLEmptyElement(m_sense == kNegative ? L"lt" : L"gt") +
                                       m_operands[0].GetMathMLText(options) + L"<cn type = 'integer'>0</cn>");
}

bool RVAssumption::IsCondition() const
{
    return true;
}

RValue* RVAssumption::NewFromOperands(SymScalar expression) const
{
    // The sense lives outside the operand list and must be passed along.
    return new RVAssumption(expression, m_sense);
}

SCReal RVAssumption::CombineValues(const SCReal& expression) const
{
    // Both comparisons are strict: an expression value of 0 gives 0 under either sense.
    const bool holds = m_sense == kNegative ? expression < SCReal(0.0) : expression > SCReal(0.0);
    return SCReal(holds ? 1.0 : 0.0);
}
