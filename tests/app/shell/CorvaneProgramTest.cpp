// Starts the built program under a display of its own, as a person would, and
// checks what its window shows from a grab of the whole screen.

#include "support/WxTestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <wx/image.h>

namespace {

struct ProgramRun
{
    int status = -1;
    std::map<std::string, std::string> report;
    wxImage screen;
    std::string log;
};

ProgramRun RunProgram(const std::string& arguments)
{
    TempFolder folder;
    std::ostringstream command;
    command << "HOME='" << folder.Path().string() << "' XDG_CONFIG_HOME='" << folder.Path().string()
            << "/.config' CORVANE_SCREEN_REPORT='" << folder.Path().string()
            << "' timeout 120 xvfb-run -a -s "
            << "'-screen 0 1024x768x24' '" << CORVANE_PROGRAM << "' " << arguments << " > '"
            << (folder / "log.txt") << "' 2>&1";
    ProgramRun run;
    run.status = std::system(command.str().c_str());
    std::ifstream report(folder / "report.txt");
    for (std::string line; std::getline(report, line);) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            run.report[line.substr(0, eq)] = line.substr(eq + 1);
    }
    std::ifstream log(folder / "log.txt");
    run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    run.screen.LoadFile(folder / "screen.png", wxBITMAP_TYPE_PNG);
    return run;
}

wxRect ParseRect(const std::string& text)
{
    wxRect r;
    std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height);
    return r;
}

} // namespace

// One start of the program per argument set, each a test of its own.
class CorvaneProgramStart : public ::testing::TestWithParam<const char*>
{
};

// Switches that do not parse, or a port of 0 (no link asked for), still start
// the program; with -r the listed resources come from the folder, and those
// not there yet are only logged. A port that is not a number or out of range
// is said in a box over the window (the socket frame tests show it).
INSTANTIATE_TEST_SUITE_P(Arguments, CorvaneProgramStart,
                         ::testing::Values("", "--bogus", "-port 0", "-r"));

TEST_P(CorvaneProgramStart, StartsWithOneWhitePageAReadyStatusAndTheWholeScreen)
{
    const char* const arguments = GetParam();
    const ProgramRun run = RunProgram(arguments);
    ASSERT_EQ(run.status, 0) << arguments << "\n" << run.log;
    // The new figure's name, then the product.
    EXPECT_NE(run.report.at("title").find(" \u2014 Corvane"), std::string::npos) << arguments;
    EXPECT_EQ(run.report.at("status"), "Ready") << arguments;
    EXPECT_EQ(run.report.at("pages"), "1") << arguments;
    EXPECT_EQ(ParseRect(run.report.at("frame")), wxRect(0, 0, 1024, 768)) << arguments;
    EXPECT_NE(run.report.at("layout").find("name=Main Toolbar;"), std::string::npos);
    if (std::string(arguments) == "-r") {
        // Every listed resource is in the folder.
        EXPECT_EQ(run.log.find("is missing"), std::string::npos) << run.log;
    } else if (std::string(arguments) == "--bogus") {
        EXPECT_NE(run.log.find("warning"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("Usage"), std::string::npos) << run.log;
    } else {
        // A normal start and exit says nothing.
        EXPECT_EQ(run.log, "") << arguments;
    }
    ASSERT_TRUE(run.screen.IsOk()) << arguments;

    const wxRect canvas = ParseRect(run.report.at("canvas"));
    ASSERT_GT(canvas.width, 500) << arguments;
    ASSERT_GT(canvas.height, 400) << arguments;
    // The page is larger than the window: the toolkit's scroll bars overlay
    // the canvas's right and bottom edges.
    constexpr int kScrollBarRoom = 12;
    int other = 0;
    for (int y = canvas.y; y < canvas.GetBottom() - kScrollBarRoom; y += 5)
        for (int x = canvas.x; x < canvas.GetRight() - kScrollBarRoom; x += 5)
            other += !(run.screen.GetRed(x, y) == 255 && run.screen.GetGreen(x, y) == 255 &&
                       run.screen.GetBlue(x, y) == 255);
    EXPECT_EQ(other, 0) << arguments;
    // Above the canvas: menu bar and toolbar, not white.
    EXPECT_NE(run.screen.GetRed(canvas.x + 1, 2) + run.screen.GetGreen(canvas.x + 1, 2), 510) << arguments;
}

class CorvaneProgramHelp : public ::testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(Switches, CorvaneProgramHelp, ::testing::Values("--help", "-h"));

TEST_P(CorvaneProgramHelp, PrintsTheUsageAndEndsAtOnce)
{
    const char* const arguments = GetParam();
    TempFolder folder;
    const std::string out = folder / "out.txt";
    const std::string err = folder / "err.txt";
    std::ostringstream command;
    command << "HOME='" << folder.Path().string() << "' XDG_CONFIG_HOME='" << folder.Path().string()
            << "/.config' timeout 60 xvfb-run -a '" << CORVANE_PROGRAM << "' " << arguments << " > '" << out
            << "' 2> '" << err << "'";
    const int status = std::system(command.str().c_str());
    ASSERT_TRUE(WIFEXITED(status)) << arguments;
    EXPECT_EQ(WEXITSTATUS(status), 0) << arguments;
    std::ifstream outFile(out);
    const std::string usage((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(usage.find("Usage"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--res"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--help"), std::string::npos) << usage;
    std::ifstream errFile(err);
    const std::string errors((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(errors, "") << arguments;
    // No configuration is written by a run that only helps.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".config" / "Tamberlo Software" / "Corvane.conf"));
}
