// The files the drawing's exports leave behind, read back with the tools a
// person opens them with: their resolution, their mode, the folder their
// chooser opens in.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "draw/vnValueRef.h"
#include "support/ExternalTools.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "wxext/PrintToFileFolder.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// One glyph run of an EPS file: where it starts on the page, the font and
// size it is shown in, and its text as the file writes it.
struct ShownText
{
    double x = 0, y = 0;
    std::string font;
    double size = 0;
    std::string text;
};

// The runs of the file's "moveto (...) show" pairs, with the font selected
// before each.
std::vector<ShownText> ShownTexts(const std::string& eps)
{
    std::vector<ShownText> shown;
    std::istringstream lines(eps);
    std::string line, font;
    double size = 0, x = 0, y = 0;
    while (std::getline(lines, line)) {
        char name[128] = {};
        double number = 0, px = 0, py = 0;
        if (std::sscanf(line.c_str(), "/%127s findfont", name) == 1 &&
            line.find("findfont") != std::string::npos)
            font = std::string("/") + name;
        else if (std::sscanf(line.c_str(), "%lf scalefont setfont", &number) == 1 &&
                 line.find("scalefont") != std::string::npos)
            size = number;
        else if (std::sscanf(line.c_str(), "%lf %lf moveto", &px, &py) == 2 &&
                 line.find("moveto") != std::string::npos)
            x = px, y = py;
        else if (line.size() > 7 && line.front() == '(' && line.compare(line.size() - 6, 6, ") show") == 0)
            shown.push_back({x, y, font, size, line.substr(1, line.size() - 7)});
    }
    return shown;
}

// The widths Ghostscript gives the runs, in one run of it.
std::vector<double> GhostscriptWidths(const std::vector<ShownText>& texts, const tools::TempDir& folder)
{
    const std::string program = folder / "widths.ps";
    {
        std::ofstream out(program);
        for (const ShownText& t : texts)
            out << t.font << " findfont " << t.size << " scalefont setfont (" << t.text
                << ") stringwidth pop ==\n";
    }
    std::istringstream said(
        tools::Output("gs", {"-q", "-dSAFER", "-dBATCH", "-dNODISPLAY", program}, program + ".log"));
    std::vector<double> widths;
    for (double w = 0; said >> w;)
        widths.push_back(w);
    return widths;
}

class ExportFilesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        wxInitAllImageHandlers();
        Paint();
        Segment(Point(-2, -1), Point(2, 1));
    }

    // Sets the umask for the scope of the test and puts the old one back.
    struct UmaskScope
    {
        explicit UmaskScope(mode_t mask) : previous(::umask(mask)) {}
        ~UmaskScope() { ::umask(previous); }
        mode_t previous;
    };

    // The export writers a person reaches through the File menu, each
    // writing the named file into the folder.
    bool WriteEach(const std::string& folder)
    {
        const wxRect region(50, 50, 200, 150);
        return view->WriteEps(folder + "/figure.eps", region) && view->WriteSvg(folder + "/whole.svg") &&
               view->WriteEmf(folder + "/region.svg", region.x, region.y, region.width, region.height) &&
               view->ExportBitmap(folder + "/figure.png", 150, vnDrawView::kImagePng, nullptr, region) &&
               view->ExportBitmap(folder + "/figure.bmp", 72, vnDrawView::kImageBmp, nullptr, region);
    }

    tools::TempDir folder;
};

TEST_F(ExportFilesTest, BitmapsStateTheChosenResolutionInDotsPerInch)
{
    REQUIRE_TOOL("identify");
    // A write that fails says so in a message box: answered by the script.
    ExportPromptsScope scope;
    const wxRect region(50, 50, 200, 150);
    struct Case
    {
        const char* name;
        int type;
        int dpi;
    } cases[] = {{"a.png", vnDrawView::kImagePng, 150}, {"b.bmp", vnDrawView::kImageBmp, 72},
                 {"c.png", vnDrawView::kImagePng, 300}, {"d.tif", vnDrawView::kImageTiff, 72},
                 {"e.tif", vnDrawView::kImageTiff, 96}, {"f.jpg", vnDrawView::kImageJpeg, 96}};
    for (const Case& c : cases) {
        const std::string path = folder / c.name;
        ASSERT_TRUE(view->ExportBitmap(path, c.dpi, c.type, nullptr, region))
            << c.name << ": "
            << (scope.prompts->messages.empty() ? wxString() : scope.prompts->messages.back());
        int status = -1;
        const std::string said = tools::Output(
            "identify", {"-units", "PixelsPerInch", "-format", "%x %y", path}, path + ".log", &status);
        ASSERT_EQ(status, 0) << said;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(said.c_str(), "%lf %lf", &x, &y), 2) << said;
        // The files keep whole pixels per metre: within a rounding of the dpi.
        EXPECT_NEAR(x, c.dpi, 0.5) << c.name << ": " << said;
        EXPECT_NEAR(y, c.dpi, 0.5) << c.name << ": " << said;
    }
}

TEST_F(ExportFilesTest, AFailedWriteSaysWhyAndLeavesNoFile)
{
    ExportPromptsScope scope;
    const std::string path = folder / "missing/x.tif";
    EXPECT_FALSE(view->ExportBitmap(path, 72, vnDrawView::kImageTiff, nullptr, wxRect(50, 50, 200, 150)));
    EXPECT_FALSE(wxFileExists(path));
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    const wxString said = scope.prompts->messages.front();
    // The message, then what the toolkit said about it.
    const wxString head = "could not be written to " + path + ".\n\n";
    const int at = said.Find(head);
    ASSERT_NE(at, wxNOT_FOUND) << said;
    EXPECT_FALSE(said.Mid(at + head.size()).Strip(wxString::both).empty()) << said;
}

TEST_F(ExportFilesTest, SavedFilesTakeTheModeTheUmaskGivesAndReplacedOnesKeepTheirs)
{
    const char* const names[] = {"figure.eps", "whole.svg", "region.svg", "figure.png", "figure.bmp"};
    {
        UmaskScope scope(022);
        ASSERT_TRUE(WriteEach(folder.Path()));
        for (const char* name : names)
            EXPECT_EQ(tools::ModeOf(folder / name), 0644) << name;
    }
    {
        UmaskScope scope(027);
        const tools::TempDir other;
        ASSERT_TRUE(WriteEach(other.Path()));
        for (const char* name : names)
            EXPECT_EQ(tools::ModeOf(other / name), 0640) << name;
    }
    // A file written again keeps the mode its owner gave it.
    ASSERT_EQ(::chmod((folder / "figure.png").c_str(), 0604), 0);
    ASSERT_EQ(::chmod((folder / "figure.eps").c_str(), 0604), 0);
    ASSERT_TRUE(WriteEach(folder.Path()));
    EXPECT_EQ(tools::ModeOf(folder / "figure.png"), 0604);
    EXPECT_EQ(tools::ModeOf(folder / "figure.eps"), 0604);
}

TEST_F(ExportFilesTest, ChoosersOpenInTheFolderLastUsedForTheKindElseTheDocumentsFolder)
{
    // Started from the program's folder, as the program is.
    const wxString working = wxGetCwd();
    const tools::TempDir programFolder;
    ASSERT_TRUE(wxSetWorkingDirectory(programFolder.Path()));
    struct Restore
    {
        wxString folder;
        ~Restore() { wxSetWorkingDirectory(folder); }
    } restore{working};
    if (wxConfigEx* config = wxConfigEx::Get())
        config->DeleteGroup("/Folders");

    ExportPromptsScope scope;
    const tools::TempDir epsFolder;
    scope.prompts->files = {wxString(epsFolder / "first.eps")};
    Command("FILE_EXPORT_EPS");
    view->PopMode();
    Command("FILE_EXPORT_EPS");
    view->PopMode();
    Command("FILE_EXPORT_SVG");
    ASSERT_EQ(scope.prompts->chooserFolders.size(), 3u);
    // No folder remembered yet: the user's documents folder, never the
    // program's own.
    EXPECT_EQ(scope.prompts->chooserFolders[0], vnFileFolders::DefaultFolder());
    EXPECT_NE(scope.prompts->chooserFolders[0], programFolder.Path());
    EXPECT_FALSE(scope.prompts->chooserFolders[0].empty());
    // The EPS chooser then opens where the last EPS went; SVG keeps its own.
    EXPECT_EQ(scope.prompts->chooserFolders[1], wxString(epsFolder.Path()));
    EXPECT_EQ(scope.prompts->chooserFolders[2], vnFileFolders::DefaultFolder());

    // A remembered folder that has gone is not proposed.
    vnFileFolders::Remember(vnFileFolders::kSvg, programFolder / "gone/x.svg");
    EXPECT_EQ(vnFileFolders::Get(vnFileFolders::kSvg), vnFileFolders::DefaultFolder());
}

} // namespace

namespace {

// A measured distance whose label (name, sign and number) the EPS writes one
// glyph at a time; whatever surface measured the label first.
TEST_F(ExportFilesTest, PrintToFileProposesTheFiguresNameInThePrintFolderNeverTheWorkingFolder)
{
    const wxString working = wxGetCwd();
    const tools::TempDir programFolder;
    ASSERT_TRUE(wxSetWorkingDirectory(programFolder.Path()));
    struct Restore
    {
        wxString folder;
        ~Restore() { wxSetWorkingDirectory(folder); }
    } restore{working};
    wxConfigEx* config = wxConfigEx::Get();
    ASSERT_TRUE(config);
    config->DeleteGroup("/Folders");

    const wxString name = wxFileName(doc->GetUserReadableName()).GetName();
    ASSERT_FALSE(name.empty());
    const tools::TempDir printFolder;
    ExportPromptsScope scope;
    const auto print = [&] {
        wxCommandEvent event(wxEVT_MENU, wxID_PRINT);
        view->ProcessEvent(event);
    };
    // Nothing remembered: the default folder; then the one printed to last.
    const auto proposal = [&] {
        print();
        return scope.prompts->printed.empty() ? wxString()
                                              : GetPrintToFilePath(scope.prompts->printed.back());
    };
    const wxString first = proposal();
    EXPECT_EQ(first, wxFileName(vnFileFolders::DefaultFolder(), name + ".pdf").GetFullPath());
    EXPECT_FALSE(first.StartsWith(wxString(programFolder.Path()))) << first;
    vnFileFolders::Remember(vnFileFolders::kPrint, wxString(printFolder / "earlier.pdf"));
    EXPECT_EQ(proposal(), wxFileName(printFolder.Path(), name + ".pdf").GetFullPath());
    config->DeleteGroup("/Folders");
}

TEST_F(ExportFilesTest, EpsFormulaGlyphsAdvanceByTheWidthsGhostscriptDrawsThem)
{
    REQUIRE_TOOL("gs");
    auto measure = DistanceMeasure(Point(-2, -1), Point(2, 1));
    measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"sin(x)-cos(y)+tan(z)"), 0));
    Paint();
    // The other surfaces measure the same label first.
    ASSERT_TRUE(view->WriteSvg(folder / "first.svg"));
    wxImage rendered;
    ASSERT_TRUE(view->RenderImage(rendered, 72, vnDrawView::kImagePng, wxRect(0, 0, kWidth, kHeight)));
    const std::string path = folder / "figure.eps";
    ASSERT_TRUE(view->WriteEps(path, wxRect(0, 0, kWidth, kHeight)));

    const int status =
        tools::Run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", path}, path + ".log");
    EXPECT_EQ(status, 0) << tools::ReadAll(path + ".log");

    const std::vector<ShownText> texts = ShownTexts(tools::ReadAll(path));
    const std::vector<double> widths = GhostscriptWidths(texts, folder);
    ASSERT_EQ(widths.size(), texts.size());
    // Neighbouring glyphs on one baseline: each starts where the one before
    // it ends, to within the rounding of a drawing unit.
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const ShownText& a = texts[i];
        const ShownText& b = texts[i + 1];
        // Glyphs of the formula's layout, one text-font character each; the
        // signs between name and value keep gaps of their own.
        const auto glyph = [](const ShownText& t) { return t.text.size() == 1 && t.font != "/Symbol"; };
        if (!glyph(a) || !glyph(b) || std::abs(a.y - b.y) > 0.01 || b.x <= a.x || b.x - a.x > 3 * a.size)
            continue;
        ++pairs;
        EXPECT_GE(b.x - a.x, widths[i] - 1.0) << "(" << a.text << ") then (" << b.text << ") overlap";
        EXPECT_LE(b.x - a.x, widths[i] + 1.0) << "(" << a.text << ") then (" << b.text << ") stand apart";
    }
    EXPECT_GE(pairs, 1);
}

} // namespace

namespace {

// The SVG of the whole drawing, written after the other surfaces measured the
// same label: each glyph of the formula starts where the one before it ends
// (the file gives each text the length its own surface measured), and
// rsvg-convert draws the file.
TEST_F(ExportFilesTest, SvgFormulaGlyphsKeepTheAdvancesTheirSurfaceMeasures)
{
    REQUIRE_TOOL("rsvg-convert");
    auto measure = DistanceMeasure(Point(-2, -1), Point(2, 1));
    measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"sin(x)-cos(y)+tan(z)"), 0));
    Paint();
    ASSERT_TRUE(view->WriteEps(folder / "first.eps", wxRect(0, 0, kWidth, kHeight)));
    wxImage rendered;
    ASSERT_TRUE(view->RenderImage(rendered, 200, vnDrawView::kImagePng, wxRect(0, 0, kWidth, kHeight)));
    const std::string path = folder / "whole.svg";
    ASSERT_TRUE(view->WriteSvg(path));

    const std::string png = folder / "whole.png";
    int status = -1;
    const std::string said = tools::Output("rsvg-convert", {"-o", png, path}, png + ".log", &status);
    EXPECT_EQ(status, 0) << said;
    wxImage drawn;
    ASSERT_TRUE(drawn.LoadFile(png, wxBITMAP_TYPE_PNG));
    EXPECT_GT(DarkPixels(drawn), 50);

    struct Text
    {
        double x, y, length;
        std::string text;
    };
    std::vector<Text> texts;
    const std::string svg = tools::ReadAll(path);
    const std::regex element(
        R"re(<text x="([-\d.]+)" y="([-\d.]+)" textLength="(\d+)"[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        texts.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const Text& a = texts[i];
        const Text& b = texts[i + 1];
        // Glyphs of the formula's layout, one ASCII character each; the
        // signs between name and value keep gaps of their own.
        if (a.text.size() != 1 || b.text.size() != 1 || a.y != b.y || b.x <= a.x ||
            b.x - a.x > 4 * a.length + 20)
            continue;
        ++pairs;
        EXPECT_NEAR(b.x - a.x, a.length, 1.0) << a.text << " then " << b.text;
    }
    EXPECT_GE(pairs, 1) << svg.substr(0, 2000);
}

} // namespace
