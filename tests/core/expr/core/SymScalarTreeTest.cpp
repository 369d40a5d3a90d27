// Whole-tree operations of the scalar handle: derivative driver, linearity,
// intermediate variables in MathML and display, small rewrites.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/SCName.h"
#include "expr/nary/SymScalarList.h"
#include "layout/MUIArray.h"
#include "layout/MUIObjectRef.h"

namespace {

// The value given here is what GetValue works with and what ValueAt keeps for the variables it
// does not replace, so the numbers expected below depend on it.
SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The raw node goes straight into a handle and nothing here deletes it. Two calls give two
// distinct nodes even for the same name and definition, so a test that needs a shared intermediate
// variable must reuse one handle.
SymScalar Intermediate(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SCName(name), definition));
}

} // namespace

// With t := x + y, the sum t + x + 3 depends on x twice, directly and through t, which gives 1 + 1
// = 2. It depends on y through t alone, which gives 1. Treating t as an atom would give 1 and 0
// instead.
TEST(SymScalarDerivative, DifferentiatesThroughIntermediateDefinitions)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar y = Var(L"y", 2.0);
    const SymScalar t = Intermediate(L"t", x + y);
    const SymScalar f = t + x + SymScalar(3);
    EXPECT_EQ(f.Derivative(x).GetNode()->SimplifiedCopy().GetText(15), L"2");
    EXPECT_EQ(f.Derivative(y).GetNode()->SimplifiedCopy().GetText(15), L"1");
    // Marks left by the differentiation by y prune nothing by x.
    EXPECT_EQ(f.Derivative(x).GetNode()->SimplifiedCopy().GetText(15), L"2");
    // The intermediate variable stays in the tree it came from.
    EXPECT_TRUE(f.ContainsType(RValue::kIntermediateVariable));
    // z occurs neither in f nor in the definition of t, so the derivative is 0.
    EXPECT_EQ(f.Derivative(Var(L"z", 0.0)).GetNode()->SimplifiedCopy().GetText(15), L"0");
    // Products and powers inside definitions: d/dx (u * x) with u := x^2 + y is 3x^2 + y.
    const SymScalar u = Intermediate(L"u", Pow(x, SymScalar(2)) + y);
    const SymScalar g = u * x;
    // Only x is replaced here; y keeps its own value 2, so 3x^2 + y at x = 2 is 12 + 2 = 14.
    // Checking a value rather than a text leaves the form of the unsimplified derivative open.
    EXPECT_EQ(g.Derivative(x).ValueAt(x, SCReal(2.0)), SCReal(14.0));
}

// A free term such as y does not spoil linearity, but x has to occur, with degree one and outside
// any function: sin(x) + x fails although its second term is linear, and y alone fails because x
// is absent.
TEST(SymScalar, IsLinearInOnlyWhenTheVariableIsTheOnlyAtomAndOfDegreeOne)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar y = Var(L"y", 2.0);
    struct Case
    {
        // Printed when a case fails, since the loop would otherwise not tell which row it was.
        const char* what;
        SymScalar value;
        bool linear;
    };
    const Case cases[] = {
        {"2x + y", SymScalar(2) * x + y, true},
        {"x^2 + 1", Pow(x, SymScalar(2)) + SymScalar(1), false},
        {"sin(x) + x", Sin(x) + x, false},
        {"y alone", y, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.IsLinearIn(x), c.linear) << c.what;
}

TEST(SymScalar, MathMLWithDefinitionsAppendsEachIntermediateOnceInAList)
{
    const SymScalar x = Var(L"x", 1.0);
    const MathMLOptions options;
    const SymScalar plain = x + SymScalar(1);
    // Without intermediate variables the text passed in comes back unchanged, with no list element
    // around it.
    EXPECT_EQ(plain.GetMathMLWithDefinitions(L"T", options), L"T");

    const SymScalar a = Intermediate(L"a", x + SymScalar(1));
    // Both operands are the same node, so a walk over the tree meets the definition of a twice,
    // while the expected text holds a single equation for it.
    const SymScalar f = a + a;
    // The name and the definition are rendered by the same calls as in normal output, so this pins
    // the structure around them and not their own markup. The cast is valid because Intermediate
    // created the node.
    const std::wstring expected =
        L"<list>T<apply><eq/>" + a.GetMathMLText(options) +
        static_cast<const RVIntermediateVariable*>(a.GetNode())->GetDefinition().GetMathMLText(options) +
        L"</apply></list>";
    EXPECT_EQ(f.GetMathMLWithDefinitions(L"T", options), expected);
}

TEST(SymScalar, DisplayWithDefinitionsStacksTheExpressionOverTheDefinitions)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar a = Intermediate(L"a", x + SymScalar(1));
    DisplayOptions options;
    // This flag asks for the stacked layout; the second half of the test switches it off on the
    // same options object.
    options.withDefinitions = true;

    const MUIObjectRef stacked = (a * x).GetDisplay(options);
    // The cast below is unchecked, so the test has to stop here when the type is wrong.
    ASSERT_EQ(stacked->GetType(), kMUIArray);
    const auto& column = static_cast<const MUIArray&>(*stacked);
    // One row for the expression and one for the single definition, in one column.
    EXPECT_EQ(column.GetRows(), 2);
    EXPECT_EQ(column.GetColumns(), 1);
    // Cells count from 0, so row 1 is the definition, recognised by its equals sign.
    EXPECT_NE(column.GetCell(1, 0)->GetPlainText().find(L"="), std::wstring::npos);

    // Without intermediate variables, or without the flag, the node's display alone.
    EXPECT_NE(x.GetDisplay(options)->GetType(), kMUIArray);
    options.withDefinitions = false;
    EXPECT_NE((a * x).GetDisplay(options)->GetType(), kMUIArray);
    EXPECT_EQ(x.GetDisplayText(options), L"x");
}

// Degree form has to reach the expression even when it is stacked over definitions. The expected
// row is built separately, by converting f with ToDegreeTrigs and displaying the result with
// default options.
TEST(SymScalar, DisplayInDegreeFormConvertsTheExpressionRow)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar a = Intermediate(L"a", x + SymScalar(1));
    const SymScalar f = Sin(x) * a;
    DisplayOptions options;
    options.withDefinitions = true;
    options.degreeForm = true;
    const MUIObjectRef stacked = f.GetDisplay(options);
    ASSERT_EQ(stacked->GetType(), kMUIArray);

    // ToDegreeTrigs hands back a raw pointer that the caller has to free, hence the unique_ptr.
    const std::unique_ptr<SymExpressionObject> degrees(f.ToDegreeTrigs());
    const DisplayOptions plain;
    const std::wstring degreeRow = degrees->ToScalar().GetNode()->GetDisplay(plain)->GetPlainText();
    // Guards the last check: if the conversion changed nothing, a display that ignored degreeForm
    // would pass as well.
    EXPECT_NE(degreeRow, f.GetNode()->GetDisplay(plain)->GetPlainText());
    EXPECT_EQ(static_cast<const MUIArray&>(*stacked).GetCell(0, 0)->GetPlainText(), degreeRow);
}

// Definitions come in dependency order, not in order of appearance. In t + s + t the first node
// met is t, yet s is listed before it because t := s + x needs s; the second t adds no entry.
TEST(SymScalar, GetIntermediateVariablesListsEachOnceInnerOnesFirst)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar inner = Intermediate(L"s", x + SymScalar(1));
    const SymScalar outer = Intermediate(L"t", inner + x);
    SymScalarList list;
    (outer + inner + outer).GetIntermediateVariables(list);
    ASSERT_EQ(list.GetCount(), 2);
    // Node identity is compared, so the list has to refer to the original nodes and not to equal
    // copies.
    EXPECT_EQ(list.GetFirst()->GetNode(), inner.GetNode());
    EXPECT_EQ(list.GetSecond()->GetNode(), outer.GetNode());
}

// The effect is read through t, a handle made before the call, so the definition is changed inside
// the shared node and other expressions that use t see it too. The constants 0 + 2 + 3 collapse to
// 5.
TEST(SymScalar, SimplifyIntermediateDefinitionsSimplifiesSharedDefinitionsInPlace)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar t = Intermediate(L"t", x + SymScalar(0) + SymScalar(2) + SymScalar(3));
    const SymScalar f = t + x;
    const SymScalar c = f.SimplifyIntermediateDefinitions();
    // Simplifying a definition does not substitute it: the result still refers to the intermediate
    // variable.
    EXPECT_TRUE(c.ContainsType(RValue::kIntermediateVariable));
    const auto* iv = static_cast<const RVIntermediateVariable*>(t.GetNode());
    EXPECT_EQ(iv->GetDefinition().GetText(15), L"(5+x)");
}

// Each recognised quotient has to become a single tangent node. Since the root is checked to be
// kTan, a cotangent or a minus sign must be expressed through the argument, and the numeric checks
// confirm that the argument is right.
TEST(SymScalar, AsTangentRecognisesQuotientsOfSineAndCosine)
{
    const SymScalar a = Var(L"a", 0.3);
    EXPECT_EQ((Sin(a) / Cos(a)).AsTangent().GetNode()->Kind(), RValue::kTan);
    const SymScalar cot = (Cos(a) / Sin(a)).AsTangent();
    ASSERT_EQ(cot.GetNode()->Kind(), RValue::kTan);
    // cos(a)/sin(a) is 1/tan(a); the tolerance allows for rounding in the changed argument.
    EXPECT_NEAR(cot.GetValue().x, 1.0 / std::tan(0.3), 1e-12);
    const SymScalar minus = (-Sin(a) / Cos(a)).AsTangent();
    ASSERT_EQ(minus.GetNode()->Kind(), RValue::kTan);
    EXPECT_NEAR(minus.GetValue().x, -std::tan(0.3), 1e-12);
    // The arguments differ, a against a + 1, so this quotient is no tangent and the same node has
    // to come back.
    const SymScalar other = Sin(a) / Cos(a + SymScalar(1));
    EXPECT_EQ(other.AsTangent().GetNode(), other.GetNode());
    EXPECT_EQ(a.AsTangent().GetNode(), a.GetNode());
}

// Splitting returns the inner expression and adds its statements to the list passed in. A plain
// expression comes back as the same node and leaves the list as it was, neither cleared nor
// extended, so one list can be passed to several calls.
TEST(SymScalar, SplitAssumptionsUnwrapsOnlyExpressionsWithAssumptions)
{
    const SymScalar x = Var(L"x", 1.0);
    SymScalarList statements;
    statements.Append(SymScalar(new RVAssumption(x, RVAssumption::kPositive)));
    const SymScalar wrapped(new RVExpressionWithAssumptions(x + SymScalar(1), statements));
    SymScalarList found;
    EXPECT_EQ(wrapped.SplitAssumptions(found).GetText(15), L"(x+1)");
    EXPECT_EQ(found.GetCount(), 1);
    EXPECT_EQ(x.SplitAssumptions(found).GetNode(), x.GetNode());
    EXPECT_EQ(found.GetCount(), 1);
}

TEST(SymScalar, PolynomialToolkitOnHandles)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar y = Var(L"y", 2.0);
    const SymScalar one(1);
    const SymScalar squareMinusOne = Pow(x, SymScalar(2)) - one;

    const SymScalar quotient = SymScalar::PolynomialDivide(squareMinusOne, x - one);
    // (x^2 - 1)/(x - 1) is x + 1, which is 6 at x = 5.
    EXPECT_EQ(quotient.ValueAt(x, SCReal(5.0)), SCReal(6.0));
    const SymScalar gcd =
        SymScalar::PolynomialGCD(squareMinusOne, Pow(x, SymScalar(2)) - SymScalar(2) * x + one);
    // x^2 - 1 and (x - 1)^2 share the factor x - 1, worth 3 at x = 4. Fabs accepts the divisor
    // with either sign.
    EXPECT_EQ(Fabs(gcd.ValueAt(x, SCReal(4.0))), SCReal(3.0)); // x - 1, up to its sign
    EXPECT_TRUE(SymScalar::PolynomialGCD(x + one, y + one).IsOne());

    // x^2 + 2x + 1 is (x + 1)^2.
    const SymScalar square = (Pow(x, SymScalar(2)) + SymScalar(2) * x + one).GetNode()->SimplifiedCopy();
    const SymScalar factored = square.SquareFreeFactor(x);
    // The value 9 at x = 2 also holds for the unfactored sum, so the kind is checked to prove that
    // a factorisation took place.
    EXPECT_NE(factored.GetNode()->Kind(), RValue::kSum);
    EXPECT_EQ(factored.ValueAt(x, SCReal(2.0)), SCReal(9.0));

    // Anything but a sum comes back as it is.
    const SymScalar product = x * y;
    EXPECT_EQ(product.SquareFreeFactor(x).GetNode(), product.GetNode());
    EXPECT_EQ(product.FactorLite(true, false).GetNode(), product.GetNode());
    EXPECT_EQ(product.CancelCommonFactor().GetNode(), product.GetNode());

    // 2x + 2y turns into a product such as 2(x + y). With y still 2, it is worth 2(1 + 2) = 6 at x
    // = 1.
    const SymScalar common = (SymScalar(2) * x + SymScalar(2) * y).GetNode()->SimplifiedCopy();
    const SymScalar cancelled = common.CancelCommonFactor();
    EXPECT_EQ(cancelled.GetNode()->Kind(), RValue::kProduct);
    EXPECT_EQ(cancelled.ValueAt(x, SCReal(1.0)), SCReal(6.0));

    SymScalar a = x + y;
    SymScalar b = x + y;
    // The numbers returned increase from call to call, even though a and b are equal expressions.
    const std::int64_t first = a.MakeInert();
    EXPECT_GT(b.MakeInert(), first);
}

TEST(SymScalar, DeepCopySharesNoNodeAndKeepsTheCachedValue)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar a = Intermediate(L"a", x + SymScalar(1));
    SymScalar copy = a * x;
    // The real value is (3 + 1) * 3 = 12. A cached 99 cannot come from evaluation, so finding it
    // after the copy proves that the cache was carried over.
    copy.SetCachedValue(SCReal(99.0));
    const std::wstring text = copy.GetText(15);
    copy.DeepCopy();
    EXPECT_EQ(copy.GetText(15), text);
    EXPECT_EQ(copy.GetValue(), SCReal(99.0));
    SymScalarList nodes;
    copy.GetDeepVariables(nodes, true);
    EXPECT_EQ(nodes.GetCount(), 2);
    SymScalarListIterator it(nodes);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        // Equal text cannot tell a copy from the original; comparing node addresses with both
        // source nodes can.
        EXPECT_NE(v->GetNode(), x.GetNode());
        EXPECT_NE(v->GetNode(), a.GetNode());
    }
}

TEST(SymScalar, SubstituteIntermediatesReplacesOnlyThoseContainingTheExpression)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar y = Var(L"y", 2.0);
    const SymScalar withX = Intermediate(L"s", x + SymScalar(1));
    const SymScalar withoutX = Intermediate(L"t", y + SymScalar(1));
    // u holds x only through s: it is substituted as well.
    const SymScalar u = Intermediate(L"u", withX * y);
    // t := y + 1 has no x and has to stay, while u := s * y has to be opened, and s within it as
    // well.
    SymScalar f = withoutX + u;
    const SymScalar result = f.SubstituteIntermediates(x);
    SymScalarList left;
    result.GetIntermediateVariables(left);
    ASSERT_EQ(left.GetCount(), 1);
    EXPECT_EQ(left.GetFirst()->GetNode(), withoutX.GetNode());
    EXPECT_TRUE(result.Contains(x));
    // The remaining t is worth 2 + 1 = 3, and (x + 1) * y is 4 * 2 = 8 at x = 3, together 11.
    EXPECT_EQ(result.ValueAt(x, SCReal(3.0)), SCReal(3.0 + 4.0 * 2.0));
}

TEST(SymScalar, PartialSubstituteWorksOnACopy)
{
    const SymScalar x = Var(L"x", 1.0);
    const SymScalar t = Intermediate(L"t", x + SymScalar(1));
    const SymScalar f = t * t + SymScalar(2) + SymScalar(3);
    const std::wstring before = f.GetText(15);
    // Passed as the third argument to force the full substitution; the second call passes 0 there
    // and relies on its two thresholds.
    constexpr int kFull = 1 << 8;

    // Full: every level in a row; the intermediate variable is gone.
    const std::unique_ptr<SymExpressionObject> full(f.PartialSubstitute(0, 0, kFull, -1));
    const SymScalar fullScalar = full->ToScalar();
    EXPECT_FALSE(fullScalar.ContainsType(RValue::kIntermediateVariable));
    // At x = 2, t is 3, so t * t + 2 + 3 is 14. The value has to follow x after the substitution.
    EXPECT_EQ(fullScalar.ValueAt(x, SCReal(2.0)), SCReal(14.0));

    // By use: a small definition used twice is substituted within generous thresholds.
    const std::unique_ptr<SymExpressionObject> byUse(f.PartialSubstitute(100, 1000, 0, -1));
    EXPECT_FALSE(byUse->ToScalar().ContainsType(RValue::kIntermediateVariable));
    EXPECT_EQ(byUse->ToScalar().ValueAt(x, SCReal(2.0)), SCReal(14.0));

    // f itself keeps its text after both calls, so the substitutions did not touch the shared
    // tree.
    EXPECT_EQ(f.GetText(15), before);
}
