/*
 * Evaluates, differentiates and writes out a square root node. Most text syntaxes receive the
 * radicand in their own notation, raised to the power 1/2, while Java, MathML and the display use
 * a real root form.
 */
#include "expr/operators/SqrtRValue.h"

#include "draw/layout/MUISqrt.h"
#include "expr/core/MathMLOptions.h"

int SqrtRValue::Kind() const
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

// Writes the root as a power, so the target syntax needs no root function. The parentheses keep a
// sum together: x+1 gives (x+1)^(1/2).
std::wstring RootText(const std::wstring& radicand)
{
    return L"(" + radicand + L")^(1/2)";
}

} // namespace

std::wstring SqrtRValue::GetText(int digits) const
{
    return RootText(m_operands[0].GetText(digits));
}

std::wstring SqrtRValue::GetMathematicaText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetMathematicaText(option));
}

std::wstring SqrtRValue::GetJavaText() const
{
    // The exponent form would not work here: in Java 1/2 is an integer division with the result 0,
    // and ^ is no power.
    return L"Math.sqrt(" + m_operands[0].GetNode()->GetJavaText() + L")";
}

std::wstring SqrtRValue::GetMapleText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetMapleText(option));
}

std::wstring SqrtRValue::GetMupadText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetMupadText(option));
}

std::wstring SqrtRValue::GetDeriveText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetDeriveText(option));
}

std::wstring SqrtRValue::GetMaximaText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetMaximaText(option));
}

std::wstring SqrtRValue::GetNspireText(int option) const
{
    return RootText(m_operands[0].GetNode()->GetNspireText(option));
}

// The degree of the root is left implicit.
std::wstring SqrtRValue::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply",
                         MathMLEmptyElement(L"root") + m_operands[0].GetNode()->GetMathMLText(options));
}

SymScalar SqrtRValue::Derivative(const SymScalar& variable) const
{
    // ChainRule supplies the operand u and its derivative du: for u = 3x the result is 3 / (2 *
    // sqrt(3x)).
    return ChainRule(variable,
                     [](const SymScalar& u, const SymScalar& du) { return du / (SymScalar(2) * Sqrt(u)); });
}

MUIObjectRef SqrtRValue::GetDisplay(const DisplayOptions& options) const
{
    return MUIObjectRef(new MUISqrt(m_operands[0].GetNode()->GetDisplay(options)));
}

void SqrtRValue::AppendText(std::wstring& out, int digits) const
{
    // Going through GetText keeps the appended text identical to the returned one.
    out += GetText(digits);
}
