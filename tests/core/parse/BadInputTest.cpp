// Input at and beyond the readers' limits: refused with a clear error, and
// every tree the readers accept can be walked without exhausting the stack.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/RVInteger.h"
#include "parse/AlgebraParser.h"
#include "parse/AlgebraParserError.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SymScalarVisitor.h"

namespace {

std::wstring Repeat(const std::wstring& text, int n)
{
    std::wstring out;
    out.reserve(text.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// The walks every value meets after it is read: texts, writers, the binary
// form, display, values, differentiation and destruction.
void WalkEverywhere(const SymExpression& value)
{
    ASSERT_TRUE(value.IsScalar());
    EXPECT_FALSE(value.GetText(15).empty());
    EXPECT_FALSE(value.Get()->GetMapleText().empty());
    EXPECT_FALSE(ContentMathMLDocument(value, MathMLOptions()).empty());
    SymExpression copy;
    EXPECT_EQ(copy.ReadFromBuffer(*value.WriteToBuffer()), 0);
    SymScalar scalar = value.ToScalar();
    scalar.Reevaluate();
    (void)value.Get()->GetDisplayText(DisplayOptions());
    (void)scalar.Derivative(SymScalar(L"x", SCReal(0.0)));
}

struct DeepText
{
    const char* name;
    std::wstring open;
    std::wstring close;
    std::wstring base = L"x";
};

class DeepAlgebraText : public testing::TestWithParam<DeepText>
{
};

// Chains of every construct that nests: refused past the limit, accepted (and
// walkable) below it.
TEST_P(DeepAlgebraText, IsRefusedPastTheLimitAndWalkableBelowIt)
{
    const DeepText& c = GetParam();
    AlgebraParser parser(1);
    const std::wstring deep = Repeat(c.open, 40000) + c.base + Repeat(c.close, 40000);
    const SymExpression refused = parser.Parse(deep);
    EXPECT_EQ(parser.GetLastErrorCode(), AlgebraParserError::kLimitExceeded);
    EXPECT_EQ(parser.GetLastErrorMessage(), L"Expression nested deeper than 1000 levels");
    EXPECT_EQ(refused.ScalarKind(), RValue::kError);

    // The deepest chain the parser takes.
    int accepted = 0;
    for (int n : {990, 900, 700, 480, 300}) {
        const SymExpression value = parser.Parse(Repeat(c.open, n) + c.base + Repeat(c.close, n));
        if (parser.GetLastErrorCode() == 0) {
            accepted = n;
            WalkEverywhere(value);
            break;
        }
    }
    EXPECT_GE(accepted, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, DeepAlgebraText,
    testing::Values(DeepText{"Minus", L"-", L""}, DeepText{"Power", L"x^", L""},
                    DeepText{"Sine", L"sin(", L")"}, DeepText{"Parentheses", L"(1+", L")"},
                    DeepText{"Quotient", L"1/(", L")"}, DeepText{"Not", L"not(", L")", L"x=1"},
                    DeepText{"List", L"{", L"}"}, DeepText{"SquareRoot", L"sqrt(", L")"}),
    [](const testing::TestParamInfo<DeepText>& info) { return std::string(info.param.name); });

// Each level of (x*(...)^2) is a product over a power of the level below; the
// writers split every level into numerator and denominator, and each split
// needs the splits of all levels below it. One symbolic power halfway keeps
// the splits from collapsing into a single power of x.
TEST(AlgebraParserLimits, NestedProductsOfPowersAreWalkableAtTheirDeepest)
{
    AlgebraParser parser(1);
    int accepted = 0;
    for (int n : {240, 200, 160, 120}) {
        const std::wstring text =
            Repeat(L"(x*(", 2 * n) + L"y" + Repeat(L")^2)", n) + L")^r)" + Repeat(L")^2)", n - 1);
        const SymExpression value = parser.Parse(text);
        if (parser.GetLastErrorCode() == 0) {
            accepted = n;
            WalkEverywhere(value);
            break;
        }
    }
    EXPECT_GE(accepted, 200);
}

TEST(AlgebraParserLimits, LeftChainsAndPrimesCountTheirDepth)
{
    AlgebraParser parser(1);
    for (const std::wstring& text : {L"x<1" + Repeat(L" and x<1", 3000), L"x<1" + Repeat(L" or x<1", 3000),
                                     L"f" + Repeat(L"'", 3000) + L"(x)", L"x" + Repeat(L"/x", 3000)}) {
        (void)parser.Parse(text);
        EXPECT_EQ(parser.GetLastErrorCode(), AlgebraParserError::kLimitExceeded) << text.substr(0, 20);
    }
}

TEST(AlgebraParserLimits, LongSumsAndDifferencesAreFlatAndFast)
{
    AlgebraParser parser(1);
    std::wstring text = L"x0";
    for (int i = 1; i < 100000; ++i)
        text += (i % 3 == 0 ? L"-x" : L"+x") + std::to_wstring(i % 10);
    const auto start = std::chrono::steady_clock::now();
    const SymExpression sum = parser.Parse(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(parser.GetLastErrorCode(), 0);
    ASSERT_EQ(sum.ScalarKind(), RValue::kSum);
    EXPECT_EQ(sum.ToScalar().GetNode()->OperandCount(), 100000);
    // Linear, not quadratic: a generous bound that the quadratic parse missed
    // by two orders of magnitude.
    EXPECT_LT(elapsed, std::chrono::seconds(20));
}

TEST(AlgebraParserLimits, SumsGatherTheirTermsAndAddTheirValues)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // Differences join the sum as terms too, so no chain of them nests.
    const Case cases[] = {
        {L"0+x", L"x"},
        {L"x+0", L"x"},
        {L"0-x", L"((-1)*x)"},
        {L"a+(b+c)+d", L"(a+b+c+d)"},
        {L"a-b+c-d", L"(a+((-1)*b)+c+((-1)*d))"},
        {L"(a+b)-(c+d)", L"(a+b+((-1)*c)+((-1)*d))"},
    };
    AlgebraParser parser(1);
    for (const Case& c : cases) {
        const SymExpression value = parser.Parse(c.text);
        EXPECT_EQ(value.GetText(15), c.expected) << c.text;
    }
    const SymExpression value = parser.Parse(L"1.5+2.25-4");
    EXPECT_DOUBLE_EQ(value.ToScalar().GetValue().x, -0.25);
}

TEST(AlgebraParserLimits, IntegerLiteralsConvertUpToTheirLimit)
{
    AlgebraParser parser(1);
    const std::wstring digits = Repeat(L"1234567890", 10000);
    const SymExpression value = parser.Parse(digits);
    ASSERT_EQ(parser.GetLastErrorCode(), 0);
    EXPECT_EQ(value.GetText(15), digits);

    (void)parser.Parse(Repeat(L"9", 320000));
    EXPECT_EQ(parser.GetLastErrorCode(), AlgebraParserError::kLimitExceeded);
    EXPECT_NE(parser.GetLastErrorMessage().find(L"Integer too large"), std::wstring::npos);
}

TEST(AlgebraParserLimits, NestedDerivativesOfSolveStayUnevaluated)
{
    AlgebraParser parser(1);
    for (const wchar_t* text : {L"diff(solve(x=1,x),x)", L"diff(diff(solve(x=1,x),x),x)",
                                L"diff(diff(diff(solve(x=1,x),x),y),x)"}) {
        SymExpression value = parser.Parse(text);
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << text;
        EXPECT_EQ(value.ScalarKind(), RValue::kDerivative);
        SymScalar scalar = value.ToScalar();
        scalar.Reevaluate();
        EXPECT_EQ(scalar.GetValue().kind, SCReal::kIndeterminate) << text;
        EXPECT_EQ(scalar.GetNode()->NumericValue().kind, SCReal::kIndeterminate) << text;
    }
}

std::wstring Nested(const std::wstring& open, const std::wstring& base, const std::wstring& close, int n)
{
    return Repeat(open, n) + base + Repeat(close, n);
}

TEST(AlgebraParserLimits, TwentyNestedDerivativesStaySmall)
{
    struct Case
    {
        std::wstring text;
        double x;     // value of x for the check
        double value; // the derivative's value there
    };
    const Case cases[] = {
        {Nested(L"diff(", L"x^2", L",x)", 20), 1.5, 0.0},
        {Nested(L"diff(", L"x^2", L",x)", 2), -3.0, 2.0}, // once indeterminate for x <= 0
        {Nested(L"diff(x*", L"x^3", L",x)", 20), 0.0, 0.0},
        {Nested(L"diff(", L"sin(x)*exp(x)", L",x)", 20), 0.0, 0.0},
        {Nested(L"diff(diff(", L"x^2*y^3", L",x),y)", 20), 1.0, 0.0},
        {Nested(L"diff(", L"exp(2*x)", L",x)", 20), 0.0, 1048576.0},
    };
    const SymScalar x(L"x", SCReal(0.0));
    for (const Case& c : cases) {
        AlgebraParser parser(1);
        const SymExpression value = parser.Parse(c.text);
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << c.text;
        SymScalar scalar = value.ToScalar();
        SymScalar variable = x;
        SymScalarList variables;
        scalar.GetVariables(variables);
        SymScalarListIterator it(variables);
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            if (v->GetText(15) == L"x")
                variable = *v;
        EXPECT_DOUBLE_EQ(scalar.ValueAt(variable, SCReal(c.x)).x, c.value) << c.text;
        const SymExpression simplified = value.Get()->Simplified();
        EXPECT_LT(simplified.ToScalar().NodeCount(), 40) << c.text;
    }
    AlgebraParser parser(1);
    EXPECT_EQ(parser.Parse(Nested(L"diff(x*", L"x^3", L",x)", 20), true).GetText(15),
              L"((x)^(3)*1099511627776)");
}

TEST(AlgebraParserLimits, DerivativesThatGrowPastTheLimitAreRefused)
{
    AlgebraParser parser(1);
    (void)parser.Parse(Nested(L"diff(x*sin(", L"x", L"),x)", 12));
    EXPECT_EQ(parser.GetLastErrorCode(), AlgebraParserError::kLimitExceeded);
    EXPECT_EQ(parser.GetLastErrorMessage(), AlgebraParser::kDerivativeTooLargeMessage);

    SymExpression value(SymScalar(7));
    std::wstring error;
    const std::wstring mathml =
        L"<math>" + Repeat(L"<apply><diff/><apply><times/><ci>x</ci><apply><sin/>", 12) + L"<ci>x</ci>" +
        Repeat(L"</apply></apply><ci>x</ci></apply>", 12) + L"</math>";
    EXPECT_FALSE(ParseMathMLContent(value, mathml, false, &error));
    EXPECT_EQ(error, AlgebraParser::kDerivativeTooLargeMessage);
    EXPECT_EQ(value.GetText(15), L"7");
}

TEST(ContentMathMLLimits, DeepNestingAndHugeIntegersAreRefusedWithAMessage)
{
    SymExpression value(SymScalar(7));
    std::wstring error;
    const std::wstring deep =
        L"<math>" + Repeat(L"<apply><sin/>", 40000) + L"<ci>x</ci>" + Repeat(L"</apply>", 40000) + L"</math>";
    EXPECT_FALSE(ParseMathMLContent(value, deep, false, &error));
    EXPECT_EQ(error, L"Expression nested deeper than 1000 levels");
    EXPECT_EQ(value.GetText(15), L"7");

    error.clear();
    EXPECT_FALSE(ParseMathMLContent(
        value, L"<math><cn type=\"integer\">" + Repeat(L"9", 320000) + L"</cn></math>", false, &error));
    EXPECT_NE(error.find(L"Integer too large"), std::wstring::npos);

    const std::wstring digits = Repeat(L"9876543210", 5000);
    ASSERT_TRUE(ParseMathMLContent(value, L"<math><cn>" + digits + L"</cn></math>", false));
    EXPECT_EQ(value.GetText(15), digits);
}

// The elements of content MathML nest a little deeper than its values; the
// reader stops the parse at its own element bound, refusing with the same
// message, long before the XML library's cost grows with the depth.
TEST(ContentMathMLLimits, ElementsNestedPastTheReadersBoundAreRefusedAsTooDeep)
{
    const auto wrapped = [](const std::wstring& open, const std::wstring& close, std::size_t levels) {
        return L"<math>" + Repeat(open, static_cast<int>(levels)) + L"<ci>x</ci>" +
               Repeat(close, static_cast<int>(levels)) + L"</math>";
    };
    SymExpression value(SymScalar(7));
    std::wstring error;
    // Elements that carry no value level, past the element bound (the envelope
    // of math and ci counts two).
    EXPECT_FALSE(
        ParseMathMLContent(value, wrapped(L"<mrow>", L"</mrow>", kMathMLMaxElementDepth - 1), false, &error));
    EXPECT_EQ(error, AlgebraParser::kTooDeepMessage);
    EXPECT_EQ(value.GetText(15), L"7");
    ASSERT_TRUE(ParseMathMLContent(value, wrapped(L"<mrow>", L"</mrow>", kMathMLMaxElementDepth - 2), false));
    EXPECT_EQ(value.GetText(15), L"x");

    // The deepest value in its most nested written form, an integral's limit
    // inside each level, is read.
    const std::wstring limits =
        wrapped(L"<apply><int/><bvar><ci>t</ci></bvar><uplimit><cn>1</cn></uplimit><lowlimit>",
                L"</lowlimit><ci>t</ci></apply>", AlgebraParser::kMaxNestingDepth - 1);
    ASSERT_TRUE(ParseMathMLContent(value, limits, false, &error));
    EXPECT_NE(value.GetText(15).find(L"x"), std::wstring::npos);
}

TEST(ContentMathMLLimits, TheDeepestAcceptedValuesAreWalkable)
{
    for (const std::wstring& open :
         {std::wstring(L"<apply><sin/>"), std::wstring(L"<apply><minus/><cn>1</cn>"),
          std::wstring(L"<apply><divide/><cn>1</cn>")}) {
        SymExpression value;
        const std::wstring text =
            L"<math>" + Repeat(open, 999) + L"<ci>x</ci>" + Repeat(L"</apply>", 999) + L"</math>";
        ASSERT_TRUE(ParseMathMLContent(value, text, false)) << open;
        WalkEverywhere(value);
    }
}

} // namespace
