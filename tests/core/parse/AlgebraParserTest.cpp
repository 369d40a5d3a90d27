/*
 * Checks the way from typed text to expression tree: error codes and messages, the node kind built
 * for each input, operator precedence, function application and the lexer on its own. Many tests
 * go through ParseText, which makes a new parser and keeps value, code and message together. Tests
 * about the parser's own state or flags create a parser and call it directly. A failed parse still
 * delivers a value, an RVError scalar with the same code that the parser reports.
 */
#include "parse/AlgebraParser.h"

#include <gtest/gtest.h>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/numbers/RVError.h"
#include "geom/SymVector.h"
#include "parse/AlgebraParserLexClass.h"

namespace {

// A code of 0 means success. Otherwise value holds an error scalar and message gives the cause.
struct Parsed
{
    SymExpression value;
    int code = 0;
    std::wstring message;
};

// Uses a new parser for each text, because a message would otherwise survive from an earlier
// failure.
Parsed ParseText(const std::wstring& text)
{
    AlgebraParser parser(1);
    Parsed result;
    result.value = parser.Parse(text);
    result.code = parser.GetLastErrorCode();
    result.message = parser.GetLastErrorMessage();
    return result;
}

int RootKind(const SymExpression& value)
{
    return value.ScalarKind();
}

std::wstring Text(const SymExpression& value)
{
    return value.GetText(15);
}

} // namespace

TEST(AlgebraParser, RejectedInputsFailWithTheirCodes)
{
    struct Case
    {
        const wchar_t* text;
        int code;
    };
    // Code 5 goes with characters the lexer does not accept, such as a carriage return. Code 16
    // goes with token sequences the grammar refuses: 2x has no implied product, 2^-1 needs
    // parentheses around the exponent, and not x lacks a condition. Code 13 goes with input whose
    // form is accepted but from which nothing can be built, such as f() without arguments or a
    // piecewise with a single pair and no second one.
    const Case cases[] = {
        {L"", 16},           {L"1 +", 16},
        {L"1 )", 16},        {L"x\u00A7", 5},
        {L"2^-1", 16},       {L"2x", 16},
        {L"x y", 16},        {L"\u03B1\u03B2", 16},
        {L"x=<1", 16},       {L"not x", 16},
        {L"a and b", 16},    {L"{1,2}+1", 16},
        {L"(1, 2) + 1", 16}, {L"f()", 13},
        {L"sin'(x)", 13},    {L"\u221Ax", 16},
        {L"x\r", 5},         {L";", 16},
        {L"1;2", 16},        {L"x < 1 < 2 < 3", 16},
        {L"x = y = z", 16},  {L"piecewise({x, x<0})", 13},
        {L"f'", 16},         {L"f'()", 13},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseText(c.text);
        EXPECT_EQ(p.code, c.code) << "input: " << testing::PrintToString(std::wstring(c.text));
        // These two checks must stop the test on failure, because the cast to RVError below is
        // valid only for an error scalar.
        ASSERT_TRUE(p.value.IsScalar());
        ASSERT_EQ(RootKind(p.value), RValue::kError);
        EXPECT_EQ(static_cast<const RVError*>(p.value.ToScalar().GetNode())->GetCode(), c.code);
    }
}

TEST(AlgebraParser, FailureMessagesNameTheCause)
{
    EXPECT_EQ(ParseText(L"1 +").message, L"SSYacc0105e: Error token failed, no valid token");
    EXPECT_EQ(ParseText(L"f()").message, L"SSYacc0102e: Parse failed, invalid table");
    // Lines are counted from 1 and offsets from 0: in the second line a blank, x and another blank
    // take offsets 0 to 2, so the refused character is at 3.
    EXPECT_EQ(ParseText(L"1 +\n x \u00A7").message, L"SSLex0105e: Invalid token, Line 2, Offset 3, \u00A7");
}

TEST(AlgebraParser, CodeIsResetByEachParseWhileTheMessageStays)
{
    // Both texts go through the same parser, since what carries over between calls is the point
    // here. The code, not the message, tells whether the latest parse failed.
    AlgebraParser parser;
    parser.Parse(L"1 +");
    ASSERT_EQ(parser.GetLastErrorCode(), 16);
    const SymExpression ok = parser.Parse(L"x");
    EXPECT_EQ(parser.GetLastErrorCode(), 0);
    EXPECT_EQ(parser.GetLastErrorMessage(), L"SSYacc0105e: Error token failed, no valid token");
    EXPECT_EQ(RootKind(ok), RValue::kVariable);
}

TEST(AlgebraParser, TextUpToTheFirstNullIsParsed)
{
    // The length is given because building the string from the pointer alone would already stop at
    // the null. The six characters include a tail that would be an error if it were read.
    const Parsed p = ParseText(std::wstring(L"x\0 + +", 6));
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(RootKind(p.value), RValue::kVariable);
}

TEST(AlgebraParser, AcceptedInputsBuildTheirValues)
{
    struct Case
    {
        const wchar_t* text;
        int kind;
        // Null means that the text is not compared; the kind is checked in either case.
        const wchar_t* linear;
    };
    // A chained relation such as 0 < x <= 1 becomes two relations joined by and. Keywords are
    // matched as whole words and by exact spelling: and and AND are operators, while And, order
    // and AND_x are names. Functions adapt to the number of arguments: sin drops a second one,
    // arctan with two builds kATan2, and gcd with one is filled up with 0. The otherwise piece is
    // written as a bare value without a condition.
    const Case cases[] = {
        {L"x", RValue::kVariable, L"x"},
        {L"2^3^2", RValue::kPower, nullptr},
        {L"2^(-1)", RValue::kPower, nullptr},
        {L"x*-y", RValue::kProduct, nullptr},
        {L"x=1", RValue::kEqual, L"x=1"},
        {L"x<=1", RValue::kInequality, L"x\u22641"},
        {L"x\u22641", RValue::kInequality, L"x\u22641"},
        {L"0 < x <= 1", RValue::kLogicalAnd, L"(0<x) and (x\u22641)"},
        {L"not x = 1", RValue::kLogicalNot, L" not (x=1)"},
        {L"not (x > 0 and y > 0)", RValue::kLogicalNot, nullptr},
        {L"x = 1 or y < 2 and z > 3", RValue::kLogicalOr, L"(x=1) or ((y<2) and (z>3))"},
        {L"AND_x = 1 AND y = 2", RValue::kLogicalAnd, nullptr},
        {L"{}", RValue::kList, L"{}"},
        {L"{1, 2}", RValue::kList, L"{1,2}"},
        {L"{x < 1, x > 2}", RValue::kList, L"{x<1,x>2}"},
        {L"{x}", RValue::kList, L"{x}"},
        {L"pi", RValue::kPi, nullptr},
        {L"Pi", RValue::kPi, nullptr},
        {L"\u03C0", RValue::kPi, nullptr},
        {L"PI", RValue::kVariable, L"PI"},
        {L"e", RValue::kVariable, L"e"},
        {L"And", RValue::kVariable, L"And"},
        {L"order", RValue::kVariable, L"order"},
        {L"\u03B1", RValue::kVariable, L"\u03B1"},
        {L"x1\u03B2", RValue::kVariable, L"x1\u03B2"},
        {L"\t x \n", RValue::kVariable, L"x"},
        {L"sin(x, y)", RValue::kSin, L"sin(x)"},
        {L"sin\uF005(x)", RValue::kASin, L"arcsin(x)"},
        {L"arctan(y, x)", RValue::kATan2, nullptr},
        {L"arctan(y)", RValue::kATan, nullptr},
        {L"x[1]", RValue::kVariable, L"x[1]"},
        {L"a[i]", RValue::kVariable, L"a[i]"},
        {L"diff(x^2, x)", RValue::kDerivative, nullptr},
        {L"\uF008(x^2, x)", RValue::kDerivative, nullptr},
        {L"gcd(a)", RValue::kGCD, L"gcd(a,0)"},
        {L"solve(x^2 = 2, x)", RValue::kSolve, nullptr},
        {L"implicitize(cos(t), sin(t), t)", RValue::kImplicitize, nullptr},
        {L"expand(x)", RValue::kExpand, L"expand(x)"},
        {L"piecewise({x, x < 0}, {0, otherwise})", RValue::kPiecewise, L"piecewise({x,x<0},0)"},
        {L"f(x)", RValue::kFunctionApplication, nullptr},
        {L"Sin(x)", RValue::kFunctionApplication, nullptr},
        {L"f'(x)", RValue::kFunctionApplication, nullptr},
        {L"f''(x, y)", RValue::kFunctionApplication, nullptr},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseText(c.text);
        const std::string input = testing::PrintToString(std::wstring(c.text));
        // Stops at the first refused input, since its value would be an error scalar.
        ASSERT_EQ(p.code, 0) << "input: " << input;
        EXPECT_EQ(RootKind(p.value), c.kind) << "input: " << input;
        if (c.linear != nullptr) {
            EXPECT_EQ(Text(p.value), c.linear) << "input: " << input;
        }
    }
}

TEST(AlgebraParser, PowersAssociateToTheRightAndSignsBindLooserThanPowers)
{
    const SymScalar power = ParseText(L"2^3^2").value.ToScalar();
    EXPECT_EQ(power.GetNode()->GetFirstOperand().GetText(15), L"2");
    // A power as the second operand shows the grouping 2^(3^2); grouping from the left would have
    // put it in the first.
    EXPECT_EQ(power.GetNode()->GetSecondOperand().GetNode()->Kind(), RValue::kPower);

    // -x^2 is the negation of x squared, x--y is x minus the negation of y.
    EXPECT_EQ(Text(ParseText(L"-x^2").value), L"((-1)*(x)^(2))");
    // Subtraction is stored as a sum with a product by -1, so two minus signs leave two nested
    // factors while nothing is simplified.
    EXPECT_EQ(Text(ParseText(L"x--y").value), L"(x+((-1)*((-1)*y)))");
}

TEST(AlgebraParser, NumbersAreExactExceptRealLiterals)
{
    struct Case
    {
        const wchar_t* text;
        int kind;
        double value;
    };
    // A decimal point or an exponent makes a number real even when its value is whole, as in 5.
    // and 3e8. So does a leading zero, as in 007, while a lone 0 stays an integer.
    const Case cases[] = {
        {L"0", RValue::kInteger, 0.0},   {L"0.5", RValue::kReal, 0.5},  {L".5", RValue::kReal, 0.5},
        {L"5.", RValue::kReal, 5.0},     {L"5e-1", RValue::kReal, 0.5}, {L"3e8", RValue::kReal, 3e8},
        {L"007", RValue::kReal, 7.0},    {L"0.0", RValue::kReal, 0.0},  {L"0e0", RValue::kReal, 0.0},
        {L"42", RValue::kInteger, 42.0},
    };
    for (const Case& c : cases) {
        const SymExpression v = ParseText(c.text).value;
        EXPECT_EQ(RootKind(v), c.kind) << testing::PrintToString(std::wstring(c.text));
        EXPECT_DOUBLE_EQ(v.ToScalar().GetValue().x, c.value);
    }
    // Thirty digits are more than a 64-bit integer or a double can hold exactly, so equal text
    // shows that no digit was lost.
    const SymExpression wide = ParseText(L"123456789012345678901234567890").value;
    EXPECT_EQ(RootKind(wide), RValue::kInteger);
    EXPECT_EQ(Text(wide), L"123456789012345678901234567890");
}

TEST(AlgebraParser, LongestMatchSplitsNumbersFromFollowingLetters)
{
    // 1e is the integer 1 and the identifier e: two operands side by side.
    EXPECT_EQ(ParseText(L"1e").code, 16);
    // The number ends before the letter, which leaves 2 and the name ex side by side.
    EXPECT_EQ(ParseText(L"2ex").code, 16);
    EXPECT_EQ(RootKind(ParseText(L"1e+1").value), RValue::kReal);
    // No digit follows the sign, so the number is just 1. The name e then stands beside it without
    // an operator, and the parse fails. In 1e+1 the exponent is complete and the whole text is one
    // number.
    EXPECT_EQ(RootKind(ParseText(L"1e+x").value), RValue::kError);
}

TEST(AlgebraParser, TuplesOfTwoAreVectorsAndTriplesPassOnTheirLastComponent)
{
    const SymExpression pair = ParseText(L"(1, 2)").value;
    ASSERT_NE(pair.Get(), nullptr);
    // The type code has to be confirmed before the cast to SymVector.
    ASSERT_EQ(pair.Get()->TypeCode(), SymExpressionObject::kVectorType);
    const auto* vector = static_cast<const SymVector*>(pair.Get());
    EXPECT_EQ(vector->GetX().GetText(15), L"1");
    EXPECT_EQ(vector->GetY().GetText(15), L"2");

    EXPECT_EQ(Text(ParseText(L"(1, 2, 3)").value), L"3");
}

TEST(AlgebraParser, SquareRootSignAndWordBuildTheSameRoot)
{
    const SymExpression word = ParseText(L"sqrt(x)").value;
    // The sign needs its argument in parentheses, just like the word; without them the text is
    // rejected.
    const SymExpression sign = ParseText(L"\u221A(x)").value;
    EXPECT_EQ(Text(word), Text(sign));
    EXPECT_EQ(RootKind(word), RootKind(sign));
}

TEST(AlgebraParser, SimplifyFlagSimplifiesTheResult)
{
    AlgebraParser parser;
    // Without the flag the tree keeps the sum as it was typed. With it the same text collapses
    // into the integer 2.
    EXPECT_EQ(RootKind(parser.Parse(L"1+1", false)), RValue::kSum);
    const SymExpression simplified = parser.Parse(L"1+1", true);
    EXPECT_EQ(RootKind(simplified), RValue::kInteger);
    EXPECT_EQ(Text(simplified), L"2");
}

TEST(AlgebraParser, ApplyFunctionTakesOneOrTwoItems)
{
    AlgebraParser parser(1);
    const SymScalar x(L"x", SCReal(0.0));
    const SymScalar y(L"y", SCReal(0.0));

    EXPECT_EQ(parser.ApplyFunction(L"sin", x).ScalarKind(), RValue::kSin);
    // A list of one item is treated like the bare item.
    EXPECT_EQ(parser.ApplyFunction(L"sin", SymExpression::MakeList(x)).ScalarKind(), RValue::kSin);

    // The list is built in argument order, y and then x, and the operands of the result must keep
    // that order.
    SymExpression pair = SymExpression::MakeList(y);
    SymExpression::AppendToList(pair, x);
    const SymExpression atan2 = parser.ApplyFunction(L"arctan", pair);
    ASSERT_EQ(atan2.ScalarKind(), RValue::kATan2);
    EXPECT_EQ(atan2.ToScalar().GetNode()->GetFirstOperand().GetText(15), L"y");
    EXPECT_EQ(atan2.ToScalar().GetNode()->GetSecondOperand().GetText(15), L"x");

    const SymExpression diff = parser.ApplyFunction(L"diff", SymExpression::MakeList(x));
    ASSERT_EQ(diff.ScalarKind(), RValue::kDerivative);
    // With one item, the missing second operand of the derivative is filled with 0.
    EXPECT_EQ(diff.ToScalar().GetNode()->GetSecondOperand().GetText(15), L"0");

    // A vector is not taken for a list of two arguments. It comes back as a vector, without the
    // function applied.
    const SymExpression vector = SymExpression(SymVector(x, y));
    const SymExpression same = parser.ApplyFunction(L"sin", vector);
    EXPECT_EQ(same.Get()->TypeCode(), SymExpressionObject::kVectorType);

    // A parser created with 0 returns an empty expression for the name f, whereas the default
    // parser builds a generic function from such a name.
    EXPECT_TRUE(AlgebraParser(0).ApplyFunction(L"f", x).IsEmpty());
}

TEST(AlgebraParser, PiecewiseNeedsConditionsOrOtherwise)
{
    AlgebraParser parser;
    // The second piece has the plain variable x where a condition is needed, so the whole
    // expression is refused with code 13.
    EXPECT_EQ(parser.Parse(L"piecewise({x, x < 0}, {1, x})").ScalarKind(), RValue::kError);
    EXPECT_EQ(parser.GetLastErrorCode(), 13);
    // A condition cannot stand in the place of a value either.
    EXPECT_EQ(parser.Parse(L"piecewise({x < 0, x < 0}, {1, otherwise})").ScalarKind(), RValue::kError);
    const SymExpression ok = parser.Parse(L"piecewise({x, x < 0}, {x^2, x >= 0})");
    ASSERT_EQ(ok.ScalarKind(), RValue::kPiecewise);
    // Two pieces give two operands, and no otherwise piece is needed when each one has its
    // condition.
    EXPECT_EQ(ok.ToScalar().GetNode()->OperandCount(), 2);
}

TEST(AlgebraParserLexClass, TokensAreNamedAndRelationsCoded)
{
    EXPECT_EQ(AlgebraParserLexClass::TokenName(AlgebraParserLexClass::kInequality), L"inequality_tok");
    EXPECT_EQ(AlgebraParserLexClass::TokenName(AlgebraParserLexClass::kEof), L"eof");
    // An id without a name gets a fixed fallback text instead of failing.
    EXPECT_EQ(AlgebraParserLexClass::TokenName(1000), L"SSLexTokenNotFound");

    AlgebraParserLexClass lexer(L"<= \u2264 >= \u2265 < > \u2212 \u00B7 andx");
    // The codes follow the order of the text: both spellings of less-or-equal give 1, both of
    // greater-or-equal give 2, less gives 0 and greater gives 3.
    const int relations[] = {1, 1, 2, 2, 0, 3};
    for (int expected : relations) {
        const AlgebraToken t = lexer.Next();
        ASSERT_EQ(t.id, AlgebraParserLexClass::kInequality);
        EXPECT_EQ(InequalityRValue::RelationFromText(t.lexeme), expected);
    }
    // The typographic minus sign and the middle dot produce the ordinary minus and times tokens.
    EXPECT_EQ(lexer.Next().id, AlgebraParserLexClass::kMinus);
    EXPECT_EQ(lexer.Next().id, AlgebraParserLexClass::kTimes);
    // The longest match wins, so andx is one name and not the keyword and followed by x.
    EXPECT_EQ(lexer.Next().id, AlgebraParserLexClass::kIdentifier);
    EXPECT_EQ(lexer.Next().id, AlgebraParserLexClass::kEof);
}

TEST(AlgebraParser, UnknownNamesApplyGenericFunctionsAndPrimesDifferentiateThem)
{
    AlgebraParser parser;
    const SymExpression applied = parser.Parse(L"f(x, y)");
    // Confirms the node kind before the cast to FunctionApplication.
    ASSERT_EQ(applied.ScalarKind(), RValue::kFunctionApplication);
    const auto* fx = static_cast<const FunctionApplication*>(applied.ToScalar().GetNode());
    EXPECT_EQ(fx->GetFunction()->Kind(), SymBaseFunction::kGenericFunction);
    EXPECT_EQ(fx->GetFunction()->GetName().GetText(), L"f");
    EXPECT_EQ(fx->GetFirstOperand().GetText(15), L"x");

    const SymExpression second = parser.Parse(L"f''(t)");
    ASSERT_EQ(second.ScalarKind(), RValue::kFunctionApplication);
    const auto* f2 = static_cast<const FunctionApplication*>(second.ToScalar().GetNode());
    // The argument belongs to the application, while the primes change the function being applied.
    // The operand is therefore still t, and the function is of the derivative kind.
    EXPECT_EQ(f2->GetFirstOperand().GetText(15), L"t");
    ASSERT_EQ(f2->GetFunction()->Kind(), SymBaseFunction::kDerivativeFunction);
    // The placeholder at which the primes were taken does not survive.
    EXPECT_EQ(second.GetText(15).find(L"DUMMY_VAR"), std::wstring::npos);
}
