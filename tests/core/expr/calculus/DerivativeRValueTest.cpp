/*
 * Checks the node that stands for a derivative not yet carried out. Its text shows the operation,
 * while its value and its simplified copy come from differentiating the first operand by the
 * second. An operand that cannot be differentiated leaves the node as it is, with an indeterminate
 * value. Differentiation works with dependency marks stored on the shared tree nodes, so the tests
 * also check that marks set for another variable survive. A last test covers the node that shows a
 * substitution next to an expression.
 */
#include "expr/calculus/DerivativeRValue.h"

#include <gtest/gtest.h>

#include "expr/calculus/EvaluateAtRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EqualRValue.h"
#include "expr/names/SCName.h"
#include "expr/operators/UnaryRValue.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymScalar Diff(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new DerivativeRValue(f, x));
}

// A node that cannot differentiate itself, as solve and gcd nodes: its
// derivative is a derivative node of itself.
class SelfDerivingNode : public UnaryRValue
{
public:
    explicit SelfDerivingNode(SymScalar operand) : UnaryRValue(operand) {}
    SymScalar Derivative(const SymScalar& variable) const override
    {
        // The result holds this very node as its operand, so carrying out the derivative leads
        // back to a derivative of the same node. Code that repeats until no derivative is left
        // would not end here.
        return SymScalar(new DerivativeRValue(Self(), variable));
    }
    RValue* NewFromOperands(SymScalar operand) const override { return new SelfDerivingNode(operand); }
    SCReal CombineValues(const SCReal& value) const override { return value; }
};

} // namespace

TEST(DerivativeRValue, SpellsItselfInEverySyntax)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar y = Var(L"y", 2.0);
    const SymScalar derivative = Diff(x + y, x);
    const RValue& d = *derivative.GetNode();
    EXPECT_EQ(d.GetText(15), L"diff((x+y),x)");
    EXPECT_EQ(d.GetNspireText(1), L"d((x+y),x)");
    EXPECT_EQ(d.GetMathematicaText(1).substr(0, 2), L"D[");
    EXPECT_EQ(d.GetMathematicaText(1).back(), L']');
    for (const std::wstring& text : {d.GetMapleText(1), d.GetMupadText(1), d.GetMaximaText(1)})
        EXPECT_EQ(text.substr(0, 5), L"diff(") << text;
    EXPECT_EQ(d.GetDeriveText(1).substr(0, 4), L"DIF(");
    // Java has no differentiation: the carried-out derivative, 1 + 0.
    EXPECT_EQ(d.GetJavaText().find(L"diff"), std::wstring::npos);
    EXPECT_EQ(d.GetMathMLText(MathMLOptions()).rfind(L"<apply><diff/>", 0), 0u);
}

TEST(DerivativeRValue, IsWorthTheCarriedOutDerivative)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar y = Var(L"y", 5.0);
    const SymScalar d = Diff(x + x + y, x);
    EXPECT_EQ(d.GetValue(), SCReal(2.0));
    // The derivative is 1 + 1 + 0 = 2 wherever x lies, so moving x to -7 must not change it.
    EXPECT_EQ(d.ValueAt(x, SCReal(-7.0)), SCReal(2.0));
    EXPECT_EQ(Diff(y, x).GetValue(), SCReal(0.0));
    // Inside a larger tree the derivative's value takes part like any other.
    const SymScalar sum = d + y;
    // The derivative gives 2 and y is taken as 1, not as its stored 5, hence 3.
    EXPECT_EQ(sum.ValueAt(y, SCReal(1.0)), SCReal(3.0));
}

TEST(DerivativeRValue, ValueFollowsTheVariables)
{
    SymScalar x = Var(L"x", 3.0);
    const SymScalar square = Diff(x * x, x);
    EXPECT_EQ(square.GetValue(), SCReal(6.0));
    // The substituted value applies to the carried-out derivative 2x: 2 * 5 = 10, against 6 for
    // the stored x = 3.
    EXPECT_EQ(square.ValueAt(x, SCReal(5.0)), SCReal(10.0));
    x.SetValue(SCReal(-2.0));
    // The tree sees the new value of x, so a result computed for the earlier value must not be
    // returned: 2 * -2 = -4.
    EXPECT_EQ(square.GetNode()->NumericValue(), SCReal(-4.0));
    // A derivative of a derivative node: d/dx diff(x^3, x) = diff(3x^2, x) is 6x.
    const SymScalar twice = Diff(Diff(Pow(x, SymScalar(3)), x), x);
    EXPECT_EQ(twice.ValueAt(x, SCReal(2.0)), SCReal(12.0));
}

TEST(DerivativeRValue, SimplifyingCarriesItOutAndDifferentiatingKeepsItUnevaluated)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar y = Var(L"y", 5.0);
    const SymScalar d = Diff(x + y + SymScalar(4), x);
    EXPECT_EQ(d.GetNode()->SimplifiedCopy().GetText(15), L"1");
    const SymScalar square = Diff(Pow(x, SymScalar(2)), x).GetNode()->SimplifiedCopy();
    EXPECT_EQ(square.GetText(15), (SymScalar(2) * x).GetNode()->SimplifiedCopy().GetText(15));

    const SymScalar byY = d.GetNode()->Derivative(y);
    ASSERT_EQ(byY.GetNode()->Kind(), RValue::kDerivative);
    // Differentiating by y works on the inner expression and keeps x as the variable of the outer
    // node. The inner derivative of x + y + 4 by y is 1, and 1 differentiated by x gives the 0
    // expected below.
    EXPECT_EQ(byY.GetNode()->GetSecondOperand().GetNode(), x.GetNode());
    EXPECT_EQ(byY.GetNode()->SimplifiedCopy().GetText(15), L"0");
}

TEST(DerivativeRValue, StaysUnevaluatedWhenTheExpressionCannotDifferentiateItself)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar opaque(new SelfDerivingNode(x));
    const SymScalar d = opaque.GetNode()->Derivative(x);
    ASSERT_EQ(d.GetNode()->Kind(), RValue::kDerivative);
    // No derivative can be computed, and indeterminate says so, where 0 would look like a real
    // result.
    EXPECT_TRUE(d.GetValue().IsIndeterminate());
    EXPECT_TRUE(d.ValueAt(x, SCReal(1.0)).IsIndeterminate());
    const SymScalar simplified = d.GetNode()->SimplifiedCopy();
    EXPECT_EQ(simplified.GetNode()->Kind(), RValue::kDerivative);
    EXPECT_EQ(simplified.GetText(15), d.GetText(15));
}

TEST(DerivativeRValue, MarksOfAnotherDifferentiationNeitherLeakInNorAreDisturbed)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar y = Var(L"y", 5.0);
    const SymScalar f = x + y;
    // f marked against y: its sum depends, x does not.
    f.GetNode()->MarkDependencies(y);
    ASSERT_EQ(x.GetNode()->GetDependencyMark(), RValue::kIndependent);

    // This differentiation needs x marked as dependent, the opposite of the mark it finds.
    // Trusting the old mark would treat x as a constant and give 0 instead of 1.
    EXPECT_EQ(Diff(f, x).GetNode()->SimplifiedCopy().GetText(15), L"1");
    // The marks for y must be back afterwards, or a differentiation by y that is still under way
    // would go on with the marks for x.
    EXPECT_EQ(x.GetNode()->GetDependencyMark(), RValue::kIndependent);
    EXPECT_EQ(f.GetNode()->GetDependencyMark(), RValue::kDepends);
}

TEST(DerivativeRValue, ReadBackNodeIsWorthItsDerivative)
{
    const SymScalar x = Var(L"x", 3.0);
    SymExpression holder(Diff(x + x, x));
    SymExpression copy;
    // Zero means success. The copy is built from the bytes alone, so the value 2 checked below
    // shows that the derivative can be carried out on nodes that were read back.
    ASSERT_EQ(copy.ReadFromBuffer(*holder.WriteToBuffer()), 0);
    const SymScalar read = copy.ToScalar();
    ASSERT_EQ(read.GetNode()->Kind(), RValue::kDerivative);
    EXPECT_EQ(read.GetText(15), L"diff((x+x),x)");
    EXPECT_EQ(read.GetNode()->NumericValue(), SCReal(2.0));
}

TEST(EvaluateAtRValue, ShowsTheSubstitutionOnlyInTheLinearText)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar f = Var(L"f", 3.0);
    const SymScalar point(new EqualRValue(x, SymScalar(2)));
    const SymScalar at(new EvaluateAtRValue(f, point));
    const RValue& node = *at.GetNode();
    EXPECT_EQ(node.GetText(15), L"f|" + point.GetText(15));
    // The value is the stored 3 of f; f does not contain x, so the point x = 2 has no effect on
    // it.
    EXPECT_EQ(at.GetValue(), SCReal(3.0));
    EXPECT_EQ(node.SimplifiedCopy().GetNode()->Kind(), RValue::kEvaluateAt);
    // The other syntaxes cannot show it and get the expression itself.
    EXPECT_EQ(node.GetMathematicaText(1), f.GetNode()->GetMathematicaText(1));
    EXPECT_EQ(node.GetJavaText(), f.GetNode()->GetJavaText());
    EXPECT_EQ(node.GetMapleText(1), f.GetNode()->GetMapleText(1));
    EXPECT_EQ(node.GetNspireText(1), f.GetNode()->GetNspireText(1));
    EXPECT_EQ(node.GetMathMLText(MathMLOptions()), f.GetMathMLText(MathMLOptions()));
}
