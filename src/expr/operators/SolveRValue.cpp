/*
 * Represents a pending equation solution, which has no numeric value yet.
 */
#include "expr/operators/SolveRValue.h"

int SolveRValue::Kind() const
{
    return kSolve;
}

std::wstring SolveRValue::GetText(int digits) const
{
    return L"solve(" + m_operands[0].GetText(digits) + L"," + m_operands[1].GetText(digits) + L")";
}

RValue* SolveRValue::NewFromOperands(SymScalar a0, SymScalar a1) const
{
    // The reference is not an operand, so it must be passed on here or a rebuilt node would lose
    // its choice of root.
    return new SolveRValue(a0, a1, m_reference);
}

SCReal SolveRValue::CombineValues(const SCReal&, const SCReal&) const
{
    return SCReal(SCReal::kIndeterminate);
}

std::wstring SolveRValue::OperatorName() const
{
    return L"Solve";
}
