#pragma once
// The MathML text the program hands out for an expression (clipboard, web
// pages, the socket link, the formula editor): a math element holding the
// presentation markup, the content markup, or both joined in a semantics
// element with the content as an annotation. Characters above ASCII are
// written as numeric character references, so that any XML parser reads the
// text without entity definitions.

#include <string>

class SymExpressionObject;
struct DisplayOptions;

// Every code unit of 128 or above that HTML 4.01 names becomes its "&name;";
// everything else (ASCII, so markup stays markup, and unnamed characters such
// as those outside the basic plane) is copied unchanged.
std::wstring EscapeNonAscii(const std::wstring& text);

// "<math>" + ... + "</math>": with presentation, the markup of the value's
// formula layout built with options; with content, the value's content
// markup with its intermediate-variable definitions; with both, the two inside
// "<semantics>", the content inside
// "<annotation-xml encoding='MathML-Content'>". Both parts carry numeric
// character references only.
std::wstring MathMLWithContentAnnotation(const SymExpressionObject& value, bool presentation, bool content,
                                         const DisplayOptions& options);
