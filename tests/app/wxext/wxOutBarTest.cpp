// The page-bar dialog: pages numbered from 6000, at most sixteen, switched by
// a click on their button or by their label.

#include "wxext/wxOutBar.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "support/WxTestEnvironment.h"
#include "wxext/wxOutBarItemEx.h"

namespace {

class OutbarDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { dialog->Destroy(); }

    wxWindow* NewPanel()
    {
        return new wxPanel(dialog->GetPageArea(), wxID_ANY, wxDefaultPosition, dialog->GetPageSize());
    }
    // Which pages are shown, as a string of 0 and 1.
    std::string Shown() const
    {
        std::string shown;
        for (int i = 0; i < dialog->GetPageCount(); ++i)
            shown += dialog->GetPage(i)->IsShown() ? '1' : '0';
        return shown;
    }
    // A left click on the page's bar button, as the toolkit hands it over.
    void ClickButton(int page)
    {
        wxOutBarItem* item = dialog->GetBar()->FindItem(wxOutbarDialog::kFirstPageId + page);
        ASSERT_TRUE(item);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint(10, 10));
        up.SetEventObject(item);
        item->GetEventHandler()->ProcessEvent(up);
    }

    wxOutbarDialog* dialog =
        new wxOutbarDialog(nullptr, wxID_ANY, "Pages", wxDefaultPosition, wxSize(600, 400), 0);
};

TEST_F(OutbarDialogTest, SixteenPagesAreNumberedFrom6000AndAFurtherOneIsRefused)
{
    const wxSize area = dialog->GetPageArea()->GetClientSize();
    ASSERT_GT(area.x, wxOutbarDialog::kBarWidth);
    EXPECT_EQ(dialog->GetPageSize(), wxSize(area.x - 120, area.y));
    EXPECT_EQ(dialog->GetSelection(), -1);

    for (int i = 0; i < 16; ++i) {
        const wxString label = wxString::Format("Page %d", i);
        ASSERT_TRUE(dialog->AddOutbarPage(wxEmptyString, label, NewPanel(), "Title"));
        // The page just added is the one shown, under its button's highlight.
        EXPECT_EQ(dialog->GetSelection(), i);
        const wxOutBarItem* item = dialog->GetBar()->FindItem(6000 + i);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetLabel(), label);
        EXPECT_TRUE(item->IsHighlighted());
    }
    EXPECT_EQ(Shown(), std::string(15, '0') + "1");
    // The dialog grows to show the bar up to the screen's height, then the bar
    // scrolls; the page area keeps its width and stays above the buttons.
    dialog->Layout();
    const wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_TRUE(ok);
    EXPECT_LE(dialog->GetPageArea()->GetRect().GetBottom(), ok->GetPosition().y);
    EXPECT_EQ(dialog->GetPageArea()->GetClientSize().x, area.x);
    EXPECT_LE(dialog->GetSize().y, wxDisplay().GetClientArea().height);

    wxWindow* extra = NewPanel();
    EXPECT_FALSE(dialog->AddOutbarPage(wxEmptyString, "Page 16", extra));
    EXPECT_EQ(dialog->GetPageCount(), 16);
    EXPECT_EQ(dialog->GetSelection(), 15);
    EXPECT_FALSE(dialog->GetBar()->FindItem(6016));
    EXPECT_FALSE(extra->IsShown());
    EXPECT_FALSE(dialog->AddOutbarPage(wxEmptyString, "None", nullptr));
}

TEST_F(OutbarDialogTest, AButtonClickOrALabelShowsItsPageAndTitle)
{
    // A picture file for the first page; the second names no readable file.
    const wxString picture = wxFileName::CreateTempFileName("outbar") + ".png";
    wxImage red(48, 48);
    red.SetRGB(wxRect(0, 0, 48, 48), 255, 0, 0);
    ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_PNG));

    ASSERT_TRUE(dialog->AddOutbarPage(picture, "A", NewPanel(), "First page"));
    ASSERT_TRUE(dialog->AddOutbarPage("/no/such/picture.png", "B", NewPanel(), "Second page"));
    ASSERT_TRUE(dialog->AddOutbarPage(wxEmptyString, "C", NewPanel()));
    wxRemoveFile(picture);

    ClickButton(1);
    EXPECT_EQ(dialog->GetSelection(), 1);
    EXPECT_EQ(Shown(), "010");
    EXPECT_TRUE(dialog->GetBar()->FindItem(6001)->IsHighlighted());
    EXPECT_FALSE(dialog->GetBar()->FindItem(6002)->IsHighlighted());

    EXPECT_TRUE(dialog->SelectPage("A"));
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(dialog->GetPageTitle(0), "First page");
    // A page without a title is titled by its label.
    EXPECT_EQ(dialog->GetPageTitle(2), "C");
    EXPECT_FALSE(dialog->SelectPage("D"));
    EXPECT_FALSE(dialog->SelectPage(3));
    EXPECT_EQ(dialog->GetSelection(), 0);

    // The readable picture is drawn on its button; the missing one leaves the
    // button with its label alone.
    auto* withPicture = dynamic_cast<wxOutBarItemEx*>(dialog->GetBar()->FindItem(6000));
    ASSERT_TRUE(withPicture);
    withPicture->RenderToBuffer();
    const wxImage shot = withPicture->GetBuffer().ConvertToImage();
    EXPECT_EQ(wxColour(shot.GetRed(50, 20), shot.GetGreen(50, 20), shot.GetBlue(50, 20)), *wxRED);
}

} // namespace
