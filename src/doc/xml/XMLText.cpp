/*
 * Converts text between wchar_t strings and UTF-16 in both directions. Going in, values past the
 * basic plane are split into two surrogates; coming out, a high surrogate directly followed by a
 * low one is joined and other units are copied singly.
 */
#include "doc/xml/XMLText.h"

#include <xercesc/util/XMLString.hpp>

#include <type_traits>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u16string XMLChFromWide(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        // Through an unsigned type: a negative wchar_t must not look small.
        char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wc));
        if (c > kLastCodePoint)
            c = kReplacementCharacter;
        if (c < kFirstSupplementary) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten
            // bits 0x200 give 0xDE00.
            c -= kFirstSupplementary;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::wstring WideFromXMLCh(const XMLCh* text, std::size_t length)
{
    std::wstring out;
    if (text == nullptr)
        return out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t u = text[i];
        // The bounds test comes first, so a high surrogate in the last position does not read past
        // the end.
        if (IsHighSurrogate(u) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
            const char32_t c = kFirstSupplementary + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            out.push_back(static_cast<wchar_t>(c));
            // The low half has been consumed with the high one.
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::wstring WideFromXMLCh(const XMLCh* text)
{
    if (text == nullptr)
        return std::wstring();
    return WideFromXMLCh(text, xercesc::XMLString::stringLen(text));
}
