#pragma once
// How the MathML writer of text runs cuts a text into tokens.

#include <string>
#include <vector>

// The runs the MathML writer cuts a text into, one token each: a single
// operator sign, a number (digits and points), or a name running up to the
// next operator sign.
std::vector<std::wstring> MathMLTokenRuns(const std::wstring& text);
