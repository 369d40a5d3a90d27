#include "expr/nary/ListRValue.h"

int ListRValue::KindOf() const
{
    return kList;
}

std::wstring ListRValue::GetText(int digits) const
{
    return JoinOperandTexts(kLinearText, L"{", L",", L"}", digits);
}

void ListRValue::AppendText(std::wstring& out, int digits) const
{
    AppendOperandTexts(out, ::TextSyntax::kLinear, L"{", L",", L"}", digits);
}

// Braces in the linear, Mathematica, Java/C and TI-Nspire texts, brackets in
// the others.
void ListRValue::AppendSyntaxText(std::wstring& out, ::TextSyntax syntax, int option) const
{
    switch (syntax) {
    case ::TextSyntax::kLinear:
    case ::TextSyntax::kMathematica:
    case ::TextSyntax::kNspire:
        AppendOperandTexts(out, syntax, L"{", L",", L"}", option);
        return;
    case ::TextSyntax::kJava:
        AppendOperandTexts(out, syntax, L"{", L",", L"}", 0);
        return;
    case ::TextSyntax::kMaple:
    case ::TextSyntax::kMupad:
    case ::TextSyntax::kDerive:
    case ::TextSyntax::kMaxima:
        AppendOperandTexts(out, syntax, L"[", L",", L"]", option);
        return;
    }
}

std::wstring ListRValue::GetMathematicaText(int option) const
{
    return JoinOperandTexts(kMathematicaText, L"{", L",", L"}", option);
}

std::wstring ListRValue::GetJavaText() const
{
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
