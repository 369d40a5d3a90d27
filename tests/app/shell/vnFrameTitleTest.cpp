// The frame's title and status bar follow the figure of the selected page.

#include "shell/ShellTestFixture.h"

#include <wx/statusbr.h>

namespace {

class FrameTitleTest : public ShellTestFixture
{
protected:
    wxString Field(int i) { return frame->GetStatusBar()->GetStatusText(i); }
};

TEST_F(FrameTitleTest, TitleNamesTheSelectedFigureAndMarksUnsavedChanges)
{
    Start();
    vnDoc* first = SelectedDoc();
    ASSERT_TRUE(first);
    const wxString firstName = first->GetUserReadableName();
    EXPECT_EQ(frame->GetTitle(), firstName + L" \u2014 Corvane");

    first->Modify(true);
    EXPECT_EQ(frame->GetTitle(), "*" + firstName + L" \u2014 Corvane");

    MenuCommand(wxID_NEW);
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    vnDoc* second = SelectedDoc();
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    const wxString secondName = second->GetUserReadableName();
    EXPECT_NE(secondName, firstName);
    EXPECT_EQ(frame->GetTitle(), secondName + L" \u2014 Corvane");

    // Back on the first page: its name, still marked.
    Notebook().SetSelection(0);
    Settle();
    EXPECT_EQ(frame->GetTitle(), "*" + firstName + L" \u2014 Corvane");
    first->Modify(false);
    EXPECT_EQ(frame->GetTitle(), firstName + L" \u2014 Corvane");

    // Without a figure, the product alone.
    Manager().CloseDocuments(true);
    Settle();
    EXPECT_EQ(Notebook().GetPageCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), "Corvane");
}

TEST_F(FrameTitleTest, ModeTextShowsForEachNewFigureAndClearsWithTheLast)
{
    Start();
    const wxString modeText = Field(1);
    EXPECT_FALSE(modeText.empty());
    MenuCommand(wxID_NEW);
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    EXPECT_EQ(Field(1), modeText);

    // Closing one of two keeps the fields; closing the last clears the mode
    // and the pointer position.
    frame->SetStatusTextOf(2, "(1,2)");
    MenuCommand(wxID_CLOSE);
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    EXPECT_EQ(Field(1), modeText);
    MenuCommand(wxID_CLOSE);
    ASSERT_EQ(Notebook().GetPageCount(), 0u);
    EXPECT_EQ(Field(1), "");
    EXPECT_EQ(Field(2), "");

    // File > New on an empty frame shows the mode again.
    MenuCommand(wxID_NEW);
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    EXPECT_EQ(Field(1), modeText);
}

} // namespace
