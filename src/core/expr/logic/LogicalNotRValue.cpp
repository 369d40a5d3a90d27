/*
 * Answers for a negation from its single operand: text, display, derivative, truth value and
 * number. The truth value and the number take separate ways, the first through the operand's own
 * TruthValue, the second through the operand value handed to CombineValues, so neither is derived
 * from the other.
 */
#include "expr/logic/LogicalNotRValue.h"

#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

int LogicalNotRValue::KindOf() const
{
    return kLogicalNot;
}

std::wstring LogicalNotRValue::TextIn(TextSyntax syntax, int option) const
{
    const wchar_t* prefix = L"not ";
    if (syntax == TextSyntax::kLinear)
        prefix = L" not ";
    else if (syntax == TextSyntax::kMathematica || syntax == TextSyntax::kJava)
        prefix = L"!";
    return prefix + (L"(" + SyntaxText(m_operands[0], syntax, option) + L")");
}

SymScalar LogicalNotRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(NewFromOperands(m_operands[0].GetNode()->Derivative(variable)));
}

int LogicalNotRValue::TruthValue() const
{
    // Code 1 is false and 2 is true, so negation swaps them; undecided, 0, stays 0.
    switch (m_operands[0].GetNode()->TruthValue()) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

bool LogicalNotRValue::IsCondition() const
{
    return true;
}

MUIObjectRef LogicalNotRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef row = MUIString::CreateFromText(L" not ");
    row.Append(m_operands[0].GetNode()->GetDisplay(options));
    return row;
}

RValue* LogicalNotRValue::NewFromOperands(SymScalar operand) const
{
    return new LogicalNotRValue(operand);
}

SCReal LogicalNotRValue::CombineValues(const SCReal& operand) const
{
    // The comparison is exact: 0 gives 1, while 0.5 or -1 gives 0.
    return SCReal(operand == SCReal(0.0) ? 1.0 : 0.0);
}

std::wstring LogicalNotRValue::GetMathMLName() const
{
    return L"not";
}
