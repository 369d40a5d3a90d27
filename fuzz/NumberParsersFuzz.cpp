// The number parsers. Decimal integers: exactly an optional '-' and digits
// are taken, and the text comes back unchanged but for leading zeros. Real
// numbers: a text that begins with a plain decimal number reads as the C
// library reads that number, and the value comes back from its own text.
#include "FuzzTargets.h"

#include "expr/numbers/BigInteger.h"
#include "expr/numbers/SCReal.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsIntegerText(const std::wstring& text)
{
    const size_t first = !text.empty() && text[0] == L'-' ? 1 : 0;
    for (size_t i = first; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

void CheckInteger(const std::wstring& text)
{
    BigInteger value;
    const bool accepted = BigInteger::FromString(text, value);
    if (accepted != IsIntegerText(text))
        std::abort();
    if (!accepted || value.IsOverflow())
        return;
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

// The plain decimal number at the start of the text after white space (sign,
// digits with at most one point, an exponent with digits), with nothing
// after it that would extend it; empty when the text does not begin so.
std::string LeadingDecimal(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return {};
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            ++j;
        if (j >= text.size() || !IsDigit(text[j]))
            return {}; // a dangling exponent: left to the reader alone
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        i = j;
    }
    // Hexadecimal forms and the like begin like a decimal number.
    if (i < text.size() && (text[i] == L'x' || text[i] == L'X' || text[i] == L'p' || text[i] == L'P'))
        return {};
    return std::string(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(i));
}

void CheckReal(const std::wstring& text)
{
    const SCReal value(text);
    (void)value.ToString(15);
    const std::string number = LeadingDecimal(text);
    if (number.empty() || number.size() > 400)
        return;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const double expected = strtod_l(number.c_str(), nullptr, c);
    if (std::isinf(expected) ? !value.IsInfinite() || (expected < 0) != value.IsNegative()
                             : !value.IsFinite() || value.x != expected)
        std::abort();
    if (!value.IsFinite())
        return;
    const std::wstring written = value.ToString(17);
    if (written != L"0" && SCReal(written).x != value.x)
        std::abort();
}

} // namespace

int FuzzNumberParsers(const uint8_t* data, size_t size)
{
    const std::wstring text = FuzzWideText(data, size);
    CheckInteger(text);
    CheckReal(text);
    return 0;
}
