#pragma once
// Texts of operands in one of the eight text syntaxes, for operator nodes that
// write one pattern in every syntax with the operands printed in the syntax
// of the whole (relations, logical nodes, calculus nodes).

#include <initializer_list>
#include <string>

#include "expr/core/SymScalar.h"
#include "expr/core/TextSyntax.h"

// The operand's text in the syntax; `option` is the digits of the linear
// syntax and the option argument of the algebra systems (Java/C takes none).
std::wstring SyntaxText(const SymScalar& operand, TextSyntax syntax, int option);

// Digits with which a node that falls back to its linear text prints it.
constexpr int kFallbackTextDigits = 15;

// Operator base whose eight text outputs all come from one operation,
// TextIn, given the syntax. Used by nodes whose spellings differ from syntax
// to syntax only in a few literals.
template <class Base> class SyntaxTextNode : public Base
{
public:
    using Base::Base;

    std::wstring GetText(int digits) const override { return TextIn(TextSyntax::kLinear, digits); }
    std::wstring GetMathematicaText(int option) const override
    {
        return TextIn(TextSyntax::kMathematica, option);
    }
    std::wstring GetJavaText() const override { return TextIn(TextSyntax::kJava, 0); }
    std::wstring GetMapleText(int option) const override { return TextIn(TextSyntax::kMaple, option); }
    std::wstring GetMupadText(int option) const override { return TextIn(TextSyntax::kMupad, option); }
    std::wstring GetDeriveText(int option) const override { return TextIn(TextSyntax::kDerive, option); }
    std::wstring GetMaximaText(int option) const override { return TextIn(TextSyntax::kMaxima, option); }
    std::wstring GetNspireText(int option) const override { return TextIn(TextSyntax::kNspire, option); }
    void AppendText(std::wstring& out, int digits) const override
    {
        out += TextIn(TextSyntax::kLinear, digits);
    }
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override
    {
        out += TextIn(syntax, syntax == TextSyntax::kJava ? 0 : option);
    }

protected:
    virtual std::wstring TextIn(TextSyntax syntax, int option) const = 0;
};

// The call text of the calculus and command nodes: name "(" arguments joined
// by "," ")", with the arguments in the syntax; Mathematica writes
// mathematicaName "[" ... "]", Derive the whole call in double quotes, and
// Java/C and TI-Nspire fall back to the linear text with 15 digits (the
// arguments then in the linear syntax as well).
std::wstring CallText(TextSyntax syntax, int option, const wchar_t* name, const wchar_t* mathematicaName,
                      std::initializer_list<SymScalar> arguments);
