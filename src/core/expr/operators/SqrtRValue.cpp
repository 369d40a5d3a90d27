/*
 * Implements a square root node that writes itself as a root call in Java/C and as a power in the
 * other syntaxes. The text getters all lead to AppendSyntaxText, each with its own syntax, so the
 * form of the text is decided in one place. MathML has a separate append method of the same
 * pattern, and the display draws a root sign.
 */
#include "expr/operators/SqrtRValue.h"

#include "layout/MUISqrt.h"

int SqrtRValue::KindOf() const
{
    return kSqrt;
}

RValue* SqrtRValue::NewFromOperands(SymScalar operand) const
{
    return new SqrtRValue(operand);
}

SCReal SqrtRValue::CombineValues(const SCReal& v0) const
{
    return Sqrt(v0);
}

namespace {

// Turns the appending form into a returned string, starting from an empty one.
std::wstring TextOf(const SqrtRValue& node, TextSyntax syntax, int option)
{
    std::wstring text;
    node.AppendSyntaxText(text, syntax, option);
    return text;
}

} // namespace

std::wstring SqrtRValue::GetText(int digits) const
{
    // For linear text the option argument carries the number of digits.
    return TextOf(*this, TextSyntax::kLinear, digits);
}

void SqrtRValue::AppendText(std::wstring& out, int digits) const
{
    AppendSyntaxText(out, TextSyntax::kLinear, digits);
}

std::wstring SqrtRValue::GetMathematicaText(int option) const
{
    return TextOf(*this, TextSyntax::kMathematica, option);
}

std::wstring SqrtRValue::GetJavaText() const
{
    return TextOf(*this, TextSyntax::kJava, 0);
}

std::wstring SqrtRValue::GetMapleText(int option) const
{
    return TextOf(*this, TextSyntax::kMaple, option);
}

std::wstring SqrtRValue::GetMupadText(int option) const
{
    return TextOf(*this, TextSyntax::kMupad, option);
}

std::wstring SqrtRValue::GetDeriveText(int option) const
{
    return TextOf(*this, TextSyntax::kDerive, option);
}

std::wstring SqrtRValue::GetMaximaText(int option) const
{
    return TextOf(*this, TextSyntax::kMaxima, option);
}

std::wstring SqrtRValue::GetNspireText(int option) const
{
    return TextOf(*this, TextSyntax::kNspire, option);
}

// "Math.sqrt(" x ")" in Java/C, "(" x ")^(1/2)" in every other syntax.
void SqrtRValue::AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const
{
    // The call's own parentheses enclose the operand, so this branch returns before the power form
    // is written.
    if (syntax == TextSyntax::kJava) {
        out += L"Math.sqrt(";
        m_operands[0].GetNode()->AppendSyntaxText(out, syntax, 0);
        out += L')';
        return;
    }
    // The parentheses are written whatever the operand is, so no precedence test is needed: x+1
    // becomes (x+1)^(1/2). Those around the exponent matter too, since ^1/2 would read as the
    // first power divided by 2.
    out += L'(';
    // Linear text goes through the handle's AppendText, which takes the digits; the other syntaxes
    // pass syntax and option on to the operand's node.
    if (syntax == TextSyntax::kLinear)
        m_operands[0].AppendText(out, option);
    else
        m_operands[0].GetNode()->AppendSyntaxText(out, syntax, option);
    out += L")^(1/2)";
}

// The degree of the root is left implicit.
std::wstring SqrtRValue::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    AppendMathMLText(text, options);
    return text;
}

void SqrtRValue::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    // In content MathML a root without a degree element means the square root.
    out += L"<apply><root/>";
    m_operands[0].GetNode()->AppendMathMLText(out, options);
    out += L"</apply>";
}

SymScalar SqrtRValue::Derivative(const SymScalar& variable) const
{
    // For example, the root of 3x gives 3 / (2·Sqrt(3x)). The builder Sqrt makes a power, so the
    // root in the result is not a node of this class.
    return ChainRule(variable,
                     [](const SymScalar& u, const SymScalar& du) { return du / (SymScalar(2) * Sqrt(u)); });
}

MUIObjectRef SqrtRValue::GetDisplay(const DisplayOptions& options) const
{
    return MUIObjectRef(new MUISqrt(m_operands[0].GetNode()->GetDisplay(options)));
}
