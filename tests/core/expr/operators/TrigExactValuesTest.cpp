/*
 * Checks the exact values of sines and cosines at fractions of pi, the rules that simplify
 * trigonometric functions and their inverses, and the two-argument arc tangent. The tables are
 * tested directly, the rules through SimplifiedCopy. Expected results are given as text, or as a
 * value together with a node kind, which tells an exact form from a rounded number.
 */
#include "expr/operators/TrigExactValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymScalar Rational(int p, int q)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

SymScalar Simplified(const SymScalar& s)
{
    return s.GetNode()->SimplifiedCopy();
}

// Simplifies the product before a function receives it, so the angle arrives as one reduced
// multiple of pi.
SymScalar PiTimes(int p, int q)
{
    return Simplified(Pi() * Rational(p, q));
}

const double kPi = std::acos(-1.0);

} // namespace

// Every listed angle of both tables has the value of the library functions.
TEST(TrigExactValues, TablesAgreeWithTheNumericFunctions)
{
    for (int d : {1, 2, 3, 4, 5, 6, 8, 10, 12}) {
        // From 0 up to but not including 2*d, the angles n*pi/d make one full turn, so every
        // quadrant and sign is covered.
        for (int n = 0; n < 2 * d; ++n) {
            // Only lowest terms are looked up: 2/4 is skipped because 1/2 covers it. Zero is
            // tested as 0/1 alone, since gcd(0, d) is d for the larger denominators.
            if (std::gcd(n, d) != 1 && !(n == 0 && d == 1))
                continue;
            // Filled by the calls below. Those are fatal assertions because the comparisons after
            // them read these handles.
            SymScalar sine, cosine;
            ASSERT_TRUE(
                trig_exact::ExactSine(static_cast<std::int16_t>(n), static_cast<std::int16_t>(d), sine));
            ASSERT_TRUE(
                trig_exact::ExactCosine(static_cast<std::int16_t>(n), static_cast<std::int16_t>(d), cosine));
            const double angle = n * kPi / d;
            EXPECT_NEAR(sine.GetNode()->NumericValue().x, std::sin(angle), 1e-12) << n << "/" << d;
            EXPECT_NEAR(cosine.GetNode()->NumericValue().x, std::cos(angle), 1e-12) << n << "/" << d;
        }
    }
    SymScalar value;
    // For an angle outside the tables the lookup reports false, which is how a caller knows to
    // keep the function, as with sin(pi/7) in the next test.
    EXPECT_FALSE(trig_exact::ExactSine(1, 7, value));
    EXPECT_FALSE(trig_exact::ExactCosine(2, 9, value));
}

TEST(TrigExactValues, SineAndCosineRules)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    struct Case
    {
        SymScalar value;
        const wchar_t* simplified;
    };
    // Whole turns are dropped first, so sin(5*pi/2) is sin(pi/2) = 1, and shifts by pi/2 or pi
    // swap the function or its sign. A function of an inverse becomes algebraic: cos(arcsin y) is
    // the root of 1 - y^2. The real number 2.5 is evaluated at once, while the exact angle pi/7
    // stays symbolic.
    const Case cases[] = {
        {Sin(SymScalar(0)), L"0"},
        {Cos(SymScalar(0)), L"1"},
        {Sin(PiTimes(1, 6)), L"1/2"},
        {Cos(PiTimes(2, 3)), L"(-1/2)"},
        {Sin(PiTimes(-1, 6)), L"(-1/2)"},
        {Sin(PiTimes(3, 1)), L"0"},
        {Cos(PiTimes(3, 1)), L"(-1)"},
        {Sin(PiTimes(5, 2)), L"1"},
        {Sin(PiTimes(1, 7)), L"sin((\u03C0*1/7))"},
        {Sin(x + Pi()), L"(sin(x)*(-1))"},
        {Sin(x + Pi() * Rational(1, 2)), L"cos(x)"},
        {Cos(x + Pi() * Rational(1, 2)), L"(sin(x)*(-1))"},
        {Cos(x + Pi() * Rational(3, 2)), L"sin(x)"},
        {Sin(x + Pi() * SymScalar(2)), L"sin(x)"},
        {Sin(-x), L"(sin(x)*(-1))"},
        {Cos(-x), L"cos(x)"},
        {Sin(ASin(y)), L"y"},
        {Cos(ACos(y)), L"y"},
        {Cos(ASin(y)), L"((1+((-1)*(y)^(2))))^(1/2)"},
        {Sin(ATan(y)), L"(((1+(y)^(2)))^((-1/2))*y)"},
        {Sin(SymScalar(SCReal(2.5))), L"0.598472144103957"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Simplified(c.value).GetText(15), c.simplified) << c.value.GetText(15);
    // The sine of pi/4 has to stay an exact product containing a root, not turn into a rounded
    // number; the sine of pi/6 is the plain fraction 1/2.
    EXPECT_EQ(Simplified(Sin(PiTimes(1, 4))).GetNode()->Kind(), RValue::kProduct);
    EXPECT_EQ(Simplified(Sin(PiTimes(1, 6))).GetNode()->Kind(), RValue::kRational);
}

TEST(TrigExactValues, InverseRules)
{
    const SymScalar halfPi = Pi() / SymScalar(2);
    // The kind is checked besides the value, because a rounded number could match the value and
    // still have lost the exact form.
    struct Case
    {
        SymScalar value;
        double expected;
        int kind;
    };
    // Exact arguments give exact multiples of pi, for example arctan(2 - sqrt(3)) = pi/12, whereas
    // the real number 0.5 gives a real number. The arcsine of 2 has no real value and stays an
    // arcsine; its expected value of NaN means that only the kind is compared.
    const Case cases[] = {
        {ASin(SymScalar(0)), 0, RValue::kInteger},
        {ASin(SymScalar(1)), kPi / 2, RValue::kProduct},
        {ASin(Rational(1, 2)), kPi / 6, RValue::kProduct},
        {ASin(Rational(-1, 2)), -kPi / 6, RValue::kProduct},
        {ASin(SymScalar(-1)), -kPi / 2, RValue::kProduct},
        {ACos(SymScalar(0)), kPi / 2, RValue::kProduct},
        {ACos(SymScalar(1)), 0, RValue::kInteger},
        {ACos(Rational(1, 2)), kPi / 3, RValue::kProduct},
        // pi - arccos(1/2): the sum rule alone does not multiply out pi/3.
        {ACos(Rational(-1, 2)), 2 * kPi / 3, RValue::kSum},
        {ACos(SymScalar(-1)), kPi, RValue::kPi},
        {ATan(SymScalar(0)), 0, RValue::kInteger},
        {ATan(SymScalar(1)), kPi / 4, RValue::kProduct},
        {ATan(SymScalar(-1)), -kPi / 4, RValue::kProduct},
        {ATan(SymScalar(new RVInfiniteNumber(1))), kPi / 2, RValue::kProduct},
        {ATan(SymScalar(new RVInfiniteNumber(-1))), -kPi / 2, RValue::kProduct},
        {ATan(SymScalar(new RVIndeterminate())), kPi / 2, RValue::kProduct},
        {ATan(Sqrt(SymScalar(3))), kPi / 3, RValue::kProduct},
        {ATan(SymScalar(2) - Sqrt(SymScalar(3))), kPi / 12, RValue::kProduct},
        {ATan(SymScalar(2) + Sqrt(SymScalar(3))), 5 * kPi / 12, RValue::kProduct},
        {ASin(Sqrt(SymScalar(3)) / SymScalar(2)), kPi / 3, RValue::kProduct},
        {ACos(Sqrt(SymScalar(3)) / SymScalar(2)), kPi / 6, RValue::kProduct},
        {ASin(SymScalar(2)), std::nan(""), RValue::kASin},
        {ASin(SymScalar(SCReal(0.5))), 0.5235987755982989, RValue::kReal},
        {ATan2(SymScalar(SCReal(1.0)), SymScalar(SCReal(-1.0))), 2.356194490192345, RValue::kReal},
    };
    for (const Case& c : cases) {
        const SymScalar simplified = Simplified(c.value);
        EXPECT_EQ(simplified.GetNode()->Kind(), c.kind)
            << c.value.GetText(15) << " -> " << simplified.GetText(15);
        if (!std::isnan(c.expected)) {
            EXPECT_NEAR(simplified.GetNode()->NumericValue().x, c.expected, 1e-12) << c.value.GetText(15);
        }
    }
}

// A two-argument arc tangent is right in every quadrant, and so is its
// simplified form: simplified while its operands lie in one quadrant, it has
// the value atan2(y, x) in every other (a table or a plot evaluates it at
// other values later). Operands whose forms tell the quadrant give a
// one-argument arc tangent with that quadrant's correction.
TEST(TrigExactValues, TwoArgumentArcTangentHoldsInEveryQuadrant)
{
    const SymScalar y = Var(L"y"), x = Var(L"x");
    // Puts numbers in for y and then x, in that order of arguments, and returns the value.
    // Reevaluate comes before GetValue so that the value read belongs to the substituted numbers.
    const auto at = [&](const SymScalar& e, double yv, double xv) {
        SymScalar s = e.GetNode()->Substitute(y, SymScalar(SCReal(yv)), 0);
        s = s.GetNode()->Substitute(x, SymScalar(SCReal(xv)), 0);
        s.Reevaluate();
        return s.GetValue().x;
    };
    // Pairs of y and x: one point in each quadrant, two just right of the vertical axis, and one
    // on each axis. The point (0, -3) has the angle pi and (2, 0) has pi/2, where y/x alone would
    // fail.
    const double points[][2] = {{1, 2}, {1, -2}, {-1, -2}, {-1, 2}, {1, 1e-9}, {-1, 1e-9}, {0, -3}, {2, 0}};
    for (const auto& now : points) {
        // Sets the values the variables hold during simplification. A rule that read the quadrant
        // from them would give a form that fails at the other points, so each of the 8 forms is
        // evaluated at all 8 points.
        y.GetNode()->SetValue(SCReal(now[0]));
        x.GetNode()->SetValue(SCReal(now[1]));
        const SymScalar simplified = Simplified(ATan2(y, x));
        for (const auto& later : points)
            EXPECT_NEAR(at(simplified, later[0], later[1]), std::atan2(later[0], later[1]), 1e-12)
                << "simplified at (" << now[0] << ", " << now[1] << ") as " << simplified.GetText(15)
                << ", evaluated at (" << later[0] << ", " << later[1] << ")";
    }
    // Operands of known sign.
    const SymScalar p = Var(L"p", 2.0);
    // The sign is declared on the variable; its current value of 2 alone would not justify a rule.
    // The cast is needed because the handle returns the base node type.
    static_cast<RVVariable*>(p.GetNode())->SetSignCode(RValue::kSignNonNegative);
    // With x known to be non-negative the one-argument form needs no correction. With x = -1 and y
    // non-negative, as in the next check, pi has to be added, hence a sum.
    EXPECT_EQ(Simplified(ATan2(y, p)).GetText(15), L"arctan((y*(p)^((-1))))");
    EXPECT_EQ(Simplified(ATan2(p, SymScalar(-1))).GetNode()->Kind(), RValue::kSum);
    // No x or y occurs in this expression, so the two zeros have no effect and p keeps its value
    // of 2.
    EXPECT_NEAR(at(Simplified(ATan2(p, SymScalar(-1))), 0, 0), std::atan2(2.0, -1.0), 1e-12);
    // On the vertical axis the quotient y/x does not exist, so the sign of y decides between pi/2
    // and -pi/2. The origin counts as pi/2 here, unlike std::atan2, which gives 0 for two positive
    // zeros.
    EXPECT_EQ(Simplified(ATan2(SymScalar(1), SymScalar(0))).GetNode()->NumericValue().x, kPi / 2);
    EXPECT_EQ(Simplified(ATan2(SymScalar(-1), SymScalar(0))).GetNode()->NumericValue().x, -kPi / 2);
    EXPECT_EQ(Simplified(ATan2(SymScalar(0), SymScalar(0))).GetNode()->NumericValue().x, kPi / 2);
    // A quadrant the forms leave open keeps the node.
    EXPECT_EQ(Simplified(ATan2(y, x)).GetNode()->Kind(), RValue::kATan2);
}
