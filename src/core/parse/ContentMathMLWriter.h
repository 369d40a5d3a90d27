#pragma once
// Content MathML of whole symbolic values: what documents store in their
// symscalar elements and what the clipboard and the algebra-system link carry.
// The nodes write their own forms; this adds the envelope, the definitions of
// intermediate variables and the character rule. ParseMathMLContent reads it.

#include <string>

class SymExpression;
struct MathMLOptions;

// The XML declaration that starts every stored value.
extern const wchar_t* const kMathMLDeclaration;

// The value's content form; when it contains intermediate variables,
// "<list>" form, one "<apply><eq/>" variable value "</apply>" per
// intermediate variable (each once, definitions before their users), "</list>".
std::wstring ContentMathMLBody(const SymExpression& value, const MathMLOptions& options);

// The declaration, "<math>", the body, "</math>", with every character at or
// above 128 that has an entity name written as its entity reference.
std::wstring ContentMathMLDocument(const SymExpression& value, const MathMLOptions& options);
