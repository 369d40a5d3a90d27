/*
 * Exercises the simplification strategies one by one, then the numbered levels that combine them.
 * The strategies are called in two ways: Morph answers a new expression, while TrySimplify
 * rewrites its argument in place and reports whether anything was gained. Expressions are handles
 * on nodes that may be shared, so many checks compare node pointers to tell "the same node came
 * back" from "an equal one was built". Where text could differ in the order of terms, results are
 * compared as functions or by their current value. The tests share no state, but within a test an
 * expression that TrySimplify took is already changed for the lines after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AlgebraTestSupport.h"
#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/SCName.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/SolveRValue.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

// Answers a fixed expression, or throws.
class FixedMorpher : public ExpressionMorpher
{
public:
    explicit FixedMorpher(const SymScalar& answer, bool throws = false) : m_answer(answer), m_throws(throws)
    {
    }
    // The argument is ignored, so what TrySimplify decides about this strategy depends on the
    // complexity of the stored answer alone.
    SymScalar Morph(const SymScalar&) override
    {
        // Lets a test see that TrySimplify turns an AlgebraException into a plain "no gain" and
        // does not pass it on.
        if (m_throws)
            throw AlgebraException();
        return m_answer;
    }

private:
    SymScalar m_answer;
    bool m_throws;
};

// The flag is handed to the equation node as it is; the polynomial test reads it back to see that
// it survives a rewrite.
SymScalar Equation(const SymScalar& lhs, const SymScalar& rhs, bool flag = false)
{
    return SymScalar(new EqualRValue(lhs, rhs, flag));
}

} // namespace

TEST(SimplificationStrategies, ResultIsTakenOnlyWhenStrictlyLessComplex)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    SymScalar e = x + y; // 3 nodes
    // x*y has 3 nodes, as many as x+y, and a tie does not count as a gain: the answer is refused
    // and e keeps its text.
    EXPECT_FALSE(FixedMorpher(x * y).TrySimplify(e));
    EXPECT_EQ(Text(e), "(x+y)");
    // One node against three is a gain, and e itself now becomes x. The next check therefore needs
    // a sum of its own.
    EXPECT_TRUE(FixedMorpher(x).TrySimplify(e));
    EXPECT_EQ(Text(e), "x");
    SymScalar kept = x + y;
    // The answer x would have been less complex, so the refusal comes from the exception, and the
    // expression must survive it unchanged.
    EXPECT_FALSE(FixedMorpher(x, true).TrySimplify(kept));
    EXPECT_EQ(Text(kept), "(x+y)");
    // A negation costs no node: x·(-1) is as complex as x + y minus one.
    SymScalar sum = x + y;
    EXPECT_TRUE(FixedMorpher(x * SymScalar(-1)).TrySimplify(sum));
}

TEST(SimplificationStrategies, SingleNodesAreKeptWithoutTryingTheStrategy)
{
    // A one-node tree is kept as it stands: the full expansion finds nothing
    // less complex for it, and a strategy that would answer a different
    // one-node tree is not taken either.
    const SymScalar x = Var(L"x");
    // The last case is an intermediate variable whose definition, (x+0)*1, could be shortened. It
    // still counts as one node, because complexity does not look into the definition.
    const SymScalar cases[] = {
        x,
        SymScalar(2),
        SymScalar(-1),
        Pi(),
        SymScalar(new RVIntermediateVariable(SCName(std::wstring(L"u")), (x + SymScalar(0)) * SymScalar(1))),
    };
    for (const SymScalar& leaf : cases) {
        SCOPED_TRACE(Text(leaf));
        ASSERT_EQ(leaf.Complexity(), 1);
        // No answer falls below complexity 1, so none could be strictly less complex than a leaf.
        // Skipping the strategy for leaves loses nothing.
        EXPECT_GE(QuickSimplifyMorpher().Morph(leaf).Complexity(), 1);
        SymScalar quick(leaf);
        EXPECT_FALSE(QuickSimplifyMorpher().TrySimplify(quick));
        // Comparing pointers is stricter than comparing texts: the handle must still hold the very
        // node it came with, not an equal copy.
        EXPECT_EQ(quick.GetNode(), leaf.GetNode());
        SymScalar fixed(leaf);
        EXPECT_FALSE(FixedMorpher(SymScalar(7)).TrySimplify(fixed));
        EXPECT_EQ(fixed.GetNode(), leaf.GetNode());
    }
}

TEST(SimplificationStrategies, EitherOrTriesTheSecondAlternativeOnlyWhenTheFirstStays)
{
    const SymScalar x = Var(L"x");
    // (x+1)^2 - x^2 comes down to 1+2x, so this operand has something to gain whenever it is
    // tried.
    const SymScalar expandable = Pow(x + SymScalar(1), SymScalar(2)) - x * x;
    QuickSimplifyMorpher quick;
    SymScalar both(new EitherOrRValue(expandable, expandable));
    const RValue* before = both.GetNode();
    EXPECT_TRUE(quick.TrySimplify(both));
    ASSERT_EQ(both.GetNode()->Kind(), RValue::kEitherOr);
    EXPECT_NE(both.GetNode(), before);
    EXPECT_LT(both.GetNode()->GetFirstOperand().Complexity(), expandable.Complexity());
    // The second alternative could have been shortened just as well. Its unchanged complexity
    // shows that the work stopped after the first one succeeded.
    EXPECT_EQ(both.GetNode()->GetSecondOperand().Complexity(), expandable.Complexity());

    // sin(x) has nothing to gain, so the first alternative stays and the second gets its turn.
    SymScalar second(new EitherOrRValue(Sin(x), expandable));
    const RValue* secondBefore = second.GetNode();
    EXPECT_TRUE(quick.TrySimplify(second));
    EXPECT_LT(second.GetNode()->GetSecondOperand().Complexity(), expandable.Complexity());

    SymScalar neither(new EitherOrRValue(Sin(x), x));
    const RValue* neitherBefore = neither.GetNode();
    // For an either-or node the return value alone tells whether something was gained; a changed
    // node pointer does not, since the node is replaced even when the answer is false.
    EXPECT_FALSE(quick.TrySimplify(neither));
    EXPECT_NE(neither.GetNode(), neitherBefore); // rebuilt in any case
    EXPECT_NE(second.GetNode(), secondBefore);
}

TEST(SimplificationStrategies, RecursiveSimplificationReachesFunctionArgumentsAndLeavesTheInput)
{
    const SymScalar x = Var(L"x");
    // The reducible part sits inside the sine: sin((x+1)^2 - x^2)*2 can only become 2*sin(1+2x) if
    // the strategy descends into function arguments.
    const SymScalar input = Sin(Pow(x + SymScalar(1), SymScalar(2)) - x * x) * SymScalar(2);
    const std::string before = Text(input);
    const SymScalar result = QuickSimplifyMorpher().Morph(input);
    EXPECT_EQ(Text(input), before);
    EXPECT_LT(result.Complexity(), input.Complexity());
    // The expected sine goes through SimplifiedCopy first, so that it is compared in the
    // simplified form and not in the order in which it is written here.
    EXPECT_TRUE(result.Contains(Sin(SymScalar(1) + x * SymScalar(2)).GetNode()->SimplifiedCopy()));
    EXPECT_TRUE(SameFunction(result, input, {x}));
}

TEST(SimplificationStrategies, NumericTreesExpandToTheirNumber)
{
    const SymScalar half(new RVRational(1, 2));
    struct Case
    {
        SymScalar tree;
        const char* number;
    };
    const Case cases[] = {
        {SymScalar(2) + SymScalar(-1), "1"},
        {half + SymScalar(-1), "(-1/2)"},
        {SymScalar(3) * SymScalar(new RVRational(1, 3)), "1"},
        {SymScalar(SCReal(0.25)) + SymScalar(1), "1.25"},
        {Pow(SymScalar(2), SymScalar(3)) * half, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.tree));
        // The two kinds name the functions whose squares the expansion removes. None occurs in
        // these trees, so what is tested is the arithmetic alone, for example 2^3 * 1/2 = 4.
        const SymScalar expanded = ExpandAndSinSquaredRemovalMorpher(RValue::kSin, RValue::kCosh).Morph(c.tree);
        EXPECT_TRUE(expanded.GetNode()->IsNumeric());
        EXPECT_EQ(Text(expanded), c.number);
        SymScalar tried = c.tree;
        EXPECT_TRUE(QuickSimplifyMorpher().TrySimplify(tried));
        EXPECT_EQ(Text(tried), c.number);
    }
}

TEST(SimplificationStrategies, PythagorasByQuickAndFullSimplification)
{
    const SymScalar x = Var(L"x");
    const SymScalar e = Pow(Sin(x), SymScalar(2)) + Pow(Cos(x), SymScalar(2));
    EXPECT_EQ(Text(QuickSimplifyMorpher().Morph(e)), "1");
    EXPECT_EQ(Text(FullSimplifyMorpher().Morph(e)), "1");
    // Nothing to gain: the input is answered as it is.
    const SymScalar plain = Sin(x) + x;
    EXPECT_EQ(Text(FullSimplifyMorpher().Morph(plain)), Text(plain));
}

TEST(SimplificationStrategies, ExpansionRewritesTreesAlreadyInTheirSimplifiedForm)
{
    // Squares of the removed functions and fractional powers of sums, at the
    // top, under a negative exponent, inside a product and inside a function:
    // a simplified (marked) input is rewritten like a fresh one.
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar onePlusX = x + SymScalar(1);
    const SymScalar cases[] = {
        Pow(Sin(x), SymScalar(2)) * y,
        Pow(Sin(x), SymScalar(-2)) + y,
        Pow(Cosh(x), SymScalar(3)),
        Pow(onePlusX, SymScalar(3) / SymScalar(2)),
        y * Pow(onePlusX, SymScalar(5) / SymScalar(2)),
        Cos(Pow(onePlusX, SymScalar(3) / SymScalar(2))) + y,
    };
    for (const SymScalar& e : cases) {
        // Simplified twice, so that the tree is one that answers itself when asked for its
        // simplified form. The assertion below makes sure of it; otherwise both runs could start
        // from unmarked trees and the comparison would show nothing.
        const SymScalar simplified = SimplifiedCopyOf(SimplifiedCopyOf(e));
        ASSERT_TRUE(simplified.GetNode()->AnswersItselfSimplified()) << Text(e);
        ExpandAndSinSquaredRemovalMorpher expand(RValue::kSin, RValue::kCosh);
        const SymScalar fromFresh = expand.Morph(RebuiltCopy(e));
        const SymScalar fromSimplified = expand.Morph(simplified);
        EXPECT_EQ(Text(fromSimplified), Text(fromFresh)) << Text(e);
        // Without this check the two runs could agree simply because neither of them rewrote
        // anything.
        EXPECT_NE(Text(fromSimplified), Text(simplified)) << Text(e);
        EXPECT_TRUE(SameFunction(fromSimplified, e, {x, y})) << Text(e);
    }
}

TEST(SimplificationStrategies, BivariatePolynomialForm)
{
    const SymScalar X = Var(L"X");
    const SymScalar Y = Var(L"Y");
    BivariatePolynomialMorpher morpher(X, Y);
    // A product in X alone, and no equation: it must come back as the same node.
    const SymScalar onlyX = X * (X + SymScalar(1));
    EXPECT_EQ(morpher.Morph(onlyX).GetNode(), onlyX.GetNode());
    // The right side is 1 and not zero. The morpher does not move it over to the left but answers
    // the input node.
    const SymScalar nonzero = Equation(X * Y, SymScalar(1));
    EXPECT_EQ(morpher.Morph(nonzero).GetNode(), nonzero.GetNode());

    // The left side multiplies out to X^2 - 2X + Y^2 - 3. At X=1, Y=2 both forms give 0. The order
    // of the terms is left open, so the sides are compared as functions.
    const SymScalar circle =
        Equation(Pow(X - SymScalar(1), SymScalar(2)) + Y * Y - SymScalar(4), SymScalar(0), true);
    const SymScalar result = morpher.Morph(circle);
    ASSERT_EQ(result.GetNode()->Kind(), RValue::kEqual);
    EXPECT_TRUE(static_cast<const EqualRValue*>(result.GetNode())->GetFlag());
    EXPECT_TRUE(result.GetNode()->GetSecondOperand().IsZero());
    EXPECT_TRUE(
        SameFunction(result.GetNode()->GetFirstOperand(), circle.GetNode()->GetFirstOperand(), {X, Y}));
}

TEST(SimplificationStrategies, ComparisonBySimplifiedDifference)
{
    SimplifyExpressionComparison compare;
    // A difference of 1e-7 counts as equal and one of 2e-6 does not, so the tolerance lies
    // somewhere between them.
    EXPECT_TRUE(compare.Equal(SymScalar(SCReal(1.0000001)), SymScalar(SCReal(1.0))));
    EXPECT_FALSE(compare.Equal(SymScalar(SCReal(1.000002)), SymScalar(SCReal(1.0))));
    const SymScalar x = Var(L"x");
    // The difference of the two sides reduces to 0 here, while in the next check 2x is left over.
    EXPECT_TRUE(compare.Equal(Pow(x + SymScalar(1), SymScalar(2)), x * x + SymScalar(2) * x + SymScalar(1)));
    EXPECT_FALSE(compare.Equal(Pow(x + SymScalar(1), SymScalar(2)), x * x + SymScalar(1)));
}

TEST(SimplificationStrategies, TrigSimplificationCancelsTheDoubleAngle)
{
    const SymScalar x = Var(L"x");
    // sin(2x) and 2*sin(x)*cos(x) cancel only once both are written in the same functions; what
    // remains is the added x.
    SymScalar e = Sin(SymScalar(2) * x) - SymScalar(2) * Sin(x) * Cos(x) + x;
    EXPECT_TRUE(TrigSimplifyMorpher().TrySimplify(e));
    EXPECT_EQ(Text(e), "x");
}

TEST(SimplificationLevels, LevelTwoAndUnknownLevelsAnswerTheInput)
{
    const SymScalar x = Var(L"x");
    const SymScalar e = Pow(x + SymScalar(1), SymScalar(2)) - x * x;
    // The expression could be shortened to 1+2x, so getting the same node back shows that these
    // levels do no work at all, even with assumptions allowed.
    for (int level : {2, 5, -2, 100})
        EXPECT_EQ(SimplifyAtLevel(e, true, level).GetNode(), e.GetNode()) << level;
    // The partial morpher numbers its levels differently in effect: 0 and 4 do work in
    // SimplifyAtLevel, but here they answer the input.
    PartialSubstituteAndSimplifyMorpher partial(10, 10, true);
    for (int level : {0, 2, 4})
        EXPECT_EQ(partial.PartialSimplifyAtLevel(e, level).GetNode(), e.GetNode()) << level;
}

TEST(SimplificationLevels, EachLevelKeepsTheValueAndLeavesTheInput)
{
    const SymScalar x = Var(L"x", 0.3);
    const SymScalar y = Var(L"y", 0.7);
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), x * x + y * y));
    // The first part reduces to x^2+y^2 and the second to u, which is x^2+y^2 again. At x=0.3,
    // y=0.7 the whole is 0.58 + 0.58 = 1.16.
    const SymScalar e = Pow(x + y, SymScalar(2)) - SymScalar(2) * x * y + u * Pow(Sin(x), SymScalar(2)) +
                        u * Pow(Cos(x), SymScalar(2));
    const std::string before = Text(e);
    for (int level : {0, 1, 3, 4, -1}) {
        SCOPED_TRACE(level);
        const SymScalar result = SimplifyAtLevel(e, false, level);
        EXPECT_TRUE(SameFunction(result, e, {x, y}));
        EXPECT_EQ(Text(e), before);
        // Assumptions are switched off in this loop, so no level may wrap its result in them.
        EXPECT_NE(result.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    }
    // Level 1 substitutes the intermediate variable and finds 2(x² + y²).
    const SymScalar substituted = SimplifyAtLevel(e, false, 1);
    EXPECT_FALSE(substituted.ContainsType(RValue::kIntermediateVariable));
    // The bound leaves two nodes of slack, so a differently arranged form of the same sum still
    // passes.
    EXPECT_LE(substituted.Complexity(), (SymScalar(2) * (x * x + y * y)).Complexity() + 2);
    EXPECT_TRUE(SameFunction(PartialSubstituteAndSimplifyMorpher(50, 50, false).Morph(e), e, {x, y}));
}

TEST(SimplificationLevels, LevelFourResolvesAbsoluteValuesUnderAssumptions)
{
    const SymScalar x = Var(L"x", 1);
    // At x=1 the inside, x-3, is -2. Assuming that sign turns |x-3| into 3-x, the sum into 3, and
    // leaves one assumption recorded with the result.
    const SymScalar e = Fabs(x - SymScalar(3)) + x;
    const SymScalar without = SimplifyAtLevel(e, false, 4);
    EXPECT_NE(without.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    EXPECT_TRUE(without.ContainsType(RValue::kFabs));

    const SymScalar with = SimplifyAtLevel(e, true, 4);
    ASSERT_EQ(with.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    EXPECT_EQ(Text(with.GetNode()->GetFirstOperand()), "3");
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions*>(with.GetNode())->GetAssumptions().GetCount(),
              1);
}

TEST(SimplificationLevels, ArcTangentAloneStillGetsOneAssumptionRound)
{
    // t=2 lies beyond pi/2, so the arc tangent of tan(t) is not t but t - pi, about -1.14. The
    // result holds only near such values, which is why it comes with assumptions.
    const SymScalar t = Var(L"t", 2);
    const SymScalar with = SimplifyAtLevel(ATan(Tan(t)), true, 4);
    ASSERT_EQ(with.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    EXPECT_TRUE(SameFunction(with.GetNode()->GetFirstOperand(), t - Pi(), {t}));
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions*>(with.GetNode())->GetAssumptions().GetCount(),
              2);
    PartialSubstituteAndSimplifyMorpher noAssumptions(10, 10, false);
    // Whether level 3 may assume anything is settled when the morpher is built: the same input
    // keeps its arc tangent here and loses it below.
    EXPECT_EQ(noAssumptions.PartialSimplifyAtLevel(ATan(Tan(t)), 3).GetNode()->Kind(), RValue::kATan);
    PartialSubstituteAndSimplifyMorpher assumptions(10, 10, true);
    EXPECT_EQ(assumptions.PartialSimplifyAtLevel(ATan(Tan(t)), 3).GetNode()->Kind(),
              RValue::kExpressionWithAssumptions);
}

TEST(SimplificationLevels, LargeExpressionsStillGetTheAssumptionPassAtLevelFour)
{
    const SymScalar x = Var(L"x", -2);
    // One absolute value and 59 sines. At x=-2 the absolute value can be replaced by -x under an
    // assumption.
    SymScalar big = Fabs(x);
    for (int i = 1; i < 60; ++i)
        big = big + Sin(x * SymScalar(i));
    // Guards the purpose of the test: if the limit were raised above this size, the expression
    // would no longer count as large and the checks below would prove nothing about it.
    ASSERT_GE(big.NodeCount(), kLevel4NodeLimit);
    const SymScalar result = SimplifyAtLevel(big, true, 4);
    ASSERT_EQ(result.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    EXPECT_FALSE(result.ContainsType(RValue::kFabs));
    // The terms are summed in another order: equal up to rounding.
    EXPECT_NEAR(CurrentValue(result.GetNode()->GetFirstOperand()).x, CurrentValue(big).x, 1e-12);
}

TEST(SimplificationLevels, SolveNodesAreCarriedOutAtLevelZeroOnly)
{
    const SymScalar x = Var(L"x");
    // x^2 - 4 has the roots 2 and -2; with 1.5 as the third argument the node gives 2, so the
    // whole expression is worth 3.
    const SymScalar solve(new SolveRValue(Equation(x * x - SymScalar(4), SymScalar(0)), x, SCReal(1.5)));
    const SymScalar e = solve + SymScalar(1);
    const SymScalar atZero = SimplifyAtLevel(e, false, 0);
    EXPECT_FALSE(atZero.ContainsType(RValue::kSolve));
    EXPECT_DOUBLE_EQ(CurrentValue(atZero).x, 3);
    // The same input at level -1 keeps its solve node, which shows that e was not changed by the
    // call at level 0.
    EXPECT_TRUE(SimplifyAtLevel(e, false, -1).ContainsType(RValue::kSolve));

    // Inside the definition of an intermediate variable, for every holder.
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), solve * SymScalar(3)));
    const SymScalar other = Sin(u);
    // The result is dropped on purpose: what counts is the effect on u. Level 0 replaces the
    // definition inside the shared variable, so it also changes for an expression that was never
    // passed in. A caller who needs the old definition has to copy it deeply beforehand.
    SimplifyAtLevel(u * x + u, false, 0);
    EXPECT_FALSE(other.Contains(solve, true));
}

TEST(SimplificationLevels, PartialSubstitutionOfAHandleRunsTheLevels)
{
    const SymScalar x = Var(L"x", 1);
    const SymScalar e = Fabs(x - SymScalar(3)) + x;
    // The options are bits of one integer: bit 0 allows assumptions, bit 8 asks for the full
    // levels in place of the partial ones.
    const int assumptions = 1;
    const int full = 1 << 8;
    // The caller owns the returned object, hence the unique_ptr. Level 4 does nothing in the
    // partial morpher, so a result with assumptions also shows that the full bit was heeded.
    const std::unique_ptr<SymExpressionObject> fully(e.PartialSubstitute(0, 0, assumptions | full, 4));
    EXPECT_EQ(fully->ToScalar().GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    const std::unique_ptr<SymExpressionObject> partly(e.PartialSubstitute(10, 10, assumptions, 3));
    EXPECT_EQ(partly->ToScalar().GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    // With no bit set, level 3 has to leave the absolute value alone, as its sign could only be
    // settled by an assumption.
    const std::unique_ptr<SymExpressionObject> plain(e.PartialSubstitute(10, 10, 0, 3));
    EXPECT_TRUE(plain->ToScalar().ContainsType(RValue::kFabs));
    EXPECT_TRUE(e.ContainsType(RValue::kFabs));
}
