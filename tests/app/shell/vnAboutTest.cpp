// Help > About with the program's and the engine's versions, and the link to
// a Mathematica kernel: without a MathLink library nothing opens, nothing is
// asked, and the view's Send to Mathematica stays disabled.

#include "doc/vnVersion.h"
#include "engine/GeometryEngine.h"
#include "links/vnMathLink.h"
#include "shell/ShellTestFixture.h"
#include "wxext/wxDialogEx.h"

#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

TEST(vnVersion, ProgramAndEngineAre225AndFillOnlyTheFirstPlaceholder)
{
    EXPECT_EQ(vnVersion::Program().ToString("."), "2.2.5");
    EXPECT_EQ(vnVersion::Engine().ToString("."), "2.2.5");
    EXPECT_EQ((vnVersion{2, 1, 30}).ToString("."), "2.1.30");
    EXPECT_EQ((vnVersion{2, 1, 30}).ToString(", "), "2, 1, 30");

    struct Case
    {
        const char* label;
        const char* shown;
    };
    const Case cases[] = {
        {"Version %s", "Version 2.2.5"},
        {"Version", "Version"},
        {"%s and %s", "2.2.5 and %s"},
        {"100%d of %n %s", "100%d of %n 2.2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vnVersion::Program().FillPlaceholder(c.label), c.shown) << c.label;
}

class AboutTest : public ShellTestFixture
{
protected:
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        Start();
    }
};

TEST_F(AboutTest, TheAboutBoxShowsBothVersionsAndTheMakersLink)
{
    frame->DoMenuUpdates();
    const wxMenuItem* item = frame->GetMenuBar()->FindItem(XRCID("HELP_ABOUT"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsEnabled());

    wxDialogEx* dialog = frame->CreateAboutDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetParent(), frame);
    auto* build = dynamic_cast<wxStaticText*>(dialog->FindWindow(XRCID("DA_BUILD")));
    auto* engine = dynamic_cast<wxStaticText*>(dialog->FindWindow(XRCID("DA_ENGINE")));
    ASSERT_TRUE(build && engine);
    EXPECT_EQ(build->GetLabel(), "Version 2.2.5");
    EXPECT_EQ(engine->GetLabel(), "Geometry engine 2.2.5");
    // The link sits with the version texts and opens a web page.
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(dialog->FindWindowByName("wxHyperLink", dialog));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->GetURL().StartsWith("https://"));
    wxSizer* sizer = dialog->FindSizerParent(XRCID("DA_BUILD"));
    ASSERT_TRUE(sizer);
    EXPECT_TRUE(sizer->GetItem(link));
    EXPECT_GT(dialog->GetSize().GetWidth(), link->GetSize().GetWidth());
    dialog->Destroy();
    Settle(2);
}

namespace {

// A MathLink library that is there, opens every link and logs each call.
class LoggingMathLink : public vnMathLink
{
public:
    explicit LoggingMathLink(std::vector<std::string>& log) : m_log(log) {}

    bool IsAvailable() const override { return true; }
    Environment Initialize() override
    {
        m_log.push_back("Initialize");
        return reinterpret_cast<Environment>(&m_environment);
    }
    Link OpenArgv(Environment, const std::vector<std::string>& arguments) override
    {
        std::string line = "OpenArgv";
        for (const std::string& argument : arguments)
            line += " [" + argument + "]";
        m_log.push_back(line);
        return reinterpret_cast<Link>(&m_link);
    }
    bool Connect(Link) override { return Log("Connect"); }
    bool NewPacket(Link) override { return Log("NewPacket"); }
    bool PutFunction(Link, const std::string& name, int count) override
    {
        return Log("PutFunction " + name + " " + std::to_string(count));
    }
    bool EndPacket(Link) override { return Log("EndPacket"); }
    bool Flush(Link) override { return Log("Flush"); }
    void Close(Link) override { Log("Close"); }
    void Deinitialize(Environment) override { Log("Deinitialize"); }

private:
    bool Log(const std::string& call)
    {
        m_log.push_back(call);
        return true;
    }

    std::vector<std::string>& m_log;
    int m_environment = 0;
    int m_link = 0;
};

} // namespace

class MathLinkTest : public AboutTest
{
protected:
    void TearDown() override
    {
        App().SetMathLinkLibrary(nullptr);
        AboutTest::TearDown();
    }

    // The send command's and a copy command's state for a selected distance.
    std::pair<bool, bool> SendAndCopyEnabled()
    {
        wxUpdateUIEvent send(XRCID("SEND_TO_MATHEMATICA"));
        wxUpdateUIEvent copy(XRCID("COPY_MATHEMATICA_INPUT"));
        SelectedView()->OnUpdateCopyAs(send);
        SelectedView()->OnUpdateCopyAs(copy);
        return {send.GetEnabled(), copy.GetEnabled()};
    }
};

TEST_F(MathLinkTest, WithoutALibraryNothingOpensNothingIsAskedAndSendIsDisabled)
{
    EXPECT_FALSE(App().HasMathLink());
    EXPECT_EQ(App().GetMathLink(), nullptr);
    EXPECT_FALSE(App().CloseMathLink(true));
    EXPECT_TRUE(prompts->messages.empty());

    vnDoc* doc = SelectedDoc();
    ASSERT_TRUE(doc);
    const vnItemRef p = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
    const vnItemRef q = doc->AddPoint(s_point(SCReal(3), SCReal(4)), SCReal(0));
    const vnItemRef distance = doc->AddDistanceMeasure(p, q);
    ASSERT_FALSE(distance.expired());
    doc->SelectItems({distance}, true, true);
    doc->SelectionChanged();
    EXPECT_EQ(SendAndCopyEnabled(), std::make_pair(false, true));

    std::vector<std::string> log;
    App().SetMathLinkLibrary(std::make_unique<LoggingMathLink>(log));
    EXPECT_EQ(SendAndCopyEnabled(), std::make_pair(true, true));
}

TEST_F(MathLinkTest, AKernelPathFromTheRootGroupIsLaunchedOnceAndClosedWithExit)
{
    std::vector<std::string> log;
    App().SetMathLinkLibrary(std::make_unique<LoggingMathLink>(log));
    wxConfigEx* config = wxConfigEx::Get(false);
    ASSERT_TRUE(config);

    // No stored path: nothing is launched and nothing asked.
    EXPECT_EQ(App().GetMathLink(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(prompts->messages.empty());

    // The path is stored at the root, whatever group was current.
    TempFolder folder;
    const std::string kernel = folder / "Math kernel";
    {
        std::ofstream(kernel) << "#!/bin/sh\n";
    }
    config->SetPath("/Settings");
    vnMathLink::WriteKernelPath(wxString::FromUTF8(kernel));
    config->SetPath("/Settings");
    EXPECT_EQ(vnMathLink::ReadKernelPath(), wxString::FromUTF8(kernel));
    config->SetPath("/");
    EXPECT_EQ(config->Read("Mathematica", wxString()), wxString::FromUTF8(kernel));

    config->SetPath("/Updates");
    const vnMathLink::Link link = App().GetMathLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(App().GetMathLink(), link);
    const std::vector<std::string> opened = {
        "Initialize", "OpenArgv [-linkname] [" + kernel + "] [-linkmode] [launch]", "Connect"};
    EXPECT_EQ(log, opened);

    log.clear();
    EXPECT_TRUE(App().CloseMathLink(true));
    const std::vector<std::string> closed = {"NewPacket", "PutFunction Exit 0", "EndPacket", "Flush",
                                             "Close",     "Deinitialize"};
    EXPECT_EQ(log, closed);
    log.clear();
    EXPECT_FALSE(App().CloseMathLink(true));
    EXPECT_TRUE(log.empty());
}
