/*
 * Puts sines and cosines of multiples and sums through the expansion and judges the result by its
 * shape, with Contains or the kind of the top node, and by its meaning, with SameFunction against
 * another form. The tests share Expanded, which runs TrigExpandFunctional on one expression. Small
 * integer multiples and sums must open up, while larger or non-integer multiples must stay one
 * sine.
 */
#include "algebra/TrigExpander.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "algebra/TrigExpandFunctional.h"
#include "expr/core/RValue.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

SymScalar Expanded(SymScalar e)
{
    TrigExpandFunctional expand;
    expand.Apply(e);
    return e;
}

} // namespace

TEST(TrigExpander, SmallMultiplesBecomePolynomialsInSineAndCosine)
{
    const SymScalar x = Var(L"x");
    const SymScalar s = Sin(x);
    const SymScalar c = Cos(x);
    EXPECT_TRUE(SameFunction(Expanded(Sin(x * SymScalar(3))),
                             SymScalar(3) * s - SymScalar(4) * Pow(s, SymScalar(3)), {x}));
    // Every table entry, checked against the function of the multiple itself.
    for (int n = 1; n <= 6; ++n) {
        const SymScalar sine = Expanded(Sin(x * SymScalar(n)));
        const SymScalar cosine = Expanded(Cos(x * SymScalar(n)));
        // For n = 1 the input Sin(x) is already the answer, so the check that the multiple is gone
        // starts at 2.
        if (n > 1) {
            EXPECT_FALSE(sine.Contains(Sin(x * SymScalar(n)))) << n;
        }
        EXPECT_TRUE(SameFunction(sine, Sin(x * SymScalar(n)), {x})) << n;
        EXPECT_TRUE(SameFunction(cosine, Cos(x * SymScalar(n)), {x})) << n;
    }
}

TEST(TrigExpander, NegativeMultipleExpandsInTheNegatedArgument)
{
    const SymScalar x = Var(L"x");
    const SymScalar e = Expanded(Cos(x * SymScalar(-2)));
    EXPECT_TRUE(e.Contains(Cos(-x)));
    EXPECT_TRUE(SameFunction(e, SymScalar(2) * Pow(Cos(-x), SymScalar(2)) - SymScalar(1), {x}));
}

TEST(TrigExpander, LargeOrNonIntegerMultiplesStayOneFunction)
{
    const SymScalar x = Var(L"x");
    // Seven is one past the largest multiple expanded above; the others are zero, a half and an
    // irrational factor.
    for (const SymScalar& argument : {x * SymScalar(7), x * SymScalar(0), x / SymScalar(2), x * Pi()}) {
        const SymScalar e = Expanded(Sin(argument));
        EXPECT_EQ(e.GetNode()->Kind(), RValue::kSin) << Text(e);
        EXPECT_TRUE(SameFunction(e, Sin(argument), {x}));
    }
}

TEST(TrigExpander, SumSplitsOffItsLastTermAndExpandsTheRest)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar w = Var(L"w");
    const SymScalar e = Expanded(Sin(a + b + w));
    EXPECT_TRUE(e.Contains(Cos(w)));
    // Sin(a + b) appears when w is split off, as in sin(a+b)cos(w) + cos(a+b)sin(w), and must
    // itself be expanded.
    EXPECT_FALSE(e.Contains(Sin(a + b)));
    EXPECT_TRUE(SameFunction(e, Sin(a + b + w), {a, b, w}));
    EXPECT_TRUE(SameFunction(Expanded(Cos(a + b)), Cos(a) * Cos(b) - Sin(a) * Sin(b), {a, b}));
}
