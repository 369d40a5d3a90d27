/*
 * Covers the nodes that choose between values: a test against zero with two results, and a
 * piecewise list of value and condition pairs with an optional final value. Numeric evaluation
 * works with the current values of the variables, whereas simplification acts only on what is
 * decided without them. Differentiation applies to the values and leaves the tests alone. The
 * piecewise tests build their input from Less, Piece and Piecewise, and a later group reads back
 * the piece that is active together with its condition.
 */
#include <gtest/gtest.h>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/logic/IfZeroRValue.h"
#include "expr/logic/InequalityRValue.h"
#include "expr/logic/PiecewiseRValue.h"
#include "expr/nary/ListRValue.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIPiecewise.h"
#include "support/ExprTestSupport.h"

namespace {

SymScalar Less(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new InequalityRValue(a, b, InequalityRValue::kLess));
}

// The value comes first and the condition second, the order in which a piece is also printed, as
// in {1,x<0}.
SymScalar Piece(const SymScalar& value, const SymScalar& condition)
{
    return SymScalar(new ListRValue(value, condition));
}

// An element that is not built with Piece serves as the otherwise value and is placed last in
// these tests.
SymScalar Piecewise(std::initializer_list<SymScalar> elements)
{
    SymScalarList list;
    for (const SymScalar& e : elements)
        list.Append(e);
    return SymScalar(new PiecewiseRValue(list));
}

} // namespace

// The test value counts as zero within 1e-8 on either side: 5e-9 and -5e-9 select 7, while 2e-8
// lies outside and selects 9.
TEST(IfZeroRValue, ValueAroundTheTolerance)
{
    SymScalar t = Var(L"t", 5e-9);
    const SymScalar node(new IfZeroRValue(t, SymScalar(7), SymScalar(9)));
    EXPECT_EQ(node.GetValue(), SCReal(7.0));
    EXPECT_EQ(node.ValueAt(t, SCReal(2e-8)), SCReal(9.0));
    EXPECT_EQ(node.ValueAt(t, SCReal(-5e-9)), SCReal(7.0));
}

// The third operand, g, stands for the whole node in text, Mathematica, MathML and display. Java
// code alone keeps the test, because there the value at zero has to be computed.
TEST(IfZeroRValue, ShowsTheGeneralFormAndTestsOnlyInJava)
{
    const SymScalar t = Var(L"t");
    const SymScalar z = Var(L"z");
    const SymScalar g = Var(L"g");
    const SymScalar node(new IfZeroRValue(t, z, g));
    EXPECT_EQ(node.GetText(15), L"g");
    EXPECT_EQ(node.GetNode()->GetMathematicaText(1), L"g");
    EXPECT_EQ(node.GetMathMLText(MathMLOptions()), L"<ci>g</ci>");
    EXPECT_EQ(node.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L"g");
    // Parenthesised, so that it stays one operand of a sum, with the node's
    // own tolerance.
    EXPECT_EQ(node.GetNode()->GetJavaText(), L"(Math.abs(t)<1.0e-8 ? z : g)");
}

TEST(IfZeroRValue, SimplifiesOnlyAnExactZeroTest)
{
    SymScalar x = Var(L"x", 0.0);
    // The first operand is the constant 0, so the second operand is the result whatever x is.
    EXPECT_EQ(SymScalar(new IfZeroRValue(SymScalar(0), SymScalar(7), x)).GetNode()->Simplify().GetText(15),
              L"7");
    // x currently has the value 0 but is still a variable, so the choice must stay open and the
    // same node comes back.
    const SymScalar kept(new IfZeroRValue(x, SymScalar(7), x));
    EXPECT_EQ(kept.GetNode()->Simplify().GetNode(), kept.GetNode());
    const SymScalar derived = SymScalar(new IfZeroRValue(x, x, x)).GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kIfZero);
    // The tested operand is carried over as the same node and only the results are differentiated;
    // differentiating it would move the point where the switch happens.
    EXPECT_EQ(derived.GetNode()->GetFirstOperand().GetNode(), x.GetNode());
    EXPECT_EQ(derived.GetNode()->GetThirdOperand().GetText(15), L"1");
}

// The pieces are tried in order. At x = -1 both x < 0 and x < 5 hold and the first wins with 10;
// at 3 only the second holds and gives 20; at 7 neither does, so the final element x supplies 7.
TEST(PiecewiseRValue, ValueFollowsTheFirstPieceThatHolds)
{
    SymScalar x = Var(L"x", -1.0);
    const SymScalar a = Var(L"a", 10.0);
    const SymScalar b = Var(L"b", 20.0);
    const SymScalar node = Piecewise({Piece(a, Less(x, SymScalar(0))), Piece(b, Less(x, SymScalar(5))), x});
    EXPECT_EQ(node.GetValue(), SCReal(10.0));
    EXPECT_EQ(node.ValueAt(x, SCReal(3.0)), SCReal(20.0));
    EXPECT_EQ(node.ValueAt(x, SCReal(7.0)), SCReal(7.0));
    // No otherwise value and nothing holds: indeterminate.
    const SymScalar partial = Piecewise({Piece(a, Less(x, SymScalar(0)))});
    // The value is marked indeterminate rather than 0, so a gap in the definition cannot be
    // mistaken for a result.
    EXPECT_TRUE(partial.ValueAt(x, SCReal(1.0)).IsIndeterminate());
    // A condition worth exactly 1 selects; 0 and negative values do not.
    EXPECT_EQ(Piecewise({Piece(a, SymScalar(1)), b}).GetValue(), SCReal(10.0));
    EXPECT_EQ(Piecewise({Piece(a, SymScalar(-1)), Piece(a, SymScalar(0)), b}).GetValue(), SCReal(20.0));
}

TEST(PiecewiseRValue, SimplifiesToTheFirstPieceDecidedTrueOnly)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar trueCondition = Less(SymScalar(1), SymScalar(2));
    const SymScalar falseCondition = Less(SymScalar(2), SymScalar(1));
    EXPECT_EQ(Piecewise({Piece(x, Less(x, SymScalar(0))), Piece(a, trueCondition), b})
                  .GetNode()
                  ->Simplify()
                  .GetNode(),
              a.GetNode());
    // A condition decided false is not enough to simplify: the piece is not removed and the node
    // comes back unchanged.
    const SymScalar undecided = Piecewise({Piece(a, falseCondition), b});
    EXPECT_EQ(undecided.GetNode()->Simplify().GetNode(), undecided.GetNode());
}

TEST(PiecewiseRValue, TextDerivativeAndDisplay)
{
    const SymScalar x = Var(L"x");
    const SymScalar node = Piecewise({Piece(x + SymScalar(1), Less(x, SymScalar(0))), x});
    // The sum is printed by its own call, so the order of its terms does not matter here.
    EXPECT_EQ(node.GetText(15), L"piecewise({" + (x + SymScalar(1)).GetText(15) + L",x<0},x)");
    EXPECT_EQ(node.GetNode()->GetJavaText(), node.GetText(15));

    const SymScalar derived = node.GetNode()->Derivative(x).GetNode()->SimplifiedCopy();
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kPiecewise);
    const SymScalarList& elements = static_cast<PiecewiseRValue*>(derived.GetNode())->GetOperands();
    ASSERT_EQ(elements.GetCount(), 2);
    // x + 1 becomes 1 while its condition x < 0 is kept, and the otherwise value x becomes 1 as
    // well.
    EXPECT_EQ(elements.GetFirst()->GetText(15), L"{1,x<0}");
    EXPECT_EQ(elements.GetSecond()->GetText(15), L"1");

    const SymScalar three = Piecewise({Piece(x, Less(x, SymScalar(0))), Piece(x, Less(x, SymScalar(1))), x});
    const MUIObjectRef display = three.GetNode()->GetDisplay(DisplayOptions());
    ASSERT_EQ(display->GetType(), kMUIPiecewise);
    // The piecewise display wraps the table as its child. The outer cast relies on the type check
    // above.
    const auto* table =
        static_cast<const MUIArray*>(static_cast<MUIPiecewise*>(display.Get())->GetChild().Get());
    // Two pieces and the otherwise value make three rows, with values in column 0 and conditions
    // in column 1.
    EXPECT_EQ(table->GetRows(), 3);
    EXPECT_EQ(table->GetColumns(), 2);
    // The last element has no condition of its own, so the word fills its cell.
    EXPECT_EQ(table->GetCell(2, 1)->GetLinearText(), L"otherwise");
    EXPECT_EQ(table->GetCell(0, 1)->GetLinearText(), L"x<0");
    EXPECT_EQ(RoundTrip(three).GetText(15), three.GetText(15));
}

TEST(PiecewiseRValue, ActivePieceAndItsCondition)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    SymScalar value;
    SymScalar condition;

    const SymScalar x = Var(L"x", -1.0);
    const SymScalar c1 = Less(x, SymScalar(0));
    const SymScalar first = Piecewise({Piece(a, c1), b});
    // On success both output arguments are set to the operands of the piece themselves, as the
    // node comparisons show.
    ASSERT_TRUE(static_cast<PiecewiseRValue*>(first.GetNode())->GetActivePiece(value, condition));
    EXPECT_EQ(value.GetNode(), a.GetNode());
    EXPECT_EQ(condition.GetNode(), c1.GetNode());

    const SymScalar y = Var(L"y", 3.0);
    const SymScalar otherwise =
        Piecewise({Piece(a, Less(y, SymScalar(1))), Piece(b, Less(y, SymScalar(2))), y});
    ASSERT_TRUE(static_cast<PiecewiseRValue*>(otherwise.GetNode())->GetActivePiece(value, condition));
    EXPECT_EQ(value.GetNode(), y.GetNode());
    // At y = 3 neither y < 1 nor y < 2 holds. The otherwise value has no stored condition, so one
    // is composed as the negation of all the earlier ones joined by or.
    EXPECT_EQ(condition.GetText(15), L" not ((y<1) or (y<2))");

    const SymScalar none = Piecewise({Piece(a, Less(SymScalar(2), SymScalar(1)))});
    // A recognisable value is put in first, to show that a call without an active piece returns
    // false and leaves the output value untouched.
    value = SymScalar(5);
    EXPECT_FALSE(static_cast<PiecewiseRValue*>(none.GetNode())->GetActivePiece(value, condition));
    EXPECT_EQ(value.GetText(15), L"5");
}
