/*
 * Covers the two relation nodes, equations and inequalities: their texts, numeric and three-valued
 * truth, derivatives, stored form and the clearing of fractions. Numeric value and truth value are
 * separate answers: the first evaluates the operands with their current values, the second decides
 * only what holds regardless of them. Operations that build a new relation have to carry over its
 * extra state, the flag of an equation or the relation code of an inequality. That code may change
 * only when multiplying by a negative denominator turns the relation round.
 */
#include <gtest/gtest.h>

#include "expr/core/DisplayOptions.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/RVRational.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

// Takes the code between the operands, in reading order, while the constructor expects it last.
// The codes are 0 for <, 1 for <=, 2 for >= and 3 for >.
SymScalar Relation(const SymScalar& a, int code, const SymScalar& b)
{
    return SymScalar(new InequalityRValue(a, b, code));
}

} // namespace

TEST(EqualRValue, TextsValueAndFlagThroughDerivedEquations)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar eq(new EqualRValue(x, SymScalar(2), true));
    EXPECT_EQ(Texts(eq), (V{L"x=2", L"x==2", L"x==2", L"x=2", L"x=2", L"x=2", L"x=2", L"x=2"}));
    // With x at 3 the equation x = 2 does not hold, so the numeric value is 0. The truth value is
    // 0 as well, but there it means undecided.
    EXPECT_EQ(eq.GetNode()->NumericValue(), SCReal(0.0));
    EXPECT_EQ(eq.GetNode()->TruthValue(), 0);
    EXPECT_FALSE(eq.GetNode()->IsCondition());

    const SymScalar derived = eq.GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kEqual);
    // The derivative is a new node, so the flag has to be copied explicitly; it is set to true at
    // the start to make a loss visible.
    EXPECT_TRUE(static_cast<EqualRValue*>(derived.GetNode())->GetFlag());
    // Both sides are differentiated separately: x gives 1 and the constant 2 gives 0.
    EXPECT_EQ(derived.GetText(15), L"1=0");

    const SymScalar back = RoundTrip(eq);
    ASSERT_NE(back.GetNode(), nullptr);
    EXPECT_TRUE(static_cast<EqualRValue*>(back.GetNode())->GetFlag());
    EXPECT_EQ(back.GetText(15), L"x=2");
    EXPECT_EQ(eq.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L"x=2");
}

// Multiplying x = 3/2 by the denominator 2 gives 2x = 3. The left side is compared canonically, so
// the order of its factors does not matter.
TEST(EqualRValue, CrossMultipliesFractionsAndKeepsTheFlag)
{
    const SymScalar x = Var(L"x");
    const SymScalar eq(new EqualRValue(x, SymScalar(new RVRational(3, 2)), true));
    const SymScalar crossed = eq.GetNode()->RationalSimplify();
    ASSERT_EQ(crossed.GetNode()->Kind(), RValue::kEqual);
    EXPECT_TRUE(static_cast<EqualRValue*>(crossed.GetNode())->GetFlag());
    EXPECT_EQ(crossed.GetNode()->GetFirstOperand().Compare(x * SymScalar(2), CanonicalComparison()), 0);
    EXPECT_EQ(crossed.GetNode()->GetSecondOperand().GetText(15), L"3");
}

TEST(InequalityRValue, RelationCodesFromText)
{
    const struct
    {
        const wchar_t* text;
        int code;
    } cases[] = {{L"<=", 1}, {L"\u2264", 1}, {L">=", 2}, {L"\u2265", 2}, {L"<", 0}, {L">", 3}, {L"=<", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(InequalityRValue::RelationFromText(c.text), c.code) << c.text;
}

// The mathematical symbols are for reading; Java/C and the algebra systems get
// the two-character forms that they parse.
TEST(InequalityRValue, NonStrictRelationsPrintReadablyForEachConsumer)
{
    const SymScalar x = Var(L"x");
    // The symbol appears in the first form alone; the other seven use the two characters.
    EXPECT_EQ(Texts(Relation(x, 1, SymScalar(1))),
              (V{L"x\u22641", L"x<=1", L"x<=1", L"x<=1", L"x<=1", L"x<=1", L"x<=1", L"x<=1"}));
    EXPECT_EQ(Texts(Relation(x, 2, SymScalar(1)))[2], L"x>=1");
    EXPECT_EQ(Texts(Relation(x, 3, SymScalar(1)))[0], L"x>1");
    // The display uses the symbol too, since it is meant for reading.
    EXPECT_EQ(Relation(x, 2, SymScalar(1)).GetNode()->GetDisplay(DisplayOptions())->GetLinearText(),
              L"x\u22651");
    // A damaged code prints no relation and decides nothing.
    const SymScalar damaged = Relation(x, 7, SymScalar(1));
    EXPECT_EQ(damaged.GetText(15), L"x1");
    EXPECT_EQ(damaged.GetNode()->TruthValue(), 0);
    EXPECT_EQ(damaged.GetNode()->NumericValue(), SCReal(0.0));
}

TEST(InequalityRValue, TruthValues)
{
    const SymScalar x = Var(L"x", -5.0);
    const struct
    {
        SymScalar a;
        int code;
        SymScalar b;
        // 0 is undecided, 1 false and 2 true.
        int truth;
    } cases[] = {
        {x, 1, x, 2},                       // canonical equality decides the non-strict ones
        {x, 2, x, 2},                       //
        {x, 0, x, 0},                       // ... but not the strict ones
        {x, 0, SymScalar(1), 0},            // a variable is undecided whatever its value
        {SymScalar(1), 0, SymScalar(2), 2}, // constants
        {SymScalar(1), 3, SymScalar(2), 1}, //
        {SymScalar(2), 2, SymScalar(1), 2}, //
        {SymScalar(SCReal(1.0)), 1, SymScalar(SCReal(1.0 + 5e-9)), 0}, // too close to decide
    };
    // The last row differs by 5e-9 and stays undecided, whereas 1 > 2 is clearly false and 2 >= 1
    // clearly true. x has the value -5, so x < 1 would be true by value, but the truth value does
    // not look at it.
    for (const auto& c : cases)
        EXPECT_EQ(Relation(c.a, c.code, c.b).GetNode()->TruthValue(), c.truth)
            << c.a.GetText(15) << " " << c.code << " " << c.b.GetText(15);
    // Too close to decide, but the numeric test still answers.
    EXPECT_EQ(Relation(SymScalar(SCReal(1.0)), 0, SymScalar(SCReal(1.0 + 5e-9))).GetNode()->NumericValue(),
              SCReal(1.0));
}

TEST(InequalityRValue, ValueFollowsTheOperandsAndStreamsKeepTheCode)
{
    SymScalar x = Var(L"x", 0.5);
    const SymScalar less = Relation(x, 0, SymScalar(1));
    // 0.5 < 1 holds and gives 1; with x replaced by 2 the same node gives 0, so the result is not
    // fixed at construction.
    EXPECT_EQ(less.GetNode()->NumericValue(), SCReal(1.0));
    EXPECT_EQ(less.ValueAt(x, SCReal(2.0)), SCReal(0.0));
    EXPECT_TRUE(less.GetNode()->IsCondition());

    const SymScalar back = RoundTrip(Relation(x, 2, SymScalar(1)));
    ASSERT_NE(back.GetNode(), nullptr);
    // Code 2 is used because a relation falling back to 0 would then be noticed.
    EXPECT_EQ(static_cast<InequalityRValue*>(back.GetNode())->GetRelation(), 2);
    // Both sides of x * x > x are differentiated and the relation between them is kept as it was.
    const SymScalar derived = Relation(x * x, 3, x).GetNode()->Derivative(x);
    EXPECT_EQ(static_cast<InequalityRValue*>(derived.GetNode())->GetRelation(), 3);
}

// Multiplying x < 3/2 by 2 gives 2x < 3; the denominator is a positive number, so the direction
// stays.
TEST(InequalityRValue, CrossMultiplicationKeepsTheRelationForPositiveDenominators)
{
    const SymScalar x = Var(L"x");
    const SymScalar crossed =
        Relation(x, InequalityRValue::kLess, SymScalar(new RVRational(3, 2))).GetNode()->RationalSimplify();
    ASSERT_EQ(crossed.GetNode()->Kind(), RValue::kInequality);
    const auto* node = static_cast<InequalityRValue*>(crossed.GetNode());
    EXPECT_EQ(node->GetRelation(), InequalityRValue::kLess);
    EXPECT_EQ(node->GetFirstOperand().Compare(x * SymScalar(2), CanonicalComparison()), 0);
    EXPECT_EQ(node->GetSecondOperand().GetText(15), L"3");
}

// Multiplying by the denominators keeps the relation only for a positive
// product; a negative one turns it round, an unknown sign keeps the fractions.
TEST(InequalityRValue, CrossMultiplicationFollowsTheSignOfTheDenominators)
{
    const SymScalar x = Var(L"x");
    const SymScalar negative = Var(L"n", -2.0);
    // Declares the sign on the node itself, which the quotient below uses too. Without a known
    // sign the denominator could not be multiplied out.
    negative.GetNode()->SetSignClass(RValue::kSignNegative);
    const SymScalar turned =
        Relation(x / negative, InequalityRValue::kLess, SymScalar(1)).GetNode()->RationalSimplify();
    ASSERT_EQ(turned.GetNode()->Kind(), RValue::kInequality);
    // Multiplying x/n < 1 by the negative n gives x > n, so the code changes from kLess to
    // kGreater and n moves to the right side.
    EXPECT_EQ(static_cast<InequalityRValue*>(turned.GetNode())->GetRelation(), InequalityRValue::kGreater);
    EXPECT_EQ(turned.GetNode()->GetSecondOperand().Compare(negative, CanonicalComparison()), 0)
        << turned.GetText(15);

    const SymScalar unknown = Var(L"u");
    const SymScalar kept =
        Relation(x / unknown, InequalityRValue::kLess, SymScalar(1)).GetNode()->RationalSimplify();
    ASSERT_EQ(kept.GetNode()->Kind(), RValue::kInequality);
    EXPECT_EQ(static_cast<InequalityRValue*>(kept.GetNode())->GetRelation(), InequalityRValue::kLess);
    // No sign is declared for u, so x/u < 1 has to stay as it is: u still on the left and 1 on the
    // right.
    EXPECT_TRUE(kept.GetNode()->GetFirstOperand().Contains(unknown)) << kept.GetText(15);
    EXPECT_TRUE(kept.GetNode()->GetSecondOperand().IsOne()) << kept.GetText(15);
}
