/*
 * Passes an implicitize node on as text, display and number without working out any equation. The
 * three operands go through in their stored order, and the derivative only wraps the node in a
 * further unevaluated one.
 */
#include "expr/calculus/ImplicitizeRValue.h"

#include "expr/calculus/DerivativeRValue.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

int ImplicitizeRValue::KindOf() const
{
    return kImplicitize;
}

std::wstring ImplicitizeRValue::TextIn(TextSyntax syntax, int option) const
{
    return CallText(syntax, option, L"implicitize", L"Implicitize",
                    {m_operands[0], m_operands[1], m_operands[2]});
}

SymScalar ImplicitizeRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(new DerivativeRValue(Self(), variable));
}

MUIObjectRef ImplicitizeRValue::GetDisplay(const DisplayOptions& options) const
{
    // The display of the first operand becomes the row that the commas and the other operands are
    // appended to, so the parentheses must wait until the row is complete.
    MUIObjectRef row = m_operands[0].GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(L","));
    row.Append(m_operands[1].GetNode()->GetDisplay(options));
    row.Append(MUIString::CreateFromText(L","));
    row.Append(m_operands[2].GetNode()->GetDisplay(options));
    MUIObjectRef display = MUIString::CreateFromText(L"implicitize");
    display.Append(row->Parenthesize());
    return display;
}

RValue* ImplicitizeRValue::NewFromOperands(SymScalar x, SymScalar y, SymScalar parameter) const
{
    return new ImplicitizeRValue(x, y, parameter);
}

SCReal ImplicitizeRValue::CombineValues(const SCReal& x, const SCReal&, const SCReal&) const
{
    // Operand values 4, 7 and 2 give 4; the other two play no part.
    return x;
}

std::wstring ImplicitizeRValue::OperatorName() const
{
    return L"Implicitize";
}
