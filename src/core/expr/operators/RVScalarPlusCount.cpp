/*
 * Passes text, MathML, value and derivative straight through to the one operand, so the count
 * never shows in a result.
 */
#include "expr/operators/RVScalarPlusCount.h"

int RVScalarPlusCount::KindOf() const
{
    return kScalarPlusCount;
}

std::wstring RVScalarPlusCount::TextIn(TextSyntax syntax, int option) const
{
    return SyntaxText(m_operands[0], syntax, option);
}

std::wstring RVScalarPlusCount::GetMathMLText(const MathMLOptions& options) const
{
    return m_operands[0].GetMathMLText(options);
}

SymScalar RVScalarPlusCount::Negated() const
{
    return -m_operands[0];
}

SymScalar RVScalarPlusCount::Derivative(const SymScalar& variable) const
{
    return m_operands[0].GetNode()->Derivative(variable);
}

// The count goes along to the new node, so replacing the operand does not reset it, whereas
// Negated and Derivative return plain expressions.
RValue* RVScalarPlusCount::NewFromOperands(SymScalar a) const
{
    return new RVScalarPlusCount(a, m_count);
}

SCReal RVScalarPlusCount::CombineValues(const SCReal& a) const
{
    return a;
}
