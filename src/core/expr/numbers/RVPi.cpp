/*
 * Answers the questions the expression tree asks of the constant pi: its value, its spelling in
 * each export syntax, its sign class and its multiple of pi. The answers are fixed, so digit
 * counts and options are ignored.
 */
#include "expr/numbers/RVPi.h"

int RVPi::KindOf() const
{
    return kPi;
}

SCReal RVPi::NumericValue() const
{
    return SCReal(SCReal::kPi);
}

std::wstring RVPi::GetText(int) const
{
    return L"\u03C0";
}

std::wstring RVPi::GetMathematicaText(int) const
{
    return L"Pi";
}

std::wstring RVPi::GetJavaText() const
{
    return L"Math.PI";
}

std::wstring RVPi::GetMapleText(int) const
{
    return L"Pi";
}

std::wstring RVPi::GetMupadText(int) const
{
    return L"PI";
}

std::wstring RVPi::GetDeriveText(int) const
{
    return L"PI";
}

std::wstring RVPi::GetMaximaText(int) const
{
    return L"%pi";
}

std::wstring RVPi::GetNspireText(int) const
{
    return L"pi";
}

std::wstring RVPi::GetMathMLText(const MathMLOptions&) const
{
    return L"<cn type = 'constant'>&pi;</cn>";
}

// Pi is 1/1 times itself. Both pointers are written without a test, so neither may be null.
bool RVPi::GetPiMultiple(std::int16_t* numerator, std::int16_t* denominator) const
{
    *numerator = 1;
    *denominator = 1;
    return true;
}

int RVPi::GetSignClass() const
{
    return kSignNonNegative;
}

bool RVPi::IsConstant() const
{
    return true;
}
