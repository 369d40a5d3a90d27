#pragma once
// The rule actions of the algebra grammar and the state they share during one
// parse: the token source, the parser that owns the function table, and the
// value register. Every action stores its value in the register and hands a
// copy to the grammar, so a rule without an action of its own passes on the
// value of the most recent reduction.

#include <string>

#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "parse/AlgebraParserLexClass.h"

class AlgebraParser;

class AlgebraParserActions
{
public:
    AlgebraParserActions(const AlgebraParser& owner, const std::wstring& text);

    AlgebraToken NextToken() { return m_lexer.Next(); }

    // register := value; answers a copy.
    SymExpression Keep(const SymExpression& value);
    const SymExpression& Register() const { return m_register; }

    SymExpression Equation(const SymExpression& lhs, const SymExpression& rhs);
    SymExpression Inequality(const SymExpression& lhs, const std::wstring& relation,
                             const SymExpression& rhs);
    SymExpression ChainedInequality(const SymExpression& a, const std::wstring& op1, const SymExpression& b,
                                    const std::wstring& op2, const SymExpression& c);
    SymExpression And(const SymExpression& left, const SymExpression& right);
    SymExpression Or(const SymExpression& left, const SymExpression& right);
    SymExpression Not(const SymExpression& operand);
    SymExpression EmptyList();
    SymExpression SquareRoot(const SymExpression& operand);
    // The function applied to the items; a parse failure when it has no value.
    SymExpression Apply(const std::wstring& name, const SymExpression& items);
    // f' and f'' ...: derivatives of a user function at a placeholder.
    SymExpression FirstDerivative(const std::wstring& name);
    SymExpression NextDerivative(const SymExpression& primed);
    // The primed function applied to the first item.
    SymExpression ApplyPrimed(const SymExpression& primed, const SymExpression& items);
    SymExpression SubscriptedName(const std::wstring& base, const SymExpression& subscript);
    SymExpression Name(const std::wstring& lexeme);
    SymExpression RealNumber(const std::wstring& lexeme);
    SymExpression Integer(const std::wstring& lexeme);
    SymExpression ConstantE();

    // Ends the parse with code 13.
    [[noreturn]] static void Fail();

private:
    static SymScalar Placeholder();

    const AlgebraParser& m_owner;
    AlgebraParserLexClass m_lexer;
    SymExpression m_register;
};
