#pragma once
// The rule actions of the algebra grammar and the state they share during one
// parse: the token source and the parser that owns the function table. Values
// move from rule to rule; each carries an upper bound on the depth of its
// tree, and a value deeper than AlgebraParser::kMaxNestingDepth ends the parse,
// so that no walk over an accepted tree can exhaust the call stack.

#include <memory>
#include <string>

#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/SCReal.h"
#include "parse/AlgebraParserLexClass.h"

class AlgebraParser;

// A value of the grammar and a bound on its tree's depth (a leaf is 1).
struct ParsedValue
{
    SymExpression value;
    int depth = 1;
};

// A sum being read term by term. Its node takes each term in place, so a long
// sum costs time in proportion to its length; the node is the one that adding
// the terms one by one would give.
struct ParsedSum
{
    // With fewer than two terms the sum is `single` itself.
    ParsedValue single;
    // From the second term on: the sum's node, which nothing else holds until
    // the sum ends.
    std::unique_ptr<SumRValue> node;
    SCReal value;      // the sum's value, added up left to right
    int termDepth = 0; // the deepest term
};

class AlgebraParserActions
{
public:
    AlgebraParserActions(const AlgebraParser& owner, const std::wstring& text);

    // The lexer's next token. Brackets of any kind that open more than
    // AlgebraParser::kMaxNestingDepth levels end the parse, whatever the
    // tree they make: a sum in parentheses joins the enclosing sum, and
    // copying its terms at every level would cost time in the square of the
    // depth.
    AlgebraToken NextToken();

    // The value of the whole text.
    void SetResult(ParsedValue&& value) { m_result = std::move(value.value); }
    SymExpression TakeResult() { return std::move(m_result); }

    ParsedValue Vector(ParsedValue&& a, ParsedValue&& b);
    ParsedValue Equation(ParsedValue&& lhs, ParsedValue&& rhs);
    ParsedValue Inequality(ParsedValue&& lhs, const std::wstring& relation, ParsedValue&& rhs);
    ParsedValue ChainedInequality(ParsedValue&& a, const std::wstring& op1, ParsedValue&& b,
                                  const std::wstring& op2, ParsedValue&& c);
    ParsedValue And(ParsedValue&& left, ParsedValue&& right);
    ParsedValue Or(ParsedValue&& left, ParsedValue&& right);
    ParsedValue Not(ParsedValue&& operand);
    ParsedValue EmptyList();
    ParsedValue List(ParsedValue&& item);
    ParsedValue AppendToList(ParsedValue&& list, ParsedValue&& item);

    ParsedSum StartSum(ParsedValue&& term);
    // sum + term, or sum - term with `subtract`: -term joins as a term.
    void AddTerm(ParsedSum& sum, ParsedValue&& term, bool subtract);
    ParsedValue EndSum(ParsedSum&& sum);
    ParsedValue Product(ParsedValue&& a, ParsedValue&& b);
    ParsedValue Quotient(ParsedValue&& a, ParsedValue&& b);
    ParsedValue Negated(ParsedValue&& operand);
    ParsedValue Power(ParsedValue&& base, ParsedValue&& exponent);

    ParsedValue SquareRoot(ParsedValue&& operand);
    // The function applied to the items; a parse failure when it has no value.
    ParsedValue Apply(const std::wstring& name, ParsedValue&& items);
    // f' and f'' ...: derivatives of a user function at a placeholder.
    ParsedValue FirstDerivative(const std::wstring& name);
    ParsedValue NextDerivative(ParsedValue&& primed);
    // The primed function applied to the first item.
    ParsedValue ApplyPrimed(ParsedValue&& primed, ParsedValue&& items);
    ParsedValue SubscriptedName(const std::wstring& base, ParsedValue&& subscript);
    ParsedValue Name(const std::wstring& lexeme);
    ParsedValue RealNumber(const std::wstring& lexeme);
    ParsedValue Integer(const std::wstring& lexeme);
    ParsedValue ConstantE();

    // Ends the parse with code 13.
    [[noreturn]] static void Fail();

private:
    static SymScalar Placeholder();
    // Ends the parse when a tree of this depth is too deep.
    static void CheckDepth(int depth);
    // The value with its depth bound, checked.
    static ParsedValue Checked(SymExpression&& value, int depth);

    const AlgebraParser& m_owner;
    AlgebraParserLexClass m_lexer;
    SymExpression m_result;
    int m_openBrackets = 0;
};
