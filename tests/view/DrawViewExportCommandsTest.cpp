// The applet, module and HTML export commands of the drawing view: the
// region an applet shows, what each command stores in the document, and the
// web page written once its region is marked.

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/propgrid/propgrid.h>

#include "doc/eval/vnValueRef.h"
#include "export/vnExportDialog.h"
#include "view/ExportPrompts.h"
#include "view/RealRect.h"
#include "view/ViewTestFixture.h"
#include "view/modes/TemporaryModes.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class ExportCommandsTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        wxInitAllImageHandlers();
        folder = wxFileName::CreateTempFileName("corvane-commands");
        wxRemoveFile(folder);
        wxMkdir(folder);
        Paint();
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }
    // Fills the page dialog's options and confirms them.
    void AnswerPageDialog(const wxString& file)
    {
        scope.prompts->workDialog = [this, file](wxDialog& shown) {
            auto& dialog = dynamic_cast<vnHtmlExportDialog&>(shown);
            dialog.GetGrid()->SetPropertyValue("Output Directory", folder);
            dialog.GetGrid()->SetPropertyValue("File Name", file);
            dialog.GetGrid()->SetPropertyValue("Webpage Title", "Results");
            EXPECT_TRUE(dialog.Validate());
        };
    }

    ExportPromptsScope scope;
    wxString folder;
};

TEST(AppletExportRegion, ATenthMoreThanTheItemsAboutTheirCentre)
{
    struct Case
    {
        RealRect extent;
        RealRect region;
    } cases[] = {
        {RealRect(0, 0, 0, 0), RealRect(0, 0, 0, 0)},
        {RealRect(0, 0, 10, 4), RealRect(-0.5, -0.2, 11, 4.4)},
        {RealRect(-2, 3, 2, 1), RealRect(-2.1, 2.95, 2.2, 1.1)},
    };
    for (const Case& c : cases) {
        const RealRect r = vnDrawView::GrowAppletExportRegion(c.extent);
        EXPECT_NEAR(r.x, c.region.x, 1e-12);
        EXPECT_NEAR(r.y, c.region.y, 1e-12);
        EXPECT_NEAR(r.width, c.region.width, 1e-12);
        EXPECT_NEAR(r.height, c.region.height, 1e-12);
    }
}

TEST_F(ExportCommandsTest, HtmlExportStoresTheSettingsOnOkThenWritesThePageForTheMarkedRegion)
{
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"5"), 0));
    const vnHtmlSettings before = doc->GetHtmlSettings();

    // Cancel: nothing changes, no mode.
    scope.prompts->dialogAnswer = wxID_CANCEL;
    Command("FILE_EXPORT_HTML");
    EXPECT_EQ(doc->GetHtmlSettings().GetFile().GetFullPath(), before.GetFile().GetFullPath());
    EXPECT_NE(view->GetModeKind(), 35);

    // OK: the settings are the document's even before a region is marked.
    scope.prompts->dialogAnswer = wxID_OK;
    AnswerPageDialog("report");
    Command("FILE_EXPORT_HTML");
    EXPECT_EQ(doc->GetHtmlSettings().GetFile().GetFullPath(), folder + "/report.html");
    EXPECT_EQ(doc->GetHtmlSettings().GetOutputs().size(), 1u);
    ASSERT_EQ(view->GetModeKind(), 35);
    EXPECT_TRUE(std::dynamic_pointer_cast<vnDrawView::HTMLExportMode>(view->GetMode()));

    // A dragged region writes the page and ends the mode.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(20, 20), true);
    Mouse(wxEVT_MOTION, wxPoint(120, 90), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(120, 90));
    EXPECT_NE(view->GetModeKind(), 35);
    EXPECT_TRUE(wxFileExists(folder + "/report.html"));
    const wxImage shot(folder + "/report_images/screenshot.png");
    ASSERT_TRUE(shot.IsOk());
    EXPECT_GT(shot.GetWidth(), 0);
    EXPECT_TRUE(wxFileExists(folder + "/report_images/row0.png"));
    EXPECT_TRUE(scope.prompts->messages.empty());
}

} // namespace
