/*
 * Builds the math element for an expression from its presentation layout, its content markup or
 * both. Each part is appended to one text, and the wrappers depend on which parts were requested.
 */
#include "layout/MathMLText.h"

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpressionObject.h"
#include "layout/MUIObject.h"
#include "parse/MathMLEntityMap.h"

std::wstring EscapeNonAscii(const std::wstring& text)
{
    return EncodeMathMLEntities(text);
}

std::wstring MathMLWithContentAnnotation(const SymExpressionObject& value, bool presentation, bool content,
                                         const DisplayOptions& options)
{
    std::wstring text;
    if (presentation) {
        const MUIObjectRef layout = value.GetDisplay(options);
        // Without a layout the presentation part stays empty, but the surrounding elements are
        // still written.
        if (layout)
            AppendNumericCharacterReferences(text, layout->GetMathML());
    }
    if (content) {
        // Content requested alone stands directly inside the math element; it is an annotation
        // only beside a presentation.
        if (presentation)
            text += L"<annotation-xml encoding='MathML-Content'>";
        const MathMLOptions mathml;
        AppendNumericCharacterReferences(text,
                                         value.GetMathMLWithDefinitions(value.GetMathMLText(mathml), mathml));
        if (presentation)
            text += L"</annotation-xml>";
    }
    if (presentation && content)
        text = L"<semantics>" + text + L"</semantics>";
    return L"<math>" + text + L"</math>";
}
