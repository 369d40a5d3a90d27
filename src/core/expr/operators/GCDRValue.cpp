/*
 * Represents gcd(a, b) as a call that stays unevaluated until Simplify replaces it by the common
 * factor of the expanded operands. Text, display and derivative all work on the unevaluated form.
 */
#include "expr/operators/GCDRValue.h"

#include "expr/calculus/DerivativeRValue.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

int GCDRValue::KindOf() const
{
    return kGCD;
}

std::wstring GCDRValue::TextIn(TextSyntax syntax, int option) const
{
    const std::wstring arguments =
        SyntaxText(m_operands[0], syntax, option) + L"," + SyntaxText(m_operands[1], syntax, option);
    if (syntax == TextSyntax::kMathematica)
        return L"GCD[" + arguments + L"]";
    return GetName() + L"(" + arguments + L")";
}

SymScalar GCDRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(new DerivativeRValue(Self(), variable));
}

SymScalar GCDRValue::Simplify() const
{
    auto& a = const_cast<SymScalar&>(m_operands[0]);
    auto& b = const_cast<SymScalar&>(m_operands[1]);
    // Tested before the expansion, so an operand 1 settles the result without any multiplying out
    // and leaves both handles as they were.
    if (a.IsOne() || b.IsOne())
        return SymScalar(1);
    a.Expand();
    b.Expand();
    return SymScalar::CommonFactor(a, b);
}

MUIObjectRef GCDRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef row = m_operands[0].GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(L","));
    row.Append(m_operands[1].GetNode()->GetDisplay(options));
    MUIObjectRef display = MUIString::CreateFromText(GetName());
    // The row must be complete before it is parenthesised, so that the brackets enclose both
    // operands and the comma.
    display.Append(row->Parenthesize());
    return display;
}

RValue* GCDRValue::NewFromOperands(SymScalar a0, SymScalar a1) const
{
    return new GCDRValue(a0, a1);
}

SCReal GCDRValue::CombineValues(const SCReal&, const SCReal&) const
{
    return SCReal(1.0);
}

std::wstring GCDRValue::OperatorName() const
{
    return L"gcd";
}

std::wstring GCDRValue::GetName() const
{
    return L"gcd";
}
