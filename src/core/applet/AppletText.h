#pragma once
// Small text helpers shared by the applet and module writers: document texts
// (labels, captions) put between double quotes in the written program are
// escaped for its language, so that a quote, backslash or line break in a
// label stays part of the label and cannot end the literal.

#include <string>

class SCReal;

// The inside of a Java string literal: backslash, double quote and the
// control characters as escapes (\b \t \n \f \r, others as octal), every
// other character outside ASCII as \uXXXX (UTF-16 units), so the literal is
// plain ASCII whatever the file's encoding.
std::wstring JavaStringText(const std::wstring& text);
// The inside of a Mathematica string: backslash and double quote escaped,
// and line breaks and tabs written \n, \r, \t so the string stays on its line.
std::wstring MathematicaStringText(const std::wstring& text);
// A number with 15 significant digits, as the written programs take them.
std::wstring NumberText(const SCReal& value);
