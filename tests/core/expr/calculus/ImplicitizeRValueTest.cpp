/*
 * Checks a node that holds a parametric curve as two expressions and their parameter. It stays
 * unevaluated: simplifying returns the same node, and differentiating wraps it in a derivative
 * node.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/core/DisplayOptions.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

TEST(ImplicitizeRValue, TextsValueAndDerivative)
{
    SymScalar t = Var(L"t", 0.5);
    const SymScalar node(new ImplicitizeRValue(Cos(t), Sin(t), t));
    const std::vector<std::wstring> texts = Texts(node);
    EXPECT_EQ(texts[0], L"implicitize(cos(t),sin(t),t)");
    EXPECT_EQ(texts[1], L"Implicitize[Cos[t],Sin[t],t]");
    EXPECT_EQ(texts[5], L"\"implicitize(cos(t),sin(t),t)\"");
    EXPECT_EQ(texts[3], L"implicitize(cos(t),sin(t),t)");
    // The value is that of the first expression alone, cos(t) at the stored t = 0.5.
    EXPECT_NEAR(node.GetValue().x, std::cos(0.5), 1e-12);
    EXPECT_EQ(node.GetNode()->Simplify().GetNode(), node.GetNode());
    const SymScalar derived = node.GetNode()->Derivative(t);
    ASSERT_EQ(derived.GetNode()->Kind(), RValue::kDerivative);
    EXPECT_EQ(derived.GetNode()->GetFirstOperand().GetNode(), node.GetNode());
    EXPECT_EQ(node.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L"implicitize(cos(t),sin(t),t)");
    // Writing and reading back must keep all three operands, which the text shows.
    EXPECT_EQ(RoundTrip(node).GetText(15), texts[0]);
}
