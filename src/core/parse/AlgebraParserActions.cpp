/*
 * Supplies the grammar with tokens and builds the symbolic value for its rules. Tokens come
 * through NextToken, which counts open brackets, and most rule results go through Checked, which
 * pairs the new value with a depth bound derived from its operands or ends the parse. A sum stays
 * open in a ParsedSum from StartSum through the AddTerm calls to EndSum, so one node grows in
 * place. Function names are resolved by the owning AlgebraParser; a primed name travels as an
 * application to a placeholder until ApplyPrimed supplies the real argument.
 */
#include "parse/AlgebraParserActions.h"

#include <algorithm>

#include "expr/calculus/DerivativeRValue.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/ListRValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVReal.h"
#include "parse/AlgebraParser.h"
#include "parse/AlgebraParserError.h"
#include "parse/AlgebraParserGrammar.hpp"

namespace {

// Digits of the texts that name subscripts and read function arguments.
constexpr int kTextDigits = 15;
// The variable at which primed names are differentiated before the real
// argument is supplied.
const wchar_t* const kPlaceholderName = L"DUMMY_VAR";

SymScalar InequalityOf(const SymExpression& lhs, const std::wstring& op, const SymExpression& rhs)
{
    return SymScalar(
        new InequalityRValue(lhs.ToScalar(), rhs.ToScalar(), InequalityRValue::RelationFromText(op)));
}

} // namespace

AlgebraParserActions::AlgebraParserActions(const AlgebraParser& owner, const std::wstring& text)
    : m_owner(owner), m_lexer(text)
{
}

AlgebraToken AlgebraParserActions::NextToken()
{
    AlgebraToken token = m_lexer.Next();
    switch (token.id) {
    case AlgebraParserLexClass::kOpenParen:
    case AlgebraParserLexClass::kOpenBracket:
    case AlgebraParserLexClass::kListOpen:
        // All three bracket kinds share this count, and it rises before the test: the 1000th open
        // level passes and the 1001st throws, before the grammar has seen the token.
        CheckDepth(++m_openBrackets);
        break;
    case AlgebraParserLexClass::kCloseParen:
    case AlgebraParserLexClass::kCloseBracket:
    case AlgebraParserLexClass::kListClose:
        --m_openBrackets;
        break;
    default:
        break;
    }
    return token;
}

void AlgebraParserActions::CheckDepth(int depth)
{
    if (depth > AlgebraParser::kMaxNestingDepth)
        throw AlgebraParserError(AlgebraParserError::kLimitExceeded, AlgebraParser::kTooDeepMessage);
}

ParsedValue AlgebraParserActions::Checked(SymExpression&& value, int depth)
{
    // The node already exists when its depth is tested, but its operands were bounded earlier, so
    // a refused tree is only slightly deeper than the limit.
    CheckDepth(depth);
    return ParsedValue{std::move(value), depth};
}

ParsedValue AlgebraParserActions::Vector(ParsedValue&& a, ParsedValue&& b)
{
    return Checked(SymExpression::MakeVector(a.value, b.value), 1 + std::max(a.depth, b.depth));
}

ParsedValue AlgebraParserActions::Equation(ParsedValue&& lhs, ParsedValue&& rhs)
{
    return Checked(SymScalar(new EqualRValue(lhs.value.ToScalar(), rhs.value.ToScalar())),
                   1 + std::max(lhs.depth, rhs.depth));
}

ParsedValue AlgebraParserActions::Inequality(ParsedValue&& lhs, const std::wstring& relation,
                                             ParsedValue&& rhs)
{
    return Checked(InequalityOf(lhs.value, relation, rhs.value), 1 + std::max(lhs.depth, rhs.depth));
}

ParsedValue AlgebraParserActions::ChainedInequality(ParsedValue&& a, const std::wstring& op1, ParsedValue&& b,
                                                    const std::wstring& op2, ParsedValue&& c)
{
    // The middle value goes into both halves: a < b < c becomes (a < b) and (b < c). Two levels
    // are added, the conjunction and the inequality below it, so three leaves of depth 1 give a
    // bound of 3.
    return Checked(SymScalar(new LogicalAndRValue(InequalityOf(a.value, op1, b.value),
                                                  InequalityOf(b.value, op2, c.value))),
                   2 + std::max({a.depth, b.depth, c.depth}));
}

ParsedValue AlgebraParserActions::And(ParsedValue&& left, ParsedValue&& right)
{
    return Checked(SymScalar(new LogicalAndRValue(left.value.ToScalar(), right.value.ToScalar())),
                   1 + std::max(left.depth, right.depth));
}

ParsedValue AlgebraParserActions::Or(ParsedValue&& left, ParsedValue&& right)
{
    return Checked(SymScalar(new LogicalOrRValue(left.value.ToScalar(), right.value.ToScalar())),
                   1 + std::max(left.depth, right.depth));
}

ParsedValue AlgebraParserActions::Not(ParsedValue&& operand)
{
    return Checked(SymScalar(new LogicalNotRValue(operand.value.ToScalar())), 1 + operand.depth);
}

ParsedValue AlgebraParserActions::EmptyList()
{
    // With no items below it the list counts as a leaf.
    return Checked(SymScalar(new ListRValue()), 1);
}

ParsedValue AlgebraParserActions::List(ParsedValue&& item)
{
    return Checked(SymExpression::MakeList(item.value), 1 + item.depth);
}

ParsedValue AlgebraParserActions::AppendToList(ParsedValue&& list, ParsedValue&& item)
{
    // The list node takes the item in place.
    const int depth = std::max(list.depth, 1 + item.depth);
    // Items sit one level below the list, so the bound grows only for a deeper item: a list of
    // bound 2 stays at 2 when a leaf joins and rises to 4 for an item of depth 3.
    return Checked(SymExpression::AppendToList(std::move(list.value), item.value), depth);
}

ParsedSum AlgebraParserActions::StartSum(ParsedValue&& term)
{
    ParsedSum sum;
    sum.single = std::move(term);
    return sum;
}

// The sum stays in single until a second nonzero term arrives, and only then is the node created.
// Zero terms are dropped on the way: x + 0 + y leaves x in single after the zero, then makes a
// node holding x and y.
void AlgebraParserActions::AddTerm(ParsedSum& sum, ParsedValue&& term, bool subtract)
{
    // A sum with a value that is no scalar stays as it is, as with the
    // operators on whole values.
    if (!term.value.IsScalar() || (sum.node == nullptr && !sum.single.value.IsScalar()))
        return;
    SymScalar added = term.value.ToScalar();
    int depth = term.depth;
    if (subtract) {
        // The negation may put a node above the term, hence the extra level in the bound.
        added = -added;
        ++depth;
    }
    // Terms that are sums join with their own terms, one level deep.
    const auto append = [&sum](const SymScalar& s, int sDepth) {
        if (s.GetNode()->Kind() == RValue::kSum) {
            SymScalarListIterator it(static_cast<const NaryRValue*>(s.GetNode())->GetOperands());
            for (SymScalar* t = it.FirstScalar(); t != nullptr; t = it.NextScalar())
                sum.node->AppendOperand(*t);
            // The joined sum's own node disappears and its terms lie one level below it: for a + b
            // with bound 2, the terms count as depth 1.
            sum.termDepth = std::max(sum.termDepth, sDepth - 1);
        } else {
            sum.node->AppendOperand(s);
            sum.termDepth = std::max(sum.termDepth, sDepth);
        }
    };
    if (sum.node == nullptr) {
        const SymScalar first = sum.single.value.ToScalar();
        if (first.IsZero()) {
            // A leading zero is replaced by the new term, so 0 + x is just x and needs no sum
            // node.
            sum.single = Checked(std::move(added), depth);
            return;
        }
        if (added.IsZero())
            return;
        // The numeric value is kept beside the node, since appending operands does not update it
        // here. Terms worth 2, 3 and 4 take it from 2 to 5 to 9, and EndSum hands it over with the
        // node.
        sum.value = first.GetValue();
        sum.node = std::make_unique<SumRValue>();
        append(first, sum.single.depth);
        // The first term now lives in the node. From here on a non-null node is what tells AddTerm
        // and EndSum that single is no longer in use.
        sum.single = ParsedValue();
    } else if (added.IsZero()) {
        return;
    }
    sum.value = sum.value + added.GetValue();
    append(added, depth);
    // The sum's node lies one level above its deepest term. Testing after each term ends the parse
    // as soon as one is too deep, without reading on to EndSum.
    CheckDepth(1 + sum.termDepth);
}

ParsedValue AlgebraParserActions::EndSum(ParsedSum&& sum)
{
    // A single term gets no sum node, so its bound passes on unchanged.
    if (sum.node == nullptr)
        return std::move(sum.single);
    // The node leaves the ParsedSum here, so no further term may be added to this sum.
    return Checked(SymScalar(sum.node.release(), sum.value), 1 + sum.termDepth);
}

ParsedValue AlgebraParserActions::Product(ParsedValue&& a, ParsedValue&& b)
{
    // A product on the left takes the right operand as a factor.
    const bool joins = a.value.ScalarKind() == RValue::kProduct;
    // A joining factor goes below the existing product node, so x * y * z keeps the bound 2.
    // Adding a level for each factor would refuse a flat product of 1001 leaves as too deep.
    const int depth = joins ? std::max(a.depth, 1 + b.depth) : 1 + std::max(a.depth, b.depth);
    return Checked(a.value * b.value, depth);
}

// The divisor lies one level lower than the dividend because of the power around it: for two
// leaves the bound is 1 + max(1, 2) = 3.
ParsedValue AlgebraParserActions::Quotient(ParsedValue&& a, ParsedValue&& b)
{
    // a * b^-1
    return Checked(a.value / b.value, 1 + std::max(a.depth, 1 + b.depth));
}

ParsedValue AlgebraParserActions::Negated(ParsedValue&& operand)
{
    return Checked(-operand.value, 1 + operand.depth);
}

ParsedValue AlgebraParserActions::Power(ParsedValue&& base, ParsedValue&& exponent)
{
    return Checked(Pow(base.value, exponent.value), 1 + std::max(base.depth, exponent.depth));
}

ParsedValue AlgebraParserActions::SquareRoot(ParsedValue&& operand)
{
    return Checked(Sqrt(operand.value.ToScalar()), 1 + operand.depth);
}

ParsedValue AlgebraParserActions::Apply(const std::wstring& name, ParsedValue&& items)
{
    // A derivative is carried out as its node is built; one refused for its
    // size refuses the text.
    const std::uint64_t refused = DerivativeRValue::TooLargeCount();
    SymExpression value = m_owner.ApplyFunction(name, items.value);
    // Tested before the empty check, so that an oversized derivative is reported under the limit
    // code even if the application also came back without a value.
    if (DerivativeRValue::TooLargeCount() != refused)
        throw AlgebraParserError(AlgebraParserError::kLimitExceeded,
                                 AlgebraParser::kDerivativeTooLargeMessage);
    if (value.IsEmpty())
        Fail();
    // The function's node takes the place of the item list's.
    return Checked(std::move(value), items.depth + 1);
}

ParsedValue AlgebraParserActions::FirstDerivative(const std::wstring& name)
{
    // The name is applied to the placeholder only to obtain its function object, which
    // NextDerivative then takes out of the application and wraps.
    SymExpression applied = m_owner.ApplyFunction(name, Placeholder());
    if (applied.ScalarKind() != RValue::kFunctionApplication)
        Fail(); // no value, or a built-in function such as sin
    // The bound 2 stands for the application and its placeholder argument. Each prime adds one, so
    // f' has 3 and f'' has 4.
    return NextDerivative(ParsedValue{std::move(applied), 2});
}

ParsedValue AlgebraParserActions::NextDerivative(ParsedValue&& primed)
{
    // The kind must be known before the static_cast below, which does no check of its own.
    if (primed.value.ScalarKind() != RValue::kFunctionApplication)
        Fail();
    const auto* application = static_cast<const FunctionApplication*>(primed.value.ToScalar().GetNode());
    // Every prime wraps the function once more.
    const SymFunction derivative(new SymDerivativeFunction(application->GetFunction()));
    return Checked(SymScalar(new FunctionApplication(derivative, Placeholder())), primed.depth + 1);
}

ParsedValue AlgebraParserActions::ApplyPrimed(ParsedValue&& primed, ParsedValue&& items)
{
    if (primed.value.ScalarKind() != RValue::kFunctionApplication)
        Fail();
    // Only the first item of a list is used: f'(x, y) is f' at x.
    SymScalar argument = items.value.ToScalar();
    if (argument.GetNode()->Kind() == RValue::kList)
        argument = argument.GetNode()->GetFirstOperand();
    // Just the function is taken from the primed value; its placeholder argument is left behind
    // and the real one takes its place.
    const auto* application = static_cast<const FunctionApplication*>(primed.value.ToScalar().GetNode());
    return Checked(SymScalar(new FunctionApplication(application->GetFunction(), argument)),
                   std::max(primed.depth, items.depth) + 1);
}

SymScalar AlgebraParserActions::Placeholder()
{
    // Carries the value 0.0, as do the names read from the text.
    return SymScalar(SCName(kPlaceholderName), SCReal(0.0));
}

ParsedValue AlgebraParserActions::SubscriptedName(const std::wstring& base, ParsedValue&& subscript)
{
    // The subscript is turned into text and becomes part of the name. None of its tree survives,
    // so the result is a leaf of depth 1 however deep the subscript was.
    return Checked(SymScalar(SCName(base, subscript.value.GetText(kTextDigits)), SCReal(0.0)), 1);
}

ParsedValue AlgebraParserActions::Name(const std::wstring& lexeme)
{
    // Only these three spellings give the constant; "PI", for one, becomes an ordinary variable.
    if (lexeme == L"\u03C0" || lexeme == L"Pi" || lexeme == L"pi")
        return Checked(Pi(), 1);
    return Checked(SymScalar(lexeme, SCReal(0.0)), 1);
}

ParsedValue AlgebraParserActions::RealNumber(const std::wstring& lexeme)
{
    // Exactly "0" becomes the integer zero; other spellings such as "0.0" are read as reals.
    if (lexeme == L"0")
        return Checked(SymScalar(0), 1);
    return Checked(SymScalar(SCReal(lexeme)), 1);
}

ParsedValue AlgebraParserActions::Integer(const std::wstring& lexeme)
{
    // An oversized literal is flagged in the value itself, so the flag has to be tested before the
    // value is moved into a node.
    BigInteger value = BigInteger::FromString(lexeme);
    if (value.IsOverflow())
        throw AlgebraParserError(AlgebraParserError::kLimitExceeded, AlgebraParser::kIntegerTooLargeMessage);
    return Checked(SymScalar(new RVInteger(std::move(value))), 1);
}

ParsedValue AlgebraParserActions::ConstantE()
{
    // The constant is the exponential function applied to 1, hence two levels instead of a leaf's
    // one.
    return Checked(Exp(SymScalar(1)), 2);
}

// Must not return: callers such as NextDerivative go straight on to cast the value they have just
// refused.
void AlgebraParserActions::Fail()
{
    throw AlgebraParserError(AlgebraParserError::kActionFailed, AlgebraParser::kActionFailedMessage);
}

namespace algebra_grammar {

// The grammar's token source: the lexer's next token as a grammar symbol.
AlgebraParserYaccClass::symbol_type yylex(AlgebraParserActions& actions)
{
    using P = AlgebraParserYaccClass;
    using L = AlgebraParserLexClass;
    // Goes through the actions rather than straight to the lexer, so that the bracket count sees
    // each token.
    AlgebraToken token = actions.NextToken();
    switch (token.id) {
    case L::kPlus:
        return P::make_PLUS();
    case L::kMinus:
        return P::make_MINUS();
    case L::kTimes:
        return P::make_TIMES();
    case L::kDivide:
        return P::make_DIVIDE();
    case L::kPower:
        return P::make_CARET();
    case L::kEquals:
        return P::make_EQUALS();
    case L::kInequality:
        // Inequalities, identifiers and numbers carry their text along, because their rules need
        // it; for the other tokens the kind alone is enough.
        return P::make_INEQUALITY(token.lexeme);
    case L::kComma:
        return P::make_COMMA();
    case L::kOpenParen:
        return P::make_LPAREN();
    case L::kCloseParen:
        return P::make_RPAREN();
    case L::kOpenBracket:
        return P::make_LBRACKET();
    case L::kCloseBracket:
        return P::make_RBRACKET();
    case L::kListOpen:
        return P::make_LIST_OPEN();
    case L::kListClose:
        return P::make_LIST_CLOSE();
    case L::kSemicolon:
        return P::make_SEMICOLON();
    case L::kPrime:
        return P::make_PRIME();
    case L::kTIInverse:
        return P::make_TI_INVERSE();
    case L::kSqrt:
        return P::make_SQRT();
    case L::kExp:
        return P::make_EXP();
    case L::kDiff:
        return P::make_DIFF();
    case L::kIdentifier:
        return P::make_IDENT(token.lexeme);
    case L::kAnd:
        return P::make_AND();
    case L::kOr:
        return P::make_OR();
    case L::kNot:
        return P::make_NOT();
    case L::kNumber:
        return P::make_NUMBER(token.lexeme);
    case L::kInteger:
        return P::make_INTEGER(token.lexeme);
    default:
        // A token id without a case above reads as the end of the text. A new lexer token
        // therefore needs its own case, or the grammar would stop at it as if the input were
        // complete.
        return P::make_END();
    }
}

} // namespace algebra_grammar
