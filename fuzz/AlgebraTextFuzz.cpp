// Algebra text: parsed, then written as text, as content MathML and in the
// binary form, which walks every node the parser accepted.
#include "FuzzTargets.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/AlgebraParser.h"
#include "parse/ContentMathMLWriter.h"

int FuzzAlgebraText(const uint8_t* data, size_t size)
{
    const std::wstring text = FuzzWideText(data, size);
    AlgebraParser parser(1);
    const SymExpression value = parser.Parse(text);
    if (parser.GetLastErrorCode() != 0 || value.IsEmpty())
        return 0;
    (void)value.GetText(15);
    (void)ContentMathMLDocument(value, MathMLOptions());
    SymExpression copy;
    (void)copy.ReadFromBuffer(*value.WriteToBuffer());
    return 0;
}
