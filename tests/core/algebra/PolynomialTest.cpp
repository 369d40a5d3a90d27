/*
 * Checks polynomials in one chosen variable whose coefficients may be symbolic. An expression is
 * split into a list of entries by power, with a common scale held apart, and ToExpression joins
 * them again. Solving, division, gcd and resultants work on that form, and results are mostly
 * compared as functions, since equal expressions can be written differently. Copies share their
 * list, so several tests also check that an operation leaves its operands unchanged. The last test
 * runs a division under a cancel object that is current for the algebra code as a whole and has to
 * be cleared afterwards.
 */
#include "algebra/Polynomial.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "algebra/Resultant.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/RValue.h"
#include "expr/numbers/RVRational.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

SymScalar Sq(const SymScalar& x)
{
    return Pow(x, SymScalar(2));
}

// Keeps the list order, so callers check the order of the roots too. Symbolic roots are evaluated
// at the present values of their variables.
std::vector<double> RootValues(const SymScalarList& roots)
{
    std::vector<double> values;
    SymScalarListIterator it(roots);
    for (SymScalar* r = it.FirstScalar(); r != nullptr; r = it.NextScalar())
        values.push_back(r->GetValue().x);
    return values;
}

} // namespace

TEST(Polynomial, ZeroGivesOneZeroEntryUntilTidied)
{
    const SymScalar x = Var(L"x");
    Polynomial p(SymScalar(0), x);
    ASSERT_EQ(p.GetCount(), 1);
    EXPECT_EQ(p.Degree(), 0);
    // The list may be shared with copies, so it is made unique before Tidy changes it in place.
    p.MakeUnique();
    p.List().Tidy();
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_EQ(p.Degree(), 0);
    EXPECT_TRUE(p.LeadingCoefficient().IsZero());
}

TEST(Polynomial, DenominatorsAreClearedIntoTheScale)
{
    const SymScalar x = Var(L"x");
    const SymScalar e = x / SymScalar(2) + SymScalar(1) / SymScalar(3);
    const Polynomial p(e, x);
    // x/2 + 1/3 = (3x + 2) / 6: the list holds the integers 3 and 2, while Coefficient on the
    // polynomial itself applies the scale, 3 * 1/6 = 0.5.
    EXPECT_EQ(Text(p.GetScale()), "1/6");
    EXPECT_EQ(p.List().Coefficient(1).GetValue().x, 3.0);
    EXPECT_EQ(p.List().Coefficient(0).GetValue().x, 2.0);
    EXPECT_DOUBLE_EQ(p.Coefficient(1).GetValue().x, 0.5);
    EXPECT_TRUE(SameFunction(p.ToExpression(), e, {x}));
}

TEST(Polynomial, TermsSplitAtTheirPowerOfTheVariable)
{
    const SymScalar x = Var(L"x");
    // x * sin(x) goes to power 1 with sin(x) as its coefficient, although that coefficient still
    // contains x.
    const Polynomial p(x * Sin(x) + Sq(x), x);
    ASSERT_EQ(p.GetCount(), 2);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_TRUE(p.List().Coefficient(2).IsOne());
    EXPECT_EQ(p.List().Coefficient(1).GetNode()->Kind(), RValue::kSin);

    // An exponent beyond 16 bits keeps the whole term at power 0.
    const Polynomial huge(Pow(x, SymScalar(70000)), x);
    ASSERT_EQ(huge.GetCount(), 1);
    EXPECT_EQ(huge.Degree(), 0);
    EXPECT_EQ(huge.List().Coefficient(0).GetNode()->Kind(), RValue::kPower);
}

TEST(Polynomial, SolvesPowersOfTheVariable)
{
    const SymScalar x = Var(L"x");
    const Polynomial p(Pow(x, SymScalar(4)) - SymScalar(5) * Sq(x) + SymScalar(4), x);
    // With u = x^2 this is u^2 - 5u + 4, so u is 4 or 1 and x is ±2 or ±1. The expected order puts
    // the larger u first and the positive root before the negative.
    EXPECT_EQ(p.List().GcdOfPowers(), 2);
    SymScalarList roots;
    ASSERT_TRUE(p.Solve(roots));
    const std::vector<double> values = RootValues(roots);
    ASSERT_EQ(values.size(), 4u);
    const double expected[] = {2, -2, 1, -1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-12) << i;

    SymScalarList none;
    // Powers 3 and 2 have gcd 1, so no substitution lowers the degree; the cubic is refused and
    // the list stays empty.
    EXPECT_FALSE(Polynomial(Pow(x, SymScalar(3)) + Sq(x), x).Solve(none));
    EXPECT_EQ(none.GetCount(), 0);
    // A single argument names the variable and gives an empty polynomial, which has no roots to
    // report.
    EXPECT_FALSE(Polynomial(x).Solve(none));
}

TEST(Polynomial, SolvesLinearAndQuadraticWithSymbolicCoefficients)
{
    const SymScalar x = Var(L"x");
    // The coefficient stays symbolic while solving; the value 2 serves to evaluate the roots, here
    // 6 / 2 = 3.
    const SymScalar a = Var(L"a", 2.0);
    SymScalarList linear;
    ASSERT_TRUE(Polynomial(a * x - SymScalar(6), x).Solve(linear));
    ASSERT_EQ(linear.GetCount(), 1);
    EXPECT_DOUBLE_EQ(linear.GetFirst()->GetValue().x, 3.0);
    SymScalarList quadratic;
    ASSERT_TRUE(Polynomial(Sq(x) - a * x - SymScalar(3), x).Solve(quadratic)); // roots 3 and -1 at a = 2
    EXPECT_EQ(RootValues(quadratic), (std::vector<double>{3.0, -1.0}));
}

TEST(Polynomial, LongDivisionReportsWhetherARemainderIsLeft)
{
    const SymScalar x = Var(L"x");
    const Polynomial divisor(x - SymScalar(1), x);
    // Set to the opposite of the expected answer, so the check proves that Divide writes it.
    bool inexact = true;
    const Polynomial exact = Polynomial(Sq(x) - SymScalar(1), x).Divide(divisor, inexact);
    EXPECT_FALSE(inexact);
    EXPECT_TRUE(SameFunction(exact.ToExpression(), x + SymScalar(1), {x}));
    // x^2 = (x - 1)(x + 1) + 1: the quotient is still returned, and the flag reports the remainder
    // 1.
    const Polynomial rough = Polynomial(Sq(x), x).Divide(divisor, inexact);
    EXPECT_TRUE(inexact);
    EXPECT_TRUE(SameFunction(rough.ToExpression(), x + SymScalar(1), {x}));
    // Scales divide too: (x/2 + 1/2) / (x + 1) = 1/2.
    const Polynomial half = Polynomial(x / SymScalar(2) + SymScalar(1) / SymScalar(2), x)
                                .Divide(Polynomial(x + SymScalar(1), x), inexact);
    EXPECT_FALSE(inexact);
    EXPECT_DOUBLE_EQ(half.ToExpression().GetValue().x, 0.5);
}

TEST(Polynomial, PseudoDivisionLeavesTheScaledRemainder)
{
    // 2² · (x³ + x + 1) = Q · (2x² + 1) + R with R = 2x + 4.
    const SymScalar x = Var(L"x");
    const Polynomial a(Pow(x, SymScalar(3)) + x + SymScalar(1), x);
    const Polynomial b(SymScalar(2) * Sq(x) + SymScalar(1), x);
    Polynomial remainder(x);
    // The factor is the leading coefficient 2 raised to 3 - 2 + 1 = 2. So 4x^3 + 4x + 4 = 2x(2x^2
    // + 1) + 2x + 4, and no fractions arise.
    a.PseudoDivide(b, remainder);
    EXPECT_TRUE(SameFunction(remainder.ToExpression(), SymScalar(2) * x + SymScalar(4), {x}));
    // A dividend of lower degree runs no step.
    const Polynomial low(x, x);
    // The remainder object still holds 2x + 4 and must be replaced by the dividend itself.
    low.PseudoDivide(b, remainder);
    EXPECT_TRUE(SameFunction(remainder.ToExpression(), x, {x}));
}

TEST(Polynomial, GcdOfPolynomialsAndOfConstants)
{
    const SymScalar x = Var(L"x");
    const Polynomial gcd = Polynomial(Sq(x) - SymScalar(1), x).Gcd(Polynomial(x - SymScalar(1), x));
    EXPECT_TRUE(SameFunction(gcd.ToExpression(), x - SymScalar(1), {x}));
    const Polynomial cubic(Pow(x, SymScalar(3)) - SymScalar(7) * x + SymScalar(6), x); // (x-1)(x-2)(x+3)
    const Polynomial other(Sq(x) - SymScalar(3) * x + SymScalar(2), x);                // (x-1)(x-2)
    EXPECT_TRUE(SameFunction(cubic.Gcd(other).ToExpression(), other.ToExpression(), {x}));
    // For constants the result is the integer gcd of 6 and 4.
    const Polynomial constant = Polynomial(SymScalar(6), x).Gcd(Polynomial(SymScalar(4), x));
    EXPECT_EQ(Text(constant.ToExpression()), "2");
    const Polynomial coprime = Polynomial(x + SymScalar(1), x).Gcd(Polynomial(x - SymScalar(1), x));
    EXPECT_TRUE(coprime.ToExpression().IsOne());
}

TEST(Polynomial, SymbolicCoefficientsCollectAndDivide)
{
    // (x + y)(x - y) = x² - y² in x: coefficients 1, 0, -y²; divided by x - y.
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const Polynomial p((x + y) * (x - y), x);
    // The xy terms cancel, and the zero coefficient of power 1 gets no entry.
    EXPECT_EQ(p.GetCount(), 2);
    EXPECT_TRUE(SameFunction(p.List().Coefficient(0), -Sq(y), {y}));
    bool inexact = true;
    const Polynomial q = p.Divide(Polynomial(x - y, x), inexact);
    EXPECT_FALSE(inexact);
    EXPECT_TRUE(SameFunction(q.ToExpression(), x + y, {x, y}));
    const Polynomial square(Sq(x + y), x);
    // (x + y)(x - y) and (x + y)^2 share one factor x + y.
    EXPECT_TRUE(SameFunction(p.Gcd(square).ToExpression(), x + y, {x, y}));
    // y·x² + 3·x² collects into one entry of power 2.
    const Polynomial collected(y * Sq(x) + SymScalar(3) * Sq(x) + x, x);
    // The two entries are y + 3 at power 2 and 1 at power 1.
    EXPECT_EQ(collected.GetCount(), 2);
    EXPECT_TRUE(SameFunction(collected.List().Coefficient(2), y + SymScalar(3), {y}));
}

TEST(Polynomial, GcdAndContentLeaveTheCallersPolynomialsAlone)
{
    const SymScalar x = Var(L"x");
    const Polynomial p(SymScalar(4) * Sq(x) - SymScalar(4), x);
    const Polynomial q(SymScalar(6) * x - SymScalar(6), x);
    const Polynomial shared(q); // shares q's list
    const Polynomial g = p.Gcd(q);
    // The contents 4 and 6 contribute their gcd 2, and the primitive parts x^2 - 1 and x - 1
    // contribute x - 1.
    EXPECT_TRUE(SameFunction(g.ToExpression(), SymScalar(2) * x - SymScalar(2), {x}));
    EXPECT_EQ(p.List().Coefficient(2).GetValue().x, 4.0);
    EXPECT_EQ(q.List().Coefficient(1).GetValue().x, 6.0);

    Polynomial own(shared);
    // Content returns the common factor and also divides it out of the list: 6x - 6 becomes x - 1.
    // The list must be detached first, or shared would change as well.
    EXPECT_EQ(own.Content().GetValue().x, 6.0);
    EXPECT_TRUE(own.List().Coefficient(1).IsOne());
    EXPECT_EQ(shared.List().Coefficient(1).GetValue().x, 6.0);
}

TEST(Polynomial, ShiftsAndLowestPower)
{
    const SymScalar x = Var(L"x");
    const Polynomial p(Pow(x, SymScalar(3)) + Sq(x), x);
    // Both terms are divided by x^2, the lowest power present.
    EXPECT_TRUE(SameFunction(p.RemoveLowestPower().ToExpression(), x + SymScalar(1), {x}));
    EXPECT_TRUE(
        SameFunction(p.ShiftPowers(1).ToExpression(), Pow(x, SymScalar(4)) + Pow(x, SymScalar(3)), {x}));
    EXPECT_EQ(p.Degree(), 3); // the original keeps its list
    const Polynomial empty(x);
    EXPECT_TRUE(empty.RemoveLowestPower().IsEmpty());
}

TEST(Polynomial, ProductAndDifference)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const Polynomial p(x + y, x);
    // Carries a scale of 1/3 that p lacks, so product and difference have to reconcile different
    // scales.
    const Polynomial q(x / SymScalar(3) - SymScalar(1), x);
    EXPECT_TRUE(SameFunction((p * q).ToExpression(), (x + y) * (x / SymScalar(3) - SymScalar(1)), {x, y}));
    // The constructor taking two polynomials builds the first minus the second.
    const Polynomial difference(p, q);
    EXPECT_TRUE(SameFunction(difference.ToExpression(), (x + y) - (x / SymScalar(3) - SymScalar(1)), {x, y}));
}

TEST(Polynomial, ResultantOfTheHybridMatrix)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const Resultant dependent(Polynomial(Sq(x) - SymScalar(1), x), Polynomial(x - SymScalar(1), x));
    // x - 1 divides both polynomials, and a common root makes the resultant zero. The determinant
    // is simplified first because it may not come out as a literal 0.
    EXPECT_TRUE(dependent.Determinant().GetNode()->SimplifiedCopy().IsZero());
    const Resultant swapped(Polynomial(Sq(x) + SymScalar(1), x), Polynomial(x, x));
    // x^2 + 1 and x have no common root, so the result is a nonzero constant; comparing the text
    // fixes its sign too.
    EXPECT_EQ(Text(swapped.Determinant().GetNode()->SimplifiedCopy()), "(-1)");
    // Eliminating t between x = t and y = t²: the resultant vanishes on y = x².
    const SymScalar t = Var(L"t");
    const Resultant parabola(Polynomial(t - x, t), Polynomial(Sq(t) - y, t));
    const SymScalar r = parabola.Determinant();
    const SymScalar vars[] = {x, y};
    const SCReal onCurve[] = {SCReal(1.5), SCReal(2.25)};
    // At x = 1.5 the curve has y = 2.25, so y = 2 misses it by 0.25, well above the bound of 0.1.
    const SCReal offCurve[] = {SCReal(1.5), SCReal(2.0)};
    EXPECT_NEAR(r.ValueAt(vars, onCurve, 2).x, 0.0, 1e-12);
    EXPECT_GT(std::abs(r.ValueAt(vars, offCurve, 2).x), 0.1);
}

namespace {

// Reports cancellation from the first query, so a division that polls it cannot finish.
class CancelAlways : public AlgebraCancel
{
public:
    bool IsCancelled() const override { return true; }
};

} // namespace

TEST(Polynomial, DivisionStopsWhenCancelled)
{
    const SymScalar x = Var(L"x");
    const Polynomial p(Sq(x) - SymScalar(1), x);
    const Polynomial d(x - SymScalar(1), x);
    // Installed after both polynomials are built, so that the division is what meets the
    // cancellation.
    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new CancelAlways));
    bool inexact = false;
    EXPECT_THROW(p.Divide(d, inexact), AlgebraCancel::Exception);
    // EXPECT_THROW lets the test go on after a failure, so this line is still reached; a cancel
    // object left current would stop later algebra in the same process.
    AlgebraCancel::ClearCurrent();
}
