#pragma once
// Conversion between the program's wide text and the 16-bit UTF-16 strings of
// the XML library. wchar_t holds whole code points on Linux, so characters
// outside the basic plane become surrogate pairs on the way in and are joined
// again on the way out.

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <string>
#include <type_traits>

// A UTF-16 copy of `text`. A value that is no code point (above U+10FFFF or
// negative) becomes U+FFFD; a lone surrogate value is kept as one code unit.
std::u16string XMLChFromWide(const std::wstring& text);

// The wide text of `length` UTF-16 code units; a valid surrogate pair becomes
// one character, a lone surrogate stays as its own value. Null gives "".
std::wstring WideFromXMLCh(const XMLCh* text, std::size_t length);

// The same for a NUL-terminated string of the library.
std::wstring WideFromXMLCh(const XMLCh* text);

inline std::wstring WideFromXMLCh(const std::u16string& text)
{
    return WideFromXMLCh(text.data(), text.size());
}
