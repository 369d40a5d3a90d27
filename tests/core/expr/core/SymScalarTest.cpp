/*
 * Pins down SymScalar, a handle that pairs a shared expression node with its own cached numeric
 * value. Operators build new nodes, or return an operand's node when a zero or one shortcut
 * applies, and compute the result's cached value as they go. Since a variable's node stores a
 * value of its own, handle and node can disagree; the tests on ValueAt, SetValue, SetCachedValue
 * and Reevaluate fix which side each call reads or changes. Comparing node addresses shows
 * sharing, while GetText shows structure.
 */
#include "expr/core/SymScalar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVRational.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Reads the number stored in the variable's node, bypassing the handle's cached value. The cast is
// unchecked, so the argument must hold a variable node.
SCReal VariableValue(const SymScalar& variable)
{
    return static_cast<const RVVariable*>(variable.GetNode())->GetVariableValue();
}

} // namespace

TEST(SymScalar, ConstructorsSetNodeAndValue)
{
    const SymScalar zero;
    EXPECT_EQ(zero.GetNode()->Kind(), RValue::kInteger);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(SymScalar(7).GetValue(), SCReal(7));
    const SymScalar real(SCReal(2.5));
    EXPECT_EQ(real.GetNode()->Kind(), RValue::kReal);
    EXPECT_EQ(real.GetValue(), SCReal(2.5));
    const SymScalar x = Var(L"x", 4.0);
    EXPECT_EQ(x.GetNode()->Kind(), RValue::kVariable);
    EXPECT_EQ(x.GetValue(), SCReal(4.0));
    EXPECT_EQ(VariableValue(x), SCReal(4.0));
    EXPECT_EQ(x.GetText(15), L"x");
    // The cast selects the constructor that takes a node. A handle without a node is allowed and
    // has the value 0.
    const SymScalar null(static_cast<RValue*>(nullptr));
    EXPECT_EQ(null.GetNode(), nullptr);
    EXPECT_EQ(null.GetValue(), SCReal(0.0));
}

TEST(SymScalar, ZeroAndOneShortcutsAreStructural)
{
    const SymScalar b = Var(L"b", 3.0);
    const SymScalar a = Var(L"a", 5.0);
    const SymScalar infinite(new RVInfiniteNumber(1));

    // Equal node addresses prove that no sum was built: the result shares b's node and carries b's
    // value 3.
    const SymScalar zeroPlus = SymScalar() + b;
    EXPECT_EQ(zeroPlus.GetNode(), b.GetNode());
    EXPECT_EQ(zeroPlus.GetValue(), SCReal(3.0));
    EXPECT_EQ((a - SymScalar(0)).GetNode(), a.GetNode());
    EXPECT_EQ((SymScalar(1) * b).GetNode(), b.GetNode());
    EXPECT_EQ((b * SymScalar(1)).GetNode(), b.GetNode());
    EXPECT_EQ((a / SymScalar(1)).GetNode(), a.GetNode());

    // 0 - b is -b: the product of -1 and the variable.
    const SymScalar minusB = SymScalar(0) - b;
    ASSERT_EQ(minusB.GetNode()->Kind(), RValue::kProduct);
    EXPECT_EQ(minusB.GetText(15), L"((-1)*b)");
    EXPECT_EQ(minusB.GetValue(), SCReal(-3.0));

    // A zero factor gives a new integer 0, even against infinity.
    for (const SymScalar& product : {SymScalar(0) * infinite, infinite * SymScalar(0)}) {
        EXPECT_EQ(product.GetNode()->Kind(), RValue::kInteger);
        EXPECT_TRUE(product.IsZero());
    }

    // A real that is numerically 1 counts as one too: the shortcut asks the node.
    EXPECT_EQ((SymScalar(SCReal(1.0000000001)) * b).GetNode(), b.GetNode());
}

TEST(SymScalar, OperatorsBuildNodesAndValues)
{
    const SymScalar a = Var(L"a", 6.0);
    const SymScalar b = Var(L"b", 2.0);
    struct Case
    {
        SymScalar result;
        int kind;
        const wchar_t* text;
        double value;
    };
    // Subtraction and division have no node kinds of their own. With a = 6 and b = 2, a - b is the
    // sum 6 + (-1)*2 = 4, and a / b is the product 6 * 2^(-1) = 3. A square root is a power with
    // the exponent 1/2. Operand order in the texts is part of what is checked.
    const Case cases[] = {
        {a + b, RValue::kSum, L"(a+b)", 8.0},
        {a - b, RValue::kSum, L"(a+((-1)*b))", 4.0},
        {a * b, RValue::kProduct, L"(a*b)", 12.0},
        {a / SymScalar(2), RValue::kProduct, L"(a*(2)^((-1)))", 3.0},
        {a / b, RValue::kProduct, L"(a*(b)^((-1)))", 3.0},
        {-a, RValue::kProduct, L"((-1)*a)", -6.0},
        {Reciprocal(b), RValue::kProduct, L"(1*(b)^((-1)))", 0.5},
        {Pow(a, b), RValue::kPower, L"(a)^(b)", 36.0},
        {Sqrt(SymScalar(9)), RValue::kPower, L"(9)^(1/2)", 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.GetNode()->Kind(), c.kind) << c.text;
        EXPECT_EQ(c.result.GetText(15), c.text);
        EXPECT_EQ(c.result.GetValue(), SCReal(c.value)) << c.text;
    }
}

TEST(SymScalar, SumsAndProductsFlattenButDifferencesDoNot)
{
    const SymScalar a = Var(L"a", 1.0);
    const SymScalar b = Var(L"b", 2.0);
    const SymScalar c = Var(L"c", 3.0);
    // Adding c to an existing sum extends it to three operands, with the newcomer in front. In a
    // difference the left sum stays nested, leaving two operands: (a+b) and (-1)*c.
    const SymScalar sum = (a + b) + c;
    EXPECT_EQ(sum.GetNode()->OperandCount(), 3);
    EXPECT_EQ(sum.GetText(15), L"(c+a+b)");
    const SymScalar product = a * (b * c);
    EXPECT_EQ(product.GetNode()->OperandCount(), 3);
    const SymScalar difference = (a + b) - c;
    EXPECT_EQ(difference.GetNode()->OperandCount(), 2);
    EXPECT_EQ(difference.GetText(15), L"((a+b)+((-1)*c))");
}

TEST(SymScalar, PowShortcutsAndSquareRoot)
{
    const SymScalar x = Var(L"x", 4.0);
    EXPECT_TRUE(Pow(x, SymScalar(0)).IsOne());
    // The zero exponent is tested ahead of the base, so 0^0 is 1 here.
    EXPECT_TRUE(Pow(SymScalar(0), SymScalar(0)).IsOne());
    EXPECT_EQ(Pow(x, SymScalar(1)).GetNode(), x.GetNode());

    const SymScalar root = Sqrt(x);
    ASSERT_EQ(root.GetNode()->Kind(), RValue::kPower);
    const SymScalar exponent = root.GetNode()->GetSecondOperand();
    // The exponent must be recognisable as one half from its node, not merely have the value 0.5.
    EXPECT_TRUE(exponent.GetNode()->IsOneHalf());
    EXPECT_EQ(exponent.GetValue(), SCReal(0.5));
    EXPECT_EQ(root.GetValue(), SCReal(2.0));
}

TEST(SymScalar, ElementaryBuildersComputeTheirValues)
{
    const SymScalar zero = Var(L"z", 0.0);
    const SymScalar one = Var(L"o", 1.0);
    // Signum counts zero as positive, giving 1 and not 0. Out-of-range arguments give special
    // values instead of errors: minus infinity for the logarithm of 0, indeterminate for the arc
    // sine of 2.
    EXPECT_EQ(Signum(zero).GetValue(), SCReal(1.0));
    EXPECT_EQ(Signum(-one).GetValue(), SCReal(-1.0));
    EXPECT_EQ(Log(zero).GetValue(), SCReal(SCReal::kMinusInfinity));
    EXPECT_TRUE(ASin(SymScalar(2)).GetValue().IsIndeterminate());
    EXPECT_NEAR(Exp(one).GetValue().x, std::exp(1.0), 1e-15);
    EXPECT_NEAR(Cos(zero).GetValue().x, 1.0, 1e-15);
    EXPECT_EQ(Fabs(-one).GetValue(), SCReal(1.0));
    EXPECT_NEAR(Pi().GetValue().x, 3.141592653589793, 1e-15);
    EXPECT_NEAR(DegreesToRadians(SymScalar(180)).GetValue().x, 3.141592653589793, 1e-15);
    // The tolerance is wider because neighbouring doubles near 180 are about 2.8e-14 apart; 1e-15
    // would demand an exact match.
    EXPECT_NEAR(RadiansToDegrees(Pi()).GetValue().x, 180.0, 1e-12);

    // The two-argument arc tangent takes the operand nodes' values, not the
    // handles' cached ones.
    SymScalar y = Var(L"y", 1.0);
    // Only the handle changes, the node still holds 1. The expected angle is atan2(1, -1) =
    // 3*pi/4, whereas the cached -5 would give a negative angle.
    y.SetCachedValue(SCReal(-5.0));
    const SymScalar angle = ATan2(y, SymScalar(-1));
    EXPECT_NEAR(angle.GetValue().x, 3.0 * 3.141592653589793 / 4.0, 1e-15);
}

TEST(SymScalar, ValueAtLeavesVariableAndHandleValuesAlone)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar f = x * x + SymScalar(1);
    // The copy shares f's node but has its own cached value, so both handles are checked after the
    // evaluations.
    const SymScalar copy = f;
    // Trial values apply to a single evaluation: 3*3 + 1 = 10, then 4*4 + 1 = 17, while the cached
    // result stays at 2*2 + 1 = 5.
    EXPECT_EQ(f.ValueAt(x, SCReal(3.0)), SCReal(10.0));
    EXPECT_EQ(f.ValueAt(x, SCReal(4.0)), SCReal(17.0));
    EXPECT_EQ(f.GetValue(), SCReal(5.0));
    EXPECT_EQ(copy.GetValue(), SCReal(5.0));
    EXPECT_EQ(VariableValue(x), SCReal(2.0));

    // In the next pass the variable is refreshed from its own value again.
    EXPECT_EQ(f.ValueAt(nullptr, nullptr, 0), SCReal(5.0));

    const SymScalar y = Var(L"y", 1.0);
    const SymScalar g = x * y;
    const SymScalar variables[] = {x, y};
    const SCReal values[] = {SCReal(5.0), SCReal(7.0)};
    // The two arrays are matched by index, so x takes 5 and y takes 7, and the last argument is
    // their common length.
    EXPECT_EQ(g.ValueAt(variables, values, 2), SCReal(35.0));
}

TEST(SymScalar, NegatingAVariableDoesNotChangeItsValue)
{
    const SymScalar x = Var(L"x", 2.0);
    // Negation wraps x in a product with -1. The sign belongs to that new node, and the shared
    // variable node must keep its 2 for other expressions that use it.
    const SymScalar minusX = -x;
    EXPECT_EQ(minusX.GetValue(), SCReal(-2.0));
    EXPECT_EQ(VariableValue(x), SCReal(2.0));
    EXPECT_EQ(x.GetValue(), SCReal(2.0));
}

TEST(SymScalar, SetValueTellsTheNodeButSetCachedValueDoesNot)
{
    SymScalar x = Var(L"x", 2.0);
    // The cached value lives in this handle alone, so the node still reports 2. SetValue passes
    // the number on to the variable's node, and SetValueIfFree does the same for this variable.
    x.SetCachedValue(SCReal(9.0));
    EXPECT_EQ(VariableValue(x), SCReal(2.0));
    x.SetValue(SCReal(3.0));
    EXPECT_EQ(VariableValue(x), SCReal(3.0));
    x.SetValueIfFree(SCReal(4.0));
    EXPECT_EQ(VariableValue(x), SCReal(4.0));
}

TEST(SymScalar, ReevaluateRefreshesEveryHandleFromTheVariables)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar f = Sin(x) * x + Pow(x, SymScalar(2));
    x.SetValue(SCReal(3.0)); // the variable moves; f's handles still hold old values
    // Moving the variable does not reach f by itself, so f still shows the result for x = 2.
    // Reevaluate walks it again with x = 3, and the handles inside the nested sine, product and
    // power have to be refreshed along the way.
    EXPECT_NEAR(f.GetValue().x, std::sin(2.0) * 2.0 + 4.0, 1e-12);
    f.Reevaluate();
    EXPECT_NEAR(f.GetValue().x, std::sin(3.0) * 3.0 + 9.0, 1e-12);
}

TEST(SymScalar, NumericQueries)
{
    SymScalar a = Var(L"a", 1e-9);
    EXPECT_TRUE(a.IsNumericallyZero());
    // The node still holds 1e-9, so a changed answer shows that the query reads the handle's
    // cached value. The zero threshold lies between 1e-9 and 1e-7.
    a.SetCachedValue(SCReal(1e-7));
    EXPECT_FALSE(a.IsNumericallyZero());
    EXPECT_TRUE(a.NumericallyDiffers(SymScalar(0)));
    // An integer node and a real node holding the same number do not differ: the comparison looks
    // at values, not node kinds.
    EXPECT_FALSE(SymScalar(3).NumericallyDiffers(SymScalar(SCReal(3.0))));

    EXPECT_EQ(Sin(SymScalar(0)).GetConstantText(15), L"0");
    // Both sines have the value 0, but this one contains a variable, so it is not a constant and
    // the text is empty.
    EXPECT_EQ(Sin(Var(L"x", 0.0)).GetConstantText(15), L"");

    const SymScalar negative = Var(L"n", -4.0);
    EXPECT_TRUE(Sqrt(negative).IsSquareRootOfNegative());
    // Exponents of 1/2 and -1/2 both qualify when the base is negative. A cube root of a negative
    // base does not, and neither does a square root of a positive one.
    EXPECT_TRUE(Pow(negative, SymScalar(new RVRational(-1, 2))).IsSquareRootOfNegative());
    EXPECT_FALSE(Pow(negative, SymScalar(new RVRational(1, 3))).IsSquareRootOfNegative());
    EXPECT_FALSE(Sqrt(Var(L"p", 4.0)).IsSquareRootOfNegative());
}

TEST(SymScalar, RebuildMakesFreshOperatorNodesOverTheSameLeaves)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar f = Sin(x) + x;
    SymScalar g = f;
    // Only g is redirected to the new nodes; f keeps the old tree. The variable x must stay the
    // same node in both, otherwise a later change to x would no longer reach the rebuilt
    // expression.
    g.Rebuild();
    EXPECT_NE(g.GetNode(), f.GetNode());
    EXPECT_EQ(g.GetText(15), f.GetText(15));
    EXPECT_EQ(g.GetNode()->GetSecondOperand().GetNode(), x.GetNode());
    EXPECT_EQ(g.GetValue(), f.GetValue());
}

TEST(SymScalar, AssignmentFromAHandleThatTheReleasedNodeOwns)
{
    // The only handle of an intermediate variable takes its definition, which
    // the variable's node holds: the node goes during the assignment.
    const SymScalar x(std::wstring(L"x"), SCReal(2));
    SymScalar handle(
        new RVIntermediateVariable(SymScalar(std::wstring(L"w"), SCReal(3)), x + SymScalar(1), false),
        SCReal(3));
    // The source handle sits inside the node that this assignment releases. The new node and value
    // must therefore be taken before the old node is let go, or the source would be read after its
    // destruction.
    handle = static_cast<const RVIntermediateVariable*>(handle.GetNode())->GetDefinition();
    // The cached value was 3 before the assignment too, and x + 1 = 2 + 1 gives 3 again, so the
    // node kind is what proves that the definition was taken over.
    EXPECT_EQ(handle.GetNode()->Kind(), RValue::kSum);
    EXPECT_DOUBLE_EQ(handle.GetValue().x, 3.0);
}
