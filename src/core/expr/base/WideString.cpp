/*
 * Converts, formats, slices and edits wide strings for callers that count positions in int. Counts
 * and positions outside the text are clamped or ignored before they reach the standard string
 * calls. Helpers that take a const reference return a new value, while the others change the
 * caller's string in place.
 */
#include "expr/base/WideString.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <vector>

std::wstring WidenString(const char* text)
{
    std::wstring out;
    if (text == nullptr)
        return out;
    // Going through unsigned char keeps a byte such as 0xE9 at 233; where char is signed, a direct
    // cast would sign-extend it.
    for (; *text != '\0'; ++text)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return out;
}

namespace {

// vswprintf answers -1 both for an encoding error and for output that does not
// fit, so a failure in the fixed buffer is retried in a larger one to tell the
// two apart; the text kept is then cut to the fixed size.
constexpr size_t kMaxFormatProbe = 1 << 16;

} // namespace

bool FormatString(std::wstring& out, const wchar_t* format, ...)
{
    // Cleared before the arguments are read, so no argument may point into out's own text.
    out.clear();
    if (format == nullptr)
        return false;
    wchar_t buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer, kFormatBufferSize, format, args);
    va_end(args);
    if (n >= 0) {
        out.assign(buffer, static_cast<size_t>(n));
        return true;
    }
    // Tries 510, 1020 and so on up to 65280 characters. Each attempt needs its own va_start,
    // because vswprintf uses up the argument list.
    for (size_t size = 2 * kFormatBufferSize; size <= kMaxFormatProbe; size *= 2) {
        std::vector<wchar_t> big(size);
        va_start(args, format);
        const int m = std::vswprintf(big.data(), size, format, args);
        va_end(args);
        if (m >= 0) {
            out.assign(big.data(), std::min<size_t>(static_cast<size_t>(m), kFormatBufferSize - 1));
            return true;
        }
    }
    return false;
}

std::wstring StringFrom(const std::wstring& text, int n)
{
    const int len = static_cast<int>(text.size());
    // A negative n gives the whole text, and n past the end gives an empty string.
    n = std::clamp(n, 0, len);
    return text.substr(static_cast<size_t>(n));
}

std::wstring StringLeft(const std::wstring& text, int n)
{
    if (n <= 0)
        return std::wstring();
    return text.substr(0, static_cast<size_t>(n));
}

std::wstring Concat(const std::wstring& a, const std::wstring& b)
{
    return a + b;
}

wchar_t StringCharAt(const std::wstring& text, int i)
{
    // Must precede the clamp, whose upper bound would be -1 for an empty text, below its lower
    // bound.
    if (text.empty())
        return 0;
    i = std::clamp(i, 0, static_cast<int>(text.size()) - 1);
    return text[static_cast<size_t>(i)];
}

void StringSetCharAt(std::wstring& text, int i, wchar_t c)
{
    if (i < 0 || i >= static_cast<int>(text.size()))
        return;
    text[static_cast<size_t>(i)] = c;
}

int StringIndexOf(const std::wstring& text, wchar_t c)
{
    const size_t pos = text.find(c);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

void StringReverse(std::wstring& text)
{
    std::reverse(text.begin(), text.end());
}

void StringDropRight(std::wstring& text, int n)
{
    if (n <= 0)
        return;
    // Compared first because the subtraction below is unsigned: dropping 3 from a text of 2 would
    // wrap around.
    if (static_cast<size_t>(n) >= text.size())
        text.clear();
    else
        text.resize(text.size() - static_cast<size_t>(n));
}
