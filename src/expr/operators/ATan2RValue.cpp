/*
 * Evaluates and writes out a two-argument arc tangent, with the ordinate as operand 0 and the
 * abscissa as operand 1. Text and display show a quotient, while the numeric value and the MathML
 * keep the operands apart.
 */
#include "expr/operators/ATan2RValue.h"

#include "draw/layout/MUIDivide.h"
#include "draw/layout/MUIString.h"
#include "expr/core/MathMLOptions.h"

int ATan2RValue::Kind() const
{
    return kATan2;
}

std::wstring ATan2RValue::GetText(int digits) const
{
    return L"arctan((" + m_operands[0].GetText(digits) + L")/(" + m_operands[1].GetText(digits) + L"))";
}

std::wstring ATan2RValue::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", MathMLEmptyElement(L"arctan") + m_operands[0].GetMathMLText(options) +
                                       m_operands[1].GetMathMLText(options));
}

RValue* ATan2RValue::NewFromOperands(SymScalar y, SymScalar x) const
{
    return new ATan2RValue(y, x);
}

SCReal ATan2RValue::CombineValues(const SCReal& y, const SCReal& x) const
{
    // Both operands are needed for the quadrant: (1, 1) and (-1, -1) have the same quotient 1 but
    // angles half a turn apart.
    return ATan2(y, x);
}

MUIObjectRef ATan2RValue::GetDisplay(const DisplayOptions& options) const
{
    const MUIObjectRef fraction(new MUIDivide(m_operands[0].GetNode()->GetDisplay(options),
                                              m_operands[1].GetNode()->GetDisplay(options)));
    MUIObjectRef display = MUIString::CreateFromText(L"arctan");
    display.Append(fraction->Parenthesize());
    return display;
}
