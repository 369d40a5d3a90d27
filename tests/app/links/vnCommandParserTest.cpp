// The command language fed from strings: figures built, resolved and
// measured in the parser's own engines, arithmetic on named values, and
// the lines "Print" writes to stderr.
#include "links/commands/vnCommandParser.h"

#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gpoint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CommandParserTest : public ::testing::Test
{
protected:
    bool Run(const std::wstring& body) { return parser.ParseCommands(L"<commands>" + body + L"</commands>"); }

    // What the commands print to stderr.
    std::string Printed(const std::wstring& body)
    {
        testing::internal::CaptureStderr();
        Run(body);
        return testing::internal::GetCapturedStderr();
    }

    double Value(const std::wstring& name)
    {
        SymScalar value;
        EXPECT_TRUE(parser.GetVariable(name, value)) << std::string(name.begin(), name.end());
        return value.GetValue().x;
    }

    bool Has(const std::wstring& name)
    {
        SymScalar value;
        return parser.GetVariable(name, value);
    }

    vnCommandParser parser;
};

TEST_F(CommandParserTest, AFigureIsBuiltResolvedAndMeasuredInItsOwnEngine)
{
    const std::wstring figure = L"<NewDocument>"
                                L"<Point name=\"A\" x=\"0\" y=\"0\"/><Point name=\"B\" x=\"3\" y=\"0\"/>"
                                L"<Point name=\"C\" x=\"3\" y=\"4\"/>"
                                L"<Segment name=\"s\" point1=\"A\" point2=\"B\"/>"
                                L"<Segment name=\"t\" point1=\"B\" point2=\"C\"/>"
                                L"<Distance obj1=\"A\" obj2=\"B\" value=\"6\"/>"
                                L"<ResolveConstraints/>"
                                L"<MeasureDistance obj1=\"A\" obj2=\"B\" dest=\"ab\"/>"
                                L"<Print format=\"AB = %g\" arg=\"ab\" type=\"double\"/>"
                                L"</NewDocument>";
    const std::string inside = Printed(figure);
    EXPECT_NE(inside.find("AB = 6"), std::string::npos) << inside;
    // The engine went with the element; the measured value stays.
    EXPECT_EQ(parser.GetEngine(), nullptr);
    const std::string after = Printed(L"<MeasureDistance obj1=\"A\" obj2=\"B\" dest=\"gone\"/>"
                                      L"<Print format=\"%.1f\" arg=\"ab\" type=\"float\"/>");
    EXPECT_NE(after.find("6.0"), std::string::npos) << after;
    EXPECT_FALSE(Has(L"gone"));
}

TEST_F(CommandParserTest, ArithmeticTakesVariablesOrIntegerParts)
{
    struct Case
    {
        const wchar_t* element;
        double expected;
    };
    const Case cases[] = {
        {L"<Add src1=\"2\" src2=\"3\" dest=\"r\"/>", 5},
        {L"<Add src1=\"2.5\" src2=\"0\" dest=\"r\"/>", 2},
        {L"<Add src1=\"-2.5\" src2=\"0\" dest=\"r\"/>", -2},
        {L"<Mult src1=\"1e2\" src2=\"2\" dest=\"r\"/>", 200},
        {L"<Sub src1=\"2\" src2=\"7\" dest=\"r\"/>", -5},
        {L"<Div src1=\"7\" src2=\"2\" dest=\"r\"/>", 3.5},
        {L"<Sqrt src=\"9\" dest=\"r\"/>", 3},
        {L"<Cos src=\"0\" dest=\"r\"/>", 1},
        {L"<SimplifyExpressionComparison src1=\"4\" src2=\"4\" dest=\"r\"/>", 1},
        {L"<SimplifyExpressionComparison src1=\"4\" src2=\"5\" dest=\"r\"/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.element).size());
        vnCommandParser fresh;
        ASSERT_TRUE(fresh.ParseCommands(c.element));
        SymScalar r;
        ASSERT_TRUE(fresh.GetVariable(L"r", r));
        EXPECT_DOUBLE_EQ(r.GetValue().x, c.expected);
    }
    // Integer parts beyond 32 bits, decimal commas, hexadecimal and words
    // are no operands: nothing is stored.
    for (const wchar_t* bad : {L"3e9", L"-2147483649", L"1,5", L"0x10", L"nan", L"inf", L"x", L""}) {
        vnCommandParser fresh;
        fresh.ParseCommands(std::wstring(L"<Add src1=\"") + bad + L"\" src2=\"1\" dest=\"r\"/>");
        SymScalar r;
        EXPECT_FALSE(fresh.GetVariable(L"r", r)) << std::wstring(bad).size();
    }
}

TEST_F(CommandParserTest, NamedValuesStayExpressionsInTheirVariables)
{
    ASSERT_TRUE(Run(L"<SymScalar name=\"a\" value=\"2.5\"/><Mult src1=\"a\" src2=\"2\" dest=\"p\"/>"
                    L"<SymScalar name=\"2\" value=\"10\"/><Add src1=\"2\" src2=\"1\" dest=\"q\"/>"
                    L"<SymScalar name=\"bad\" value=\"1,5\"/><SymScalar name=\"empty\" value=\"\"/>"
                    L"<FullSubstituteAndSimplifyMorpher src=\"p\" dest=\"f\"/>"
                    L"<FullSubstituteAndSimplifyMorpher src=\"5\" dest=\"g\"/>"));
    EXPECT_DOUBLE_EQ(Value(L"p"), 5);
    SymScalar p;
    parser.GetVariable(L"p", p);
    EXPECT_NE(p.GetText(15).find(L"a"), std::wstring::npos);
    // The variable named 2 wins over the number.
    EXPECT_DOUBLE_EQ(Value(L"q"), 11);
    EXPECT_FALSE(Has(L"bad"));
    EXPECT_FALSE(Has(L"empty"));
    EXPECT_DOUBLE_EQ(Value(L"f"), 5);
    EXPECT_FALSE(Has(L"g"));
}

TEST_F(CommandParserTest, PrintAppliesOnlyAFormatOfItsTypesClass)
{
    Run(L"<SymScalar name=\"half\" value=\"0.5\"/><SymScalar name=\"neg\" value=\"-2.7\"/>"
        L"<SymScalar name=\"third\" value=\"0.3333333333333333\"/>");
    struct Case
    {
        const wchar_t* element;
        const char* printed;
    };
    const Case cases[] = {
        {L"<Print format=\"plain %d text\"/>", "plain %d text"},
        {L"<Print format=\"[%d]\" arg=\"nothing\" type=\"int\"/>", "[0]"},
        {L"<Print format=\"[%s]\" arg=\"nothing\" type=\"bool\"/>", "[false]"},
        {L"<Print format=\"[%s]\" arg=\"half\" type=\"bool\"/>", "[false]"},
        {L"<Print format=\"[%d]\" arg=\"neg\" type=\"int\"/>", "[-2]"},
        {L"<Print format=\"[%ld]\" arg=\"neg\" type=\"long\"/>", "[-2]"},
        {L"<Print format=\"[%.16g]\" arg=\"third\" type=\"float\"/>", "[0.3333333333333333]"},
        {L"<Print format=\"[%s]\" arg=\"neg\"/>", "[neg]"},
        // Formats that do not fit the argument print as they stand.
        {L"<Print format=\"[%s]\" arg=\"neg\" type=\"int\"/>", "[%s]"},
        {L"<Print format=\"[%d %d]\" arg=\"neg\" type=\"int\"/>", "[%d %d]"},
        {L"<Print format=\"[%n]\" arg=\"neg\" type=\"int\"/>", "[%n]"},
        {L"<Print format=\"[%*d]\" arg=\"neg\" type=\"int\"/>", "[%*d]"},
        {L"<Print format=\"[%1$d]\" arg=\"neg\" type=\"int\"/>", "[%1$d]"},
        {L"<Print format=\"[%d]\" arg=\"neg\" type=\"long\"/>", "[%d]"},
        {L"<Print format=\"[%999999999f]\" arg=\"neg\" type=\"double\"/>", "[%999999999f]"},
        {L"<Print format=\"[%d%%]\" arg=\"neg\" type=\"int\"/>", "[-2%]"},
    };
    for (const Case& c : cases) {
        const std::string printed = Printed(c.element);
        EXPECT_NE(printed.find(c.printed), std::string::npos) << c.printed << " in " << printed;
    }
}

TEST_F(CommandParserTest, PointsSegmentsAndConstraintsFollowTheirNames)
{
    // The document stays open, so that its engine can be looked at.
    Run(L"<NewDocument>"
        L"<Point name=\"A\" x=\"1.9\" y=\"-2.9\"/>"
        L"<Point name=\"B\" x=\"4\" y=\"0\"/>"
        L"<Point name=\"C\" x=\"1,5\" y=\"0\"/><Point name=\"D\" x=\"\" y=\"0\"/>"
        L"<Segment name=\"s\" point1=\"A\" point2=\"B\"/>"
        L"<Segment name=\"s\" point1=\"B\" point2=\"A\"/>"
        L"<Segment name=\"u\" point1=\"s\" point2=\"A\"/>"
        L"<MeasureDistance obj1=\"A\" obj2=\"B\" dest=\"before\"/>"
        L"<Point name=\"A\" x=\"1.5\" y=\"0\"/>"

        L"<MeasureArea obj=\"A\" dest=\"area\"/><MeasureArea obj=\"nothing\" dest=\"none\"/>"
        L"<MeasureArea obj=\"A\"/>"
        L"<Point name=\"s\" x=\"9\" y=\"9\"/>"
        L"<unknown><Point name=\"E\" x=\"5\" y=\"5\"/></unknown>"
        L"<MakePolygonFromSelection dest=\"poly\"/>");
    GeometryEngine* engine = parser.GetEngine();
    ASSERT_NE(engine, nullptr);
    // Added at the integer parts (1, -2), then moved to the exact (1.5, 0)
    // without a resolve.
    EXPECT_DOUBLE_EQ(Value(L"before"), std::hypot(3.0, 2.0));
    const auto* a = dynamic_cast<gpoint*>(parser.FindObject(L"A", gobject::kCodePoint));
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->as_point().x.x, 1.5);
    EXPECT_DOUBLE_EQ(a->as_point().y.x, 0);
    EXPECT_DOUBLE_EQ(Value(L"area"), 0);
    EXPECT_FALSE(Has(L"none"));
    EXPECT_EQ(parser.FindObject(L"C"), nullptr);
    EXPECT_EQ(parser.FindObject(L"D"), nullptr);
    EXPECT_NE(parser.FindObject(L"E", gobject::kCodePoint), nullptr);
    EXPECT_EQ(parser.FindObject(L"u"), nullptr);
    // A point may share its name with a segment.
    EXPECT_NE(parser.FindObject(L"s", gobject::kCodePoint), nullptr);
    EXPECT_NE(parser.FindObject(L"s", gobject::kCodeSegment), nullptr);
    EXPECT_EQ(parser.FindObject(L"poly"), nullptr);
}

TEST_F(CommandParserTest, NestedDocumentsStackTheirEngines)
{
    ASSERT_TRUE(
        Run(L"<Point name=\"outside\" x=\"0\" y=\"0\"/><NewDocument><Point name=\"A\" x=\"0\" y=\"0\"/>"
            L"<NewDocument><Point name=\"B\" x=\"1\" y=\"0\"/>"
            L"<MeasureDistance obj1=\"A\" obj2=\"B\" dest=\"cross\"/><Add src1=\"1\" src2=\"1\" "
            L"dest=\"inner\"/></NewDocument>"
            L"<Point name=\"C\" x=\"0\" y=\"3\"/>"
            L"<MeasureDistance obj1=\"A\" obj2=\"C\" dest=\"outer\"/>"
            L"<MeasureDistance obj1=\"A\" obj2=\"B\" dest=\"innerGone\"/></NewDocument>"));
    EXPECT_FALSE(Has(L"cross"));
    EXPECT_DOUBLE_EQ(Value(L"inner"), 2);
    EXPECT_DOUBLE_EQ(Value(L"outer"), 3);
    EXPECT_FALSE(Has(L"innerGone"));
    EXPECT_EQ(parser.GetEngineCount(), 0u);
    // An unfinished document leaves its engine current for the next parse.
    EXPECT_FALSE(parser.ParseCommands(L"<NewDocument><Point name=\"A\" x=\"0\" y=\"0\"/>"));
    EXPECT_EQ(parser.GetEngineCount(), 1u);
}

TEST_F(CommandParserTest, HostileDocumentsAreRefusedQuietly)
{
    std::wstring deep;
    for (int i = 0; i < 1000; ++i)
        deep += L"<NewDocument>";
    EXPECT_FALSE(parser.ParseCommands(deep));
    EXPECT_LE(parser.GetEngineCount(), vnCommandParser::kMaxCommandDepth);
    vnCommandParser fresh;
    EXPECT_FALSE(fresh.ParseCommands(
        L"<!DOCTYPE a [<!ENTITY x \"y\">]><a><Add src1=\"1\" src2=\"1\" dest=\"r\"/></a>"));
    SymScalar r;
    EXPECT_FALSE(fresh.GetVariable(L"r", r));
    EXPECT_FALSE(fresh.ParseCommands(std::wstring(vnCommandParser::kMaxCommandText + 1, L' ')));
}

} // namespace
