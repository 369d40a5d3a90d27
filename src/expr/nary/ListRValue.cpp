/*
 * Writes a list in each output syntax and supplies the hooks for rebuilding it. The text methods
 * differ in the syntax code handed to JoinOperandTexts and in the brackets: braces for the linear,
 * Mathematica, Java and Nspire forms, square brackets for Maple, MuPAD, Derive and Maxima.
 */
#include "expr/nary/ListRValue.h"

int ListRValue::Kind() const
{
    return kList;
}

std::wstring ListRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"{", L",", L"}", digits);
}

std::wstring ListRValue::GetMathematicaText(int option) const
{
    return JoinOperandTexts(kMathematicaText, L"{", L",", L"}", option);
}

std::wstring ListRValue::GetJavaText() const
{
    // The Java form takes no option, so a fixed 0 is passed on.
    return JoinOperandTexts(kJavaText, L"{", L",", L"}", 0);
}

std::wstring ListRValue::GetMapleText(int option) const
{
    return JoinOperandTexts(kMapleText, L"[", L",", L"]", option);
}

std::wstring ListRValue::GetMupadText(int option) const
{
    return JoinOperandTexts(kMupadText, L"[", L",", L"]", option);
}

std::wstring ListRValue::GetDeriveText(int option) const
{
    return JoinOperandTexts(kDeriveText, L"[", L",", L"]", option);
}

std::wstring ListRValue::GetMaximaText(int option) const
{
    return JoinOperandTexts(kMaximaText, L"[", L",", L"]", option);
}

std::wstring ListRValue::GetNspireText(int option) const
{
    return JoinOperandTexts(kNspireText, L"{", L",", L"}", option);
}

RValue* ListRValue::NewFromList(const SymScalarList& operands) const
{
    // Builds a separate node over the given operands, leaving this one as it is.
    return new ListRValue(operands);
}

std::wstring ListRValue::OperatorName() const
{
    return L"list";
}

SymScalar ListRValue::NeutralElement() const
{
    return SymScalar(0);
}
