// Binary form of expressions: read, then written as text, and written in the
// binary form and read back, which must give the same expression.
#include "FuzzTargets.h"

#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"

#include <cstdlib>
#include <cstring>

bool BinaryFormRoundTrips(const SymExpression& value)
{
    const auto written = value.WriteToBuffer();
    if (!written)
        return false;
    SymExpression copy;
    if (copy.ReadFromBuffer(*written) != 0 || copy.IsEmpty())
        return false;
    const auto again = copy.WriteToBuffer();
    return again && again->GetSize() == written->GetSize() &&
           std::memcmp(again->GetBytes(), written->GetBytes(), written->GetSize()) == 0;
}

int FuzzBinaryExpression(const uint8_t* data, size_t size)
{
    SymExpression value;
    if (value.ReadFromBuffer(data, size) != 0 || value.IsEmpty())
        return 0;
    (void)value.GetText(15);
    if (!BinaryFormRoundTrips(value))
        std::abort();
    return 0;
}
