// Content MathML: read, written as text, and written back as content MathML
// and read again, which must succeed and give the same document.
#include "FuzzTargets.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SymScalarVisitor.h"

#include <cstdlib>

int FuzzContentMathML(const uint8_t* data, size_t size)
{
    SymExpression value;
    if (!ParseMathMLContent(value, FuzzWideText(data, size), false) || value.IsEmpty())
        return 0;
    (void)value.GetText(15);
    const std::wstring written = ContentMathMLDocument(value, MathMLOptions());
    SymExpression again;
    if (!ParseMathMLContent(again, written, false) || again.IsEmpty() ||
        ContentMathMLDocument(again, MathMLOptions()) != written)
        std::abort();
    return 0;
}
