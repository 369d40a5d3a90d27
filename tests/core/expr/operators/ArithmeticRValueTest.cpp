/*
 * Checks the nodes for two-operand arithmetic, negation and two wrappers, one inert and one
 * carrying a count. The tests build a node, hand it to a SymScalar and look at its texts,
 * extended-real value, derivative and form after a rebuild, simplification or round trip.
 */
#include <gtest/gtest.h>

#include "expr/core/DisplayOptions.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/operators/BinaryProductRValue.h"
#include "expr/operators/BinarySumRValue.h"
#include "expr/operators/DifferenceRValue.h"
#include "expr/operators/DivideRValue.h"
#include "expr/operators/InertRValue.h"
#include "expr/operators/RVScalarPlusCount.h"
#include "expr/operators/UMinusRValue.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

} // namespace

TEST(ArithmeticRValue, TextsKeepTheGivenShape)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    EXPECT_EQ(SymScalar(new BinarySumRValue(a, b)).GetText(15), L"a+b");
    EXPECT_EQ(SymScalar(new BinaryProductRValue(a, b)).GetText(15), L"(a)*(b)");
    EXPECT_EQ(SymScalar(new DivideRValue(a, b)).GetText(15), L"(a)/(b)");
    const SymScalar difference(new DifferenceRValue(a, b));
    // Texts returns eight outputs, and here they all agree. The difference puts brackets round
    // each operand, while the binary sum above writes its operands bare.
    EXPECT_EQ(Texts(difference), (V(8, L"(a)-(b)")));
    EXPECT_EQ(Texts(SymScalar(new UMinusRValue(a))), (V(8, L"-(a)")));
    EXPECT_EQ(Texts(SymScalar(new InertRValue(a, 3))),
              (V{L"inert(a)", L"Inert[a]", L"Math.inert(a)", L"inert(a)", L"inert(a)", L"inert(a)",
                 L"inert(a)", L"inert(a)"}));
    // The count does not show in the texts, so text comparison cannot reveal a lost count; the
    // rebuild test reads it from the node.
    EXPECT_EQ(Texts(SymScalar(new RVScalarPlusCount(a, 2))), Texts(a));
    EXPECT_EQ(SymScalar(new DivideRValue(a, b)).GetNode()->GetDisplay(DisplayOptions())->GetType(),
              kMUIDivide);
}

TEST(ArithmeticRValue, ValuesFollowExtendedRealArithmetic)
{
    const SymScalar inf = SymScalar(SCReal(SCReal::kPlusInfinity));
    EXPECT_TRUE(SymScalar(new DifferenceRValue(inf, inf)).GetValue().IsIndeterminate());
    EXPECT_EQ(SymScalar(new DivideRValue(SymScalar(3), SymScalar(0))).GetValue(),
              SCReal(SCReal::kPlusInfinity));
    EXPECT_EQ(SymScalar(new DivideRValue(SymScalar(-3), SymScalar(0))).GetValue(),
              SCReal(SCReal::kMinusInfinity));
    // A zero divisor gives an infinity with the sign of the dividend, but 0/0 has no such limit
    // and is indeterminate.
    EXPECT_TRUE(SymScalar(new DivideRValue(SymScalar(0), SymScalar(0))).GetValue().IsIndeterminate());
    EXPECT_EQ(SymScalar(new BinaryProductRValue(SymScalar(3), SymScalar(4))).GetValue(), SCReal(12.0));
    EXPECT_EQ(SymScalar(new UMinusRValue(SymScalar(3))).GetValue(), SCReal(-3.0));
}

TEST(ArithmeticRValue, DerivativesAndNegation)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a");
    // d/dx (x - a) = 1 - 0, built by the handle arithmetic: 1.
    EXPECT_EQ(SymScalar(new DifferenceRValue(x, a)).GetNode()->Derivative(x).GetText(15), L"1");
    // d/dx (a / x) = -a · (x^2)^(-1): the shortcuts drop 0·x and a·1.
    const SymScalar quotient = SymScalar(new DivideRValue(a, x)).GetNode()->Derivative(x);
    // Compared by canonical order and not by text, so the test does not depend on how the product
    // is bracketed.
    EXPECT_EQ(quotient.Compare(-a / Pow(x, SymScalar(2)), CanonicalComparison()), 0) << quotient.GetText(15);
    // The same node must come back, not just an equal one: negating -(x) unwraps the operand.
    EXPECT_EQ(SymScalar(new UMinusRValue(x)).GetNode()->Negated().GetNode(), x.GetNode());
    // The inert wrapper counts as a constant even when it holds x, whereas the counted wrapper
    // below passes on its operand's derivative of 1.
    EXPECT_EQ(SymScalar(new InertRValue(x, 4)).GetNode()->Derivative(x).GetText(15), L"0");
    EXPECT_EQ(SymScalar(new RVScalarPlusCount(x, 4)).GetNode()->Derivative(x).GetText(15), L"1");
}

TEST(ArithmeticRValue, RebuildsKeepClassTagAndCount)
{
    const SymScalar x = Var(L"x");
    SymScalar inert(new InertRValue(x, 7));
    inert.Rebuild();
    // The node is fetched after Rebuild, not kept from before, since a rebuild may replace it.
    EXPECT_EQ(static_cast<InertRValue*>(inert.GetNode())->GetTag(), 7);
    SymScalar counted(new RVScalarPlusCount(x, 3));
    counted.Rebuild();
    EXPECT_EQ(static_cast<RVScalarPlusCount*>(counted.GetNode())->GetCount(), 3);
    // Simplification keeps the two-operand forms instead of making n-ary ones.
    const SymScalar sum(new BinarySumRValue(x, x));
    EXPECT_EQ(sum.GetNode()->SimplifiedCopy().GetNode()->Kind(), RValue::kBinarySum);
    // Equal texts at 15 digits are what is asked of the reread node; its class is not compared
    // here.
    for (const SymScalar& node :
         {SymScalar(new DifferenceRValue(x, SymScalar(2))), SymScalar(new UMinusRValue(x)),
          SymScalar(new DivideRValue(x, SymScalar(2))), sum})
        EXPECT_EQ(RoundTrip(node).GetText(15), node.GetText(15));
}
