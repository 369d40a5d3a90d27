/*
 * Checks the algebra of power nodes: splitting powers of products, derivatives, numerator and
 * denominator, common factors, trigonometric reduction and MathML. Results are mostly compared by
 * linear text, which also pins the order of factors and how far a method simplifies; where only
 * the value matters, the test evaluates at a point. Several methods hand back part of their result
 * through reference arguments, so the returned handle and those arguments have to be read
 * together.
 */
#include "expr/operators/PowerRValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/MathMLOptions.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Both parts are narrowed to 16 bits, so p and q have to lie between -32768 and 32767.
SymScalar Rational(int p, int q)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

// Builds the node directly, so nested or reducible powers reach the method under test as written.
SymScalar RawPower(const SymScalar& b, const SymScalar& e)
{
    return SymScalar(new PowerRValue(b, e));
}

} // namespace

TEST(PowerRValue, PowersOfProductsAndRoots)
{
    const SymScalar x = Var(L"x"), a = Var(L"a"), b = Var(L"b"), y = Var(L"y");
    // Only a and y are declared non-negative; x and b stay of unknown sign, and the root rules
    // below depend on that difference.
    a.GetNode()->SetSignClass(RValue::kSignNonNegative);
    y.GetNode()->SetSignClass(RValue::kSignNonNegative);
    const SymScalar half = Rational(1, 2);
    struct Case
    {
        SymScalar power;
        const wchar_t* simplified;
    };
    // An integer exponent goes to every factor, so (2x)^3 gives 8 and x^3. A square root of a
    // product splits once one factor is known to be non-negative, as with a*b, but x*b stays
    // whole: with both at -1 the root is 1, while the separate roots have no real value. Nested
    // roots of y multiply their exponents, 1/2 * 1/2 = 1/4.
    const Case cases[] = {
        {RawPower(SymScalar(2) * x, SymScalar(3)), L"((x)^(3)*8)"},
        {RawPower(a * b, half), L"((b)^(1/2)*(a)^(1/2))"},
        // A negative number left under the root keeps the power whole.
        {RawPower(SymScalar(-2) * a, half), L"((a*(-2)))^(1/2)"},
        {RawPower(x * b, half), L"((x*b))^(1/2)"},
        {RawPower(RawPower(y, half), half), L"(y)^(1/4)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.power.GetNode()->SimplifiedCopy().GetText(15), c.simplified) << c.power.GetText(15);
}

TEST(PowerRValue, DerivativesOfConstantBaseAndConstantExponent)
{
    const SymScalar x = Var(L"x");
    const SymScalar exponential = Pow(SymScalar(2), x);
    // Records that the base 2 does not depend on x, and the expected result has just the
    // constant-base form, with no term for a changing base.
    exponential.GetNode()->MarkDependencies(x);
    EXPECT_EQ(exponential.GetNode()->Derivative(x).GetText(15), L"((2)^((x+(-1)))*2*log(2))");
    const SymScalar cube = Pow(x, SymScalar(3));
    cube.GetNode()->MarkDependencies(x);
    // The derivative is returned unsimplified, so the exponent still reads 3+(-1).
    EXPECT_EQ(cube.GetNode()->Derivative(x).GetText(15), L"(3*(x)^((3+(-1))))");
    const SymScalar general = Pow(x, x);
    // With x in both places the derivative is x^x * (1 + log x), about 6.77 at 2. It is checked by
    // value, which leaves the form free.
    EXPECT_NEAR(general.GetNode()->Derivative(x).ValueAt(x, SCReal(2.0)).x, 4 * (1 + std::log(2.0)), 1e-12);
    EXPECT_EQ(Pow(x, SymScalar(3)).GetNode()->PolynomialDerivative(x).GetText(15), L"(3*(x)^((3+(-1))))");
}

TEST(PowerRValue, NumeratorDenominatorAndRationalSimplify)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalar n, d;
    // The negative exponent swaps the two parts: (x/y)^(-2) becomes y^2 over x^2, both with
    // positive exponents.
    Pow(x / y, SymScalar(-2)).GetNode()->NumeratorDenominator(n, d, false);
    EXPECT_EQ(n.GetText(15), L"(y)^(2)");
    EXPECT_EQ(d.GetText(15), L"(x)^(2)");
    EXPECT_EQ(Pow(x, SymScalar(-1)).GetNode()->RationalSimplify().GetText(15), L"(x)^((-1))");
    EXPECT_EQ(Pow(x * y, SymScalar(2)).GetNode()->ExpandNumDen().GetText(15), L"((y)^(2)*(x)^(2))");
}

TEST(PowerRValue, CommonFactors)
{
    const SymScalar x = Var(L"x"), y = Var(L"y"), z = Var(L"z");
    // This argument goes in as the second expression and comes back divided by the common factor,
    // so it cannot be const.
    SymScalar other = Pow(x, SymScalar(2)) * y;
    SymScalar common;
    // From x^3 and x^2*y the call finds x^2, returns x and leaves y in other. Common factor times
    // remainder gives back each input.
    const SymScalar rest = Pow(x, SymScalar(3)).GetNode()->ExtractCommonFactor(other, common, 0);
    EXPECT_EQ(common.GetNode()->SimplifiedCopy().GetText(15), L"(x)^(2)");
    EXPECT_EQ(rest.GetNode()->SimplifiedCopy().GetText(15), L"x");
    EXPECT_EQ(other.GetNode()->SimplifiedCopy().GetText(15), L"y");

    // Equal non-integer exponents share the common factor of their bases.
    const SymScalar half = Rational(1, 2);
    other = Pow(x * z, half);
    const SymScalar root = Pow(x * y, half).GetNode()->ExtractCommonFactor(other, common, 0);
    EXPECT_EQ(common.GetText(15), L"(x)^(1/2)");
    EXPECT_EQ(root.GetText(15), L"(y)^(1/2)");
    EXPECT_EQ(other.GetText(15), L"(z)^(1/2)");
}

// An exponent beyond one limb used to be read as its low limb, so x^65536
// lost the whole power.
TEST(PowerRValue, ExponentBeyondOneLimbIsNotReadAsItsLowLimb)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar huge = Pow(x, SymScalar(new RVInteger(65536)));
    SymScalar other = y;
    SymScalar common;
    const SymScalar rest = huge.GetNode()->ExtractCommonFactor(other, common, 0);
    // With nothing in common the very same node comes back, the factor is one and other keeps its
    // node, so a caller can tell that nothing changed.
    EXPECT_EQ(rest.GetNode(), huge.GetNode());
    EXPECT_TRUE(common.IsOne());
    EXPECT_EQ(other.GetNode(), y.GetNode());
    // A second, separately built power, so the match has to be found by comparing contents, not
    // node addresses.
    other = Pow(x, SymScalar(new RVInteger(65536)));
    EXPECT_TRUE(huge.GetNode()->ExtractCommonFactor(other, common, 0).IsOne());
    EXPECT_TRUE(other.IsOne());
    EXPECT_EQ(common.GetText(15), L"(x)^(65536)");
}

TEST(PowerRValue, TrigonometricPowerReduction)
{
    const SymScalar t = Var(L"t");
    const SymScalar squared = Pow(Sin(t), SymScalar(2)).GetNode()->TrigCombine();
    // This is sin(t)^2 = 1/2 - cos(2t)/2.
    EXPECT_EQ(squared.GetText(15), L"(1/2+(cos((t*2))*(-1/2)))");
    for (int n : {3, -2, 4, 9}) {
        const SymScalar reduced = Pow(Cos(t), SymScalar(n)).GetNode()->TrigCombine();
        EXPECT_NEAR(reduced.ValueAt(t, SCReal(0.4)).x, std::pow(std::cos(0.4), n), 1e-12) << n;
        // Only positive exponents have to lose every power node; for -2 the test asks just for the
        // right value.
        if (n > 0) {
            EXPECT_FALSE(reduced.ContainsType(RValue::kPower)) << reduced.GetText(15);
        }
    }
    // The tenth power is returned as the same node, while the ninth in the loop above is still
    // reduced, so the size of the exponent limits the expansion.
    const SymScalar tenth = Pow(Sin(t), SymScalar(10));
    EXPECT_EQ(tenth.GetNode()->TrigCombine().GetNode(), tenth.GetNode());
    EXPECT_EQ(Pow(Exp(t), SymScalar(3)).GetNode()->ExpCombine().GetText(15), L"exp((t*3))");
}

TEST(PowerRValue, QuotientsAndRootsInMathML)
{
    const SymScalar x = Var(L"x");
    const MathMLOptions options;
    // A negative exponent is written as a quotient, 1 divided by x^3, with the sign removed from
    // the exponent.
    EXPECT_EQ(Pow(x, SymScalar(-3)).GetMathMLText(options),
              L"<apply><divide/><cn type = 'integer'>1</cn><apply><power/><ci>x</ci><cn type = "
              L"'integer'>3</cn></apply></apply>");
    EXPECT_EQ(Sqrt(x).GetMathMLText(options), L"<apply><root/><ci>x</ci></apply>");
}
