/*
 * Exercises variable leaves and named intermediate variables through the node that a SymScalar
 * handle exposes: derivatives, substitution, dependency marks, values, text output and
 * serialization. One helper makes a variable with a value, another wraps a definition tree under a
 * name, and the tests combine them to see whether an operation stops at the name or reaches into
 * the definition. Several tests change a mark or a value step by step, so their later checks
 * depend on the state left by the earlier ones.
 */
#include "expr/core/RVVariable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ByteStreams.h"
#include "algebra/ExpressionMorpher.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "layout/MUIArray.h"
#include "layout/MUIString.h"

namespace {

SymScalar Var(const std::wstring& name, double value = 1.0)
{
    return SymScalar(name, SCReal(value));
}

// The cast is unchecked, so s must hold a variable node, and the reference is valid only while
// some handle keeps that node alive.
RVVariable& VariableOf(const SymScalar& s)
{
    return static_cast<RVVariable&>(*s.GetNode());
}

// u := definition, named u.
SymScalar Intermediate(const SymScalar& definition, const wchar_t* name = L"u")
{
    return SymScalar(new RVIntermediateVariable(SCName(name), definition));
}

} // namespace

TEST(RVVariable, MarkedVariableCountsAsZeroButKeepsItsNameInAlgebraTexts)
{
    SymScalar x = Var(L"x", 5.0);
    // With the mark set the variable acts as the constant zero: its value reads 0 instead of 5,
    // its derivative by itself is 0 instead of 1, and putting 3 in its place gives 0 instead of 3.
    x.SetMark();
    const RValue& node = *x.GetNode();
    EXPECT_EQ(node.GetText(15), L"0");
    EXPECT_EQ(node.GetMathematicaText(1), L"x");
    EXPECT_EQ(node.NumericValue(), SCReal(0.0));
    EXPECT_TRUE(node.IsZero());
    EXPECT_TRUE(node.Derivative(x).IsZero());
    EXPECT_TRUE(node.Substitute(x, SymScalar(3), 0).IsZero());
    EXPECT_EQ(node.Simplify().GetNode()->Kind(), RValue::kInteger);
    // A marked variable counts as independent even of itself.
    x.GetNode()->MarkDependencies(x);
    EXPECT_EQ(node.GetDependencyMark(), RValue::kIndependent);

    // The mark hides the stored value without overwriting it, so 5 is back once the mark is gone.
    x.ClearMark();
    EXPECT_EQ(node.GetText(15), L"x");
    EXPECT_EQ(node.NumericValue(), SCReal(5.0));
    EXPECT_EQ(node.GetCachedValue(), SCReal(5.0));
}

TEST(RVVariable, NodesWithEqualNamesAreOneVariable)
{
    const SymScalar x1 = Var(L"x[1]", 2.0);
    const SymScalar x2 = Var(L"x[1]", 7.0);
    const SymScalar y = Var(L"y");
    // The two handles must sit on different nodes; otherwise the checks below could pass by
    // pointer identity and prove nothing about comparing names.
    ASSERT_NE(x1.GetNode(), x2.GetNode());
    EXPECT_TRUE(x1.GetNode()->Derivative(x2).IsOne());
    EXPECT_TRUE(y.GetNode()->Derivative(x2).IsZero());
    EXPECT_EQ(x1.GetNode()->Substitute(x2, SymScalar(9), 0).GetText(15), L"9");
    // When the name does not match, the result is the very same node, not an equal copy, hence the
    // pointer comparison.
    EXPECT_EQ(y.GetNode()->Substitute(x2, SymScalar(9), 0).GetNode(), y.GetNode());
    // The value passed in wins over the stored one: x1 holds 2 and x2 holds 7, yet the answer is
    // 4. The unrelated y keeps its own 1.
    EXPECT_EQ(x1.GetNode()->NumericValueAt(x2, SCReal(4.0)), SCReal(4.0));
    EXPECT_EQ(y.GetNode()->NumericValueAt(x2, SCReal(4.0)), SCReal(1.0));
    EXPECT_TRUE(x1.GetNode()->IsPositivePowerOf(x2));
    x1.GetNode()->MarkDependencies(x2);
    EXPECT_EQ(x1.GetNode()->GetDependencyMark(), RValue::kDepends);
}

TEST(RVVariable, ValueFollowsSettersUnlessFixed)
{
    SymScalar x = Var(L"x", 1.0);
    // SetValueIfFree writes only while the variable is not fixed, so 3 is taken here and 4 is
    // refused after SetFixed. SetValue ignores the flag and stores 6.
    x.GetNode()->SetValueIfFree(SCReal(3.0));
    EXPECT_EQ(VariableOf(x).GetVariableValue(), SCReal(3.0));
    VariableOf(x).SetFixed(true);
    x.GetNode()->SetValueIfFree(SCReal(4.0));
    EXPECT_EQ(VariableOf(x).GetVariableValue(), SCReal(3.0));
    x.GetNode()->SetValue(SCReal(6.0));
    EXPECT_EQ(VariableOf(x).GetVariableValue(), SCReal(6.0));

    SCReal low;
    SCReal high;
    // A variable has no range until one is set, and the false result tells the caller not to use
    // low and high.
    EXPECT_FALSE(VariableOf(x).GetRange(low, high));
    VariableOf(x).SetRange(SCReal(-1.0), SCReal(2.0));
    ASSERT_TRUE(VariableOf(x).GetRange(low, high));
    EXPECT_EQ(low, SCReal(-1.0));
    EXPECT_EQ(high, SCReal(2.0));
}

TEST(RVVariable, TextsFollowTheNameAndTheIndexedOption)
{
    const SymScalar a = Var(L"\u03B1[1]");
    const RValue& node = *a.GetNode();
    EXPECT_EQ(node.GetText(15), L"\u03B1[1]");
    // Argument 1 asks for the system's own notation with a real subscript, while 0 flattens name
    // and index into a single identifier, with the Greek letter spelled out.
    EXPECT_EQ(node.GetMathematicaText(1), L"Subscript[\u03B1,1]");
    EXPECT_EQ(node.GetMathematicaText(0), L"alpha$$1");
    EXPECT_EQ(node.GetMapleText(1), L"alpha[1]");
    EXPECT_EQ(node.GetMaximaText(0), L"%alpha_1");
    EXPECT_EQ(node.GetJavaText(), L"alpha_1");

    MathMLOptions options;
    // The less-than sign in the name has to be escaped, or it would open a tag in the markup.
    EXPECT_EQ(Var(L"a<b").GetNode()->GetMathMLText(options), L"<ci>a&lt;b</ci>");
    options.withVariableValues = true;
    EXPECT_EQ(Var(L"r", 2.5).GetNode()->GetMathMLText(options), L"<ci variable-value = \"2.5\">r</ci>");
    // Values given by name stand in for the node's own; other names keep it.
    const std::map<std::wstring, double> current = {{L"r", 4.25}};
    // The options hold just the address of the map, so the map must outlive the calls that use
    // them.
    options.currentValues = &current;
    EXPECT_EQ(Var(L"r", 2.5).GetNode()->GetMathMLText(options), L"<ci variable-value = \"4.25\">r</ci>");
    EXPECT_EQ(Var(L"s", 2.5).GetNode()->GetMathMLText(options), L"<ci variable-value = \"2.5\">s</ci>");

    const MUIObjectRef display = Var(L"r").GetNode()->GetDisplay(DisplayOptions());
    ASSERT_NE(MUIRunText(display), nullptr);
    EXPECT_EQ(*MUIRunText(display), L"r");
}

TEST(RVVariable, WritesAndReadsItsBody)
{
    SymScalar x = Var(L"x[2]", -1.5);
    x.SetMark();
    const auto bytes = WithHeader(WriteBytes([&](SCWriteFile& out) { x.GetNode()->Write(out); }));
    SCMemReadFile in(bytes.data(), bytes.size());
    // The stream begins with the kind id, which Read does not consume itself; without this step it
    // would take the id for the start of the body.
    ASSERT_EQ(in.ReadInt(), RValue::kVariable); // the factory's part
    RVVariable read;
    read.Read(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(read.IsSameVariable(VariableOf(x)));
    EXPECT_TRUE(read.IsMarked());
    EXPECT_EQ(read.GetVariableValue(), SCReal(-1.5));
}

TEST(RVIntermediateVariable, DifferentiatesThroughItsDefinition)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar u = Intermediate(x + SymScalar(3));
    const SymScalar du = u.GetNode()->Derivative(x);
    // The derivative is taken of the definition x+3 and is not wrapped as another intermediate
    // variable. It is 1 wherever x is put, here at 0.
    EXPECT_NE(du.GetNode()->Kind(), RValue::kIntermediateVariable);
    EXPECT_EQ(du.ValueAt(x, SCReal(0.0)), SCReal(1.0));
    // With respect to itself, u behaves like a plain variable and its definition plays no part.
    EXPECT_TRUE(u.GetNode()->Derivative(u).IsOne());

    const SymScalar y = Var(L"y");
    // The definition x+3 contains no y, so u is independent of y and the derivative vanishes.
    u.GetNode()->MarkDependencies(y);
    EXPECT_EQ(u.GetNode()->GetDependencyMark(), RValue::kIndependent);
    EXPECT_TRUE(u.GetNode()->Derivative(y).IsZero());
}

TEST(RVIntermediateVariable, SubstitutionEntersOnlyWithTheOption)
{
    const SymScalar x = Var(L"x", 5.0);
    const SymScalar u = Intermediate(x + SymScalar(1));
    // With option 0 the definition stays closed: x occurs in it, yet the same node comes back.
    // Replacing u itself still works, since that matches the name.
    EXPECT_EQ(u.GetNode()->Substitute(x, SymScalar(2), 0).GetNode(), u.GetNode());
    EXPECT_EQ(u.GetNode()->Substitute(u, SymScalar(7), 0).GetText(15), L"7");

    // Option 1 builds an intermediate variable whose definition x+1 has become 2+1. The sum stays
    // unsimplified in the text, while the numeric value below is 3.
    const SymScalar v = u.GetNode()->Substitute(x, SymScalar(2), 1);
    ASSERT_EQ(v.GetNode()->Kind(), RValue::kIntermediateVariable);
    const auto& iv = static_cast<const RVIntermediateVariable&>(*v.GetNode());
    EXPECT_EQ(iv.GetDefinition().GetText(15), L"(2+1)");
    EXPECT_FALSE(iv.GetFlag());
    // Shown as the old name evaluated at the point, worth the new definition.
    EXPECT_EQ(v.GetText(15), L"u|x=2");
    // Simplifying the symbol returns the same node, so the name with its evaluation point is not
    // folded into a number.
    EXPECT_EQ(iv.GetVariable().GetNode()->Simplify().GetNode(), iv.GetVariable().GetNode());
    EXPECT_EQ(v.GetNode()->NumericValue(), SCReal(3.0));
    SymExpression back;
    // ReadFromBuffer answers 0 on success. The round trip has to keep the evaluation point as well
    // as the name.
    ASSERT_EQ(back.ReadFromBuffer(*SymExpression(v).WriteToBuffer()), 0);
    EXPECT_EQ(back.GetText(15), L"u|x=2");
}

TEST(RVIntermediateVariable, PrintsAsItsNameAndWritesDefinitionLines)
{
    const SymScalar x = Var(L"x", 5.0);
    const SymScalar u = Intermediate(x + SymScalar(1));
    const RValue& node = *u.GetNode();
    for (const std::wstring& text :
         {node.GetText(15), node.GetMathematicaText(1), node.GetJavaText(), node.GetMapleText(1),
          node.GetMupadText(1), node.GetDeriveText(1), node.GetMaximaText(1), node.GetNspireText(1)})
        EXPECT_EQ(text, L"u");
    EXPECT_EQ(node.GetMathMLText(MathMLOptions()), L"<ci>u</ci>");
    // The texts stop at the name, but the value comes from the definition: 5+1 = 6.
    EXPECT_EQ(node.NumericValue(), SCReal(6.0));

    const auto& iv = static_cast<const RVIntermediateVariable&>(node);
    using Syntax = RVIntermediateVariable::DefinitionSyntax;
    // The syntaxes differ in the assignment sign alone; the definition text keeps its outer
    // parentheses in each, whereas the display form below drops them.
    EXPECT_EQ(iv.GetDefinitionText(Syntax::kMaple), L"u := (x+1)");
    EXPECT_EQ(iv.GetDefinitionText(Syntax::kMaxima), L"u : (x+1)");
    EXPECT_EQ(iv.GetDefinitionText(Syntax::kMathematica), L"u = (x+1)");
    EXPECT_EQ(iv.GetDefinitionDisplay(DisplayOptions())->GetLinearText(), L"u=x+1");

    // The definitions under a result: one row each.
    SymScalarList definitions;
    definitions.Append(u);
    definitions.Append(Intermediate(SymScalar(2), L"w"));
    const MUIObjectRef table = definitions.BuildDisplay(DisplayOptions());
    // The cast gives null for any other layout object, so the check after it must stop the test
    // before column is used.
    auto* column = dynamic_cast<MUIArray*>(table.Get());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetRows(), 2);
    // Rows count from 0, so row 1 is the second definition appended.
    EXPECT_EQ(column->GetCell(1, 0)->GetLinearText(), L"w=2");
    // An empty list still answers an object, one that reports itself empty, so callers need no
    // null check here.
    EXPECT_TRUE(SymScalarList().BuildDisplay(DisplayOptions())->IsEmpty());
}

TEST(RVIntermediateVariable, MorphingReplacesTheDefinitionSeenByEveryHolder)
{
    struct Doubler : ExpressionMorpher
    {
        SymScalar Morph(const SymScalar& e) override { return e * SymScalar(2); }
    };
    const SymScalar x = Var(L"x", 5.0);
    const SymScalar u = Intermediate(x);
    // The copy shares the node of u. MorphDefinition changes that node in place, which is why the
    // new definition shows through holder too.
    const SymScalar holder = u;
    Doubler doubler;
    static_cast<RVIntermediateVariable&>(*u.GetNode()).MorphDefinition(doubler);
    EXPECT_EQ(static_cast<const RVIntermediateVariable&>(*holder.GetNode()).GetDefinition().GetText(15),
              L"(x*2)");
}
