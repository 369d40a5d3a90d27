// Content MathML: read, then written as text and back as content MathML.
#include "FuzzTargets.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SymScalarVisitor.h"

int FuzzContentMathML(const uint8_t* data, size_t size)
{
    SymExpression value;
    if (!ParseMathMLContent(value, FuzzWideText(data, size), false) || value.IsEmpty())
        return 0;
    (void)value.GetText(15);
    (void)ContentMathMLDocument(value, MathMLOptions());
    return 0;
}
