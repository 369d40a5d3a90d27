/*
 * Checks the solve, expand, simplify and gcd command nodes. A solve node searches numerically when
 * it is reevaluated and keeps its latest root as the next start value, so the order of SetValue
 * and Reevaluate decides which root it finds. The other commands give numeric values directly, and
 * Simplify on their node replaces the command by its result. Differentiation either moves inside
 * the command or leaves a derivative node around it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/calculus/DerivativeRValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/operators/ExpandRValue.h"
#include "expr/operators/GCDRValue.h"
#include "expr/operators/SimplifyRValue.h"
#include "expr/operators/SolveRValue.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

// The start value belongs to the node, not to the unknown's own value, so both can be chosen
// separately.
SymScalar Solve(const SymScalar& equation, const SymScalar& unknown, double start)
{
    return SymScalar(new SolveRValue(equation, unknown, SCReal(start)));
}

} // namespace

TEST(SolveRValue, FollowsTheRootNearItsStartValue)
{
    // The unknown's own value is 0, different from both the start values and the roots, so the
    // last check can notice a value left behind by the search.
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar equation(new EqualRValue(x * x, SymScalar(2)));
    SymScalar solve = Solve(equation, x, 1.0);
    solve.Reevaluate();
    EXPECT_NEAR(solve.GetValue().x, std::sqrt(2.0), 1e-4);

    // Setting the value moves the start of the next search: from -1 the search reaches the
    // negative root, though the last one ended near 1.41.
    solve.GetNode()->SetValue(SCReal(-1.0));
    solve.Reevaluate();
    EXPECT_NEAR(solve.GetValue().x, -std::sqrt(2.0), 1e-4);
    // The root found became the start value; a copy starts from 1 again.
    EXPECT_NEAR(static_cast<SolveRValue*>(solve.GetNode())->GetStartValue().x, -std::sqrt(2.0), 1e-4);
    SymScalar copy = solve;
    copy.Rebuild();
    EXPECT_EQ(static_cast<SolveRValue*>(copy.GetNode())->GetStartValue(), SCReal(1.0));
    // The search does not leave the unknown at a sample.
    EXPECT_EQ(x.GetNode()->FreshValue(), SCReal(0.0));
}

TEST(SolveRValue, NoRootIsIndeterminateAndKeepsTheStart)
{
    const SymScalar x = Var(L"x");
    // The first operand need not be an equation. Here x^2 + 1 is at least 1 for real x, so there
    // is no zero to find.
    SymScalar solve = Solve(x * x + SymScalar(1), x, 0.5);
    solve.Reevaluate();
    EXPECT_TRUE(solve.GetValue().IsIndeterminate());
    // A failed search must not overwrite the start with its indeterminate result, or the next
    // search would have nowhere to begin.
    EXPECT_EQ(static_cast<SolveRValue*>(solve.GetNode())->GetStartValue(), SCReal(0.5));
}

TEST(SolveRValue, TextsStreamAndDerivative)
{
    const SymScalar x = Var(L"x");
    const SymScalar solve = Solve(SymScalar(new EqualRValue(x, SymScalar(2))), x, 1.0);
    // Only the second text differs in syntax, with square brackets and a double equals sign; the
    // sixth puts the whole command in quotes.
    EXPECT_EQ(Texts(solve), (V{L"solve(x=2,x)", L"Solve[x==2,x]", L"solve(x=2,x)", L"solve(x=2,x)",
                               L"solve(x=2,x)", L"\"solve(x=2,x)\"", L"solve(x=2,x)", L"solve(x=2,x)"}));
    const SymScalar back = RoundTrip(solve);
    ASSERT_NE(back.GetNode(), nullptr);
    // The start value does not survive the round trip: 1 was given and 0 comes back, so a reread
    // node may find another root.
    EXPECT_EQ(static_cast<SolveRValue*>(back.GetNode())->GetStartValue(), SCReal(0.0));
    const SymScalar derived = solve.GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kDerivative);
    // The derivative is left unevaluated and refers to the very same solve node, not to a copy.
    EXPECT_EQ(derived.GetNode()->GetFirstOperand().GetNode(), solve.GetNode());
}

TEST(CommandRValue, ValuesAndTexts)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar y = Var(L"y", 5.0);
    // With x = 3 and y = 5 the gcd is 1, while expand and simplify pass on the value of their
    // operand, 15.
    EXPECT_EQ(SymScalar(new GCDRValue(x, y)).GetValue(), SCReal(1.0));
    EXPECT_EQ(SymScalar(new ExpandRValue(x * y)).GetValue(), SCReal(15.0));
    EXPECT_EQ(SymScalar(new SimplifyRValue(x * y)).GetValue(), SCReal(15.0));
    EXPECT_EQ(Texts(SymScalar(new ExpandRValue(x))),
              (V{L"expand(x)", L"Expand[x]", L"Math.expand(x)", L"expand(x)", L"expand(x)", L"expand(x)",
                 L"expand(x)", L"expand(x)"}));
    EXPECT_EQ(SymScalar(new SimplifyRValue(x)).GetNode()->GetMathematicaText(1), L"Simplify[x]");
    EXPECT_EQ(Texts(SymScalar(new GCDRValue(x, y))), (V{L"gcd(x,y)", L"GCD[x,y]", L"gcd(x,y)", L"gcd(x,y)",
                                                        L"gcd(x,y)", L"gcd(x,y)", L"gcd(x,y)", L"gcd(x,y)"}));
}

TEST(CommandRValue, SimplifyingCarriesTheCommandOut)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a");
    // A factor of 1 settles the result whatever the symbol is, and this must hold on either side.
    EXPECT_TRUE(SymScalar(new GCDRValue(a, SymScalar(1))).GetNode()->Simplify().IsOne());
    EXPECT_TRUE(SymScalar(new GCDRValue(SymScalar(1), a)).GetNode()->Simplify().IsOne());
    const SymScalar common = SymScalar(new GCDRValue(x * a, x * x)).GetNode()->Simplify();
    EXPECT_EQ(common.Compare(x, CanonicalComparison()), 0) << common.GetText(15);
    // simplify runs every simplification level, trigonometric ones included.
    const SymScalar pythagoras = Pow(Sin(x), SymScalar(2)) + Pow(Cos(x), SymScalar(2));
    const SymScalar one = SymScalar(new SimplifyRValue(pythagoras)).GetNode()->Simplify();
    EXPECT_TRUE(one.IsOne()) << one.GetText(15);
    // Multiplying out x(a + 1) gives xa + x, so the top node must change from a product to a sum.
    const SymScalar expanded = SymScalar(new ExpandRValue(x * (a + SymScalar(1)))).GetNode()->Simplify();
    EXPECT_EQ(expanded.GetNode()->Kind(), RValue::kSum) << expanded.GetText(15);
}

// Differentiating a command differentiates what it works on; the common
// factor is only known after simplification, so gcd stays a derivative node.
TEST(CommandRValue, Derivatives)
{
    const SymScalar x = Var(L"x");
    const SymScalar expand = SymScalar(new ExpandRValue(x + SymScalar(2))).GetNode()->Derivative(x);
    ASSERT_EQ(expand.GetNode()->Kind(), RValue::kExpand);
    // The operand is the derivative of x + 2, which is 1 + 0 and becomes 1 once simplified.
    EXPECT_EQ(expand.GetNode()->GetFirstOperand().GetNode()->SimplifiedCopy().GetText(15), L"1");
    const SymScalar simplify = SymScalar(new SimplifyRValue(x)).GetNode()->Derivative(x);
    ASSERT_EQ(simplify.GetNode()->Kind(), RValue::kSimplify);
    EXPECT_EQ(simplify.GetNode()->Simplify().GetText(15), L"1");
    const SymScalar gcd(new GCDRValue(x, x));
    EXPECT_EQ(gcd.GetNode()->Derivative(x).GetNode()->Kind(), RValue::kDerivative);
}
