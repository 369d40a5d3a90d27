/*
 * Checks an extended real number: a double plus a kind that says finite, plus or minus infinity,
 * or indeterminate. Most tests build a table of labelled results that ExpectAll passes row by row
 * to Same, which compares kinds first and doubles only for finite values. Operators, predicates,
 * rounding and texts are asserted directly, because there the exact answer, or the double stored
 * behind an infinity, is the point. The locale test changes process-wide state, so it saves the
 * numeric locale first and restores it before checking its results.
 */
#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Shared operands built from a kind alone. Their stored doubles matter in the comparison tests,
// where plus infinity holds 1 and not a large number.
const SCReal kPlusInf(SCReal::kPlusInfinity);
const SCReal kMinusInf(SCReal::kMinusInfinity);
const SCReal kIndet(SCReal::kIndeterminate);
// A double can only approximate pi, so kPi / 2 lies slightly off the true pole of the tangent. The
// rows that expect an infinity there need Tan to accept a near hit.
constexpr double kPi = SCReal::kPi;

// Same kind, and for finite values the same double up to rounding.
testing::AssertionResult Same(SCReal actual, SCReal expected)
{
    // The double is ignored for non-finite kinds. A finite result that holds NaN fails, because a
    // comparison with NaN is false. The tolerance is absolute, so it is very tight for large
    // values: near 1024 it leaves room for only a few rounding steps.
    const bool ok = actual.kind == expected.kind &&
                    (expected.kind != SCReal::kFinite || std::fabs(actual.x - expected.x) <= 1e-12);
    if (ok)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got kind " << actual.kind << " x " << actual.x << ", want kind "
                                       << expected.kind << " x " << expected.x;
}

// The result is computed while the row is being built, so the label is the only record of the
// expression that produced it.
struct Case
{
    const char* what;
    SCReal actual;
    SCReal expected;
};

// Uses EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
void ExpectAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.actual, c.expected)) << c.what;
}

} // namespace

TEST(SCReal, ArithmeticFollowsTheInfinityRules)
{
    // Two zero rules meet here. Times infinity, 1e-13 counts as zero and gives indeterminate. As a
    // divisor it also counts as zero, since 1/-1e-13 is minus infinity and not -1e13, but its sign
    // is still used. A true zero divisor has no usable sign: 1/-0 is plus infinity just like 1/0.
    ExpectAll({
        {"1/0", SCReal(1) / SCReal(0.0), kPlusInf},
        {"1/-0", SCReal(1) / SCReal(-0.0), kPlusInf},
        {"1/-1e-13", SCReal(1) / SCReal(-1e-13), kMinusInf},
        {"1/inf", SCReal(1) / kPlusInf, SCReal(0.0)},
        {"-3/-inf", SCReal(-3) / kMinusInf, SCReal(0.0)},
        {"0*inf", SCReal(0.0) * kPlusInf, kIndet},
        {"1e-13*inf", SCReal(1e-13) * kPlusInf, kIndet},
        {"inf*-1e-13", kPlusInf * SCReal(-1e-13), kIndet},
        {"-2*inf", SCReal(-2) * kPlusInf, kMinusInf},
        {"-inf*-inf", kMinusInf * kMinusInf, kPlusInf},
        {"inf*-inf", kPlusInf * kMinusInf, kMinusInf},
        {"inf*indet", kPlusInf * kIndet, kIndet},
        {"2*indet", SCReal(2) * kIndet, kIndet},
        {"inf+-inf", kPlusInf + kMinusInf, kIndet},
        {"inf-inf", kPlusInf - kPlusInf, kIndet},
        {"-inf-inf", kMinusInf - kPlusInf, kMinusInf},
        {"5-inf", SCReal(5) - kPlusInf, kMinusInf},
        {"5--inf", SCReal(5) - kMinusInf, kPlusInf},
        {"5+inf", SCReal(5) + kPlusInf, kPlusInf},
        {"indet+inf", kIndet + kPlusInf, kIndet},
        {"inf+indet", kPlusInf + kIndet, kIndet},
        {"2.5-0.5", SCReal(2.5) - SCReal(0.5), SCReal(2.0)},
        {"-inf negated", -kMinusInf, kPlusInf},
        {"-indet", -kIndet, kIndet},
        {"6/4", SCReal(6) / SCReal(4), SCReal(1.5)},
    });
    // Goes from 1 to infinity to indeterminate. The finite start cannot come back, because inf -
    // inf has no value.
    SCReal sum = 1.0;
    sum += kPlusInf;
    sum -= kPlusInf;
    EXPECT_TRUE(sum.IsIndeterminate());
    // An infinity made by the operations carries +-1 as its double.
    EXPECT_EQ((SCReal(3) * kMinusInf).x, -1.0);
}

TEST(SCReal, ComparisonsKeepTheirDeliberateAsymmetry)
{
    EXPECT_FALSE(kPlusInf > SCReal(2)); // doubles only: 1 > 2
    EXPECT_TRUE(SCReal(2) < kPlusInf);  // by kind
    // Equal infinities are ordered like equal numbers: < is false and <= is true.
    EXPECT_FALSE(kMinusInf < kMinusInf);
    EXPECT_TRUE(kMinusInf <= kMinusInf);
    // Shows that < goes by kind: the stored doubles alone would compare -1 with -1e300 and answer
    // false.
    EXPECT_TRUE(kMinusInf < SCReal(-1e300));
    EXPECT_FALSE(kPlusInf < kPlusInf);
    EXPECT_TRUE(kPlusInf <= kPlusInf);
    EXPECT_FALSE(SCReal(1) < kMinusInf);
    // Indeterminate has no place in the order, not even beside itself, so sorting code cannot rely
    // on <= being true for equal-looking values.
    EXPECT_FALSE(kIndet <= kIndet);
    EXPECT_FALSE(SCReal(0.0) < kIndet);
    EXPECT_TRUE(SCReal(2) <= SCReal(2));

    // Finite 1 and plus infinity (stored +1) are neither equal nor unequal.
    EXPECT_FALSE(SCReal(1.0) == kPlusInf);
    EXPECT_FALSE(SCReal(1.0) != kPlusInf);
    EXPECT_TRUE(SCReal(1.0) == SCReal(1));
    // A wrapped NaN keeps the usual floating-point behaviour: it is unequal to itself and less
    // than nothing.
    const SCReal nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < SCReal(1));
}

TEST(SCReal, PredicatesLookAtKindAndMagnitude)
{
    // The sign test has no tolerance: -1e-20 is negative, although a number that small counts as
    // zero when multiplied by infinity.
    EXPECT_TRUE(kMinusInf.IsNegative());
    EXPECT_TRUE(SCReal(-1e-20).IsNegative());
    EXPECT_FALSE(SCReal(std::numeric_limits<double>::quiet_NaN()).IsNegative());
    // The bound of 1e7 is inclusive, and -10000001 is just outside it. Plus infinity must be
    // refused by its kind, since its stored double of 1 would pass.
    EXPECT_TRUE(SCReal(1e7).IsWithinRange());
    EXPECT_FALSE(SCReal(-1.0000001e7).IsWithinRange());
    EXPECT_FALSE(kPlusInf.IsWithinRange());
    EXPECT_TRUE(kPlusInf.IsInfinite());
    EXPECT_FALSE(kIndet.IsInfinite());

    SCReal v(5.0);
    // Changing the kind also overwrites the double, so the 5 is lost: it becomes 0 for
    // indeterminate and then -1 for minus infinity.
    v.SetKind(SCReal::kIndeterminate);
    EXPECT_EQ(v.x, 0.0);
    v.SetKind(SCReal::kMinusInfinity);
    EXPECT_EQ(v.x, -1.0);
    EXPECT_EQ(SCReal(7L).x, 7.0);
}

TEST(SCReal, ElementaryFunctionsCheckTheirDomains)
{
    // Arguments that rounding pushed just over a domain edge are pulled back: Sqrt(-1e-13) is 0
    // and ASin(1.0000000000005) is pi/2, while 1.00001 is too far out and gives indeterminate.
    // Log(1e-13) is minus infinity, not about -29.9. Tan gives plus infinity at its poles whatever
    // side they are on, so -pi/2 has the same result as pi/2. ASinh(1e9) is log(2e9), because the
    // 1 under the root vanishes beside 1e18.
    ExpectAll({
        {"Fabs(-inf)", Fabs(kMinusInf), kPlusInf},
        {"Fabs(-2)", Fabs(SCReal(-2)), SCReal(2)},
        {"Log(1e-13)", Log(SCReal(1e-13)), kMinusInf},
        {"Log(-1)", Log(SCReal(-1)), kIndet},
        {"Log(e)", Log(SCReal(std::exp(1.0))), SCReal(1)},
        {"Log(inf)", Log(kPlusInf), kPlusInf},
        {"Sqrt(-1e-13)", Sqrt(SCReal(-1e-13)), SCReal(0.0)},
        {"Sqrt(-1)", Sqrt(SCReal(-1)), kIndet},
        {"Sqrt(9)", Sqrt(SCReal(9)), SCReal(3)},
        {"Exp(inf)", Exp(kPlusInf), kPlusInf},
        {"Sin(inf)", Sin(kPlusInf), kIndet},
        {"Cos(-inf)", Cos(kMinusInf), kIndet},
        {"Cos(indet)", Cos(kIndet), kIndet},
        {"Tan(pi/2)", Tan(SCReal(kPi / 2)), kPlusInf},
        {"Tan(-pi/2)", Tan(SCReal(-kPi / 2)), kPlusInf},
        {"Tan(3pi/2)", Tan(SCReal(3 * kPi / 2)), kPlusInf},
        {"Tan(0)", Tan(SCReal(0.0)), SCReal(0.0)},
        {"Tan(pi)", Tan(SCReal(kPi)), SCReal(0.0)},
        {"Tan(pi/4)", Tan(SCReal(kPi / 4)), SCReal(1)},
        {"ASin(1.0000000000005)", ASin(SCReal(1.0000000000005)), SCReal(kPi / 2)},
        {"ASin(-1.0000000000005)", ASin(SCReal(-1.0000000000005)), SCReal(-kPi / 2)},
        {"ASin(1.00001)", ASin(SCReal(1.00001)), kIndet},
        {"ASin(0.5)", ASin(SCReal(0.5)), SCReal(kPi / 6)},
        {"ACos(-1.0000000000005)", ACos(SCReal(-1.0000000000005)), SCReal(kPi)},
        {"ACos(1.0000000000005)", ACos(SCReal(1.0000000000005)), SCReal(0.0)},
        {"ACos(-2)", ACos(SCReal(-2)), kIndet},
        {"ACos(inf)", ACos(kPlusInf), kIndet},
        {"ATan(-inf)", ATan(kMinusInf), SCReal(-kPi / 2)},
        {"ATan(inf)", ATan(kPlusInf), SCReal(kPi / 2)},
        {"Tanh(0)", Tanh(SCReal(0.0)), SCReal(0.0)},
        {"Tanh(-inf)", Tanh(kMinusInf), SCReal(-1)},
        {"Sinh(-inf)", Sinh(kMinusInf), kMinusInf},
        {"ASinh(-2)", ASinh(SCReal(-2)), SCReal(std::log(-2 + std::sqrt(5.0)))},
        {"ASinh(1e9)", ASinh(SCReal(1e9)), SCReal(std::log(1e9) + std::log(2.0))},
        {"ACosh(0.5)", ACosh(SCReal(0.5)), kIndet},
        {"ACosh(2)", ACosh(SCReal(2)), SCReal(std::log(2 + std::sqrt(3.0)))},
        {"ACosh(inf)", ACosh(kPlusInf), kPlusInf},
        {"Ceil(-1.5)", Ceil(SCReal(-1.5)), SCReal(-1)},
        {"Floor(-1.5)", Floor(SCReal(-1.5)), SCReal(-2)},
        {"Floor(-inf)", Floor(kMinusInf), kMinusInf},
    });
}

TEST(SCReal, FunctionsAtMinusInfinityGiveTheirTrueLimits)
{
    // An infinity stores only -1 as its double, so a function that forgot the kind would return
    // Exp(-1), about 0.37, where the limit is 0. Log, Sqrt and ACosh have no real value there and
    // give indeterminate.
    ExpectAll({
        {"Exp(-inf)", Exp(kMinusInf), SCReal(0.0)},
        {"Log(-inf)", Log(kMinusInf), kIndet},
        {"Sqrt(-inf)", Sqrt(kMinusInf), kIndet},
        {"Cosh(-inf)", Cosh(kMinusInf), kPlusInf},
        {"ACosh(-inf)", ACosh(kMinusInf), kIndet},
    });
}

TEST(SCReal, PowGivesLimitsAndNeverANaN)
{
    // Labels such as -2^3 mean (-2)^3. A finite power that overflows, as 10^400 does, is
    // indeterminate and not infinite. (-8)^(1/3) is indeterminate too, since 1.0/3 is not exactly
    // a third and a negative base needs a whole exponent. With an infinite exponent, a negative
    // base keeps changing sign and has no limit. Minus infinity keeps its sign for the odd
    // exponent 3, loses it for 2 and has no result for 0.5. Unlike std::pow with a NaN base, an
    // indeterminate base to the power 0 stays indeterminate.
    ExpectAll({
        {"0^2", Pow(SCReal(0.0), SCReal(2)), SCReal(0.0)},
        {"0^-1", Pow(SCReal(0.0), SCReal(-1)), kIndet},
        {"10^400", Pow(SCReal(10), SCReal(400)), kIndet},
        {"-8^(1/3)", Pow(SCReal(-8), SCReal(1.0 / 3)), kIndet},
        {"2^10", Pow(SCReal(2), SCReal(10)), SCReal(1024)},
        {"-2^3", Pow(SCReal(-2), SCReal(3)), SCReal(-8)},
        // Infinite operands: limits, or indeterminate where there is none.
        {"2^inf", Pow(SCReal(2), kPlusInf), kPlusInf},
        {"2^-inf", Pow(SCReal(2), kMinusInf), SCReal(0.0)},
        {"0.5^inf", Pow(SCReal(0.5), kPlusInf), SCReal(0.0)},
        {"0.5^-inf", Pow(SCReal(0.5), kMinusInf), kPlusInf},
        {"-2^inf", Pow(SCReal(-2), kPlusInf), kIndet},
        {"-0.5^-inf", Pow(SCReal(-0.5), kMinusInf), kIndet},
        {"1^inf", Pow(SCReal(1), kPlusInf), SCReal(1)},
        {"-1^inf", Pow(SCReal(-1), kPlusInf), kIndet},
        {"0^-inf", Pow(SCReal(0.0), kMinusInf), kPlusInf},
        {"inf^2", Pow(kPlusInf, SCReal(2)), kPlusInf},
        {"inf^-1", Pow(kPlusInf, SCReal(-1)), SCReal(0.0)},
        {"inf^0", Pow(kPlusInf, SCReal(0.0)), SCReal(1)},
        {"-inf^3", Pow(kMinusInf, SCReal(3)), kMinusInf},
        {"-inf^2", Pow(kMinusInf, SCReal(2)), kPlusInf},
        {"-inf^0.5", Pow(kMinusInf, SCReal(0.5)), kIndet},
        {"inf^inf", Pow(kPlusInf, kPlusInf), kPlusInf},
        {"inf^-inf", Pow(kPlusInf, kMinusInf), SCReal(0.0)},
        {"-inf^inf", Pow(kMinusInf, kPlusInf), kIndet},
        {"indet^0", Pow(kIndet, SCReal(0.0)), kIndet},
        {"2^indet", Pow(SCReal(2), kIndet), kIndet},
    });
}

TEST(SCReal, ATan2UsesKindsAndPropagatesIndeterminate)
{
    // The first argument is y, so atan2(1,-1) lies in the second quadrant at 3pi/4. The kinds must
    // be looked at: the doubles stored for atan2(inf,5) would give atan2(1,5), about 0.2, and not
    // pi/2. Two infinities leave the direction open, so the result is indeterminate and not pi/4.
    ExpectAll({
        {"atan2(1,1)", ATan2(SCReal(1), SCReal(1)), SCReal(kPi / 4)},
        {"atan2(1,-1)", ATan2(SCReal(1), SCReal(-1)), SCReal(3 * kPi / 4)},
        {"atan2(inf,5)", ATan2(kPlusInf, SCReal(5)), SCReal(kPi / 2)},
        {"atan2(-inf,-5)", ATan2(kMinusInf, SCReal(-5)), SCReal(-kPi / 2)},
        {"atan2(3,-inf)", ATan2(SCReal(3), kMinusInf), SCReal(kPi)},
        {"atan2(3,inf)", ATan2(SCReal(3), kPlusInf), SCReal(0.0)},
        {"atan2(inf,inf)", ATan2(kPlusInf, kPlusInf), kIndet},
        {"atan2(indet,1)", ATan2(kIndet, SCReal(1)), kIndet},
        {"atan2(1,indet)", ATan2(SCReal(1), kIndet), kIndet},
    });
}

TEST(SCReal, AnglesAreNormalisedAndCompared)
{
    // NormalizeAngle keeps both ends of 0 to 2pi: 4pi comes back as 2pi, but -2pi as 0. Callers
    // therefore cannot expect one single value for a full turn. The signed form settles on pi for
    // the half turn, so 3pi gives pi and 3pi/2 gives -pi/2.
    ExpectAll({
        {"N(-pi/2)", NormalizeAngle(SCReal(-kPi / 2)), SCReal(3 * kPi / 2)},
        {"N(2pi)", NormalizeAngle(SCReal(2 * kPi)), SCReal(2 * kPi)},
        {"N(4pi)", NormalizeAngle(SCReal(4 * kPi)), SCReal(2 * kPi)},
        {"N(-2pi)", NormalizeAngle(SCReal(-2 * kPi)), SCReal(0.0)},
        {"N(7pi/2)", NormalizeAngle(SCReal(7 * kPi / 2)), SCReal(3 * kPi / 2)},
        {"S(3pi/2)", NormalizeAngleSigned(SCReal(3 * kPi / 2)), SCReal(-kPi / 2)},
        {"S(-3pi/2)", NormalizeAngleSigned(SCReal(-3 * kPi / 2)), SCReal(kPi / 2)},
        {"S(pi)", NormalizeAngleSigned(SCReal(kPi)), SCReal(kPi)},
        {"S(3pi)", NormalizeAngleSigned(SCReal(3 * kPi)), SCReal(kPi)},
        {"deg 90", DegreesToRadians(SCReal(90)), SCReal(kPi / 2)},
        {"rad pi", RadiansToDegrees(SCReal(kPi)), SCReal(180)},
        {"deg -inf", DegreesToRadians(kMinusInf), kMinusInf},
        {"rad indet", RadiansToDegrees(kIndet), kIndet},
    });
    // No loop without end: huge and non-finite angles come back at once.
    for (const SCReal& wild : {kMinusInf, kPlusInf, kIndet}) {
        EXPECT_TRUE(NormalizeAngle(wild).IsIndeterminate());
        EXPECT_TRUE(NormalizeAngleSigned(wild).IsIndeterminate());
    }
    // Near 1e17 neighbouring doubles are 16 apart, so taking away 2pi rounds back to the same
    // number and a loop of subtractions would never end. Only the range is checked, because such a
    // number says nothing precise about the angle.
    for (double huge : {1e17, -1e17, 1e300, -1e300}) {
        const SCReal n = NormalizeAngle(SCReal(huge));
        EXPECT_TRUE(n.x >= 0 && n.x <= 2 * kPi) << huge;
        const SCReal s = NormalizeAngleSigned(SCReal(huge));
        EXPECT_TRUE(s.x >= -kPi && s.x <= kPi) << huge;
    }

    const SCReal tol(1e-8);
    // The result is 0 for the same direction, 1 or -1 for the first angle ahead or behind by the
    // shorter way round, and -2 for opposite directions, where neither way is shorter.
    EXPECT_EQ(CompareAngles(SCReal(0.1), SCReal(0.1 + 2 * kPi), tol), 0);
    EXPECT_EQ(CompareAngles(SCReal(0.0), SCReal(kPi), tol), -2);
    EXPECT_EQ(CompareAngles(SCReal(0.2), SCReal(0.1), tol), 1);
    EXPECT_EQ(CompareAngles(SCReal(0.1), SCReal(0.2), tol), -1);
    // Here 0.1 is ahead of 6.2 by 0.1 + 2pi - 6.2, about 0.18, although it is the smaller number.
    EXPECT_EQ(CompareAngles(SCReal(0.1), SCReal(6.2), tol), 1); // across zero

    EXPECT_TRUE(IsAngleBetween(SCReal(0.5), SCReal(0.0), SCReal(1.0), tol));
    EXPECT_TRUE(IsAngleBetween(SCReal(0.5), SCReal(1.0), SCReal(0.0), tol)); // shorter arc either way
    // The shorter arc from 6.0 to 0.5 is about 0.78 long and passes zero; 0.1 lies on it.
    EXPECT_TRUE(IsAngleBetween(SCReal(0.1), SCReal(6.0), SCReal(0.5), tol)); // arc over zero
    EXPECT_TRUE(IsAngleBetween(SCReal(1.0), SCReal(0.0), SCReal(1.0), tol)); // at an end
    EXPECT_FALSE(IsAngleBetween(SCReal(2.0), SCReal(0.0), SCReal(1.0), tol));
    // Ends half a turn apart have two equally long arcs, so no angle inside counts as between
    // them.
    EXPECT_FALSE(IsAngleBetween(SCReal(1.0), SCReal(0.0), SCReal(kPi), tol)); // opposite ends
}

TEST(SCReal, ToStringAndRounding)
{
    // Magnitudes below 1e-12 print as a plain 0, so rounding noise does not reach the text.
    EXPECT_EQ(SCReal(0.5e-12).ToString(6), L"0");
    EXPECT_EQ(SCReal(1.0 / 3).ToString(6), L"0.333333");
    EXPECT_EQ(SCReal(-2.5e20).ToString(15), L"-2.5e+20");
    EXPECT_EQ(kIndet.ToString(6), L"indeterminate");
    EXPECT_EQ(kPlusInf.ToString(6), L"infinity");
    EXPECT_EQ(kMinusInf.ToString(6), L"-infinity");
    // The kind is a plain field and can be given a value that is none of the constants; the text
    // is then empty.
    SCReal odd;
    odd.kind = 9;
    EXPECT_EQ(odd.ToString(6), L"");

    // Halves round away from zero on both sides. Values beyond int stop at its limits, because
    // converting them directly would be undefined behaviour, and NaN gives 0.
    EXPECT_EQ(RoundSCReal(SCReal(2.5)), 3);
    EXPECT_EQ(RoundSCReal(SCReal(-2.5)), -3);
    EXPECT_EQ(RoundSCReal(SCReal(2.4)), 2);
    EXPECT_EQ(RoundSCReal(SCReal(0.0)), 0);
    EXPECT_EQ(RoundSCReal(SCReal(1e20)), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundSCReal(SCReal(-1e20)), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundSCReal(SCReal(std::numeric_limits<double>::quiet_NaN())), 0);
}

TEST(SCReal, ReadsTheLeadingAsciiNumberOfAText)
{
    struct TextCase
    {
        std::wstring text;
        SCReal expected;
    };
    // The longest valid number at the start counts and the rest is ignored, so 12e+x gives 12
    // because an exponent without digits is dropped whole. Text without a number gives 0, which
    // cannot be told apart from a written 0. Too large an exponent gives the infinity of that
    // sign, too small a one gives 0.
    const TextCase cases[] = {
        {L"  3.5e2abc", SCReal(350)},
        {L"abc", SCReal(0.0)},
        {L"", SCReal(0.0)},
        {L"\t-.25", SCReal(-0.25)},
        {L"+7.", SCReal(7)},
        {L"12e", SCReal(12)},
        {L"12e+x", SCReal(12)},
        {L"1.5E-3", SCReal(0.0015)},
        {L"-", SCReal(0.0)},
        {L".", SCReal(0.0)},
        {L"inf", SCReal(0.0)},  // only decimal syntax is a number here
        {L"nan", SCReal(0.0)},  //
        {L"0x10", SCReal(0.0)}, // the leading 0, not hex
        {L"1e999", kPlusInf},
        {L"-1e999", kMinusInf},
        {L"1e-999", SCReal(0.0)},
        // U+0135 and U+FF13 have the low bytes of '5' and '3': never digits.
        {L"\u0135", SCReal(0.0)},
        {L"4\u0135", SCReal(4)},
        {L"\uff13", SCReal(0.0)},
        {L"\u00a02", SCReal(0.0)}, // a non-ASCII blank does not count as space
        {L"2\u00b75", SCReal(2)},
    };
    // The message narrows each wide character to a char, so a failing non-ASCII row may print
    // misleading text: U+0135 can show up as 5.
    for (const TextCase& c : cases)
        EXPECT_TRUE(Same(SCReal(c.text), c.expected)) << std::string(c.text.begin(), c.text.end());
}

TEST(SCReal, ReadingIgnoresTheProcessLocale)
{
    // With a null name setlocale only asks. The text it returns may be overwritten by the next
    // call, so it is copied before the loop switches locales.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    bool switched = false;
    // Systems differ in which locales they have and how they spell them, so the first accepted
    // name is used. A refused name leaves the locale unchanged, so nothing needs restoring if the
    // test stops below.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    // Without such a locale the test would show nothing: scripts/setup.sh
    // generates de_DE.UTF-8. How fast reading is in it: BM_SCRealReadText.
    ASSERT_TRUE(switched) << "no locale with a decimal comma is installed";
    // Both texts are read while the comma locale is active. A reader that followed it would take
    // 2.75 as 2 and 2,75 as 2.75, the reverse of what is expected.
    const SCReal point(std::wstring(L"2.75"));
    const SCReal comma(std::wstring(L"2,75"));
    // Restored before the checks, so that later tests run in the former locale whatever the
    // outcome.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(Same(point, SCReal(2.75)));
    EXPECT_TRUE(Same(comma, SCReal(2)));
}

TEST(SCRealRange, DefaultsToTheUnitInterval)
{
    const SCRealRange unit;
    EXPECT_TRUE(unit.min == SCReal(0) && unit.max == SCReal(1));
    // An end of a range may be infinite and keeps its kind. The next check relies on == being true
    // for two infinities of the same sign.
    const SCRealRange open(kMinusInf, SCReal(3));
    EXPECT_TRUE(open.min == kMinusInf);
    EXPECT_TRUE(open.max == SCReal(3));
}
