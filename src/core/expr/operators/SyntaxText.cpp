/*
 * Turns operands and whole calls into text for one of the syntaxes. SyntaxText hands the work to
 * the operand's own text method for that syntax, and CallText joins those results with commas and
 * wraps them in the name and the brackets the syntax wants.
 */
#include "expr/operators/SyntaxText.h"

#include "expr/core/RValue.h"

std::wstring SyntaxText(const SymScalar& operand, TextSyntax syntax, int option)
{
    const RValue* node = operand.GetNode();
    switch (syntax) {
    case TextSyntax::kLinear:
        return operand.GetText(option);
    case TextSyntax::kMathematica:
        return node->GetMathematicaText(option);
    case TextSyntax::kJava:
        return node->GetJavaText();
    case TextSyntax::kMaple:
        return node->GetMapleText(option);
    case TextSyntax::kMupad:
        return node->GetMupadText(option);
    case TextSyntax::kDerive:
        return node->GetDeriveText(option);
    case TextSyntax::kMaxima:
        return node->GetMaximaText(option);
    case TextSyntax::kNspire:
        return node->GetNspireText(option);
    }
    return std::wstring();
}

std::wstring CallText(TextSyntax syntax, int option, const wchar_t* name, const wchar_t* mathematicaName,
                      std::initializer_list<SymScalar> arguments)
{
    // The switch to linear comes before the arguments are printed, so the name, the parentheses
    // and the operands all follow one syntax; the caller's option is dropped.
    if (syntax == TextSyntax::kJava || syntax == TextSyntax::kNspire) {
        syntax = TextSyntax::kLinear;
        option = kFallbackTextDigits;
    }
    std::wstring joined;
    // Stays empty until one argument is written, so an empty list gives just name().
    const wchar_t* separator = L"";
    for (const SymScalar& argument : arguments) {
        joined += separator + SyntaxText(argument, syntax, option);
        separator = L",";
    }
    if (syntax == TextSyntax::kMathematica)
        return mathematicaName + (L"[" + joined + L"]");
    const std::wstring call = name + (L"(" + joined + L")");
    return syntax == TextSyntax::kDerive ? L"\"" + call + L"\"" : call;
}
