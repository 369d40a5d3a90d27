/*
 * Writes expressions as content MathML, reads them back and compares the result with the original.
 * Most tests go through RoundTrip, which hands the text from ContentMathMLDocument straight to
 * ParseMathMLContent. Inputs come from AlgebraParser where a written syntax exists and are built
 * from nodes by hand where none does. Two tests also look at the written text itself, for the
 * envelope and for the order in which intermediate variables are defined.
 */
#include "parse/ContentMathMLWriter.h"

#include <gtest/gtest.h>

#include "xml/XercesTestEnvironment.h"
#include "expr/calculus/IndefiniteIntegralRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/calculus/UnevaluatedSumRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/SCName.h"
#include "geom/SymPoint.h"
#include "parse/AlgebraParser.h"
#include "parse/SymScalarVisitor.h"

namespace {

MathMLOptions DocumentOptions()
{
    MathMLOptions options;
    options.withVariableValues = true;
    return options;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. A failed read is
// therefore recorded and the caller goes on with whatever back holds.
SymExpression RoundTrip(const SymExpression& value)
{
    SymExpression back;
    EXPECT_TRUE(ParseMathMLContent(back, ContentMathMLDocument(value, DocumentOptions()), false));
    return back;
}

// Gives each variable the value 0.0, so a test that wants to see a value carried has to set a
// different one first.
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(0.0));
}

} // namespace

TEST(ContentMathMLWriter, EnvelopeHoldsTheBodyWithoutLineBreaks)
{
    // The whole document is compared, so the spaces around the equals sign in the type attribute
    // and the absence of line breaks both count. The second case shows that a Greek letter is
    // written as its named entity, not as the raw character.
    EXPECT_EQ(ContentMathMLDocument(SymScalar(-3), DocumentOptions()),
              L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><cn type = 'integer'>-3</cn></math>");
    EXPECT_EQ(ContentMathMLDocument(Var(L"\u03B1"), MathMLOptions()),
              L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><ci>&alpha;</ci></math>");
}

TEST(ContentMathMLWriter, EveryWrittenKindReadsBackAsItself)
{
    const wchar_t* const inputs[] = {
        L"7",
        L"(-3)",
        L"123456789012345678901234567890",
        L"2.5",
        L"pi",
        L"x",
        L"\u03B1",
        L"a[1]",
        L"x+y",
        L"x*y",
        L"x^3",
        L"sqrt(x)",
        L"sin(x)",
        L"cos(x)",
        L"tan(x)",
        L"exp(x)",
        L"log(x)",
        L"abs(x)",
        L"signum(x)",
        L"sinh(x)",
        L"cosh(x)",
        L"tanh(x)",
        L"arcsin(x)",
        L"arccos(x)",
        L"arctan(x)",
        L"arctan(y, x)",
        L"x = 1",
        L"x < 1",
        L"x <= 1",
        L"x >= 1",
        L"x > 1",
        L"x > 0 and y < 0",
        L"x > 0 or y < 0",
        L"not x = 0",
        L"{1, 2, x}",
        L"solve(x^2 = 2, x)",
        L"gcd(a, b)",
        L"expand(x)",
        L"simplify(x)",
        L"diff(x^2, x)",
        L"implicitize(cos(t), sin(t), t)",
        L"(1, x)",
        L"piecewise({x, x < 0}, {0, otherwise})",
        L"f(x)",
        L"f'(x)",
        L"f''(x^2)",
    };
    for (const wchar_t* input : inputs) {
        AlgebraParser parser;
        const SymExpression value = parser.Parse(input);
        // Stops at the first input that doesn't parse, since a round trip of an error value would
        // say nothing about the listed construct.
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << testing::PrintToString(std::wstring(input));
        const SymExpression back = RoundTrip(value);
        const std::string label = testing::PrintToString(std::wstring(input));
        ASSERT_NE(back.Get(), nullptr) << label;
        EXPECT_EQ(back.Get()->TypeCode(), value.Get()->TypeCode()) << label;
        EXPECT_EQ(back.ScalarKind(), value.ScalarKind()) << label;
        // The text catches what type code and kind leave open, such as exchanged operands:
        // arctan(x, y) has the same kind as arctan(y, x).
        EXPECT_EQ(back.GetText(15), value.GetText(15)) << label;
    }
}

TEST(ContentMathMLWriter, NodesWithoutAnInputSyntaxReadBackAsThemselves)
{
    const SymScalar x = Var(L"x");
    SymScalarList assumptions;
    assumptions.Append(SymScalar(new RVAssumption(x, RVAssumption::kPositive)));
    const SymScalar values[] = {
        SymScalar(new IntegralRValue(x * x, x, SymScalar(0), SymScalar(1))),
        SymScalar(new IndefiniteIntegralRValue(x * x, x)),
        SymScalar(new UnevaluatedSumRValue(x, x, SymScalar(1), SymScalar(10))),
        SymScalar(new RVExpressionWithAssumptions(x * x, assumptions)),
    };
    for (const SymScalar& value : values) {
        const SymExpression back = RoundTrip(value);
        // These values have no input text to use as a label, so the kind number identifies the
        // failing one.
        EXPECT_EQ(back.ScalarKind(), value.GetNode()->Kind()) << value.GetNode()->Kind();
        EXPECT_EQ(back.GetText(15), value.GetText(15));
    }
}

TEST(ContentMathMLWriter, PointsAndVariableValuesSurvive)
{
    SymScalar x = Var(L"x");
    // Differs from the 0.0 that Var sets, so a value dropped on the way cannot pass for the right
    // one.
    x.SetValue(SCReal(2.5));
    const SymExpression back = RoundTrip(SymPoint(x, SymScalar(1)));
    // Must hold before the static_cast below, which does not check the type itself.
    ASSERT_EQ(back.Get()->TypeCode(), SymExpressionObject::kPointType);
    EXPECT_DOUBLE_EQ(static_cast<const SymVector*>(back.Get())->GetX().GetValue().x, 2.5);
}

TEST(ContentMathMLWriter, TwoArgumentArcTangentKeepsItsQuadrant)
{
    AlgebraParser parser;
    // With y = 1 and x = -1 the angle is 3*pi/4, about 2.356. A one-argument arctan of the
    // quotient -1 would give -pi/4, about -0.785, so losing an argument shows in the value.
    const SymExpression value = parser.Parse(L"arctan(1, -1)");
    const SymExpression back = RoundTrip(value);
    ASSERT_EQ(back.ScalarKind(), RValue::kATan2);
    EXPECT_NEAR(back.ToScalar().GetValue().x, 3 * 3.141592653589793 / 4, 1e-12);
}

TEST(ContentMathMLWriter, IntermediateVariablesAreDefinedInATrailingList)
{
    const SymScalar x = Var(L"x");
    const SymScalar t1(new RVIntermediateVariable(Var(L"t[1]"), x * x, false));
    const SymScalar t2(new RVIntermediateVariable(Var(L"t[2]"), t1 + SymScalar(1), false));
    // The product names t[2] first although t[2] is built from t[1], so writing definitions in
    // order of appearance would put them the wrong way round.
    const SymScalar value = t2 * t1;
    const std::wstring text = ContentMathMLDocument(value, MathMLOptions());
    EXPECT_NE(text.find(L"<math><list>"), std::wstring::npos) << testing::PrintToString(text);
    // t[1] is defined before t[2], which uses it.
    const std::size_t t1At = text.find(L"<apply><eq/><ci><msub><mi>t</mi><mi>1</mi></msub></ci>");
    ASSERT_NE(t1At, std::wstring::npos) << testing::PrintToString(text);
    EXPECT_LT(t1At, text.find(L"<apply><eq/><ci><msub><mi>t</mi><mi>2</mi></msub></ci>"));

    const SymExpression back = RoundTrip(value);
    ASSERT_EQ(back.ScalarKind(), RValue::kProduct);
    EXPECT_EQ(back.GetText(15), value.GetText(15));
    // The first factor is t2. Its kind shows that the reader rebuilt a defined variable, not a
    // plain variable with the same name.
    EXPECT_EQ(back.ToScalar().GetNode()->GetFirstOperand().GetNode()->Kind(), RValue::kIntermediateVariable);
}
