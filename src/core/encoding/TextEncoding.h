#pragma once
// Conversions between the program's wide text (one code point per wchar_t on
// Linux) and the byte encodings that files and network peers expect. Shared by
// the digest, Base64, XML writer and form-encoding helpers.

#include <string>

// UTF-8 bytes of a wide text. A surrogate pair held in two wchar_t is joined;
// what cannot be encoded (lone surrogates, values above 0x10FFFF) becomes U+FFFD.
std::string WideToUtf8(const std::wstring& text);

// Wide text of UTF-8 bytes. Returns false (and leaves out empty) when the bytes
// are not well-formed UTF-8 (overlong forms, surrogates and values above
// 0x10FFFF included).
bool Utf8ToWide(const std::string& bytes, std::wstring& out);
// Whether the bytes are well-formed UTF-8 in the sense of Utf8ToWide.
bool IsUtf8(const std::string& bytes);

// Appends the UTF-16 little-endian bytes of a wide text to out. Code points above
// 0xFFFF become surrogate pairs; a pair already held in two wchar_t stays one
// pair; what UTF-16 cannot carry becomes U+FFFD.
void AppendUtf16LE(const std::wstring& text, std::string& out);
