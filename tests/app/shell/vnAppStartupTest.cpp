#include "shell/vnApp.h"
#include "shell/vnZoomSliderPanel.h"
#include "view/vnDrawView.h"
#include "wxext/wxConfigEx.h"

#include "support/WxTestEnvironment.h"
#include "support/ZipFixture.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <wx/cmdline.h>
#include <wx/display.h>
#include <wx/filename.h>

namespace {

vnApp& App()
{
    return *static_cast<vnApp*>(wxTheApp);
}

// Parses a command line as start-up does, from a folder of its own, and puts
// the working directory and the process-wide flags back afterwards.
class vnAppCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        before = wxGetCwd();
        wxSetWorkingDirectory(start.Path().string());
    }
    void TearDown() override
    {
        wxSetWorkingDirectory(before);
        SetUseCurrentDirectory(false);
        App().SetUseResourceArchive(true);
        vnDrawView::s_navigationDefault = 1;
    }

    // True when the line parsed and OnCmdLineParsed ran.
    bool Parse(std::vector<wxString> args)
    {
        args.insert(args.begin(), "/opt/corvane/corvane");
        std::vector<std::string> texts;
        for (const wxString& a : args)
            texts.push_back(a.utf8_string());
        std::vector<char*> argv;
        for (std::string& t : texts)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        wxCmdLineParser parser(static_cast<int>(texts.size()), argv.data());
        App().OnInitCmdLine(parser);
        if (parser.Parse(false) != 0)
            return false;
        return App().OnCmdLineParsed(parser);
    }

    TempFolder start;
    wxString before;
};

} // namespace

TEST_F(vnAppCommandLine, FileNamesResolveAgainstTheStartFolderBeforeTheDirectoryMoves)
{
    const size_t already = App().GetFilesToOpen().size();
    ASSERT_TRUE(Parse({"a.cvn", "sub/b.cvn", "/abs/c.cvn"}));
    const std::vector<wxString>& files = App().GetFilesToOpen();
    ASSERT_EQ(files.size(), already + 3);
    const wxString folder = wxFileName::DirName(start.Path().string()).GetPath();
    EXPECT_EQ(files[already], folder + "/a.cvn");
    EXPECT_EQ(files[already + 1], folder + "/sub/b.cvn");
    EXPECT_EQ(files[already + 2], "/abs/c.cvn");
    // The working directory moved to the program's folder.
    EXPECT_NE(wxGetCwd(), folder);
}

TEST_F(vnAppCommandLine, SwitchesAndThePort)
{
    struct Case
    {
        std::vector<wxString> args;
        int port;
        bool xml, test, convert;
    };
    const Case cases[] = {
        {{}, -1, false, false, false},
        {{"-port", "8000"}, 8000, false, false, false},
        {{"-port", "abc"}, -1, false, false, false},
        {{"-port", "0"}, 0, false, false, false},
        {{"-x", "-t"}, -1, true, true, false},
        {{"--convert", "--xml"}, -1, true, false, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Parse(c.args)) << c.args.size();
        EXPECT_EQ(App().GetSocketPort(), c.port);
        EXPECT_EQ(App().IsXmlMode(), c.xml);
        EXPECT_EQ(App().IsTestMode(), c.test);
        EXPECT_EQ(App().IsConvertMode(), c.convert);
    }
    ASSERT_TRUE(Parse({"-z"}));
    EXPECT_EQ(vnDrawView::s_navigationDefault, 0);
    // An unknown switch does not parse; start-up goes on all the same.
    char program[] = "corvane";
    char bogus[] = "--bogus";
    char* argv[] = {program, bogus, nullptr};
    wxCmdLineParser parser(2, argv);
    App().OnInitCmdLine(parser);
    EXPECT_NE(parser.Parse(false), 0);
    EXPECT_TRUE(App().OnCmdLineError(parser));
}

TEST_F(vnAppCommandLine, ResourcesComeFromTheArchiveOnlyWhenItIsThereAndNotRefused)
{
    // With -q the current directory is the program's folder.
    ASSERT_TRUE(Parse({"-q"}));
    EXPECT_FALSE(App().UsesResourceArchive());
    ASSERT_TRUE(WriteZip(start / "res.zip", {{"vn_main_menubar.xrc", "<resource/>"}}));
    ASSERT_TRUE(Parse({"-q"}));
    EXPECT_TRUE(App().UsesResourceArchive());
    EXPECT_EQ(App().GetResourcePath("a.xrc"), "res.zip#zip:a.xrc");
    ASSERT_TRUE(Parse({"-q", "-r"}));
    EXPECT_FALSE(App().UsesResourceArchive());
    EXPECT_EQ(App().GetResourcePath("a.xrc"), "res/a.xrc");
}

TEST_F(vnAppCommandLine, ATruncatedArchiveIsNotReadable)
{
    EnsureArchiveFileSystem();
    const std::string body(4000, 'x');
    ASSERT_TRUE(WriteZip(start / "res.zip", {{"a.xrc", body}, {"b.xrc", body}}));
    EXPECT_TRUE(vnApp::IsReadableArchive(start / "res.zip"));
    std::ifstream in(start / "res.zip", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::size_t keep : {whole.size() / 2, std::size_t(10), std::size_t(0)}) {
        std::ofstream(start / "cut.zip", std::ios::binary) << whole.substr(0, keep);
        EXPECT_FALSE(vnApp::IsReadableArchive(start / "cut.zip")) << keep;
    }
    EXPECT_FALSE(vnApp::IsReadableArchive(start / "missing.zip"));
}

TEST(vnAppFrameSize, TooSmallOnlyWhenBothSidesAreBelowTheMinimum)
{
    TempFolder folder;
    wxConfigEx config("Corvane", "Tamberlo Software", folder / "user.conf");
    wxConfigEx* previous = wxConfigEx::Set(&config);
    const wxSize screen = wxDisplay().GetGeometry().GetSize();
    struct Case
    {
        int w, h;
        bool accepted;
        int expectW, expectH;
    };
    const Case cases[] = {
        {390, 310, true, 390, 310},
        {300, 500, true, 300, 500},
        {400, 10, true, 400, 10},
        {300, 200, false, screen.x, screen.y},
        {399, 299, false, screen.x, screen.y},
    };
    for (const Case& c : cases) {
        int w = c.w;
        int h = c.h;
        bool full = false;
        EXPECT_EQ(CheckFrameSize(w, h, full, false), c.accepted) << c.w << "x" << c.h;
        EXPECT_EQ(wxSize(w, h), wxSize(c.w, c.h)); // without fixing nothing changes
        config.SetPath("/");
        config.Write("Frame.Width", long(c.w));
        config.Write("Frame.Height", long(c.h));
        EXPECT_EQ(CheckFrameSize(w, h, full, true), c.accepted);
        EXPECT_EQ(wxSize(w, h), wxSize(c.expectW, c.expectH)) << c.w << "x" << c.h;
        if (!c.accepted) {
            EXPECT_TRUE(full);
        }
    }
    wxConfigEx::Set(previous);
}

TEST(vnZoomSliderMapping, PositionsAndSteps)
{
    struct Position
    {
        int position;
        double zoom;
    };
    const Position positions[] = {{0, 0.1}, {700, 0.55}, {1400, 1.0}, {2100, 4.5}, {2800, 8.0}};
    for (const Position& p : positions) {
        EXPECT_NEAR(vnZoomSliderPanel::PositionToZoom(p.position), p.zoom, 1e-12) << p.position;
        EXPECT_NEAR(vnZoomSliderPanel::ZoomToPosition(p.zoom), p.position, 1) << p.zoom;
    }
    EXPECT_EQ(vnZoomSliderPanel::ZoomToPosition(1.3), 1460);
    struct Step
    {
        double zoom, up, down;
    };
    const Step steps[] = {
        {1.0, 1.1, 0.9}, {1.05, 1.2, 1.0}, {0.1, 0.2, 0.0}, {8.0, 8.1, 7.9}, {0.55, 0.7, 0.5}};
    for (const Step& s : steps) {
        EXPECT_NEAR(vnZoomSliderPanel::StepUp(s.zoom), s.up, 1e-9) << s.zoom;
        EXPECT_NEAR(vnZoomSliderPanel::StepDown(s.zoom), s.down, 1e-9) << s.zoom;
    }
}
