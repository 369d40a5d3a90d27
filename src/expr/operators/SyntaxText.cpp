/*
 * Selects the text method of an expression that matches the requested syntax, so that callers can
 * pass the syntax as a value. The option reaches the linear form as its digit count, and Java
 * takes none.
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
    // Reached only by a value outside the listed syntaxes.
    return std::wstring();
}
