/*
 * Checks arithmetic, powers, queries and text output of the number nodes. Small helpers wrap
 * integers, fractions, infinities and the indeterminate value in a SymScalar, and Num exposes the
 * numeric interface on which Plus, Times and Power are called. Results are compared mostly by
 * their text, with node kinds or approximate values added where text alone would not settle the
 * matter. The later tests call the nodes directly for their predicates, factor extraction and the
 * notations of several target languages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/MathMLOptions.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/RVError.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVPi.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"

namespace {

SymScalar Int(int n)
{
    return SymScalar(new RVInteger(n));
}

// Both arguments must fit in 16 bits, because the casts would silently turn a larger one into a
// different fraction.
SymScalar Rat(int n, int d)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(n), static_cast<std::int16_t>(d)));
}

SymScalar Inf(int sign)
{
    return SymScalar(new RVInfiniteNumber(sign));
}

SymScalar Indet()
{
    return SymScalar(new RVIndeterminate());
}

// The downcast is unchecked, so s must hold an RVNumeric; a node such as RVPi, which is not
// numeric, must not be passed. The reference does not keep the node alive. A temporary such as
// Int(6) is enough only because it lives until the end of the full expression that uses the
// result.
const RVNumeric& Num(const SymScalar& s)
{
    return static_cast<const RVNumeric&>(*s.GetNode());
}

std::wstring Text(const SymScalar& s)
{
    return s.GetText(15);
}

} // namespace

TEST(NumberNodes, ExactArithmetic)
{
    struct Case
    {
        SymScalar result;
        int kind;
        const wchar_t* text;
    };
    // Exact results drop to the simplest kind: 6 * 1/3 gives an integer 2, not a rational 2/1,
    // while a real operand makes the product real. Infinity takes the sign of a finite nonzero
    // factor, but infinity times 0 and infinity plus minus infinity are indeterminate. Negative
    // values carry parentheses in this text form.
    const Case cases[] = {
        {Num(Int(6)).Times(Rat(1, 3)), RValue::kInteger, L"2"},
        {Num(Rat(1, 2)).Plus(Rat(1, 2)), RValue::kInteger, L"1"},
        {Num(Rat(1, 3)).Times(Rat(3, 2)), RValue::kRational, L"1/2"},
        {Num(Int(2)).Plus(Rat(1, 3)), RValue::kRational, L"7/3"},
        {Num(Int(-4)).Times(Int(5)), RValue::kInteger, L"(-20)"},
        {Num(Int(2)).Times(SymScalar(SCReal(0.25))), RValue::kReal, L"0.5"},
        {Num(Inf(1)).Times(Int(0)), RValue::kIndeterminate, L"indeterminate"},
        {Num(Inf(1)).Times(Int(-3)), RValue::kInfinite, L"(-\u221E)"},
        {Num(Int(-3)).Times(Inf(1)), RValue::kInfinite, L"(-\u221E)"},
        {Num(Inf(1)).Plus(Inf(-1)), RValue::kIndeterminate, L"indeterminate"},
        {Num(Inf(1)).Plus(Int(7)), RValue::kInfinite, L"\u221E"},
        {Num(Rat(-1, 2)).Times(Inf(1)), RValue::kInfinite, L"(-\u221E)"},
        {Num(Indet()).Plus(Int(1)), RValue::kIndeterminate, L"indeterminate"},
        // Indeterminate stays indeterminate whichever side it is on.
        {Num(Inf(1)).Times(Indet()), RValue::kIndeterminate, L"indeterminate"},
        {Num(Inf(-1)).Plus(Indet()), RValue::kIndeterminate, L"indeterminate"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.GetNode()->Kind(), c.kind) << c.text;
        EXPECT_EQ(Text(c.result), c.text);
    }
}

TEST(NumberNodes, ExactPowers)
{
    struct Case
    {
        SymScalar result;
        const wchar_t* text;
    };
    // Roots are split into an exact factor and a remaining radical: 12 is 4 * 3, so its square
    // root is 2 times the root of 3, and 2^(7/2) is 2^3 times the root of 2. For base -1 the
    // exponent is reduced by an even integer: 7/3 - 2 and -5/3 + 2 both leave 1/3. With an
    // infinite exponent the size of the base decides, so 1/2 tends to 0 and 2 to infinity, whereas
    // -2 has no limit because its sign alternates.
    const Case cases[] = {
        {Num(Rat(1, 2)).Power(Int(-1)), L"2"},
        {Num(Rat(2, 3)).Power(Int(2)), L"4/9"},
        {Num(Rat(-2, 3)).Power(Int(3)), L"(-8/27)"},
        {Num(Int(2)).Power(Int(-1)), L"1/2"},
        {Num(Int(-2)).Power(Int(-1)), L"(-1/2)"},
        {Num(Int(-1)).Power(Int(-3)), L"(-1)"},
        {Num(Int(0)).Power(Int(-1)), L"0"},
        {Num(Int(1)).Power(Rat(1, 2)), L"1"},
        {Num(Int(3)).Power(Int(0)), L"1"},
        {Num(Int(2)).Power(Int(100)), L"1267650600228229401496703205376"},
        {Num(Int(8)).Power(Rat(1, 3)), L"2"},
        {Num(Int(12)).Power(Rat(1, 2)), L"((3)^(1/2)*2)"},
        {Num(Int(2)).Power(Rat(7, 2)), L"((2)^(1/2)*8)"},
        {Num(Int(-1)).Power(Rat(7, 3)), L"((-1))^(1/3)"},
        {Num(Int(-1)).Power(Rat(-5, 3)), L"((-1))^(1/3)"},
        {Num(Rat(1, 4)).Power(Rat(1, 2)), L"1/2"},
        {Num(Int(2)).Power(Inf(1)), L"\u221E"},
        {Num(Int(-2)).Power(Inf(1)), L"indeterminate"},
        {Num(Inf(-1)).Power(Int(2)), L"\u221E"},
        {Num(Inf(-1)).Power(Int(3)), L"(-\u221E)"},
        {Num(Inf(1)).Power(Int(-1)), L"0"},
        {Num(Inf(-1)).Power(Rat(1, 2)), L"indeterminate"},
        // Limits of powers with an infinite exponent.
        {Num(Rat(1, 2)).Power(Inf(1)), L"0"},
        {Num(Rat(1, 2)).Power(Inf(-1)), L"\u221E"},
        {Num(Int(2)).Power(Inf(-1)), L"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.result), c.text);

    // 8^(1/3) is the integer 2, and the radicals keep their values.
    EXPECT_EQ(Num(Int(8)).Power(Rat(1, 3)).GetNode()->Kind(), RValue::kInteger);
    // The texts above fix only the form of a radical; these checks tie it to the floating-point
    // value, within 1e-12.
    EXPECT_NEAR(Num(Int(12)).Power(Rat(1, 2)).GetValue().x, std::sqrt(12.0), 1e-12);
    EXPECT_NEAR(Num(Int(2)).Power(Rat(-1, 2)).GetValue().x, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(Text(Num(Int(8)).Power(Rat(2, 3))), L"4");
    // The sign is split off and stays symbolic: 8^(2/3) contributes 4, and (-1)^(2/3) is not
    // folded into a real number.
    EXPECT_EQ(Text(Num(Int(-8)).Power(Rat(2, 3))), L"(((-1))^(2/3)*4)");
}

TEST(NumberNodes, NumericValuesAndQueries)
{
    EXPECT_EQ(Inf(-1).GetNode()->NumericValue(), SCReal(SCReal::kMinusInfinity));
    EXPECT_EQ(Rat(-1, 4).GetNode()->NumericValue(), SCReal(-0.25));
    // IsOne and IsZero on reals allow a tolerance: a deviation of 1e-9 is accepted and one of 1e-7
    // is not, so the limit lies between them.
    EXPECT_TRUE(SymScalar(SCReal(1.000000001)).IsOne());
    EXPECT_FALSE(SymScalar(SCReal(1.0000001)).IsOne());
    EXPECT_TRUE(SymScalar(SCReal(-1e-9)).IsZero());
    EXPECT_TRUE(Int(-1).GetNode()->IsMinusOne());
    EXPECT_TRUE(Rat(1, 2).GetNode()->IsOneHalf());
    EXPECT_TRUE(Rat(-1, 2).GetNode()->IsMinusOneHalf());
    EXPECT_EQ(Int(-7).GetNode()->GetSignClass(), RValue::kSignNegative);
    EXPECT_EQ(Rat(1, 7).GetNode()->GetSignClass(), RValue::kSignNonNegative);
    EXPECT_EQ(Inf(-1).GetNode()->GetSignClass(), RValue::kSignNegative);
    // 32767 is the largest signed 16-bit value, and the next integer no longer counts as small.
    EXPECT_TRUE(Int(32767).GetNode()->IsSmallInteger());
    EXPECT_FALSE(Int(32768).GetNode()->IsSmallInteger());
    // Pi is constant without being numeric, so code must not treat the two queries as
    // interchangeable.
    EXPECT_FALSE(SymScalar(new RVPi()).GetNode()->IsNumeric());
    EXPECT_TRUE(SymScalar(new RVPi()).GetNode()->IsConstant());

    SymScalar out;
    EXPECT_TRUE(Int(-5).GetNode()->ExtractMinusSign(out));
    EXPECT_EQ(Text(out), L"5");
    EXPECT_FALSE(Rat(5, 2).GetNode()->ExtractMinusSign(out));

    // other is both input and output. With 12 and 18 the common factor 6 goes to common, other is
    // overwritten with 18 / 6 = 3, and the call returns 12 / 6 = 2.
    SymScalar other = Int(18);
    SymScalar common;
    const SymScalar rest = Int(12).GetNode()->ExtractCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"2");
    EXPECT_EQ(Text(other), L"3");
    EXPECT_EQ(Text(common), L"6");
}

TEST(NumberNodes, TextsInEveryOutput)
{
    const SymScalar minusFive = Int(-5);
    EXPECT_EQ(Text(minusFive), L"(-5)");
    EXPECT_EQ(minusFive.GetNode()->GetJavaText(), L"-5");
    EXPECT_EQ(minusFive.GetNode()->GetMathMLText(MathMLOptions()), L"<cn type = 'integer'>-5</cn>");

    const SymScalar minusHalf = Rat(-1, 2);
    EXPECT_EQ(Text(minusHalf), L"(-1/2)");
    EXPECT_EQ(minusHalf.GetNode()->GetMapleText(1), L"(-1/2)");
    // Java output uses a decimal, since -1/2 in Java source is an integer division that yields 0.
    EXPECT_EQ(minusHalf.GetNode()->GetJavaText(), L"-0.5");
    EXPECT_EQ(minusHalf.GetNode()->GetMathMLText(MathMLOptions()), L"<cn type = 'rational'>-1<sep/>2</cn>");

    const SymScalar real(SCReal(-2.5));
    EXPECT_EQ(real.GetText(3), L"(-2.5)");
    // An infinite SCReal is spelled as a word here, unlike RVInfiniteNumber, whose plain text is
    // the infinity sign.
    EXPECT_EQ(SymScalar(SCReal(SCReal::kMinusInfinity)).GetText(15), L"(-infinity)");
    EXPECT_EQ(SymScalar(SCReal(SCReal::kIndeterminate)).GetText(15), L"indeterminate");
    EXPECT_EQ(SymScalar(SCReal(SCReal::kPlusInfinity)).GetNode()->GetDeriveText(1), L"inf");
    EXPECT_EQ(SymScalar(SCReal(SCReal::kMinusInfinity)).GetNode()->GetMupadText(1), L"-infinity");

    const RVPi pi;
    const std::wstring piTexts[] = {pi.GetText(15),      pi.GetMathematicaText(1), pi.GetJavaText(),
                                    pi.GetMapleText(1),  pi.GetMupadText(1),       pi.GetDeriveText(1),
                                    pi.GetMaximaText(1), pi.GetNspireText(1)};
    // Entries pair up with piTexts by position, so a new notation has to go into both arrays at
    // the same index, and the loop bound of 8 must grow with them.
    const wchar_t* piExpected[] = {L"\u03C0", L"Pi", L"Math.PI", L"Pi", L"PI", L"PI", L"%pi", L"pi"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(piTexts[i], piExpected[i]);

    const RVInfiniteNumber infinity(1);
    EXPECT_EQ(infinity.GetMupadText(1), L"infinity");
    EXPECT_EQ(infinity.GetMaximaText(1), L"inf");
    EXPECT_EQ(infinity.GetMathMLText(MathMLOptions()), L"<cn type = 'constant'>&infin;</cn>");
    EXPECT_EQ(RVIndeterminate().GetMapleText(1), L"indeterminate");
    EXPECT_EQ(RVError(3).GetText(15), L"");
}
