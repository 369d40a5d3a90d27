/*
 * Checks the rules of product nodes: merging factors, differentiation, multiples of pi, signs,
 * fraction output, expansion, and the combining of sines and exponentials. Several tests hold a
 * shortcut against the long way: they split the product into numerator and denominator themselves
 * and demand the same result from the node. Expected strings depend on factor order, and
 * simplification stores the numeric factor last even though the display shows it first.
 */
#include "expr/nary/ProductRValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/names/SCName.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVRational.h"
#include "layout/MUIObject.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Makes the node straight from the list, so the factors stay in the given order and nesting, with
// units and minus signs left in. Many cases below depend on such raw products.
SymScalar ProductOf(std::initializer_list<SymScalar> factors)
{
    SymScalarList list;
    for (const SymScalar& s : factors)
        list.Append(s);
    return SymScalar(new ProductRValue(list));
}

// Both parts are narrowed to 16 bits without a check, so they must lie between -32768 and 32767.
SymScalar Rational(int p, int q)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

} // namespace

TEST(ProductRValue, SimplifyMultipliesNumbersAndAddsExponents)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar six = ProductOf({SymScalar(2), x, SymScalar(3)}).GetNode()->Simplify();
    EXPECT_EQ(six.GetText(15), L"(x*6)");
    EXPECT_EQ(six.GetNode()->GetDisplay(DisplayOptions())->GetPlainText(), L"6\u00B7x");
    // The exponents add up to 2 - 2 = 0, which leaves the number 1 and no power at all. In the
    // product with y further down, that 1 disappears too.
    EXPECT_TRUE(ProductOf({Pow(x, SymScalar(2)), Pow(x, SymScalar(-2))}).GetNode()->Simplify().IsOne());
    EXPECT_EQ(ProductOf({Pow(x, SymScalar(2)), Pow(x, SymScalar(3))}).GetNode()->Simplify().GetText(15),
              L"(x)^(5)");
    EXPECT_EQ(ProductOf({y, Pow(x, SymScalar(2)), Pow(x, SymScalar(-2))}).GetNode()->Simplify().GetText(15),
              L"y");
    EXPECT_EQ(ProductOf({SymScalar(1), x}).GetNode()->Simplify().GetText(15), L"x");
}

TEST(ProductRValue, ProductRuleIsLeftUnsimplified)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar product = ProductOf({y, x});
    // One term for each factor, with the remaining factor written before the derivative: x times
    // y' = 0, then y times x' = 1.
    EXPECT_EQ(product.GetNode()->Derivative(x).GetText(15), L"((x*0)+(y*1))");
    // A single factor gives its bare derivative, without a sum or product around it.
    EXPECT_EQ(ProductOf({x}).GetNode()->Derivative(x).GetText(15), L"1");
    // The factors y and x do not depend on z, so the marked product answers 0 at once instead of a
    // sum of zero terms.
    product.GetNode()->MarkDependencies(Var(L"z"));
    EXPECT_TRUE(product.GetNode()->Derivative(Var(L"z")).IsZero());
}

TEST(ProductRValue, PiMultiplesAreReducedBelowTwoTurns)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar multiple;
        bool answers;
        int numerator;
        int denominator;
    };
    // Whole turns are removed until the fraction is at least 0 and below 2: 3 becomes 1, -4
    // becomes 0/1, -1/2 becomes 3/2 and 13/6 becomes 1/6. The last two cases are refused, one for
    // its symbolic factor and one because it has no pi.
    const Case cases[] = {
        {ProductOf({Pi(), SymScalar(3)}), true, 1, 1},
        {ProductOf({Pi(), SymScalar(-4)}), true, 0, 1},
        {ProductOf({Pi(), Rational(-1, 2)}), true, 3, 2},
        {ProductOf({Pi(), Rational(13, 6)}), true, 1, 6},
        {ProductOf({Pi(), x}), false, 0, 0},
        {ProductOf({x, SymScalar(2)}), false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int16_t n = 0, d = 0;
        EXPECT_EQ(c.multiple.GetNode()->GetPiMultiple(&n, &d), c.answers) << c.multiple.GetText(15);
        // The output fraction is looked at only after a true answer; a refusal promises nothing
        // about it here.
        if (c.answers) {
            EXPECT_EQ(n, c.numerator) << c.multiple.GetText(15);
            EXPECT_EQ(d, c.denominator) << c.multiple.GetText(15);
        }
    }
}

TEST(ProductRValue, MinusSignsAndSignClasses)
{
    const SymScalar x = Var(L"x");
    SymScalar m;
    // A factor -1 is removed altogether, while -3 below leaves its 3 behind in the product.
    EXPECT_TRUE(ProductOf({x, SymScalar(-1)}).GetNode()->ExtractMinusSign(m));
    EXPECT_EQ(m.GetText(15), L"x");
    EXPECT_TRUE(ProductOf({x, SymScalar(-3)}).GetNode()->ExtractMinusSign(m));
    EXPECT_EQ(m.GetText(15), L"(x*3)");
    EXPECT_FALSE(ProductOf({x, SymScalar(3)}).GetNode()->ExtractMinusSign(m));

    const SymScalar p = Var(L"p");
    p.GetNode()->SetSignClass(RValue::kSignNonNegative);
    // Two negative numbers cancel: (-2) * (-3) is 6, so the product takes the class of p. With
    // just one of them it turns negative, and a factor of unknown sign, like x, makes the whole
    // unknown.
    EXPECT_EQ(ProductOf({p, SymScalar(-2), SymScalar(-3)}).GetNode()->GetSignClass(),
              RValue::kSignNonNegative);
    EXPECT_EQ(ProductOf({p, SymScalar(-2)}).GetNode()->GetSignClass(), RValue::kSignNegative);
    EXPECT_EQ(ProductOf({x, SymScalar(2)}).GetNode()->GetSignClass(), RValue::kSignUnknown);

    SymScalar rest;
    int sign = 0;
    const SymScalar mixed = ProductOf({x, p, SymScalar(-2)});
    const auto* product = static_cast<const ProductRValue*>(mixed.GetNode());
    // Both splits return the factors they can vouch for and put the others in rest. This one takes
    // p alone, so -2 stays behind with x.
    EXPECT_EQ(product->SplitNonNegative(rest).GetText(15), L"p");
    EXPECT_EQ(rest.GetText(15), L"(x*(-2))");
    // Here a known sign is enough, so -2 moves over to p, the sign is reported as -1, and rest is
    // overwritten with x.
    EXPECT_EQ(product->SplitKnownSign(rest, sign).GetText(15), L"(p*(-2))");
    EXPECT_EQ(rest.GetText(15), L"x");
    EXPECT_EQ(sign, -1);
}

TEST(ProductRValue, QuotientsShowAsFractions)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar quotient = x / y;
    // The display and the MathML writer must both recognise the quotient; without a denominator,
    // as in x * y, the same node type is written as a plain product.
    EXPECT_EQ(quotient.GetNode()->GetDisplay(DisplayOptions())->GetType(), kMUIDivide);
    EXPECT_EQ(quotient.GetMathMLText(MathMLOptions()), L"<apply><divide/><ci>x</ci><ci>y</ci></apply>");
    EXPECT_EQ((x * y).GetMathMLText(MathMLOptions()), L"<apply><times/><ci>x</ci><ci>y</ci></apply>");
}

// The writers skip splitting a product into numerator and denominator where no
// factor can have a denominator; the texts must be those of the full split.
TEST(ProductRValue, WritersMatchTheFullNumeratorDenominatorSplit)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    // Used alone and wrapped in further factors of -1 below, which gives one, two and three nested
    // minus signs.
    const SymScalar negX = ProductOf({SymScalar(-1), x});
    const std::vector<SymScalar> products = {
        ProductOf({x, y}),
        negX,
        ProductOf({SymScalar(-1), negX}),
        ProductOf({SymScalar(-1), ProductOf({SymScalar(-1), negX})}),
        ProductOf({x, Pow(y, SymScalar(2))}),
        ProductOf({x, Pow(y, SymScalar(-1))}),
        ProductOf({x, Pow(y, Rational(1, 2))}),
        ProductOf({x, Pow(y, Var(L"n"))}),
        ProductOf({Rational(2, 3), x}),
        ProductOf({SymScalar(-1), ProductOf({x, Pow(y, SymScalar(-2))})}),
        ProductOf({SymScalar(-1), x + y}),
        ProductOf({x, Pow(ProductOf({y, Pow(x, SymScalar(-1))}), SymScalar(3))}),
        // Nested levels, each split once per write: a symbolic power in the
        // middle, and a quotient below it that every level above shows.
        ProductOf(
            {x, Pow(ProductOf({x, Pow(ProductOf({x, Pow(y, Var(L"r"))}), SymScalar(2))}), SymScalar(2))}),
        ProductOf({x, Pow(ProductOf({Pow(x, Var(L"r")),
                                     Pow(ProductOf({x, Pow(y + x, SymScalar(-2))}), Rational(1, 2))}),
                          SymScalar(2))}),
    };
    for (const SymScalar& product : products) {
        const auto* node = static_cast<const ProductRValue*>(product.GetNode());
        SymScalar numerator;
        SymScalar denominator;
        node->NumeratorDenominator(numerator, denominator, false);
        // The expectation is put together by hand. The qualified call uses the general n-ary
        // writer, so a product without a denominator is not compared with the answer of its own
        // writer. Otherwise both halves of the split are written inside a divide element.
        const std::wstring expected = denominator.IsOne()
                                          ? node->NaryRValue::GetMathMLText(MathMLOptions())
                                          : L"<apply><divide/>" + numerator.GetMathMLText(MathMLOptions()) +
                                                denominator.GetMathMLText(MathMLOptions()) + L"</apply>";
        EXPECT_EQ(product.GetMathMLText(MathMLOptions()), expected) << product.GetText(15);
        // Compares two truths: the display is a fraction exactly when the split leaves a
        // denominator other than 1.
        EXPECT_EQ(node->GetDisplay(DisplayOptions())->GetType() == kMUIDivide, !denominator.IsOne())
            << product.GetText(15);
    }
}

TEST(ProductRValue, ExpansionAndRationalSimplification)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    // Multiplied out this is a*a - a*b + a*b - b*b. The mixed terms cancel, and the minus sign of
    // the last one is kept as a factor -1.
    EXPECT_EQ(((a + b) * (a - b)).GetNode()->ExpandNode().GetText(15), L"((a)^(2)+((b)^(2)*(-1)))");
    // (a·b)/(a·c) loses its common factor a.
    const SymScalar reduced = ((a * b) / (a * c)).GetNode()->SimplifiedCopy().GetNode()->RationalSimplify();
    // The result b/c is written as a product with a negative power of c.
    EXPECT_EQ(reduced.GetText(15), L"((c)^((-1))*b)");
}

// Products and powers are split into numerator and denominator and each is
// multiplied out; where there is no denominator the node is answered as its
// own multiplied-out simplified form, which must be what the split gives.
TEST(ProductRValue, ExpandedNumeratorAndDenominatorAgreeWithTheSplit)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), a * b));
    // The long way: split the node, multiply out each half separately, then divide. The quotient
    // itself is not expanded again.
    const auto bySplit = [](const SymScalar& node) {
        SymScalar numerator;
        SymScalar denominator;
        node.GetNode()->NumeratorDenominator(numerator, denominator, false);
        return (numerator.GetNode()->ExpandNode() / denominator.GetNode()->ExpandNode()).GetText(15);
    };
    const SymScalar nodes[] = {
        a * b * Sin(c) * SymScalar(3),
        Pow(a, SymScalar(2)) * Cos(b) * SymScalar(-1),
        a * (b + c),
        Pow(a + b, SymScalar(2)) * c,
        a * Pow(b, SymScalar(-1)),
        (a + SymScalar(1)) * Pow(b - c, SymScalar(-1)) * SymScalar(5),
        Sqrt(a) * b,
        SymScalar(new RVRational(std::int16_t{1}, std::int16_t{2})) * a * c,
        (a + b) * (a - c) * Sin(a + b) * SymScalar(2),
        Pow(a * (b + SymScalar(1)), SymScalar(3)) * c * a,
        Pow(Cos(a) + b, SymScalar(2)) * Pow(Cos(a), SymScalar(2)) * (b - SymScalar(1)),
        Exp(a) * (Exp(a) + c) * u * (u - a),
        Pow(a - b, SymScalar(3)),
        Pow(a * b * SymScalar(2), SymScalar(2)),
        Pow(Sin(a) + u, SymScalar(2)),
        Pow(a + SymScalar(1), SymScalar(-2)),
        Pow(a * Pow(b, SymScalar(-1)) + c, SymScalar(2)),
    };
    for (const SymScalar& node : nodes) {
        // Simplified (and marked), and as built, with nested products and
        // repeated factors that meet in the split.
        const SymScalar simplified = node.GetNode()->SimplifiedCopy();
        // The node times itself, not merged into a square, so each factor occurs twice and the
        // split has to bring the copies together.
        const SymScalar raw(new ProductRValue(node, node));
        for (const SymScalar& n : {simplified, node, raw}) {
            // Simplifying can turn an entry into another kind of node; the agreement is checked
            // for products and powers only.
            if (n.GetNode()->Kind() != RValue::kProduct && n.GetNode()->Kind() != RValue::kPower)
                continue;
            EXPECT_EQ(n.GetNode()->ExpandNumDen().GetText(15), bySplit(n)) << n.GetText(15);
        }
    }
}

TEST(ProductRValue, CombinesSinesAndExponentials)
{
    const SymScalar x = Var(L"x", 0.3), a = Var(L"a", 0.2), b = Var(L"b", 0.5);
    const SymScalar trig = (Sin(x) * Cos(x)).GetNode()->TrigCombine();
    // Checked by value, so that the test does not fix how the result is written: sin(0.3) *
    // cos(0.3) = sin(0.6) / 2.
    EXPECT_NEAR(trig.ValueAt(x, SCReal(0.3)).x, std::sin(0.6) / 2, 1e-12);
    // Equal values alone would also hold for the untouched product; the missing cosine shows that
    // it really was combined.
    EXPECT_FALSE(trig.ContainsType(RValue::kCos));
    const SymScalar single = Sin(x) * a;
    // One sine has no partner to combine with, so the node itself comes back and not a copy.
    EXPECT_EQ(single.GetNode()->TrigCombine().GetNode(), single.GetNode());
    EXPECT_EQ((Exp(a) * Exp(b)).GetNode()->ExpCombine().GetText(15), L"exp((a+b))");
}
