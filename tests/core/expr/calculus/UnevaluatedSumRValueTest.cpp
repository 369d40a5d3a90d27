/*
 * Checks sums over an index that stay symbolic until a rule applies. Simplifying writes a short
 * range out term by term, replaces a symbolic range by a closed form where one is known, and
 * otherwise returns the same node. The closed forms are not compared as trees: they are evaluated
 * at a chosen upper limit and set against a plain loop over the summand. Numeric evaluation runs
 * over the range itself and has to end even for limits that cannot be counted through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/calculus/UnevaluatedSumRValue.h"
#include "expr/core/DisplayOptions.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

SymScalar Sum(const SymScalar& f, const SymScalar& i, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new UnevaluatedSumRValue(f, i, a, b));
}

SymScalar Simplified(const SymScalar& sum)
{
    return sum.GetNode()->Simplify();
}

// The explicit sum of f over i = a ... b, numerically.
double Direct(const SymScalar& f, const SymScalar& i, int a, int b)
{
    double total = 0;
    for (int k = a; k <= b; ++k)
        total += f.ValueAt(i, SCReal(k)).x;
    // With a above b the loop does not run and the result is 0, as for an empty sum.
    return total;
}

} // namespace

TEST(UnevaluatedSumRValue, ShortRangesAreWrittenOut)
{
    const SymScalar i = Var(L"i");
    const SymScalar n = Var(L"n");
    const SymScalar f = Sin(i * i);
    const SymScalar written = Simplified(Sum(f, i, SymScalar(1), SymScalar(3)));
    EXPECT_FALSE(written.ContainsType(RValue::kUnevaluatedSum)) << written.GetText(15);
    EXPECT_NEAR(written.GetValue().x, Direct(f, i, 1, 3), 1e-12);
    // Symbolic limits whose distance is a small integer.
    const SymScalar shifted = Simplified(Sum(i, i, n, n + SymScalar(3)));
    // The limits differ by 3 whatever n is, so four terms are written out; with n = 10 they add up
    // to 46.
    EXPECT_NEAR(shifted.ValueAt(n, SCReal(10.0)).x, 10 + 11 + 12 + 13, 1e-9) << shifted.GetText(15);
    // An upper limit one below the lower one is an empty range, which is worth zero.
    EXPECT_TRUE(Simplified(Sum(i, i, SymScalar(1), SymScalar(0))).IsZero());
}

TEST(UnevaluatedSumRValue, ClosedFormsAgreeWithTheExplicitSum)
{
    const SymScalar i = Var(L"i");
    const SymScalar n = Var(L"n");
    const SymScalar c = Var(L"c", 1.7);
    const SymScalar half = SymScalar(SCReal(0.5));
    const SymScalar summands[] = {
        c,
        i,
        Pow(i, SymScalar(2)),
        Pow(i, SymScalar(3)),
        Pow(SymScalar(2), i),
        Exp(half * i),
        Sin(i),
        Cos(half * i + SymScalar(1)),
        Sinh(half * i),
        Cosh(half * i),
        SymScalar(3) * Pow(i, SymScalar(2)) + i,
    };
    for (const SymScalar& f : summands) {
        // The symbolic upper limit n rules out writing the terms out, so a result without a sum
        // node must come from a closed form.
        const SymScalar closed = Simplified(Sum(f, i, SymScalar(0), n));
        ASSERT_FALSE(closed.ContainsType(RValue::kUnevaluatedSum))
            << f.GetText(15) << " -> " << closed.GetText(15);
        // The tolerance grows with the size of the sum. For 2^i over 0 to 20 the sum is 2097151,
        // which allows an error of about 2.
        EXPECT_NEAR(closed.ValueAt(n, SCReal(20.0)).x, Direct(f, i, 0, 20),
                    1e-6 * (1 + std::fabs(Direct(f, i, 0, 20))))
            << f.GetText(15) << " -> " << closed.GetText(15);
    }
}

// The Bernoulli polynomial comes with exact coefficients, so even high powers
// keep their numeric value.
TEST(UnevaluatedSumRValue, HighPowersOfTheIndex)
{
    const SymScalar i = Var(L"i");
    const SymScalar n = Var(L"n");
    const SymScalar closed = Simplified(Sum(Pow(i, SymScalar(40)), i, SymScalar(0), n));
    ASSERT_FALSE(closed.ContainsType(RValue::kUnevaluatedSum));
    const double direct = Direct(Pow(i, SymScalar(40)), i, 0, 7);
    // The sum is above 10^33, where an absolute tolerance would mean little, so the ratio to the
    // direct sum is compared with 1.
    EXPECT_NEAR(closed.ValueAt(n, SCReal(7.0)).x / direct, 1.0, 1e-9);
}

TEST(UnevaluatedSumRValue, WhatNoRuleCoversStaysUnevaluated)
{
    const SymScalar i = Var(L"i");
    const SymScalar n = Var(L"n");
    for (const SymScalar& f : {Sin(i * i), i * Sin(i), Pow(i + SymScalar(1), SymScalar(2))}) {
        const SymScalar sum = Sum(f, i, SymScalar(0), n);
        // Comparing node pointers proves more than equal text: the sum is handed back itself, not
        // rebuilt.
        EXPECT_EQ(Simplified(sum).GetNode(), sum.GetNode()) << f.GetText(15);
    }
}

TEST(UnevaluatedSumRValue, NumericValue)
{
    SymScalar i = Var(L"i", 100.0);
    const SymScalar sum = Sum(i, i, SymScalar(1), SymScalar(4));
    // The stored 100 of the index plays no part; the index runs through 1, 2, 3 and 4, which gives
    // 10.
    EXPECT_EQ(sum.GetValue(), SCReal(10.0));
    // The index starts at the lower limit and rises by 1, so it takes 0.5, 1.5 and 2.5; the next
    // value, 3.5, lies past the limit 3.
    EXPECT_EQ(Sum(i, i, SymScalar(SCReal(0.5)), SymScalar(3)).GetValue(), SCReal(0.5 + 1.5 + 2.5));
    EXPECT_EQ(Sum(i, i, SymScalar(3), SymScalar(1)).GetValue(), SCReal(0.0));
    // An infinite or enormous range ends, as indeterminate.
    EXPECT_TRUE(
        Sum(i, i, SymScalar(1), SymScalar(SCReal(SCReal::kPlusInfinity))).GetValue().IsIndeterminate());
    // From this lower limit on, adding 1 to a double can give the same number back, so a loop that
    // counts up by 1 would not reach the upper limit.
    EXPECT_TRUE(Sum(i, i, SymScalar(SCReal(9007199254740992.0)), SymScalar(SCReal(1e300)))
                    .GetValue()
                    .IsIndeterminate());
}

TEST(UnevaluatedSumRValue, TextsDerivativeAndDisplay)
{
    const SymScalar i = Var(L"i");
    const SymScalar x = Var(L"x");
    const SymScalar n = Var(L"n");
    const SymScalar sum = Sum(x + i, i, SymScalar(1), n);
    const std::wstring f = (x + i).GetText(15);
    EXPECT_EQ(Texts(Sum(i, i, SymScalar(1), n)),
              (V{L"sum(i,i,1,n)", L"Sum[i,i,1,n]", L"sum(i,i,1,n)", L"sum(i,i=1..n)", L"sum(i,i,1,n)",
                 L"\"sum(i,i,1,n)\"", L"sum(i,i,1,n)", L"sum(i,i,1,n)"}));
    const SymScalar derived = sum.GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kUnevaluatedSum);
    // The derivative goes inside the sum: x + i by x is 1, while the index and its limits stay
    // around it.
    EXPECT_EQ(derived.GetNode()->GetFirstOperand().GetNode()->SimplifiedCopy().GetText(15), L"1");
    EXPECT_EQ(sum.GetNode()->GetDisplay(DisplayOptions())->GetType(), kMUISummation);
    EXPECT_EQ(RoundTrip(sum).GetText(15), sum.GetText(15));
}
