/*
 * Wraps an expression so that its value and plain text pass through unchanged, while the MathML
 * output and rebuilt nodes also carry the assumptions. The assumptions are held beside the
 * operand, not as operands.
 */
#include "expr/logic/RVExpressionWithAssumptions.h"

#include "expr/core/MathMLOptions.h"

int RVExpressionWithAssumptions::Kind() const
{
    return kExpressionWithAssumptions;
}

std::wstring RVExpressionWithAssumptions::GetText(int digits) const
{
    return m_operands[0].GetText(digits);
}

std::wstring RVExpressionWithAssumptions::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring content = m_operands[0].GetMathMLText(options);
    SymScalarListIterator it(m_assumptions);
    // The assumptions follow the expression in list order; with none, the list holds the
    // expression alone.
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        content += s->GetMathMLText(options);
    return MathMLElement(L"list", content);
}

RValue* RVExpressionWithAssumptions::NewFromOperands(SymScalar expression) const
{
    return new RVExpressionWithAssumptions(expression, m_assumptions);
}

SCReal RVExpressionWithAssumptions::CombineValues(const SCReal& expression) const
{
    return expression;
}
