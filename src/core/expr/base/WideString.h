#pragma once
// Free helpers on the program's wide strings. Positions are clamped as each
// helper says; none of them fails.

#include <string>

// One wide character per byte of a 7-bit ASCII text; null gives "".
std::wstring WidenString(const char* text);

// Formats with the C runtime's wide printf into a bounded buffer of
// kFormatBufferSize characters (terminator included). A result that would not
// fit is cut to the buffer. Returns false (and leaves out empty) only when the
// format itself cannot be carried out.
constexpr int kFormatBufferSize = 255;
bool FormatString(std::wstring& out, const wchar_t* format, ...);

std::wstring StringFrom(const std::wstring& text, int n);
std::wstring StringLeft(const std::wstring& text, int n);
std::wstring Concat(const std::wstring& a, const std::wstring& b);
wchar_t StringCharAt(const std::wstring& text, int i);
void StringSetCharAt(std::wstring& text, int i, wchar_t c);
int StringIndexOf(const std::wstring& text, wchar_t c);
void StringReverse(std::wstring& text);
void StringDropRight(std::wstring& text, int n);
