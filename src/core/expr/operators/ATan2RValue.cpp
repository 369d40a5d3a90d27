/*
 * Represents the two-argument arc tangent, with y stored first and x second. The text methods
 * share one small call formatter and swap the operands for the syntaxes that want x first.
 * Simplify reduces the node to a one-argument arc tangent when the signs of the operands settle
 * the quadrant, and otherwise returns the node itself. Numeric work goes through CombineValues.
 */
#include "expr/operators/ATan2RValue.h"

#include "expr/core/MathMLOptions.h"
#include "expr/numbers/RVReal.h"
#include "layout/MUIDivide.h"
#include "layout/MUIString.h"

int ATan2RValue::KindOf() const
{
    return kATan2;
}

namespace {

// Joins two already formatted arguments; the brackets default to parentheses, and Mathematica
// passes square ones.
std::wstring Call(const wchar_t* name, const std::wstring& first, const std::wstring& second,
                  const wchar_t* open = L"(", const wchar_t* close = L")")
{
    return name + std::wstring(open) + first + L"," + second + close;
}

} // namespace

std::wstring ATan2RValue::GetText(int digits) const
{
    return Call(L"arctan", m_operands[0].GetText(digits), m_operands[1].GetText(digits));
}

// Mathematica's ArcTan takes x before y, so operand 1 is written first. Keeping the stored order
// here would describe the point mirrored in the line y = x.
std::wstring ATan2RValue::GetMathematicaText(int option) const
{
    return Call(L"ArcTan", m_operands[1].GetNode()->GetMathematicaText(option),
                m_operands[0].GetNode()->GetMathematicaText(option), L"[", L"]");
}

std::wstring ATan2RValue::GetJavaText() const
{
    return Call(L"Math.atan2", m_operands[0].GetNode()->GetJavaText(),
                m_operands[1].GetNode()->GetJavaText());
}

std::wstring ATan2RValue::GetMapleText(int option) const
{
    return Call(L"arctan", m_operands[0].GetNode()->GetMapleText(option),
                m_operands[1].GetNode()->GetMapleText(option));
}

// The argument of a complex number is asked for as arg(x, y), hence the swapped operands.
std::wstring ATan2RValue::GetMupadText(int option) const
{
    return Call(L"arg", m_operands[1].GetNode()->GetMupadText(option),
                m_operands[0].GetNode()->GetMupadText(option));
}

std::wstring ATan2RValue::GetDeriveText(int option) const
{
    return Call(L"atan", m_operands[0].GetNode()->GetDeriveText(option),
                m_operands[1].GetNode()->GetDeriveText(option));
}

std::wstring ATan2RValue::GetMaximaText(int option) const
{
    return Call(L"atan2", m_operands[0].GetNode()->GetMaximaText(option),
                m_operands[1].GetNode()->GetMaximaText(option));
}

// R►Pθ(x,y): the polar angle of the point.
std::wstring ATan2RValue::GetNspireText(int option) const
{
    return Call(L"R\u25BAP\u03B8", m_operands[1].GetNode()->GetNspireText(option),
                m_operands[0].GetNode()->GetNspireText(option));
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
    return ATan2(y, x);
}

// The display shows a single fraction y over x, while the text forms keep the two arguments apart.
MUIObjectRef ATan2RValue::GetDisplay(const DisplayOptions& options) const
{
    const MUIObjectRef fraction(new MUIDivide(m_operands[0].GetNode()->GetDisplay(options),
                                              m_operands[1].GetNode()->GetDisplay(options)));
    MUIObjectRef display = MUIString::CreateFromText(L"arctan");
    display.Append(fraction->Parenthesize());
    return display;
}

// Differentiates the angle as (y'·x − y·x') / (y² + x²). This form holds in every quadrant and
// does not divide by x, so x = 0 with y nonzero needs no special case. For y = t and x = 1 it
// gives 1 / (t² + 1).
SymScalar ATan2RValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& y = m_operands[0];
    const SymScalar& x = m_operands[1];
    const SymScalar dy = y.GetNode()->Derivative(variable);
    const SymScalar dx = x.GetNode()->Derivative(variable);
    const SymScalar a = dy * x;
    const SymScalar b = y * dx;
    const SymScalar numerator = a - b;
    const SymScalar denominator = Pow(y, SymScalar(2)) + Pow(x, SymScalar(2));
    return numerator / denominator;
}

SymScalar ATan2RValue::Simplify() const
{
    const SymScalar& y = m_operands[0];
    const SymScalar& x = m_operands[1];
    const RValue* yNode = y.GetNode();
    const RValue* xNode = x.GetNode();
    // Only when both operands are real is the numeric result taken; with one real and one symbolic
    // operand the sign rules below decide.
    if (yNode->Kind() == kReal && xNode->Kind() == kReal)
        return SymScalar(new RVReal(CombineValues(yNode->NumericValue(), xNode->NumericValue())));
    // The quadrant is read from the operands' forms (their sign classes),
    // never from the numbers they have now: the result must equal the arc
    // tangent of the point for every value its variables take later, as a
    // table or a plot samples them. Where the forms leave the quadrant open
    // the node stays as it is.
    const bool yNonNegative = yNode->IsNonNegative();
    const bool yNegative = yNode->IsNegative();
    // The vertical axis is handled before y / x is formed, because that quotient would divide by
    // zero.
    if (xNode->IsZero()) {
        if (yNonNegative)
            return Pi() / SymScalar(2);
        if (yNegative)
            return (-Pi()) / SymScalar(2);
        return Self();
    }
    // The one-argument arc tangent covers only −π/2 to π/2, so points left of the vertical axis
    // need a half turn added or taken away. For y = 1, x = −1 the sum is −π/4 + π = 3π/4; for y =
    // −1, x = −1 it is π/4 − π = −3π/4.
    SymScalar r;
    if (xNode->IsNonNegative())
        r = ATan(y / x);
    else if (xNode->IsNegative() && yNonNegative)
        r = ATan(y / x) + Pi();
    else if (xNode->IsNegative() && yNegative)
        r = ATan(y / x) - Pi();
    else
        return Self();
    r.Rebuild();
    return r.GetNode()->SimplifiedCopy();
}

SymScalar ATan2RValue::ToRadianForm() const
{
    // The conversion applies to the angle this node yields, so y and x, which are lengths, stay
    // unconverted.
    return RadiansToDegrees(Self());
}

SymScalar ATan2RValue::ToDegreeForm() const
{
    return DegreesToRadians(Self());
}
