/*
 * Converts wide strings to UTF-8 and UTF-16LE bytes, and UTF-8 bytes back to wide strings. Both
 * encoders walk the text with NextCodePoint, which returns only values their bit arithmetic can
 * carry, so they have no failure result and write U+FFFD for bad input. Decoding is strict
 * instead: Utf8ToWide gives up at the first malformed sequence and hands back no partial text.
 * IsUtf8 makes the same tests without building a result, so a change to the rules in one must be
 * made in the other.
 */
#include "encoding/TextEncoding.h"

#include <cstdint>
#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

char32_t Unit(const std::wstring& text, size_t i)
{
    // Going through the unsigned type turns a negative wchar_t into a large value, which
    // NextCodePoint then replaces as above kMaxCodePoint.
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
}

// The code point that starts at text[i]; advances i past it. A surrogate pair
// that reached a wide text (from UTF-16 data widened unit by unit) is joined;
// what no encoding can carry becomes U+FFFD.
char32_t NextCodePoint(const std::wstring& text, size_t& i)
{
    // Needs i < text.size(). At least one unit is consumed whatever it holds, so the callers'
    // loops end.
    const char32_t c = Unit(text, i++);
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
        const char32_t low = Unit(text, i);
        // A unit that is no low surrogate is left for the next call: 0xD800 followed by 'A' gives
        // U+FFFD, then 'A'.
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            // Each half carries 10 bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return (c > kMaxCodePoint || IsSurrogate(c)) ? kReplacement : c;
}

} // namespace

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool Utf8ToWide(const std::string& bytes, std::wstring& out)
{
    out.clear();
    std::wstring result;
    result.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(bytes[i]);
        int follow = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes; anything below it is an overlong form. C0
        // 80 decodes to 0, under 0x80, and is refused.
        char32_t minimum = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            follow = 1;
            c = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            follow = 2;
            c = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            follow = 3;
            c = b0 & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte (80 to BF) or F8 to FF cannot start a sequence.
            return false;
        }
        // Compared with the bytes left after the lead byte, so the loop below stays in bounds; i <
        // n keeps the subtraction from wrapping.
        if (static_cast<size_t>(follow) > n - 1 - i)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto b = static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < minimum || c > kMaxCodePoint || IsSurrogate(c))
            return false;
        // One code point goes into one unit, which needs a wchar_t wider than 16 bits for values
        // above 0xFFFF.
        result.push_back(static_cast<wchar_t>(c));
        i += static_cast<size_t>(follow) + 1;
    }
    out.swap(result);
    return true;
}

bool IsUtf8(const std::string& bytes)
{
    // Empty input passes, as it does in Utf8ToWide.
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const auto b0 = static_cast<uint8_t>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            follow = 1;
            c = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            follow = 2;
            c = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            follow = 3;
            c = b0 & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (static_cast<size_t>(follow) > n - 1 - i)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto b = static_cast<uint8_t>(bytes[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < minimum || c > kMaxCodePoint || IsSurrogate(c))
            return false;
        i += static_cast<size_t>(follow) + 1;
    }
    return true;
}

void AppendUtf16LE(const std::wstring& text, std::string& out)
{
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c < 0x10000) {
            unit(c);
        } else {
            // The 20 bits above 0x10000 are split in two: U+1F600 leaves 0xF600, giving 0xD83D and
            // 0xDE00, stored as 3D D8 00 DE.
            const char32_t v = c - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        }
    }
}
