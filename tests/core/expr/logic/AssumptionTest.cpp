/*
 * Checks statements about the sign of an expression, and the wrapper node that carries an
 * expression together with a list of such statements. The sign statements are normalised, ordered,
 * printed and evaluated on their own first. The wrapper is then taken through text, display,
 * differentiation, rebuilding and visiting, where its expression and its statements are treated
 * differently. Expected texts are compared as a row of eight output forms in a fixed order.
 */
#include <gtest/gtest.h>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

// Returns a bare pointer; the callers wrap it in a SymScalar at once, and a new caller has to do
// the same.
RVAssumption* NewAssumption(const SymScalar& e, int sense)
{
    return new RVAssumption(e, sense);
}

// An empty statement list is allowed and gives a wrapper around the expression alone.
SymScalar Wrapped(const SymScalar& e, std::initializer_list<SymScalar> statements)
{
    SymScalarList list;
    for (const SymScalar& s : statements)
        list.Append(s);
    return SymScalar(new RVExpressionWithAssumptions(e, list));
}

// Records the texts of the handles it is applied to, in order.
class RecordingFunctional : public SymScalarFunctional
{
public:
    // The handle arrives by non-const reference because a functional may replace it; this one only
    // reads, so the visited tree stays unchanged.
    void Visit(SymScalar& handle) override { texts.push_back(handle.GetText(15)); }
    std::vector<std::wstring> texts;
};

} // namespace

// Factors of known sign are dropped and the relation is adjusted. Dividing -3x > 0 by -3 turns it
// into x < 0, dividing 2x > 0 by 2 keeps the direction, and 1/x < 0 becomes x < 0 because a
// reciprocal has the sign of its base.
TEST(RVAssumption, Normalisation)
{
    const SymScalar x = Var(L"x");
    const SymScalar xy = x * Var(L"y");
    const struct
    {
        SymScalar e;
        int sense;
        SymScalar normal;
        int normalSense;
    } cases[] = {
        {SymScalar(-3) * x, RVAssumption::kPositive, x, RVAssumption::kNegative},
        {SymScalar(2) * x, RVAssumption::kPositive, x, RVAssumption::kPositive},
        {Pow(x, SymScalar(-1)), RVAssumption::kNegative, x, RVAssumption::kNegative},
        {x, RVAssumption::kPositive, x, RVAssumption::kPositive},
        // No factor of known sign: unchanged.
        {xy, RVAssumption::kPositive, xy, RVAssumption::kPositive},
    };
    for (const auto& c : cases) {
        const SymScalar statement(NewAssumption(c.e, c.sense));
        auto* node = static_cast<RVAssumption*>(statement.GetNode());
        // Normalize rewrites the node in place, so expression and sense are read back from the
        // same pointer.
        node->Normalize();
        EXPECT_EQ(node->GetFirstOperand().Compare(c.normal, CanonicalComparison()), 0) << c.e.GetText(15);
        EXPECT_EQ(node->GetSense(), c.normalSense) << c.e.GetText(15);
    }
}

TEST(RVAssumption, TextsOrderAndValue)
{
    const SymScalar x = Var(L"x", -4.0);
    const SymScalar positive(NewAssumption(x, RVAssumption::kPositive));
    const SymScalar negative(NewAssumption(Var(L"a"), RVAssumption::kNegative));
    EXPECT_EQ(Texts(positive), (V{L"x>0", L"x>0", L"x>0", L"x>0", L"x>0", L"x>0", L"x>0", L"x>0"}));
    EXPECT_EQ(positive.GetMathMLText(MathMLOptions()),
              L"<apply><gt/><ci>x</ci><cn type = 'integer'>0</cn></apply>");
    EXPECT_EQ(positive.GetValue(), SCReal(0.0));
    // Unlike an InequalityRValue, a sign statement does not count as a condition, although it
    // prints like one.
    EXPECT_FALSE(positive.GetNode()->IsCondition());
    // Relation first: every "> 0" before every "< 0".
    EXPECT_EQ(positive.Compare(negative, CanonicalComparison()), 2);
    EXPECT_EQ(negative.Compare(positive, CanonicalComparison()), 1);
    // With equal relations the order is that of the expressions themselves.
    EXPECT_EQ(
        positive.Compare(SymScalar(NewAssumption(Var(L"y"), RVAssumption::kPositive)), CanonicalComparison()),
        x.Compare(Var(L"y"), CanonicalComparison()));
    const SymScalar back = RoundTrip(negative);
    ASSERT_NE(back.GetNode(), nullptr);
    EXPECT_EQ(static_cast<RVAssumption*>(back.GetNode())->GetSense(), RVAssumption::kNegative);
}

// x - 3 > 0 is shown as x > 3: the negative term changes sides and loses its sign. The separating
// bar belongs to the statement's own display.
TEST(RVAssumption, DisplayMovesNegativeTermsAcross)
{
    const SymScalar x = Var(L"x");
    const SymScalar statement(NewAssumption(x + SymScalar(-3), RVAssumption::kPositive));
    EXPECT_EQ(statement.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L" | x>3");
}

TEST(RVExpressionWithAssumptions, TextsValueAndDisplay)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar wrapper = Wrapped(x, {SymScalar(NewAssumption(x, RVAssumption::kPositive))});
    // The first and third forms give the expression alone; the others list it together with its
    // statements, in braces or in brackets.
    EXPECT_EQ(Texts(wrapper),
              (V{L"(x)", L"{x,x>0}", L"x", L"[x,x>0]", L"[x,x>0]", L"[x,x>0]", L"[x,x>0]", L"[x,x>0]"}));
    EXPECT_EQ(wrapper.GetValue(), SCReal(2.0));

    const SymScalar bare = Wrapped(x, {});
    // The Mathematica form keeps its braces without statements, while the display falls back to
    // the plain expression.
    EXPECT_EQ(bare.GetNode()->GetMathematicaText(1), L"{x}");
    EXPECT_EQ(bare.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L"x");
    const MUIObjectRef display = wrapper.GetNode()->GetDisplay(DisplayOptions());
    ASSERT_EQ(display->GetType(), kMUIArray);
    // One row for the expression and one for its statement.
    EXPECT_EQ(static_cast<MUIArray*>(display.Get())->GetRows(), 2);

    const SymScalar back = RoundTrip(wrapper);
    ASSERT_NE(back.GetNode(), nullptr);
    EXPECT_EQ(back.GetNode()->GetMathematicaText(1), L"{x,x>0}");
}

// The wrapper carries its statements through differentiation instead of
// collapsing to 0.
TEST(RVExpressionWithAssumptions, DerivativeDifferentiatesTheResult)
{
    const SymScalar x = Var(L"x");
    const SymScalar wrapper = Wrapped(x, {SymScalar(NewAssumption(x, RVAssumption::kPositive))});
    const SymScalar derived = wrapper.GetNode()->Derivative(x);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    // The expression x becomes 1, while x > 0 is carried over undifferentiated.
    EXPECT_EQ(derived.GetNode()->GetMapleText(1), L"[1,x>0]");
}

TEST(RVExpressionWithAssumptions, RebuildAndVisit)
{
    const SymScalar x = Var(L"x");
    const SymScalar a(NewAssumption(x, RVAssumption::kPositive));
    const SymScalar b(NewAssumption(Var(L"y"), RVAssumption::kNegative));
    SymScalar wrapper = Wrapped(x + SymScalar(1), {a, b});
    // Both handles start on the same node; Rebuild moves only this one to a new node.
    SymScalar rebuilt = wrapper;
    rebuilt.Rebuild();
    EXPECT_NE(rebuilt.GetNode(), wrapper.GetNode());
    // The expression operand is still shared after the rebuild, whereas the first statement gets a
    // node of its own.
    EXPECT_EQ(rebuilt.GetNode()->GetFirstOperand().GetNode(), wrapper.GetNode()->GetFirstOperand().GetNode());
    const SymScalarList& statements =
        static_cast<RVExpressionWithAssumptions*>(rebuilt.GetNode())->GetAssumptions();
    EXPECT_NE(statements.GetFirst()->GetNode(), a.GetNode());

    RecordingFunctional record;
    wrapper.GetNode()->VisitOperands(record);
    // The expression is visited first, then the statements in list order.
    EXPECT_EQ(record.texts, (V{(x + SymScalar(1)).GetText(15), L"x>0", L"y<0"}));
}
