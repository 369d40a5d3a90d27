/*
 * Checks the logical connectives and the node that holds two alternative forms of a value. The
 * connectives are tested twice, by truth value in a three-valued logic and by number, where only
 * exact 0 and 1 count. Their operands come from Condition, which supplies an inequality for each
 * truth code. The two-alternative node is different: what it prints and what it evaluates to may
 * come from different operands.
 */
#include <gtest/gtest.h>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/LogicalAndRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

// Conditions with a fixed truth value: 1 < 2 is true, 2 < 1 false, x < 1
// undecided.
SymScalar Condition(int truth)
{
    // The codes are those of TruthValue: 1 is false, 2 true and 0 undecided. The undecided case
    // needs a variable, since an inequality between clearly different constants is always decided.
    switch (truth) {
    case 1:
        return SymScalar(new InequalityRValue(SymScalar(2), SymScalar(1), InequalityRValue::kLess));
    case 2:
        return SymScalar(new InequalityRValue(SymScalar(1), SymScalar(2), InequalityRValue::kLess));
    default:
        return SymScalar(new InequalityRValue(Var(L"x"), SymScalar(1), InequalityRValue::kLess));
    }
}

} // namespace

TEST(LogicalRValue, ThreeValuedTruthTables)
{
    // Rows: left 0, 1, 2; columns: right 0, 1, 2.
    const int conjunction[3][3] = {{0, 1, 0}, {1, 1, 1}, {0, 1, 2}};
    // Here true wins over undecided, and the result is false only when both sides are false.
    const int disjunction[3][3] = {{0, 0, 2}, {0, 1, 2}, {2, 2, 2}};
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            // The operands are built anew for each node, so no combination can influence another.
            EXPECT_EQ(SymScalar(new LogicalAndRValue(Condition(l), Condition(r))).GetNode()->TruthValue(),
                      conjunction[l][r])
                << l << " and " << r;
            EXPECT_EQ(SymScalar(new LogicalOrRValue(Condition(l), Condition(r))).GetNode()->TruthValue(),
                      disjunction[l][r])
                << l << " or " << r;
        }
        // Swaps 1 and 2 and leaves 0 alone: (3 - 1) % 3 = 2, (3 - 2) % 3 = 1 and (3 - 0) % 3 = 0.
        EXPECT_EQ(SymScalar(new LogicalNotRValue(Condition(l))).GetNode()->TruthValue(), (3 - l) % 3);
    }
}

// 0.5 counts neither as true nor as false, so even its negation is worth 0. One exact 1 is enough
// for the disjunction, and an exact 0 makes the negation 1.
TEST(LogicalRValue, OnlyExactTruthValuesCountNumerically)
{
    const SymScalar x = Var(L"x", 0.5);
    const SymScalar y = Var(L"y", 0.5);
    EXPECT_EQ(SymScalar(new LogicalAndRValue(x, y)).GetValue(), SCReal(0.0));
    EXPECT_EQ(SymScalar(new LogicalOrRValue(x, y)).GetValue(), SCReal(0.0));
    EXPECT_EQ(SymScalar(new LogicalNotRValue(x)).GetValue(), SCReal(0.0));
    EXPECT_EQ(SymScalar(new LogicalOrRValue(x, SymScalar(1))).GetValue(), SCReal(1.0));
    EXPECT_EQ(SymScalar(new LogicalNotRValue(SymScalar(0))).GetValue(), SCReal(1.0));
    // Plain expressions are no conditions: undecided.
    EXPECT_EQ(SymScalar(new LogicalAndRValue(x, y)).GetNode()->TruthValue(), 0);
}

// Every operand is parenthesised; Mathematica and Java/C get their own
// operators, which they read as logic rather than as symbols.
TEST(LogicalRValue, TextsInEverySyntax)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    EXPECT_EQ(Texts(SymScalar(new LogicalAndRValue(x, y))),
              (V{L"(x) and (y)", L"(x) && (y)", L"(x) && (y)", L"(x) and (y)", L"(x) and (y)", L"(x) and (y)",
                 L"(x) and (y)", L"(x) and (y)"}));
    EXPECT_EQ(Texts(SymScalar(new LogicalOrRValue(x, y))),
              (V{L"(x) or (y)", L"(x) || (y)", L"(x) || (y)", L"(x) or (y)", L"(x) or (y)", L"(x) or (y)",
                 L"(x) or (y)", L"(x) or (y)"}));
    // The first form starts with a blank, which belongs to the expected text; the later worded
    // forms have none.
    EXPECT_EQ(Texts(SymScalar(new LogicalNotRValue(x))),
              (V{L" not (x)", L"!(x)", L"!(x)", L"not (x)", L"not (x)", L"not (x)", L"not (x)", L"not (x)"}));
    EXPECT_EQ(SymScalar(new LogicalNotRValue(x)).GetMathMLText(MathMLOptions()),
              L"<apply><not/><ci>x</ci></apply>");
    // The display leaves out the parentheses that the texts carry.
    EXPECT_EQ(SymScalar(new LogicalOrRValue(x, y)).GetNode()->GetDisplay(DisplayOptions())->GetLinearText(),
              L"x or y");
}

// Text and value follow different rules: the shorter alternative y is printed, while the value
// comes from the first operand, 2 * 3 + 1 = 7.
TEST(EitherOrRValue, ShowsTheSimplerValuesTheFirst)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar y = Var(L"y", 3.0);
    const SymScalar longer = x * y + SymScalar(1);
    const SymScalar choice(new EitherOrRValue(longer, y));
    EXPECT_EQ(choice.GetText(15), L"y");
    EXPECT_EQ(choice.GetNode()->GetMathematicaText(1), L"y");
    EXPECT_EQ(choice.GetValue(), SCReal(7.0));
    EXPECT_FALSE(choice.GetNode()->IsCondition());
    // A tie shows the second alternative, while the value is still the first.
    const SymScalar tie(new EitherOrRValue(x, y));
    EXPECT_EQ(tie.GetText(15), L"y");
    EXPECT_EQ(tie.GetValue(), SCReal(2.0));
    // The derivative keeps the order.
    const SymScalar derived = SymScalar(new EitherOrRValue(y, x)).GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kEitherOr);
    // Differentiating the pair (y, x) by x gives (0, 1). Reordering by simplicity during
    // differentiation would change which operand supplies the value.
    EXPECT_EQ(derived.GetNode()->GetFirstOperand().GetText(15), L"0");
    EXPECT_EQ(derived.GetNode()->GetSecondOperand().GetText(15), L"1");
    EXPECT_EQ(RoundTrip(choice).GetNode()->Kind(), RValue::kEitherOr);
}
