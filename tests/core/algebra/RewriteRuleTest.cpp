/*
 * Tests rules that rewrite one pattern each: powers of sines, sines and cosines of a given angle,
 * roots of negative values, products of absolute values and fractional powers of sums. Applied
 * constructs a rule from the extra arguments, runs it on its own copy of the handle and returns
 * that copy. A rule that declines therefore returns the very node it was given, which the tests
 * check by pointer. Where a rule acts, they check the new form as well as the value.
 */
#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "algebra/CombineAbsoluteValuesFunctional.h"
#include "algebra/CombineNegativeRootsFunctional.h"
#include "algebra/ExpandFractionalPowersFunctional.h"
#include "algebra/SinSquaredRemovalFunctional.h"
#include "algebra/SpecificAngleTanHalfAngleSubstitutionFunctional.h"
#include "expr/numbers/RVRational.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

SymScalar Simplified(const SymScalar& e)
{
    return e.GetNode()->SimplifiedCopy();
}

SymScalar Fraction(int p, int q)
{
    // The casts keep 16 bits, so p and q must lie between -32768 and 32767.
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

// F has to be named by the caller, while the types of the rule's arguments are deduced from the
// call.
template <class F, class... Args> SymScalar Applied(SymScalar e, Args... args)
{
    F rule(args...);
    rule.Apply(e);
    return e;
}

} // namespace

TEST(RewriteRules, SquaresOfOneFunctionAreRemoved)
{
    const SymScalar x = Var(L"x");
    const SymScalar s = Sin(x);
    const SymScalar c2 = Pow(Cos(x), SymScalar(2));
    struct Case
    {
        int exponent;
        SymScalar expected;
    };
    // Even powers go over completely to 1 - cos², and an odd one leaves a single sine: sin³ = (1 -
    // cos²)·sin. A negative exponent is carried over, so sin^-2 becomes (1 - cos²)^-1.
    const Case cases[] = {
        {3, (SymScalar(1) - c2) * s},
        {4, Pow(SymScalar(1) - c2, SymScalar(2))},
        {-2, Pow(SymScalar(1) - c2, SymScalar(-1))},
    };
    for (const Case& c : cases) {
        const SymScalar e =
            Applied<SinSquaredRemovalFunctional>(Pow(s, SymScalar(c.exponent)), int(RValue::kSin));
        EXPECT_FALSE(e.PolyContains(Pow(s, SymScalar(c.exponent)))) << c.exponent;
        EXPECT_TRUE(e.Contains(Cos(x))) << c.exponent;
        EXPECT_TRUE(SameFunction(e, c.expected, {x})) << c.exponent;
    }
    // With exponent 1 there is no square to take out, so the same node must come back.
    const SymScalar plain = Pow(s, SymScalar(1));
    EXPECT_EQ(Applied<SinSquaredRemovalFunctional>(plain, int(RValue::kSin)).GetNode(), plain.GetNode());
    // The hyperbolic identity has the other sign: sinh² = cosh² - 1.
    const SymScalar hyperbolic =
        Applied<SinSquaredRemovalFunctional>(Pow(Sinh(x), SymScalar(2)), int(RValue::kSinh));
    EXPECT_TRUE(hyperbolic.Contains(Cosh(x)));
    EXPECT_TRUE(SameFunction(hyperbolic, Pow(Cosh(x), SymScalar(2)) - SymScalar(1), {x}));
    // Inside a function's argument the square stays.
    const SymScalar nested =
        Applied<SinSquaredRemovalFunctional>(Exp(Pow(s, SymScalar(2))), int(RValue::kSin));
    EXPECT_TRUE(nested.Contains(Pow(s, SymScalar(2))));
}

TEST(RewriteRules, TangentHalfAngleOfOneAngle)
{
    const SymScalar x = Var(L"x", 0.4);
    const SymScalar y = Var(L"y", 0.3);
    // The x passed to the rule is the half angle: sin(2x) = 2·tan(x)/(1 + tan²(x)). cos(y) belongs
    // to another angle and must stay.
    const SymScalar e =
        Applied<SpecificAngleTanHalfAngleSubstitutionFunctional>(Sin(SymScalar(2) * x) + Cos(y), x);
    EXPECT_TRUE(e.Contains(Tan(x)));
    EXPECT_TRUE(e.Contains(Cos(y)));
    EXPECT_TRUE(SameFunction(e, Sin(SymScalar(2) * x) + Cos(y), {x, y}));
}

TEST(RewriteRules, NegativeRootsCombineInPairs)
{
    const SymScalar a = Var(L"a", -2.0);
    const SymScalar b = Var(L"b", -3.0);
    const SymScalar c = Var(L"c", -5.0);
    // sqrt(a)·sqrt(b) = i² sqrt(-a) sqrt(-b); a quotient has no power of i left.
    const SymScalar product = Applied<CombineNegativeRootsFunctional>(Sqrt(a) * Sqrt(b));
    // Contains looks for a matching tree, not an equal value, so the root is first brought into
    // simplified form.
    EXPECT_TRUE(product.Contains(Simplified(Sqrt(-a))));
    // i² = -1 gives -sqrt(2)·sqrt(3), about -2.449. Merging the roots into sqrt(a·b) would give
    // the wrong sign.
    EXPECT_NEAR(product.GetValue().x, -std::sqrt(6.0), 1e-12);
    // Here i cancels: i·sqrt(2) / (i·sqrt(3)) = sqrt(2/3), about 0.816.
    const SymScalar quotient = Applied<CombineNegativeRootsFunctional>(Sqrt(a) * Pow(b, Fraction(-1, 2)));
    EXPECT_TRUE(quotient.Contains(Simplified(Sqrt(-a))));
    EXPECT_NEAR(quotient.GetValue().x, std::sqrt(2.0 / 3.0), 1e-12);
    // Three negative radicands would leave one factor i over, so the rule declines and returns the
    // same node.
    const SymScalar three = Sqrt(a) * Sqrt(b) * Sqrt(c);
    EXPECT_EQ(Applied<CombineNegativeRootsFunctional>(three).GetNode(), three.GetNode());
    const SymScalar positive = Var(L"p", 2.0);
    // The value of p is positive, so the root of a has no partner and nothing changes.
    const SymScalar mixed = Sqrt(a) * Sqrt(positive);
    EXPECT_EQ(Applied<CombineNegativeRootsFunctional>(mixed).GetNode(), mixed.GetNode());
}

TEST(RewriteRules, AbsoluteValuesOfAProductCombine)
{
    const SymScalar x = Var(L"x", -2.0);
    const SymScalar y = Var(L"y", 3.0);
    const SymScalar product = Applied<CombineAbsoluteValuesFunctional>(SymScalar(3) * Fabs(x) * Fabs(y));
    // The order of the factors inside the combined absolute value is left open, so both are
    // accepted.
    EXPECT_TRUE(product.Contains(Fabs(x * y)) || product.Contains(Fabs(y * x))) << Text(product);
    EXPECT_TRUE(SameFunction(product, SymScalar(3) * Fabs(x) * Fabs(y), {x, y}));
    const SymScalar quotient = Applied<CombineAbsoluteValuesFunctional>(Fabs(x) / Fabs(y));
    EXPECT_TRUE(quotient.GetNode()->Kind() == RValue::kFabs) << Text(quotient);
    EXPECT_TRUE(SameFunction(quotient, Fabs(x) / Fabs(y), {x, y}));
    // A single absolute value has nothing to combine with.
    const SymScalar single = SymScalar(3) * Fabs(x);
    EXPECT_EQ(Applied<CombineAbsoluteValuesFunctional>(single).GetNode(), single.GetNode());
}

TEST(RewriteRules, FractionalPowersOfSumsSplitOffTheirWholePart)
{
    const SymScalar x = Var(L"x", 2.0);
    // The exponent 3/2 splits into 1 + 1/2, giving (x + 1)·sqrt(x + 1), about 5.196 at x = 2.
    const SymScalar threeHalves =
        Applied<ExpandFractionalPowersFunctional>(Pow(x + SymScalar(1), Fraction(3, 2)));
    EXPECT_TRUE(threeHalves.Contains(Sqrt(x + SymScalar(1))));
    EXPECT_TRUE(SameFunction(threeHalves, Sqrt(x + SymScalar(1)) * (x + SymScalar(1)), {x}));
    // The exponent 1/2 has no whole part to split off, and in x^(3/2) the base is not a sum, so
    // both come back as the same node.
    for (const SymScalar& kept : {Sqrt(x + SymScalar(1)), Pow(x, Fraction(3, 2))})
        EXPECT_EQ(Applied<ExpandFractionalPowersFunctional>(kept).GetNode(), kept.GetNode());
}
