/*
 * Checks sums of symbolic scalars: simplification, distribution over a factor, common
 * denominators, sign and integer queries, splitting off multiples of pi, combining sines, common
 * factors and the gathering of repeated nodes. SumOf puts a list straight into a sum node, so a
 * test can start from terms that no operator has merged or reordered. Many checks compare printed
 * text, which pins the order of the terms as well as their values; others look at node kinds,
 * numeric values or output arguments.
 */
#include "expr/nary/SumRValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/AlgebraException.h"
#include "expr/nary/ProductRValue.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVRational.h"
#include "support/SymValueTestSupport.h"

namespace {

// Two calls with one name give equal variables but separate nodes, so a test that depends on node
// identity must reuse one SymScalar.
SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymScalar SumOf(std::initializer_list<SymScalar> terms)
{
    SymScalarList list;
    for (const SymScalar& s : terms)
        list.Append(s);
    return SymScalar(new SumRValue(list));
}

SymScalar Rational(int p, int q)
{
    // The numbers are narrowed to 16 bits, so p and q must lie within -32768..32767.
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

} // namespace

TEST(SumRValue, SimplifyAddsNumbersAndCollectsLikeTerms)
{
    const SymScalar x = Var(L"x");
    // 3 + x + 2 + x: the numbers add to 5 and the two x become x*2. A sum prints its number first,
    // a product prints it last.
    const SymScalar collected = SumOf({SymScalar(3), x, SymScalar(2), x}).GetNode()->Simplify();
    EXPECT_EQ(collected.GetText(15), L"(5+(x*2))");
    EXPECT_TRUE(SumOf({x, -x}).GetNode()->SimplifiedCopy().IsZero());
    // An infinite term absorbs the finite one: the result is the infinite number itself, not a
    // sum.
    const SymScalar infinite(new RVInfiniteNumber(1));
    EXPECT_EQ(SumOf({x, infinite}).GetNode()->Simplify().GetNode()->Kind(), RValue::kInfinite);
}

TEST(SumRValue, MultiplyByDistributesAndStopsBeyondTheTermLimit)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    EXPECT_EQ((a + b).GetNode()->MultiplyBy(c).GetText(15), L"((c*a)+(c*b))");

    // The terms are alike, but they go into the sum without simplifying, so it still has 20001 of
    // them and MultiplyBy throws instead of distributing.
    SymScalarList many;
    for (int i = 0; i < 20001; ++i)
        many.Append(Var(L"t"));
    const SymScalar huge(new SumRValue(many));
    EXPECT_THROW(huge.GetNode()->MultiplyBy(c), AlgebraException);
}

TEST(SumRValue, CommonDenominatorCombinesThroughTheCommonFactor)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar n, d;
    (Reciprocal(x) + Reciprocal(y)).GetNode()->NumeratorDenominator(n, d, true);
    EXPECT_EQ(n.GetText(15), L"(x+y)");
    EXPECT_EQ(d.GetText(15), L"(y*x)");
    // A shared factor of the denominators is not multiplied in twice.
    (SymScalar(1) / (x * y) + SymScalar(1) / x).GetNode()->NumeratorDenominator(n, d, true);
    EXPECT_EQ(d.GetText(15), L"(y*x)");
    // 1/(x*y) + 1/x: only the second term lacks y, so the numerator is 1 + y over y*x.
    EXPECT_EQ(n.GetText(15), L"(1+y)");
    // Without the flag the sum is its own numerator.
    EXPECT_EQ((Reciprocal(x) + Reciprocal(y)).GetNode()->RationalSimplify().GetText(15),
              L"((x+y)*((y*x))^((-1)))");
    (x + y).GetNode()->NumeratorDenominator(n, d, false);
    EXPECT_TRUE(d.IsOne());
    EXPECT_EQ(n.GetText(15), L"(x+y)");
}

TEST(SumRValue, SignAndIntegerQueries)
{
    const SymScalar x = Var(L"x");
    // The sign is judged from the terms and not from the total: 2 and -3 add to -1, yet mixed
    // signs give unknown.
    EXPECT_EQ(SumOf({SymScalar(2), SymScalar(3)}).GetNode()->GetSignClass(), RValue::kSignNonNegative);
    EXPECT_EQ(SumOf({SymScalar(2), SymScalar(-3)}).GetNode()->GetSignClass(), RValue::kSignUnknown);
    EXPECT_EQ(SumOf({SymScalar(-2), SymScalar(-3)}).GetNode()->GetSignClass(), RValue::kSignNegative);
    EXPECT_EQ(SumOf({SymScalar(-2), x}).GetNode()->SignFactor(), -1);
    // The integer factor is gcd(6, 4) = 2; the denominator on the next line is lcm(2, 3) = 6.
    EXPECT_EQ(SumOf({SymScalar(6), x * SymScalar(4)}).GetNode()->IntegerFactor().ToShort(), 2);
    EXPECT_EQ(SumOf({Rational(1, 2), x * Rational(1, 3)}).GetNode()->Denominator().ToShort(), 6);
}

TEST(SumRValue, SplitPiMultiples)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar angle;
        // In these cases 2 stands for pi taken off, 1 for 4 pi, 3 for pi/2, 4 for -pi/2, and 0 for
        // an angle left whole, as with pi/3.
        int code;
        const wchar_t* rest;
    };
    const Case cases[] = {
        {x + Pi(), 2, L"x"},
        {x + Pi() * SymScalar(4), 1, L"x"},
        {x + Pi() * Rational(1, 2), 3, L"x"},
        {x + Pi() * Rational(-1, 2), 4, L"x"},
        {x + Pi() * Rational(1, 3), 0, L"((\u03C0*1/3)+x)"},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a split that leaves the code unset fails.
        int code = -1;
        const SymScalar angle = c.angle.GetNode()->SimplifiedCopy();
        EXPECT_EQ(angle.GetNode()->SplitPiMultiples(&code).GetText(15), c.rest) << angle.GetText(15);
        EXPECT_EQ(code, c.code) << angle.GetText(15);
    }
}

TEST(SumRValue, SplitBySignMovesNegativeTermsAcross)
{
    const SymScalar a = Var(L"a"), b = Var(L"b");
    SymScalar positive, negative;
    const SymScalar sum = (a - b * SymScalar(3) + SymScalar(-2)).GetNode()->SimplifiedCopy();
    // Negative terms change sign as they move, so the sum equals positive minus negative: a - (2 +
    // 3b). The cast needs the simplified node to be a sum still.
    static_cast<const SumRValue*>(sum.GetNode())->SplitBySign(positive, negative);
    EXPECT_EQ(positive.GetText(15), L"a");
    EXPECT_EQ(negative.GetText(15), L"(2+(b*3))");
}

TEST(SumRValue, CombinesProductsOfSinesTermByTerm)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    // sin(x)·sin(y) + cos(x)·cos(y) = cos(x - y)
    const SymScalar sum = Sin(x) * Sin(y) + Cos(x) * Cos(y);
    const SymScalar combined = sum.GetNode()->TrigCombine();
    // x is replaced by 0.7 while y keeps its value 1, hence cos(0.7 - 1).
    EXPECT_NEAR(combined.ValueAt(x, SCReal(0.7)).x, std::cos(0.7 - 1.0), 1e-12);
    EXPECT_EQ(combined.GetNode()->Kind(), RValue::kCos);
}

TEST(SumRValue, CommonFactors)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    // The content rule: x(x + y) and 2x share x.
    const SymScalar sum = (x * x + x * y).GetNode()->SimplifiedCopy();
    SymScalar other = (x * SymScalar(2)).GetNode()->SimplifiedCopy();
    SymScalar common;
    // other is changed by the call: it goes in as 2x and comes back as 2, its part without x. The
    // return value is the sum's part.
    EXPECT_EQ(sum.GetNode()->ExtractCommonFactor(other, common, 0).GetText(15), L"(x+y)");
    EXPECT_EQ(other.GetText(15), L"2");
    EXPECT_EQ(common.GetText(15), L"x");
    // Two sums in a common variable: their polynomial gcd.
    EXPECT_EQ(SymScalar::CommonFactor(sum, (x * x - y * y).GetNode()->SimplifiedCopy()).GetText(15),
              L"(x+y)");
}

TEST(SumRValue, GatherRepeatedTermsCountsTheSameNodesOnce)
{
    // The values differ, so a term gathered under the wrong node shows up in the numeric checks.
    const SymScalar x = Var(L"x", 0.5), v = Var(L"v", 2.0), w = Var(L"w", 3.0), f = Var(L"f", 5.0);
    const SymScalar fv = f * v;
    struct Case
    {
        SymScalar a, b;
        const wchar_t* gathered;
    };
    const Case cases[] = {
        {x + v, v, L"(x+(2*v))"},
        {x + SymScalar(2) * v, v + w, L"(x+(3*v)+w)"},
        // A product's integer counts as its multiple, the factors as its nodes.
        {x + SymScalar(2) * fv, fv, L"(x+(3*f*v))"},
        // A step back cancels the step.
        {x + v, -v, L"x"},
        {x + fv, -fv, L"x"},
        {SymScalar(3) * v + w, SymScalar(-3) * v, L"w"},
        // Equal nodes that are not the same stay apart.
        {x + v, Var(L"v", 2.0), L"(x+v+v)"},
    };
    for (const Case& c : cases) {
        const SymScalar sum = SumRValue::GatherRepeatedTerms(c.a, c.b);
        EXPECT_EQ(sum.GetText(15), c.gathered) << c.a.GetText(15) << " + " << c.b.GetText(15);
        // Gathering must keep the value: x + 2v and v + w are 4.5 and 5, and x + 3v + w is 0.5 + 6
        // + 3 = 9.5.
        const double expected = Value(c.a) + Value(c.b);
        EXPECT_DOUBLE_EQ(Value(sum), expected) << c.gathered;
        EXPECT_DOUBLE_EQ(Fresh(sum), expected) << c.gathered;
    }
}
