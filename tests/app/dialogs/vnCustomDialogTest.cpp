// The program's own message box: its page, buttons, size and links.

#include <wx/html/htmlwin.h>
#include <wx/stattext.h>

#include "wxext/vnCustomDialog.h"
#include "support/WxTestEnvironment.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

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
    dialog.CallAfter([&dialog, id] {
        wxWindow* button = dialog.FindWindow(id);
        if (!button) {
            dialog.EndModal(-1);
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
    return dialog.ShowModal();
}

TEST(CustomDialog, TheMessageIsWrappedInABodyOnlyWhenItHasNone)
{
    vnCustomDialog own(nullptr, "t", "<body>hi</body>", "OK", "", false, true);
    EXPECT_EQ(own.GetPageText(), "<body>hi</body>");
    vnCustomDialog upper(nullptr, "t", "<BODY>hi</BODY>", "OK", "", false, true);
    EXPECT_TRUE(upper.GetPageText().StartsWith("<body bgcolor=\"#"));
    EXPECT_TRUE(upper.GetPageText().EndsWith("<BODY>hi</BODY></body>"));
}

TEST(CustomDialog, EachButtonEndsTheLoopWithItsId)
{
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
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL) != nullptr, c.cancel);
    }
}

TEST(CustomDialog, ALongPageWrapsAtItsWidthAndPlainTextKeepsItsSize)
{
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
    EXPECT_GT(html->GetSize().y, shortHtml->GetSize().y * 3);
    EXPECT_GE(longPage.GetClientSize().y, html->GetSize().y);

    vnCustomDialog plain(nullptr, "t", words, "OK", "", false, false);
    plain.BuildLayout();
    auto* text = dynamic_cast<wxStaticText*>(plain.FindWindowByName("staticText", &plain));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetSize(), text->GetBestSize());
}

TEST(CustomDialog, OnlyWebAndMailLinksOpenAndTheBoxStaysOpen)
{
    g_opened.clear();
    vnCustomDialog::SetBrowserLauncher(&RecordLink);
    vnCustomDialog dialog(nullptr, "t", "<a href=\"https://example.org\">x</a>", "OK", "", false, true);
    bool stillOpen = false;
    const ExpectModalWindows shown;
    dialog.CallAfter([&] {
        for (const char* href : {"https://example.org/a", "file:///etc/passwd", "mailto:a@b.c",
                                 "javascript:x", "http://example.org/b", "/tmp/run.sh"}) {
            wxHtmlLinkEvent link(wxID_ANY, wxHtmlLinkInfo(href));
            dialog.GetEventHandler()->ProcessEvent(link);
        }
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
    vnCustomDialog dialog(nullptr, "t",
                          "<blink><table><tr><td>cell<img src=\"missing.png\" width=99999 height=1>", "OK",
                          "", false, true);
    dialog.BuildLayout();
    EXPECT_TRUE(dialog.FindWindowByName("htmlWindow", &dialog));
}

} // namespace
