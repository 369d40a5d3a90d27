/*
 * Implements negation as a node of its own, with the sign written as a name in front of a
 * parenthesised operand. It leaves most texts to UnaryRValue and steps in where the defaults for
 * function names would not suit a minus sign.
 */
#include "expr/operators/UMinusRValue.h"

int UMinusRValue::KindOf() const
{
    return kUMinus;
}

std::wstring UMinusRValue::GetMathematicaText(int option) const
{
    std::wstring text;
    // The inherited version calls UnaryRValue's AppendSyntaxText by its qualified name and would
    // give "-[a]"; this override reaches the one below.
    AppendSyntaxText(text, TextSyntax::kMathematica, option);
    return text;
}

// "-(" operand ")" in Mathematica, the unary form otherwise.
void UMinusRValue::AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const
{
    if (syntax != TextSyntax::kMathematica) {
        UnaryRValue::AppendSyntaxText(out, syntax, option);
        return;
    }
    out += L"-(";
    m_operands[0].GetNode()->AppendSyntaxText(out, syntax, option);
    out += L')';
}

SymScalar UMinusRValue::Negated() const
{
    return m_operands[0];
}

SymScalar UMinusRValue::Derivative(const SymScalar& variable) const
{
    // Goes straight to the operand's derivative, without the dependency mark that ChainRule looks
    // at.
    return -m_operands[0].GetNode()->Derivative(variable);
}

RValue* UMinusRValue::NewFromOperands(SymScalar a) const
{
    return new UMinusRValue(a);
}

SCReal UMinusRValue::CombineValues(const SCReal& a) const
{
    return -a;
}

std::wstring UMinusRValue::OperatorName() const
{
    return L"-";
}

std::wstring UMinusRValue::GetJavaName() const
{
    // Replaces the default, which would put "Math." in front of the sign.
    return L"-";
}

std::wstring UMinusRValue::GetMathMLName() const
{
    return L"minus";
}
