// Binary form of expressions: read, then written as text and back in the
// binary form.
#include "FuzzTargets.h"

#include "expr/core/SymExpression.h"

int FuzzBinaryExpression(const uint8_t* data, size_t size)
{
    SymExpression value;
    if (value.ReadFromBuffer(data, size) != 0 || value.IsEmpty())
        return 0;
    (void)value.GetText(15);
    SymExpression copy;
    (void)copy.ReadFromBuffer(*value.WriteToBuffer());
    return 0;
}
