// The test-program generator on small documents: the whole text against its
// golden file, function names and their order, where the resolve block and
// the validation go, and documents refused because their ids, names or
// coordinates would be pasted into the program as code.

#include "harness/vnTestCPP.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/init.h>

namespace {

// The toolkit's base, without windows.
class ToolkitBase : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_toolkit = std::make_unique<wxInitializer>();
        // The head names the program as the program does.
        wxAppConsole::GetInstance()->SetAppDisplayName("Corvane");
    }
    void TearDown() override { m_toolkit.reset(); }

private:
    std::unique_ptr<wxInitializer> m_toolkit;
};

auto* const env = ::testing::AddGlobalTestEnvironment(new ToolkitBase);

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string SourceData(const std::string& name)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/app/harness/data/" + name;
}

std::string Document(const std::string& name, const std::string& body)
{
    return "<vn><document name=\"" + name + "\">" + body + "</document></vn>";
}

std::string Value(const std::string& name, const std::string& number)
{
    return "<symscalar name=\"" + name + "\"><![CDATA[<math><cn>" + number + "</cn></math>]]></symscalar>";
}

const std::string kTwoPoints =
    "<point id=\"1\" name=\"A\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"B\" x=\"3\" y=\"4\"/>";

class GeneratorTest : public ::testing::Test
{
protected:
    // Writes the documents (name, text) into the folder and generates the
    // program of all of them, in the order given to the generator.
    std::string Generate(const std::vector<std::pair<std::string, std::string>>& documents)
    {
        std::vector<std::string> paths;
        for (const auto& [name, text] : documents) {
            paths.push_back(folder / name);
            WriteBytes(paths.back(), text);
        }
        return GeneratePaths(paths);
    }

    std::string GeneratePaths(const std::vector<std::string>& paths)
    {
        const std::string output = folder / "out.cpp";
        vnTestCPP generator;
        generator.SetClock([] { return wxDateTime(15, wxDateTime::Dec, 2026, 9, 30, 5); });
        EXPECT_TRUE(generator.OpenOutput(output, false));
        generator.WriteHead();
        for (const std::string& path : paths)
            generator.ProcessFile(path);
        generator.WriteMain();
        EXPECT_TRUE(generator.WriteAndClose());
        refusals = generator.GetRefusals();
        return ReadBytes(output);
    }

    // The text of the generated functions alone, LF for CR LF.
    static std::string Body(const std::string& program)
    {
        std::string text;
        for (std::size_t i = 0; i < program.size(); ++i)
            if (!(program[i] == '\r' && i + 1 < program.size() && program[i + 1] == '\n'))
                text += program[i];
        const std::size_t first = text.find("#include \"vqAngleQuadrant.h\"\n\n");
        return first == std::string::npos ? text : text.substr(first + 30);
    }

    static std::size_t Count(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    TempFolder folder;
    std::vector<std::wstring> refusals;
};

} // namespace

TEST_F(GeneratorTest, TheProgramOfAFigureMatchesItsGoldenFile)
{
    const std::string program = GeneratePaths({SourceData("golden/figure.xml")});
    const std::string golden = SourceData("golden/figure.cpp");
    if (std::getenv("CORVANE_UPDATE_GOLDEN"))
        WriteBytes(golden, program);
    EXPECT_EQ(program, ReadBytes(golden));
    EXPECT_TRUE(refusals.empty());
}

TEST_F(GeneratorTest, TheOutputReplacesOldContentAndTheWorkingDirectoryComesBack)
{
    const wxString cwd = wxGetCwd();
    WriteBytes(folder / "out.cpp", "old content\n");
    {
        vnTestCPP generator;
        ASSERT_TRUE(generator.OpenOutput(folder / "out.cpp", false));
        wxSetWorkingDirectory(folder.Path().string());
        generator.WriteMain();
        ASSERT_TRUE(generator.WriteAndClose());
    }
    EXPECT_EQ(wxGetCwd(), cwd);
    EXPECT_EQ(ReadBytes(folder / "out.cpp"), "void main(int argc, char **argv)\r\n{\r\n}\r\n");

    // Appending keeps the old lines; a folder cannot be opened.
    vnTestCPP generator;
    ASSERT_TRUE(generator.OpenOutput(folder / "out.cpp", true));
    generator.WriteMain();
    ASSERT_TRUE(generator.WriteAndClose());
    EXPECT_EQ(Count(ReadBytes(folder / "out.cpp"), "void main"), 2u);
    EXPECT_FALSE(generator.OpenOutput(folder.Path().string(), false));
}

TEST_F(GeneratorTest, FunctionNamesFollowTheDocumentNames)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Triangle test (copy).cvn", L"Triangle_test_copy"},
        {L"plane.test.cvn", L"plane"},
        {L"Quad (v2)-final.cvn", L"Quad_v2-final"},
        {L"noextension", L"noextension"},
    };
    for (const auto& [name, function] : cases)
        EXPECT_EQ(vnTestCPP::FunctionNameOf(name), function);

    // Main calls in name order, whatever order the documents came in; two
    // documents of one name give two functions, both called.
    const std::string program =
        Generate({{"a.xml", "<vn>" + Document("zeta.cvn", "") + Document("alpha.cvn", "") + "</vn>"},
                  {"b.xml", Document("alpha.cvn", kTwoPoints)}});
    const std::string body = Body(program);
    EXPECT_LT(body.find("void zeta()"), body.find("void alpha()"));
    EXPECT_EQ(Count(body, "void alpha()"), 2u);
    EXPECT_NE(body.find("void main(int argc, char **argv)\n{\n\talpha();\n\talpha();\n\tzeta();\n}\n"),
              std::string::npos)
        << body;

    // "Quad_v2-final" is no identifier: that document is refused.
    const std::string refused = Body(Generate({{"q.xml", Document("Quad (v2)-final.cvn", kTwoPoints)}}));
    EXPECT_EQ(refused.substr(refused.find("void ")), "void main(int argc, char **argv)\n{\n}\n");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find(L"Quad_v2-final"), std::wstring::npos);
}

TEST_F(GeneratorTest, TheResolveBlockStandsOnceAndValidationFollowsTextOrder)
{
    // No measurement: resolve at the end, no validation.
    std::string body = Body(Generate({{"a.xml", Document("a", kTwoPoints)}}));
    EXPECT_EQ(Count(body, "ResolveConstraints()"), 1u);
    EXPECT_NE(body.find("ResolveConstraintMessage(result);\n\n\tFunctionFooterMessage();"), std::string::npos)
        << body;
    EXPECT_EQ(body.find("Validate measurements"), std::string::npos);

    // Ids 10 and 9: vq10 is validated first; a repeated id is validated
    // once, with the later value; a missing value reads 0.
    const std::string measure = [] {
        std::string m;
        for (const auto& [id, value] :
             std::vector<std::pair<std::string, std::string>>{{"9", "5"}, {"10", "1"}, {"10", "2"}})
            m += "<distance_measure id=\"" + id + "\"><parent id=\"1\"/><parent id=\"2\"/>" +
                 Value("value", value) + "</distance_measure>";
        return m;
    }();
    body = Body(Generate({{"b.xml", Document("b", kTwoPoints + measure +
                                                      "<distance_constraint id=\"20\"><parent id=\"1\"/>"
                                                      "<parent id=\"2\"/></distance_constraint>")}}));
    EXPECT_EQ(Count(body, "ResolveConstraints()"), 1u);
    EXPECT_LT(body.find("Resolve constraints"), body.find("Measure distance"));
    EXPECT_LT(body.find("Measure distance"), body.find("Add distance constraint"));
    EXPECT_NE(body.find("\tSymScalar vq20=CreateSymScalar(\"0\");"), std::string::npos) << body;
    EXPECT_EQ(Count(body, "=ValidateMeasurement("), 2u);
    EXPECT_LT(body.find("ValidateMeasurement(engine, vq10, \"2\")"),
              body.find("ValidateMeasurement(engine, vq9, \"5\")"));
}

TEST_F(GeneratorTest, AnglesKeepTheLastValidQuadrantOfTheirKind)
{
    const auto angle = [](const std::string& id, const std::string& quadrant) {
        return "<angle_measure id=\"" + id + "\" quadrant=\"" + quadrant +
               "\"><parent id=\"4\"/><parent id=\"5\"/></angle_measure>";
    };
    const std::string body = Body(Generate(
        {{"a.xml", Document("a", kTwoPoints + angle("6", "x") + angle("7", " -2") +
                                     angle("8", "99999999999") + angle("9", "+ 1") +
                                     "<angle_constraint id=\"10\" quadrant=\"junk\"><parent id=\"4\"/>"
                                     "<parent id=\"5\"/></angle_constraint>")}}));
    EXPECT_NE(body.find("\tq6.SetIndex(0);"), std::string::npos) << body;
    EXPECT_NE(body.find("\tq7.SetIndex(-2);"), std::string::npos);
    EXPECT_NE(body.find("\tq8.SetIndex(-2);"), std::string::npos);
    EXPECT_NE(body.find("\tq9.SetIndex(-2);"), std::string::npos);
    EXPECT_NE(body.find("\tq10.SetIndex(0);"), std::string::npos);
}

TEST_F(GeneratorTest, IdsNamesAndCoordinatesNeverBecomeCode)
{
    struct Case
    {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"statement in an id", "<point id=\"1; system(&quot;rm&quot;)\" name=\"A\" x=\"0\" y=\"0\"/>"},
        {"bare stem", "<line_segment id=\"3\" pt1=\"1\"/>"},
        {"word id", "<circle id=\"obj\" center=\"1\" radius=\"2\"/>"},
        {"empty id", "<distance_measure><parent id=\"1\"/><parent id=\"2\"/></distance_measure>"},
        {"parent id", "<radius_measure id=\"5\"><parent id=\"1+1\"/></radius_measure>"},
        {"code in a coordinate", "<point id=\"4\" name=\"D\" x=\"0), evil(\" y=\"0\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = Body(Generate(
            {{"a.xml", Document("good", kTwoPoints + c.body)}, {"b.xml", Document("other", kTwoPoints)}}));
        // The document is refused whole; the next one is written.
        EXPECT_EQ(body.find("void good()"), std::string::npos) << body;
        EXPECT_NE(body.find("void other()"), std::string::npos);
        EXPECT_NE(body.find("{\n\tother();\n}"), std::string::npos);
        EXPECT_EQ(refusals.size(), 1u);
    }

    // Names and values go into literals escaped.
    const std::string body = Body(Generate(
        {{"a.xml", Document("named", "<point id=\"1\" name=\"A&quot;);\\&#10;\" x=\".5\" y=\"-2e3\"/>")}}));
    EXPECT_NE(body.find("\tSCGObject obj1=engine.AddPoint(SCReal(.5), SCReal(-2e3));\n"
                        "\tobj1->name(\"A\\\");\\\\\\012\");"),
              std::string::npos)
        << body;
    EXPECT_EQ(vnTestCPP::EscapeLiteral(L"\"\\\t\x7f\u00e9"), "\\\"\\\\\\011\\177\xc3\xa9");
}

TEST_F(GeneratorTest, HostileFilesAreRefusedWithinTheCaps)
{
    // 100,000 points: past the cap, the document is refused and the output
    // stays small.
    std::string many;
    for (int i = 1; i <= 100000; ++i)
        many += "<point id=\"" + std::to_string(i) + "\" name=\"P\" x=\"0\" y=\"0\"/>";
    std::string program = Generate({{"many.xml", Document("many", many)}});
    EXPECT_EQ(program.find("void many()"), std::string::npos);
    EXPECT_LT(program.size(), 1000u);
    ASSERT_EQ(refusals.size(), 1u);

    // A document cut short would leave a function without its end; not XML,
    // too deep, or missing: nothing.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<g>";
    program = Generate({{"cut.xml", "<vn><document name=\"cut\">" + kTwoPoints},
                        {"deep.xml", "<vn><document name=\"deep\">" + deep},
                        {"text.xml", "not xml at all"}});
    const std::string body = Body(program);
    EXPECT_EQ(body.substr(body.find("void main")), "void main(int argc, char **argv)\n{\n}\n");
    EXPECT_EQ(Count(body, "void "), 1u);
    EXPECT_EQ(refusals.size(), 3u);
    vnTestCPP generator;
    EXPECT_FALSE(generator.ProcessFile(folder / "none.xml"));
}

TEST_F(GeneratorTest, EveryFileLeftOutIsNamedWithItsReasonInACommentThatHoldsNoCode)
{
    // A good figure; one that is not XML; one cut short after a good
    // document; one whose id would break out of a comment line; one missing.
    const std::string program = Generate({
        {"a.xml", Document("good", kTwoPoints)},
        {"b.xml", "this is not XML <<<"},
        {"c.xml", Document("kept", kTwoPoints) + "<trailing"},
        {"d.xml", Document("hostile", "<point id=\"1&#10;}int evil(){//\\\" name=\"A\" x=\"0\" y=\"0\"/>")},
    });
    const std::string body = Body(program);
    EXPECT_NE(body.find("void good()"), std::string::npos);
    EXPECT_NE(body.find("void kept()"), std::string::npos);
    EXPECT_EQ(Count(body, "void "), 3u) << body;

    const std::string head = "// Figures left out of this program:\n";
    const std::size_t at = body.find(head);
    ASSERT_NE(at, std::string::npos) << body;
    const std::string comment = body.substr(at + head.size(), body.find("\nvoid main") - at - head.size());
    const std::string expected =
        "//   " + (folder / "b.xml") + ": the file is not well-formed XML.\n" + "//   " + (folder / "c.xml") +
        ": the rest of the file is not well-formed XML.\n" + "//   " + (folder / "d.xml") +
        ": the id \\\"1\\012}int evil(){//\\\\\\\" is not a decimal number.\n";
    EXPECT_EQ(comment, expected);
    EXPECT_EQ(refusals.size(), 3u);

    // A file that cannot be read is named too.
    vnTestCPP generator;
    EXPECT_TRUE(generator.OpenOutput(folder / "missing.cpp", false));
    EXPECT_FALSE(generator.ProcessFile(folder / "none.xml"));
    ASSERT_EQ(generator.GetRefusals().size(), 1u);
    EXPECT_EQ(generator.GetRefusals()[0],
              wxString(folder / "none.xml").ToStdWstring() + L": the file could not be read");
}

TEST_F(GeneratorTest, AFileWithoutDocumentsStillWritesItsLines)
{
    const std::string body = Body(Generate({{"a.xml", "<vn>" + kTwoPoints + "</vn>"}}));
    EXPECT_EQ(body.find("void "), body.find("void main"));
    EXPECT_NE(body.find("\tSCGObject obj2=engine.AddPoint(SCReal(3), SCReal(4));"), std::string::npos);
}
