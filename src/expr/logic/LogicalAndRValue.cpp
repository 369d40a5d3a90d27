/*
 * Evaluates, prints and rebuilds the two-operand connectives "and" and "or". Both classes read
 * their operands' numbers through IsTrueValue and return exactly 1 or 0, so a result can itself be
 * an operand of another connective.
 */
#include "expr/logic/LogicalAndRValue.h"

namespace {

// The comparison is exact: 2 or 0.5 counts as not true, which suits operands that are conditions
// yielding 1 or 0.
bool IsTrueValue(const SCReal& v)
{
    return v == SCReal(1.0);
}

} // namespace

int LogicalAndRValue::Kind() const
{
    return kLogicalAnd;
}

std::wstring LogicalAndRValue::GetText(int digits) const
{
    // Each side gets its own parentheses so that nested connectives keep their grouping.
    return L"(" + m_operands[0].GetText(digits) + L") and (" + m_operands[1].GetText(digits) + L")";
}

bool LogicalAndRValue::IsCondition() const
{
    return true;
}

RValue* LogicalAndRValue::NewFromOperands(SymScalar left, SymScalar right) const
{
    return new LogicalAndRValue(left, right);
}

SCReal LogicalAndRValue::CombineValues(const SCReal& left, const SCReal& right) const
{
    return SCReal(IsTrueValue(left) && IsTrueValue(right) ? 1.0 : 0.0);
}

std::wstring LogicalAndRValue::OperatorName() const
{
    return L"and";
}

int LogicalOrRValue::Kind() const
{
    return kLogicalOr;
}

std::wstring LogicalOrRValue::GetText(int digits) const
{
    return L"(" + m_operands[0].GetText(digits) + L") or (" + m_operands[1].GetText(digits) + L")";
}

bool LogicalOrRValue::IsCondition() const
{
    return true;
}

RValue* LogicalOrRValue::NewFromOperands(SymScalar left, SymScalar right) const
{
    return new LogicalOrRValue(left, right);
}

SCReal LogicalOrRValue::CombineValues(const SCReal& left, const SCReal& right) const
{
    return SCReal(IsTrueValue(left) || IsTrueValue(right) ? 1.0 : 0.0);
}

std::wstring LogicalOrRValue::OperatorName() const
{
    return L"or";
}
