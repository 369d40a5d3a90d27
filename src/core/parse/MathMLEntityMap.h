#pragma once
// The character entities of HTML 4.01 (Latin-1, symbols and specials) that
// the program's MathML uses: the writer turns characters at or above 128 into
// "&name;", and both MathML readers turn "&name;" back before the XML parser
// reads the text. "&amp;", "&lt;" and "&gt;" are XML's own and not in the map.

#include <map>
#include <string>

// Reference text ("&alpha;") to character code, filled once, thread-safely.
const std::map<std::wstring, wchar_t>& MathMLEntityMap();

// Character code to its reference text, for the characters at or above 128.
const std::map<wchar_t, std::wstring>& MathMLEntityNames();

// Every "&name;" of the map replaced by the numeric character reference of
// its character ("&#945;"), so that the XML parser resolves it like any other
// reference: a replaced quote can never end an attribute value or markup.
// Anything else, "&amp;" and numeric references included, is left as it is.
std::wstring ReplaceMathMLEntities(const std::wstring& text);

// Every character at or above 128 that has a name in the map replaced by
// "&name;"; other characters unchanged.
std::wstring EncodeMathMLEntities(const std::wstring& text);
// The same, appended to out.
void AppendEncodedMathMLEntities(std::wstring& out, const std::wstring& text);

// Appends the text with every "&name;" of the map and every character at or
// above 128 written as a numeric character reference ("&#183;"): XML that any
// parser reads without entity definitions.
void AppendNumericCharacterReferences(std::wstring& out, const std::wstring& text);
