// What counts as a modal window at work: a dialog in its modal loop (one the
// program never routes through its prompts included), a prompt being
// answered, a window that took the input from all others; and, in the tests,
// a modal window nobody expected fails the test at once instead of waiting.

#include "wxext/vnModalWindows.h"
#include "support/TestPrompts.h"
#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

TEST(ModalWindows, ADialogCountsFromItsOpeningUntilItHasFinished)
{
    EXPECT_FALSE(vnModalWindows::AnyOpen());
    wxDialog dialog(nullptr, wxID_ANY, "Of its own");
    const ExpectModalWindows shown;
    bool openWhileShown = false;
    dialog.CallAfter([&] {
        openWhileShown = vnModalWindows::AnyOpen();
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(vnModalWindows::AnyOpen());
}

// A scripted answer stands for the window it replaces.
class Recording : public TestPrompts
{
public:
    int Message(const wxString& text, const wxString& caption, long style, wxWindow* parent) override
    {
        openWhileAsked = vnModalWindows::AnyOpen();
        return TestPrompts::Message(text, caption, style, parent);
    }
    bool openWhileAsked = false;
};

TEST(ModalWindows, APromptCountsWhileItIsAnswered)
{
    TestPromptsScope<Recording> prompts;
    vnPrompts::Get().Message("Sure?", "Question", wxYES_NO, nullptr);
    EXPECT_TRUE(prompts->openWhileAsked);
    EXPECT_FALSE(vnModalWindows::AnyOpen());
    {
        const vnModalWindows::Scope marked;
        EXPECT_TRUE(vnModalWindows::AnyOpen());
    }
    EXPECT_FALSE(vnModalWindows::AnyOpen());
}

// A window that takes the input from all others (as the print preview and
// the network waits do) counts while the others are disabled.
TEST(ModalWindows, AWindowThatTookTheInputCounts)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "Main");
    main->Show();
    auto* holder = new wxFrame(main, wxID_ANY, "Takes the input");
    holder->Show();
    {
        const wxWindowDisabler others(holder);
        EXPECT_FALSE(main->IsEnabled());
        EXPECT_TRUE(vnModalWindows::AnyOpen());
    }
    EXPECT_FALSE(vnModalWindows::AnyOpen());
    main->Destroy();
    wxYield();
}

// The test support: a message box no test asked for is a failure of the
// test, and comes back at once without being shown.
TEST(ModalWindows, AnUnexpectedMessageBoxFailsTheTestAtOnce)
{
    EXPECT_NONFATAL_FAILURE(wxMessageBox("Nobody is there to read this", "Unexpected"),
                            "Nobody is there to read this");
    EXPECT_NONFATAL_FAILURE(
        {
            wxDialog dialog(nullptr, wxID_ANY, "Nobody closes this");
            dialog.ShowModal();
        },
        "Nobody closes this");
    EXPECT_FALSE(vnModalWindows::AnyOpen());
}

} // namespace
