// The number parsers: decimal integers (whose text must come back unchanged
// but for leading zeros) and real numbers.
#include "FuzzTargets.h"

#include "expr/numbers/BigInteger.h"
#include "expr/numbers/SCReal.h"

#include <cstdlib>

int FuzzNumberParsers(const uint8_t* data, size_t size)
{
    const std::wstring text = FuzzWideText(data, size);
    BigInteger value;
    if (BigInteger::FromString(text, value) && !value.IsOverflow()) {
        // The canonical text: sign, digits without leading zeros, "0" for zero.
        const bool negative = !text.empty() && text[0] == L'-';
        size_t first = negative ? 1 : 0;
        while (first + 1 < text.size() && text[first] == L'0')
            ++first;
        std::wstring canonical = first < text.size() ? text.substr(first) : L"0";
        if (negative && canonical != L"0")
            canonical = L"-" + canonical;
        if (value.ToString() != canonical)
            std::abort();
    }
    (void)SCReal(text).ToString(15);
    return 0;
}
