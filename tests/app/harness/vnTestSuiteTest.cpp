// The suite runner in the running program, on figure documents the program
// wrote: the log it keeps, the comparison of recomputed results with the
// stored ones, the wait on an injected sleep and running count, and the
// documents saved into the output folder.

#include "harness/vnTestSuite.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnItem.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "draw/vnValueRef.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"
#include "shell/ShellTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A document's text: the program writes UTF-16LE after a byte-order mark;
// anything else is read a byte per character.
std::wstring ReadDocument(const std::string& path)
{
    const std::string bytes = ReadText(path);
    std::wstring text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xff &&
        static_cast<unsigned char>(bytes[1]) == 0xfe) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
    } else {
        for (const char c : bytes)
            text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return text;
}

void WriteDocument(const std::string& path, const std::wstring& text)
{
    std::string bytes = "\xff\xfe";
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>((c >> 8) & 0xff);
    }
    WriteText(path, bytes);
}

std::string SourceData(const std::string& name)
{
    return std::string(std::getenv("CORVANE_SOURCE_DIR")) + "/tests/app/harness/data/" + name;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

const wxDateTime kClock(15, wxDateTime::Dec, 2026, 9, 30, 5);

} // namespace

class TestSuiteTest : public ShellTestFixture
{
protected:
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        Start({"-t", "-x"});
        vnDocIO::EnablePlainXml(true);
    }

    // A runner on the fixed clock whose one-second sleeps are counted and
    // stand for a short wait in which the toolkit delivers what the
    // evaluations posted; the running count is the real one unless `running`
    // is set.
    std::unique_ptr<vnTestSuite> Runner()
    {
        auto runner = std::make_unique<vnTestSuite>();
        runner->SetClock([] { return kClock; });
        runner->SetSleep([this](unsigned seconds) {
            slept += seconds;
            for (int i = 0; i < 20; ++i) {
                wxMilliSleep(5);
                wxTheApp->ProcessPendingEvents();
            }
        });
        runner->SetRunningCount(
            [this] { return running >= 0 ? running : vnBackgroundEvaluate::GetRunningCount(); });
        return runner;
    }

    // A fixture document copied into the test's folder, optionally edited.
    std::string Copy(const std::string& name, const std::wstring& from = std::wstring(),
                     const std::wstring& to = std::wstring())
    {
        std::wstring text = ReadDocument(SourceData(name));
        if (!from.empty()) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::wstring::npos) << wxString(from);
            if (at != std::wstring::npos)
                text.replace(at, from.size(), to);
        }
        const std::string path = folder / name;
        WriteDocument(path, text);
        return path;
    }

    std::vector<std::string> RunSuite(const std::string& suite)
    {
        WriteText(folder / "suite.xml", suite);
        {
            auto runner = Runner();
            EXPECT_TRUE(runner->Run(folder / "suite.xml"));
        }
        Settle(2);
        return Lines(ReadText(folder / "suite.log"));
    }

    TempFolder folder;
    unsigned slept = 0;
    int running = -1;
};

// ---- The fixture documents ----

// Writes tests/app/harness/data's documents through the program itself; run by
// hand (--gtest_also_run_disabled_tests) after a change of the file format.
TEST_F(TestSuiteTest, DISABLED_WriteFixtureDocuments)
{
    const auto point = [](vnDoc* doc, double x, double y) {
        return doc->AddPoint(s_point(SCReal(x), SCReal(y)), SCReal(0));
    };
    const auto value = [](const wchar_t* text) { return vnValueRef(std::wstring(text), 0); };
    const auto save = [&](vnDoc* doc, const std::string& name) {
        doc->UpdateAll(true);
        Settle(20);
        ASSERT_TRUE(doc->OnSaveDocument(SourceData(name)));
    };

    // A triangle with a side of 4 and a right angle at A.
    vnDoc* doc = SelectedDoc();
    ASSERT_TRUE(doc);
    const vnItemRef a = point(doc, 0, 0);
    const vnItemRef b = point(doc, 4, 0.5);
    const vnItemRef c = point(doc, 0.3, 3);
    const vnItemRef ab = doc->AddLineSegment(a, b);
    const vnItemRef ac = doc->AddLineSegment(a, c);
    const vnItemRef bc = doc->AddLineSegment(b, c);
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, value(L"4")).expired());
    ASSERT_FALSE(doc->AddAngleConstraint(3, ab, ac, value(L"pi/2")).expired());
    ASSERT_FALSE(doc->AddDistanceMeasure(b, c).expired());
    ASSERT_FALSE(doc->AddDistanceMeasure(a, c).expired());
    ASSERT_FALSE(doc->AddAngleMeasure(3, ab, bc, 0, nullptr).expired());
    save(doc, "triangle.xml");

    // A circle of radius 2 about O, with a point on it.
    Manager().CreateDocument(wxString(), wxDOC_NEW);
    Settle();
    doc = SelectedDoc();
    const vnItemRef o = point(doc, 0, 0);
    const vnItemRef p = point(doc, 3, 0);
    const vnItemRef q = point(doc, 1, 1);
    const vnItemRef circle = doc->AddCircle(o, p);
    ASSERT_FALSE(doc->AddCircleRadiusConstraint(circle, value(L"2")).expired());
    ASSERT_FALSE(doc->AddIncidence(q, circle).expired());
    ASSERT_FALSE(doc->AddCircleRadiusMeasure(circle).expired());
    ASSERT_FALSE(doc->AddDistanceMeasure(o, q).expired());
    ASSERT_FALSE(doc->AddAreaMeasure(circle).expired());
    save(doc, "circle.xml");

    // The locus of a point at distance t from O, beside a fixed circle.
    Manager().CreateDocument(wxString(), wxDOC_NEW);
    Settle();
    doc = SelectedDoc();
    const vnItemRef centre = point(doc, 0, 0);
    const vnItemRef moving = point(doc, 1.5, 0);
    const vnItemRef rim = point(doc, 0, 2);
    const vnItemRef fixed = doc->AddCircle(centre, rim);
    const SymScalar t(std::wstring(L"t"), SCReal(1.5));
    ASSERT_FALSE(doc->AddDistanceConstraint(centre, moving, vnValueRef(SymExpression(t), 0)).expired());
    ASSERT_FALSE(doc->AddLocus(moving, t, SCReal(1), SCReal(3), true).expired());
    ASSERT_FALSE(doc->AddCircleRadiusMeasure(fixed).expired());
    save(doc, "locus.xml");
}

// ---- The log ----

TEST_F(TestSuiteTest, AWriteSuiteTruncatesTheLogAndSavesEachDocumentUnderTheOutputFolder)
{
    Copy("triangle.xml");
    Copy("circle.xml");
    std::filesystem::create_directory(folder.Path() / "out");
    WriteText(folder / "suite.log", "old line\r\n");
    const std::vector<std::string> log =
        RunSuite("<test_suite name=\"Figures\" logfile=\"suite.log\" mode=\"write\" outdir=\"out\">"
                 "<test name=\"Triangle\" file=\"triangle.xml\" timeout=\"60\"/>"
                 "<test name=\"Circle\" file=\"circle.xml\"/>"
                 "</test_suite>");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "2026-12-15 09:30:05 Test suite \"Figures\" started",
                       "2026-12-15 09:30:05 \tTest \"Triangle\" (triangle.xml)",
                       "2026-12-15 09:30:05 \tTest \"Circle\" (circle.xml)",
                       "2026-12-15 09:30:05 Test suite ended",
                   }));
    // Each saved document holds its figure again under its own name.
    for (const char* name : {"triangle.xml", "circle.xml"}) {
        const std::wstring saved = ReadDocument((folder.Path() / "out" / name).string());
        EXPECT_NE(saved.find(L"distance_measure"), std::wstring::npos) << name;
    }
    // Each test waited at least its one second.
    EXPECT_GE(slept, 2u);
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(TestSuiteTest, AnyOtherModeAppendsAMissingFileLeavesItsLineAndADamagedOneFailsSilently)
{
    Copy("circle.xml");
    WriteText(folder / "notxml.xml", "this is not XML <<<");
    WriteText(folder / "suite.log", "old line\r\n");
    const std::vector<std::string> log =
        RunSuite("<test_suite name=\"S\" logfile=\"suite.log\" mode=\"Write\">"
                 "<test name=\"Gone\" file=\"missing.xml\"/>"
                 "<test name=\"Not XML\" file=\"notxml.xml\"/>"
                 "<test name=\"Circle\" file=\"circle.xml\"/>"
                 "</test_suite>");
    ASSERT_EQ(log.size(), 7u) << ::testing::PrintToString(log);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{
                  "old line",
                  "2026-12-15 09:30:05 Test suite \"S\" started",
                  "2026-12-15 09:30:05 \tTest \"Gone\" (missing.xml)",
                  "2026-12-15 09:30:05 \tTest \"Not XML\" (notxml.xml)",
              }));
    // The damaged document is logged as failed, with what the program says
    // about it, and nobody is asked to click anything.
    const std::string failed =
        "2026-12-15 09:30:05 \t\tERROR: could not open " + (folder / "notxml.xml") + ": ";
    EXPECT_EQ(log[4].rfind(failed, 0), 0u) << log[4];
    EXPECT_GT(log[4].size(), failed.size());
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages.front();
    EXPECT_EQ(std::vector<std::string>(log.begin() + 5, log.end()),
              (std::vector<std::string>{
                  "2026-12-15 09:30:05 \tTest \"Circle\" (circle.xml)",
                  "2026-12-15 09:30:05 Test suite ended",
              }));
}

TEST_F(TestSuiteTest, AFigureOpenInTheWindowStaysAsItIsAndTheTestReadsTheFileFromDisk)
{
    const std::string circle = Copy("circle.xml");
    std::filesystem::create_directory(folder.Path() / "out");
    // The person's figure: the same file, opened and changed without saving.
    auto* figure = dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString::FromUTF8(circle), 0));
    ASSERT_TRUE(figure);
    Settle();
    figure->BeginUndo("Add Point");
    figure->AddPoint(s_point(SCReal(7), SCReal(7)), SCReal(0));
    figure->EndUndo(0);
    ASSERT_TRUE(figure->IsModified());
    std::string before;
    ASSERT_TRUE(figure->SaveBytes(before, false));
    const std::size_t documents = DocumentCount();
    // A workbook holding it would close every figure to open.
    ASSERT_TRUE(vnWorkspace::Save(folder / "figures.cvnw", std::vector<vnDoc*>{figure}));

    const std::vector<std::string> log =
        RunSuite("<test_suite name=\"S\" logfile=\"suite.log\" mode=\"w\" outdir=\"out\">"
                 "<test name=\"Circle\" file=\"circle.xml\"/>"
                 "<test name=\"Workbook\" file=\"figures.cvnw\"/>"
                 "</test_suite>");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "2026-12-15 09:30:05 Test suite \"S\" started",
                       "2026-12-15 09:30:05 \tTest \"Circle\" (circle.xml)",
                       "2026-12-15 09:30:05 \tTest \"Workbook\" (figures.cvnw)",
                       "2026-12-15 09:30:05 \t\tERROR: could not open " + (folder / "figures.cvnw") +
                           ": it is not a figure file",
                       "2026-12-15 09:30:05 Test suite ended",
                   }));
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages.front();

    // Still open, still changed, unchanged by the run, and on top again.
    EXPECT_EQ(DocumentCount(), documents);
    ASSERT_TRUE(Manager().GetDocuments().Member(figure));
    EXPECT_TRUE(figure->IsModified());
    std::string after;
    EXPECT_TRUE(figure->SaveBytes(after, false));
    EXPECT_TRUE(after == before);
    EXPECT_EQ(SelectedDoc(), figure);
    // What was tested and saved is the file on disk, without the new point.
    const auto points = [](const std::wstring& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find(L"<point "); at != std::wstring::npos;
             at = text.find(L"<point ", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(points(ReadDocument((folder.Path() / "out" / "circle.xml").string())), 3u);
    EXPECT_EQ(points(ReadDocument(circle)), 3u);
}

TEST_F(TestSuiteTest, AnEditedStoredDistanceIsLoggedWithItsOldAndNewValues)
{
    // As the program saved it, the triangle compares clean.
    Copy("triangle.xml");
    const std::vector<std::string> clean = RunSuite(
        "<test_suite name=\"S\" logfile=\"suite.log\" mode=\"w\"><test name=\"T\" file=\"triangle.xml\"/>"
        "</test_suite>");
    ASSERT_EQ(clean.size(), 3u) << clean.back();

    // The first distance measure's stored value edited by hand to 7.
    std::wstring edited = ReadDocument(SourceData("triangle.xml"));
    const std::size_t measure = edited.find(L"<distance_measure");
    ASSERT_NE(measure, std::wstring::npos);
    const std::size_t body = edited.find(L"<symscalar name=\"value\"", measure);
    const std::size_t cdata = edited.find(L"<![CDATA[", body);
    const std::size_t end = edited.find(L"</symscalar>", body);
    ASSERT_LT(cdata, end);
    edited.replace(cdata, end - cdata, L"<![CDATA[<math><cn>7</cn></math>]]>");
    WriteDocument(folder / "triangle.xml", edited);
    const std::vector<std::string> log = RunSuite(
        "<test_suite name=\"S\" logfile=\"suite.log\" mode=\"w\"><test name=\"T\" file=\"triangle.xml\"/>"
        "</test_suite>");
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[2], "2026-12-15 09:30:05 \t\tERROR: [Distance measure] Scalar expression mismatch");
    EXPECT_EQ(log[3], "2026-12-15 09:30:05 \t\t\tOld: 7");
    EXPECT_EQ(log[4].rfind("2026-12-15 09:30:05 \t\t\tNew: ", 0), 0u) << log[4];
}

TEST_F(TestSuiteTest, EvaluationsThatNeverEndStopAtTheTimeoutAndTheSuiteGoesOn)
{
    Copy("circle.xml");
    running = 1;
    const std::vector<std::string> log = RunSuite("<test_suite name=\"S\" logfile=\"suite.log\" mode=\"w\">"
                                                  "<test name=\"A\" file=\"circle.xml\" timeout=\"3\"/>"
                                                  "<test name=\"B\" file=\"circle.xml\" timeout=\"0\"/>"
                                                  "</test_suite>");
    EXPECT_EQ(slept, 4u) << ::testing::PrintToString(log);
    // Results still pending when the wait ends show as status mismatches;
    // the second test and the suite's end follow all the same.
    ASSERT_GE(log.size(), 4u);
    EXPECT_NE(std::find(log.begin(), log.end(), "2026-12-15 09:30:05 \tTest \"B\" (circle.xml)"), log.end());
    EXPECT_EQ(log.back(), "2026-12-15 09:30:05 Test suite ended");
}

TEST_F(TestSuiteTest, AnUnwritableOutputFolderIsLoggedAndTheNextTestRuns)
{
    Copy("triangle.xml");
    Copy("circle.xml");
    const std::vector<std::string> log =
        RunSuite("<test_suite name=\"S\" logfile=\"suite.log\" mode=\"w\" outdir=\"no/such/folder\">"
                 "<test name=\"A\" file=\"triangle.xml\"/>"
                 "<test name=\"B\" file=\"circle.xml\"/>"
                 "</test_suite>");
    ASSERT_EQ(log.size(), 6u);
    EXPECT_NE(log[2].find("ERROR: could not save"), std::string::npos) << log[2];
    EXPECT_NE(log[2].find("triangle.xml"), std::string::npos) << log[2];
    EXPECT_EQ(log[3], "2026-12-15 09:30:05 \tTest \"B\" (circle.xml)");
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(TestSuiteTest, SuitesThatDoNotReadLogNothingAndRestoreTheWorkingDirectory)
{
    const wxString cwd = wxGetCwd();
    // No test_suite element: no log path, so nothing is written.
    Copy("circle.xml");
    WriteText(folder / "suite.xml", "<tests><test name=\"A\" file=\"circle.xml\"/></tests>");
    {
        auto runner = Runner();
        EXPECT_TRUE(runner->Run(folder / "suite.xml"));
        EXPECT_EQ(wxGetCwd(), wxString(folder.Path().string()));
    }
    EXPECT_EQ(wxGetCwd(), cwd);
    EXPECT_FALSE(std::filesystem::exists(folder / "suite.log"));
    // Not XML at all, or no file: nothing happens.
    WriteText(folder / "bad.xml", "not xml <<<");
    EXPECT_TRUE(Runner()->Run(folder / "bad.xml"));
    EXPECT_FALSE(Runner()->Run(folder / "none.xml"));
    EXPECT_FALSE(Runner()->Run(folder.Path().string()));
    EXPECT_EQ(wxGetCwd(), cwd);
}

TEST_F(TestSuiteTest, ResultsThatWereNeverRecordedAreMissing)
{
    const std::string path = Copy("circle.xml");
    ASSERT_TRUE(Manager().CreateDocument(path, wxDOC_SILENT));
    Settle();
    vnDoc* doc = SelectedDoc();
    ASSERT_TRUE(doc);
    auto runner = Runner();
    ASSERT_TRUE(runner->OpenLog(wxString(folder / "missing.log"), false));
    vnTestSuite::TestSuiteVisitor visitor(runner.get());
    visitor.SetMode(1);
    doc->Accept(visitor, false);
    // One line per compared item, in the document's priority order.
    std::vector<std::string> log = Lines(ReadText(folder / "missing.log"));
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "2026-12-15 09:30:05 \t\tERROR: [Area measure] Missing result",
                       "2026-12-15 09:30:05 \t\tERROR: [Distance measure] Missing result",
                   }));
}

// ---- Comparing two results ----

namespace {

vnResult ResultOf(const SymExpression& value, int kind = kResultComplete)
{
    vnResult result(kind);
    result.value2 = vnValueRef(value, 0);
    return result;
}

SymExpression Vector(double x, double y)
{
    return SymExpression(SymVector(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
}

SymExpression Point(double x, double y)
{
    return SymExpression(
        static_cast<const SymExpressionObject&>(SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
}

} // namespace

TEST(TestSuiteVisitor, ComparesKindsScalarsAndVectors)
{
    struct Case
    {
        const char* what;
        vnResult current;
        vnResult stored;
        bool equal;
        std::wstring reason;
        // Null: not looked at.
        const wchar_t* oldText;
        const wchar_t* newText;
    };
    const SymExpression one(SymScalar(SCReal(1.0)));
    const SymExpression zero(SymScalar(SCReal(0.0)));
    const Case cases[] = {
        {"both none, different values", ResultOf(one, kResultNone),
         ResultOf(SymExpression(SymScalar(5)), kResultNone), true, L"", L"", L""},
        {"kinds differ", ResultOf(one, kResultPending), ResultOf(one), false, L"Status mismatch", L"Complete",
         L"Pending"},
        {"below 1e-6 apart", ResultOf(SymExpression(SymScalar(SCReal(9e-7)))), ResultOf(zero), true, L"",
         nullptr, nullptr},
        {"1e-6 apart", ResultOf(SymExpression(SymScalar(SCReal(1e-6)))), ResultOf(zero), false,
         L"Scalar expression mismatch", nullptr, nullptr},
        {"a scalar against a vector", ResultOf(one), ResultOf(Vector(1, 2)), false,
         L"Expression type mismatch", nullptr, L"1"},
        {"a vector against a point", ResultOf(Point(1, 2)), ResultOf(Vector(1, 2)), false,
         L"Expression type mismatch", L"(1,2)", L"(1,2)"},
        {"x differs", ResultOf(Vector(3, 5)), ResultOf(Vector(1, 2)), false, L"Vector expression x mismatch",
         L"(1,2)", L"(3,5)"},
        {"y differs", ResultOf(Vector(1, 5)), ResultOf(Vector(1, 2)), false, L"Vector expression y mismatch",
         L"(1,2)", L"(1,5)"},
        {"same vector", ResultOf(Vector(1, 2)), ResultOf(Vector(1, 2)), true, L"", L"(1,2)", L"(1,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring reason, oldText, newText;
        EXPECT_EQ(vnTestSuite::TestSuiteVisitor::Compare(c.current, c.stored, reason, oldText, newText),
                  c.equal);
        EXPECT_EQ(reason, c.reason);
        if (c.oldText) {
            EXPECT_EQ(oldText, c.oldText);
        }
        if (c.newText) {
            EXPECT_EQ(newText, c.newText);
        }
    }
}

TEST(TestSuiteTimeout, OnlyAnUnsignedNumberBelowTwoToThe32Counts)
{
    const std::pair<const wchar_t*, unsigned> cases[] = {
        {L"", 60},
        {L"7", 7},
        {L"0", 0},
        {L"-1", 60},
        {L"99999999999", 60},
        {L"4294967295", 4294967295u},
        {L"4294967296", 60},
        {L" 5", 60},
        {L"5s", 60},
        {L"+5", 60},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vnTestSuite::ReadTimeout(text), expected) << wxString(text);
}

// ---- The test menu ----

TEST_F(TestSuiteTest, TheTestMenuWritesAProgramAndRunsASuite)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    for (const char* command : {"TEST_CREATE_CPP", "TEST_RUN_SUITE"}) {
        wxMenuItem* item = bar->FindItem(XRCID(command));
        ASSERT_TRUE(item) << command;
        EXPECT_TRUE(item->IsEnabled()) << command;
    }
    const auto run = [&](const char* command) {
        wxCommandEvent event(wxEVT_MENU, XRCID(command));
        frame->GetEventHandler()->ProcessEvent(event);
        Settle(2);
    };

    wxArrayString inputs;
    inputs.Add(Copy("triangle.xml"));
    inputs.Add(Copy("circle.xml"));
    prompts->fileLists.push_back(inputs);
    prompts->saveFiles.push_back(folder / "program.cpp");
    run("TEST_CREATE_CPP");
    const std::string program = ReadText(folder / "program.cpp");
    EXPECT_EQ(program.rfind("// Test file generated ", 0), 0u);
    EXPECT_NE(program.find("engine.AddCircle("), std::string::npos);
    EXPECT_NE(program.find("engine.AddAngle("), std::string::npos);

    // A suite without tests: its two lines, and no wait.
    WriteText(folder / "empty.xml", "<test_suite name=\"E\" logfile=\"empty.log\" mode=\"w\"/>");
    prompts->files.push_back(folder / "empty.xml");
    run("TEST_RUN_SUITE");
    const std::vector<std::string> log = Lines(ReadText(folder / "empty.log"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Test suite \"E\" started"), std::string::npos);
}

TEST_F(TestSuiteTest, CreateTestProgramSaysWhichFiguresItLeftOutAndWhy)
{
    const std::string damaged = folder / "damaged.xml";
    WriteText(damaged, "this is not XML <<<");
    wxArrayString inputs;
    inputs.Add(Copy("triangle.xml"));
    inputs.Add(damaged);
    prompts->fileLists.push_back(inputs);
    prompts->saveFiles.push_back(folder / "program.cpp");
    MenuCommand(XRCID("TEST_CREATE_CPP"));

    // The good figure is tested; the damaged one is named in the program
    // and in one message.
    const std::string program = ReadText(folder / "program.cpp");
    EXPECT_NE(program.find("engine.AddAngle("), std::string::npos);
    EXPECT_NE(program.find("// Figures left out of this program:\r\n//   " + damaged +
                           ": the file is not well-formed XML.\r\n"),
              std::string::npos)
        << program;
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "The test program was written, but 1 figure was left out:\n" + damaged +
                                        ": the file is not well-formed XML");

    // An output that cannot be written is told, not passed over.
    prompts->messages.clear();
    prompts->fileLists.push_back(inputs);
    prompts->saveFiles.push_back(folder / "missing/program.cpp");
    MenuCommand(XRCID("TEST_CREATE_CPP"));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "Sorry, could not open this file for saving.");
}
