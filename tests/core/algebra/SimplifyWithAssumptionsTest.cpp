/*
 * Exercises SimplifyWithAssumptions, which rewrites an expression for the current values of its
 * variables and wraps the outcome together with the conditions the rewrite relied on. The tests
 * give variables chosen current values, run the rewrite and take the result apart: Inner yields
 * the rewritten expression, AssumptionsOf the sense and current value of the conditions. The bool
 * argument reports whether a rewrite took place, and some tests preset it or reuse it after a
 * success to show that the call also writes false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/SCName.h"
#include "expr/nary/ListRValue.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

// What one assumption states: the sense and the value of its expression at
// the current values of the variables.
struct Stated
{
    // RVAssumption::kPositive or kNegative; the helpers treat whatever is not kPositive as
    // negative.
    int sense;
    double value;
};

// Gives an empty vector when the result has no wrapper, so a size check on it also proves that the
// wrapper exists. Entries are cast to RVAssumption without looking at their kind; a list holding
// other nodes, such as the negated condition in the piecewise test, has to be read directly.
std::vector<Stated> AssumptionsOf(const SymScalar& result)
{
    std::vector<Stated> out;
    if (result.GetNode()->Kind() != RValue::kExpressionWithAssumptions)
        return out;
    const auto& list = static_cast<const RVExpressionWithAssumptions*>(result.GetNode())->GetAssumptions();
    for (SymScalarListIterator it(list); SymScalar* a = it.NextScalar();) {
        const auto* assumption = static_cast<const RVAssumption*>(a->GetNode());
        out.push_back({assumption->GetSense(), CurrentValue(assumption->GetFirstOperand()).x});
    }
    return out;
}

// Accepts wrapped and plain results alike, so a match on Inner alone does not show that
// assumptions were attached.
SymScalar Inner(const SymScalar& result)
{
    return result.GetNode()->Kind() == RValue::kExpressionWithAssumptions
               ? result.GetNode()->GetFirstOperand()
               : result;
}

// The assumption about e: e itself at the current values, up to a positive
// factor, i.e. the same sign.
void ExpectStates(const Stated& stated, int sense, double valueOfExpression)
{
    EXPECT_EQ(stated.sense, sense);
    // Only signs are compared because normalisation may remove a positive factor. A value of
    // exactly 0 fails both strict checks below, so this helper does not suit boundary cases.
    EXPECT_EQ(stated.value > 0, valueOfExpression > 0);
    if (sense == RVAssumption::kPositive)
        EXPECT_GT(stated.value, 0);
    else
        EXPECT_LT(stated.value, 0);
}

} // namespace

TEST(SimplifyWithAssumptions, AbsoluteValueTakesTheBranchOfTheCurrentValue)
{
    const SymScalar x = Var(L"x", 1);
    bool found = false;
    // At x = 1 the argument is -2, so the result is 3 - x under the assumption x - 3 < 0.
    const SymScalar below = SimplifyWithAssumptions(Fabs(x - SymScalar(3)), found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(SameFunction(Inner(below), SymScalar(3) - x, {x}));
    // ASSERT rather than EXPECT: it leaves the test before an empty vector is indexed.
    ASSERT_EQ(AssumptionsOf(below).size(), 1u);
    ExpectStates(AssumptionsOf(below)[0], RVAssumption::kNegative, -2);

    const SymScalar y = Var(L"y", 5);
    const SymScalar above = SimplifyWithAssumptions(Fabs(y - SymScalar(3)), found);
    EXPECT_TRUE(SameFunction(Inner(above), y - SymScalar(3), {y}));
    ASSERT_EQ(AssumptionsOf(above).size(), 1u);
    ExpectStates(AssumptionsOf(above)[0], RVAssumption::kPositive, 2);
}

TEST(SimplifyWithAssumptions, SignOfZeroIsOne)
{
    const SymScalar y = Var(L"y", 0);
    bool found = false;
    const SymScalar result = SimplifyWithAssumptions(Signum(y), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(Inner(result)), "1");
    ASSERT_EQ(AssumptionsOf(result).size(), 1u);
    // Only the sense is checked. The assumed expression is 0 at y = 0, which the strict comparison
    // in ExpectStates would reject.
    EXPECT_EQ(AssumptionsOf(result)[0].sense, RVAssumption::kPositive);
}

TEST(SimplifyWithAssumptions, ArcTangentOfTangentByQuadrant)
{
    struct Case
    {
        double t;
        double shift; // result = t + shift·pi; NaN: left unchanged
    };
    // The shift brings t back between -pi/2 and pi/2: 2 - pi is about -1.14 and -2 + pi about
    // 1.14. The value 5 lies past 3pi/2 (about 4.71) and would need -2pi, which is expected not to
    // be attempted.
    const Case cases[] = {{0.5, 0}, {2, -1}, {-2, 1}, {5, NAN}, {1.5707963267948966, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const SymScalar t = Var(L"t", c.t);
        bool found = false;
        const SymScalar result = SimplifyWithAssumptions(ATan(Tan(t)), found);
        // NaN compares unequal even to itself, hence isnan. Leaving the iteration here also keeps
        // NaN away from the cast to int below, where the conversion would be undefined.
        if (std::isnan(c.shift)) {
            EXPECT_FALSE(found);
            EXPECT_EQ(result.GetNode()->Kind(), RValue::kATan);
            continue;
        }
        EXPECT_TRUE(found);
        EXPECT_TRUE(SameFunction(Inner(result), t + SymScalar(static_cast<int>(c.shift)) * Pi(), {t}));
        const auto stated = AssumptionsOf(result);
        // One assumption for each end of the branch: with shift -1, t lies between pi/2 and 3pi/2.
        ASSERT_EQ(stated.size(), 2u);
        // Both bounds of the branch hold at the current value (t = pi/2 is
        // on the boundary), in whatever form normalisation gave them.
        for (const Stated& s : stated)
            EXPECT_TRUE(s.sense == RVAssumption::kPositive ? s.value > -1e-12 : s.value < 1e-12);
    }
}

TEST(SimplifyWithAssumptions, QuotientOfSineAndCosineCountsAsTangent)
{
    const SymScalar u = Var(L"u", 2);
    bool found = false;
    const SymScalar result = SimplifyWithAssumptions(ATan(Sin(u) / Cos(u)), found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(SameFunction(Inner(result), u - Pi(), {u}));
    const SymScalar v = Var(L"v", -2);
    // -sin v / cos v is tan(-v). With v = -2 the angle is 2, so the shift is again -pi.
    const SymScalar negated = SimplifyWithAssumptions(ATan(-Sin(v) / Cos(v)), found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(SameFunction(Inner(negated), -v - Pi(), {v}));
    // The angles u and 2u differ, so the quotient is no tangent and the arc tangent stays.
    const SymScalar other = SimplifyWithAssumptions(ATan(Sin(u) / Cos(SymScalar(2) * u)), found);
    EXPECT_FALSE(found);
    EXPECT_EQ(other.GetNode()->Kind(), RValue::kATan);
}

TEST(SimplifyWithAssumptions, ZeroToAPositivePower)
{
    const SymScalar n = Var(L"n", 2);
    bool found = false;
    const SymScalar result = SimplifyWithAssumptions(Pow(SymScalar(0), n), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(Inner(result)), "0");

    // Zero to the power -1 has no value, so the power must survive unchanged.
    const SymScalar m = Var(L"m", -1);
    const SymScalar kept = SimplifyWithAssumptions(Pow(SymScalar(0), m), found);
    EXPECT_FALSE(found);
    EXPECT_EQ(kept.GetNode()->Kind(), RValue::kPower);
}

TEST(SimplifyWithAssumptions, AssumptionsWithoutVariablesAreDroppedAndDuplicatesMerged)
{
    // Starts as true so that the check below proves the call wrote false.
    bool found = true;
    // pi - 2 is positive whatever the variables are, so there is nothing to assume and no wrapper
    // may appear.
    const SymScalar constant = SimplifyWithAssumptions(Fabs(SymScalar(-2) + Pi()), found);
    EXPECT_FALSE(found);
    EXPECT_NE(constant.GetNode()->Kind(), RValue::kExpressionWithAssumptions);

    // abs(x) twice and an earlier wrapper stating x > 0 again: one assumption.
    const SymScalar x = Var(L"x", 2);
    SymScalarList earlier;
    earlier.Append(SymScalar(new RVAssumption(x, RVAssumption::kPositive)));
    const SymScalar wrapped(new RVExpressionWithAssumptions(Fabs(x) * Sin(Fabs(x)), earlier));
    const SymScalar result = SimplifyWithAssumptions(wrapped, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(AssumptionsOf(result).size(), 1u);
    // Covers both occurrences, the outer factor and the one inside the sine.
    EXPECT_FALSE(result.ContainsType(RValue::kFabs));
}

TEST(SimplifyWithAssumptions, DefinitionsOfIntermediateVariablesAreNotEntered)
{
    const SymScalar x = Var(L"x", -1);
    // With x = -1 the definition abs(x) could itself be rewritten to -x. The checks below require
    // that u stays in the result as a symbol and keeps its definition.
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), Fabs(x)));
    bool found = true;
    const SymScalar result = SimplifyWithAssumptions(u + SymScalar(1), found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(result.Contains(u));
    EXPECT_TRUE(u.Contains(Fabs(x), true));
}

TEST(SimplifyWithAssumptions, PiecewiseTakesTheActivePiece)
{
    const SymScalar x = Var(L"x", 3);
    // A piece is a list of value and condition, here -x if x < 0. The bare x appended to pieces
    // afterwards has no condition and serves as the remaining case.
    SymScalarList first;
    first.Append(-x);
    first.Append(SymScalar(new InequalityRValue(x, SymScalar(0), InequalityRValue::kLess)));
    SymScalarList pieces;
    pieces.Append(SymScalar(new ListRValue(first)));
    pieces.Append(x);
    bool found = false;
    const SymScalar result = SimplifyWithAssumptions(SymScalar(new PiecewiseRValue(pieces)), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(Inner(result)), "x");
    const auto& list = static_cast<const RVExpressionWithAssumptions*>(result.GetNode())->GetAssumptions();
    ASSERT_EQ(list.GetCount(), 1);
    // x = 3 fails x < 0, so choosing the last piece rests on the negation of the first condition.
    EXPECT_EQ(list.GetFirst()->GetNode()->Kind(), RValue::kLogicalNot);
}

TEST(SimplifyWithAssumptions, AssumptionsAreNormalised)
{
    // abs(-3 x) with x = 1 states -3 x < 0, normalised to x > 0.
    const SymScalar x = Var(L"x", 1);
    bool found = false;
    const SymScalar result = SimplifyWithAssumptions(Fabs(SymScalar(-3) * x), found);
    // The cast below needs the wrapper, so the test must stop here if nothing was rewritten.
    ASSERT_TRUE(found);
    const auto& list = static_cast<const RVExpressionWithAssumptions*>(result.GetNode())->GetAssumptions();
    ASSERT_EQ(list.GetCount(), 1);
    const auto* assumption = static_cast<const RVAssumption*>(list.GetFirst()->GetNode());
    EXPECT_EQ(assumption->GetSense(), RVAssumption::kPositive);
    // Stricter than ExpectStates: the factor itself must be gone, since a leftover 3 x would have
    // the same sign.
    EXPECT_EQ(Text(assumption->GetFirstOperand()), "x");
}
