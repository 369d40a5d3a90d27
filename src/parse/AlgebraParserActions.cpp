/*
 * Builds expression trees for the algebra grammar. yylex draws tokens from the lexer held by the
 * actions object, and the actions turn the values of a rule's parts into a new node, which goes
 * through Keep before it reaches the grammar. Plain function names are resolved by the owning
 * parser, while a primed name travels as a function applied to a placeholder until ApplyPrimed
 * puts the real argument in its place. An action that cannot produce a value leaves through Fail,
 * which throws.
 */
#include "parse/AlgebraParserActions.h"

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

// Leaves the register alone, so that a chained inequality can build both halves and store only the
// finished conjunction.
SymScalar InequalityOf(const SymExpression& lhs, const std::wstring& op, const SymExpression& rhs)
{
    return SymScalar(
        new InequalityRValue(lhs.ToScalar(), rhs.ToScalar(), InequalityRValue::RelationFromText(op)));
}

} // namespace

// The owner is held by reference and must outlive this object.
AlgebraParserActions::AlgebraParserActions(const AlgebraParser& owner, const std::wstring& text)
    : m_owner(owner), m_lexer(text)
{
}

SymExpression AlgebraParserActions::Keep(const SymExpression& value)
{
    // The return is by value, so the next action may overwrite the register while the grammar
    // still holds this result.
    m_register = value;
    return m_register;
}

SymExpression AlgebraParserActions::Equation(const SymExpression& lhs, const SymExpression& rhs)
{
    return Keep(SymScalar(new EqualRValue(lhs.ToScalar(), rhs.ToScalar())));
}

SymExpression AlgebraParserActions::Inequality(const SymExpression& lhs, const std::wstring& relation,
                                               const SymExpression& rhs)
{
    return Keep(InequalityOf(lhs, relation, rhs));
}

SymExpression AlgebraParserActions::ChainedInequality(const SymExpression& a, const std::wstring& op1,
                                                      const SymExpression& b, const std::wstring& op2,
                                                      const SymExpression& c)
{
    // The middle operand is used in both halves: 0 < x < 5 becomes (0 < x) and (x < 5).
    return Keep(SymScalar(new LogicalAndRValue(InequalityOf(a, op1, b), InequalityOf(b, op2, c))));
}

SymExpression AlgebraParserActions::And(const SymExpression& left, const SymExpression& right)
{
    return Keep(SymScalar(new LogicalAndRValue(left.ToScalar(), right.ToScalar())));
}

SymExpression AlgebraParserActions::Or(const SymExpression& left, const SymExpression& right)
{
    return Keep(SymScalar(new LogicalOrRValue(left.ToScalar(), right.ToScalar())));
}

SymExpression AlgebraParserActions::Not(const SymExpression& operand)
{
    return Keep(SymScalar(new LogicalNotRValue(operand.ToScalar())));
}

SymExpression AlgebraParserActions::EmptyList()
{
    return Keep(SymScalar(new ListRValue()));
}

SymExpression AlgebraParserActions::SquareRoot(const SymExpression& operand)
{
    return Keep(Sqrt(operand.ToScalar()));
}

SymExpression AlgebraParserActions::Apply(const std::wstring& name, const SymExpression& items)
{
    SymExpression value = m_owner.ApplyFunction(name, items);
    // An empty expression means the owner found no value; the test comes before Keep so that the
    // register never takes it.
    if (value.IsEmpty())
        Fail();
    return Keep(value);
}

SymExpression AlgebraParserActions::FirstDerivative(const std::wstring& name)
{
    // Applying the name to the placeholder makes the owner look the function up, and the kind of
    // the result then shows whether there is a function node to differentiate.
    const SymExpression applied = m_owner.ApplyFunction(name, Placeholder());
    if (applied.ScalarKind() != RValue::kFunctionApplication)
        Fail(); // no value, or a built-in function such as sin
    return NextDerivative(applied);
}

// Wraps the function of the given application in one more derivative and applies it to the
// placeholder again. For f'' the first step gives f'(DUMMY_VAR) and the second takes f' out of it
// and wraps that, so each further prime adds one level.
SymExpression AlgebraParserActions::NextDerivative(const SymExpression& primed)
{
    if (primed.ScalarKind() != RValue::kFunctionApplication)
        Fail();
    // The cast relies on the kind check above.
    const auto* application = static_cast<const FunctionApplication*>(primed.ToScalar().GetNode());
    const SymFunction derivative(new SymDerivativeFunction(application->GetFunction()));
    return Keep(SymScalar(new FunctionApplication(derivative, Placeholder())));
}

// Takes only the function out of the primed value and drops its placeholder: with f'(DUMMY_VAR)
// and the item 3 the result is f'(3). No further derivative is added here.
SymExpression AlgebraParserActions::ApplyPrimed(const SymExpression& primed, const SymExpression& items)
{
    if (primed.ScalarKind() != RValue::kFunctionApplication)
        Fail();
    SymScalar argument = items.ToScalar();
    // A list gives up its first operand, so the items 3 and 4 yield the argument 3; a value that
    // is not a list is itself the argument.
    if (argument.GetNode()->Kind() == RValue::kList)
        argument = argument.GetNode()->GetFirstOperand();
    const auto* application = static_cast<const FunctionApplication*>(primed.ToScalar().GetNode());
    return Keep(SymScalar(new FunctionApplication(application->GetFunction(), argument)));
}

SymScalar AlgebraParserActions::Placeholder()
{
    return SymScalar(SCName(kPlaceholderName), SCReal(0.0));
}

SymExpression AlgebraParserActions::SubscriptedName(const std::wstring& base, const SymExpression& subscript)
{
    // The subscript is turned into text and becomes part of the name, so it is not kept as an
    // expression that could be evaluated later.
    return Keep(SymScalar(SCName(base, subscript.GetText(kTextDigits)), SCReal(0.0)));
}

SymExpression AlgebraParserActions::Name(const std::wstring& lexeme)
{
    // The match is exact and case-sensitive: these three spellings give the constant, while PI
    // becomes an ordinary name.
    if (lexeme == L"\u03C0" || lexeme == L"Pi" || lexeme == L"pi")
        return Keep(Pi());
    return Keep(SymScalar(lexeme, SCReal(0.0)));
}

SymExpression AlgebraParserActions::RealNumber(const std::wstring& lexeme)
{
    // Only the exact text 0 takes this branch; 0.0 goes through SCReal like other reals.
    if (lexeme == L"0")
        return Keep(SymScalar(0));
    return Keep(SymScalar(SCReal(lexeme)));
}

SymExpression AlgebraParserActions::Integer(const std::wstring& lexeme)
{
    // The digits go straight from text to BigInteger, without passing through a built-in integer
    // type that could overflow.
    return Keep(SymScalar(new RVInteger(BigInteger::FromString(lexeme))));
}

SymExpression AlgebraParserActions::ConstantE()
{
    // Built as the exponential of 1, not from decimal digits.
    return Keep(Exp(SymScalar(1)));
}

void AlgebraParserActions::Fail()
{
    // Since this never returns, the code after a guard that calls it may rely on the guarded
    // condition.
    throw AlgebraParserError(AlgebraParserError::kActionFailed, AlgebraParser::kActionFailedMessage);
}

namespace algebra_grammar {

// The grammar's token source: the lexer's next token as a grammar symbol.
AlgebraParserYaccClass::symbol_type yylex(AlgebraParserActions& actions)
{
    using P = AlgebraParserYaccClass;
    using L = AlgebraParserLexClass;
    // Each call consumes one token, so the grammar must ask exactly once per symbol.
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
        // The lexeme goes along only where the token kind does not say enough: relations,
        // identifiers and both sorts of number.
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
    // An id without a case above becomes the end symbol, which makes the grammar stop reading.
    default:
        return P::make_END();
    }
}

} // namespace algebra_grammar
