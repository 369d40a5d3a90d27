// The program's own message box: its page, buttons, size and links.

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>

#include "support/WxTestEnvironment.h"
#include "wxext/vnCustomDialog.h"

#include <cstdlib>

// Tests the message box both unshown, through BuildLayout, and inside a real modal loop. ShowModal
// blocks, so the tests that need the loop queue their clicks and links with CallAfter first, and
// the queued code must end the loop itself. The environment is registered during static
// initialization, before the tests run, and the test framework takes ownership of it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Global because the launcher is a plain function pointer and RecordLink can capture nothing; the
// test that uses it clears it first.
std::vector<wxString> g_opened;

bool RecordLink(const wxString& href)
{
    g_opened.push_back(href);
    return true;
}

// Presses the button with the id once the modal loop runs.
int PressInLoop(vnCustomDialog& dialog, int id)
{
    const ExpectModalWindows shown;
    // Queued before ShowModal and run by its event loop. The reference to dialog stays good
    // because this function does not return until the loop has ended.
    dialog.CallAfter([&dialog, id] {
        wxWindow* button = dialog.FindWindow(id);
        if (!button) {
            // Without this a missing button would leave the loop running for ever; -1 lets the
            // caller see that there was none.
            dialog.EndModal(-1);
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        // Handled at once, starting at the button; as a command event it travels up to the dialog
        // if the button does not take it.
        button->GetEventHandler()->ProcessEvent(click);
    });
    return dialog.ShowModal();
}

TEST(CustomDialog, TheMessageIsWrappedInABodyOnlyWhenItHasNone)
{
    vnCustomDialog own(nullptr, "t", "<body>hi</body>", "OK", "", false, true);
    EXPECT_EQ(own.GetPageText(), "<body>hi</body>");
    vnCustomDialog upper(nullptr, "t", "<BODY>hi</BODY>", "OK", "", false, true);
    // The search for a body tag minds the case: the upper-case page counts as having none and is
    // wrapped whole, its own tags included.
    EXPECT_TRUE(upper.GetPageText().StartsWith("<body bgcolor=\"#"));
    EXPECT_TRUE(upper.GetPageText().EndsWith("<BODY>hi</BODY></body>"));
}

TEST(CustomDialog, EachButtonEndsTheLoopWithItsId)
{
    // The last row asks for a button that an empty second label leaves out, so PressInLoop answers
    // -1.
    const struct
    {
        const char* second;
        bool cancel;
        int pressed;
        int expected;
    } cases[] = {
        {"Later", false, vnCustomDialog::FirstButtonId, vnCustomDialog::FirstButtonId},
        {"Later", false, vnCustomDialog::SecondButtonId, vnCustomDialog::SecondButtonId},
        {"", true, wxID_CANCEL, wxID_CANCEL},
        {"", false, vnCustomDialog::SecondButtonId, -1}, // no second button
    };
    for (const auto& c : cases) {
        vnCustomDialog dialog(nullptr, "Update", "A new version", "Download", c.second, c.cancel, false);
        EXPECT_EQ(PressInLoop(dialog, c.pressed), c.expected) << c.second << c.pressed;
        // The Cancel button must exist exactly when the constructor was asked for it.
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL) != nullptr, c.cancel);
    }
}

TEST(CustomDialog, ALongPageWrapsAtItsWidthAndPlainTextKeepsItsSize)
{
    // 120 words of five characters, 600 in all, are meant to be far too long for one line at
    // kHtmlWidth.
    wxString words;
    for (int i = 0; i < 120; ++i)
        words += "word ";
    vnCustomDialog longPage(nullptr, "t", "<p>" + words + "</p>", "OK", "", false, true);
    longPage.BuildLayout();
    auto* html = dynamic_cast<wxHtmlWindow*>(longPage.FindWindowByName("htmlWindow", &longPage));
    ASSERT_TRUE(html);
    EXPECT_LE(html->GetSize().x, vnCustomDialog::kHtmlWidth);
    vnCustomDialog shortPage(nullptr, "t", "<p>word</p>", "OK", "", false, true);
    shortPage.BuildLayout();
    auto* shortHtml = dynamic_cast<wxHtmlWindow*>(shortPage.FindWindowByName("htmlWindow", &shortPage));
    ASSERT_TRUE(shortHtml);
    // One word gives the height of a short page; more than three times that shows that the long
    // text broke into several lines instead of running on past the width.
    EXPECT_GT(html->GetSize().y, shortHtml->GetSize().y * 3);
    // The dialog must grow with the page, or the lower lines would be cut off.
    EXPECT_GE(longPage.GetClientSize().y, html->GetSize().y);

    vnCustomDialog plain(nullptr, "t", words, "OK", "", false, false);
    plain.BuildLayout();
    auto* text = dynamic_cast<wxStaticText*>(plain.FindWindowByName("staticText", &plain));
    ASSERT_TRUE(text);
    // Plain text is not held to the page width: the same words keep the size the control itself
    // asks for.
    EXPECT_EQ(text->GetSize(), text->GetBestSize());
}

TEST(CustomDialog, OnlyWebAndMailLinksOpenAndTheBoxStaysOpen)
{
    g_opened.clear();
    // The launcher is shared by all dialogs, so it is put back with nullptr after the loop.
    vnCustomDialog::SetBrowserLauncher(&RecordLink);
    vnCustomDialog dialog(nullptr, "t", "<a href=\"https://example.org\">x</a>", "OK", "", false, true);
    bool stillOpen = false;
    const ExpectModalWindows shown;
    dialog.CallAfter([&] {
        // Three of the six addresses may open: those with https, mailto and http. The file, script
        // and bare path ones must leave no trace in g_opened, which also keeps the order of the
        // clicks.
        for (const char* href : {"https://example.org/a", "file:///etc/passwd", "mailto:a@b.c",
                                 "javascript:x", "http://example.org/b", "/tmp/run.sh"}) {
            wxHtmlLinkEvent link(wxID_ANY, wxHtmlLinkInfo(href));
            dialog.GetEventHandler()->ProcessEvent(link);
        }
        // Read before EndModal, since after it the dialog is no longer modal whatever the links
        // did.
        stillOpen = dialog.IsModal();
        dialog.EndModal(vnCustomDialog::FirstButtonId);
    });
    dialog.ShowModal();
    vnCustomDialog::SetBrowserLauncher(nullptr);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(g_opened,
              (std::vector<wxString>{"https://example.org/a", "mailto:a@b.c", "http://example.org/b"}));
}

TEST(CustomDialog, BrokenMarkupAndUnknownTagsStillShow)
{
    // None of the opened tags is closed, and the image is missing and far wider than any window;
    // the layout must still end with an html window.
    vnCustomDialog dialog(nullptr, "t",
                          "<blink><table><tr><td>cell<img src=\"missing.png\" width=99999 height=1>", "OK",
                          "", false, true);
    dialog.BuildLayout();
    EXPECT_TRUE(dialog.FindWindowByName("htmlWindow", &dialog));
}

TEST(CustomDialog, TheFirstQuestionIsWholeAndCentredBeforeItShowsAndStaysWholeWhenItsFrameArrives)
{
    // The question before a save over another program's changes, over a
    // window of the program.
    wxFrame owner(nullptr, wxID_ANY, "figures", wxPoint(200, 150), wxSize(700, 500));
    owner.Show();
    const wxString message =
        "The workbook \"/home/teacher/shared/term1.cvnw\" was changed by another program since this window "
        "last opened or saved it.\n\nMerge keeps the other program's changes: the figures changed here are "
        "written into the workbook, the others stay as the other program saved them, and a figure changed "
        "in both places is kept twice. Save As... saves this window's workbook under another name.";
    // Declared after owner and so destroyed before it, which keeps the frame from deleting a child
    // that lives on the stack.
    vnCustomDialog dialog(&owner, "Corvane", message, "Merge", "Save As...", true, false);
    dialog.BuildLayout();
    ASSERT_FALSE(dialog.IsShown());

    // Every control lies whole in the client area, and the box is centred
    // on its window.
    const auto expectWhole = [&dialog] {
        const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
        for (const int id :
             {int(vnCustomDialog::FirstButtonId), int(vnCustomDialog::SecondButtonId), int(wxID_CANCEL)}) {
            const wxWindow* button = dialog.FindWindow(id);
            // A fatal failure here leaves the lambda alone; the test itself goes on.
            ASSERT_TRUE(button) << id;
            EXPECT_TRUE(client.Contains(button->GetRect()))
                << id << " at " << button->GetRect().y << "+" << button->GetRect().height << " of "
                << client.height;
            EXPECT_FALSE(button->GetLabel().empty());
        }
        EXPECT_GE(dialog.GetClientSize().x, dialog.GetWholeClientSize().x);
        EXPECT_GE(dialog.GetClientSize().y, dialog.GetWholeClientSize().y);
    };
    const auto expectCentred = [&dialog, &owner] {
        const wxPoint middle = dialog.GetRect().GetPosition() + dialog.GetSize() / 2;
        const wxPoint ownerMiddle = owner.GetRect().GetPosition() + owner.GetSize() / 2;
        // One pixel of play, because halving an odd size rounds down: 401 gives 200.
        EXPECT_LE(std::abs(middle.x - ownerMiddle.x), 1);
        EXPECT_LE(std::abs(middle.y - ownerMiddle.y), 1);
    };
    expectWhole();
    expectCentred();

    // The window manager tells the size of its frame only once the box is
    // shown, and the toolkit keeps the outer size: the frame's title bar
    // comes out of the client area. The box makes itself whole again.
    const wxSize outer = dialog.GetSize();
    // Lifts the minimum size, which could otherwise stop the box from being made smaller below.
    dialog.SetMinSize(wxDefaultSize);
    // Takes 25 pixels off the height, as a title bar would. No event loop runs before the next
    // checks, so the box must have corrected itself by the time SetSize returns.
    dialog.SetSize(wxSize(outer.x, outer.y - 25));
    expectWhole();
    expectCentred();
    owner.Hide();
}

} // namespace
