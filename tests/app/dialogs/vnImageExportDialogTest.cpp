/*
 * Runs the image export dialog against scripted answers and checks the file, type and resolution
 * it ends up with. The prompts scope plays the user: files feeds the chooser, workDialog acts
 * inside the open dialog, dialogAnswer closes it, and the messages and titles shown are collected
 * for the checks. A run goes through the chooser first and reaches the dialog only with a usable
 * file name. What one accepted run stores is where the next one starts.
 */
#include "dialogs/vnImageExportDialog.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "doc/DocTestFixture.h"
#include "support/SourceResources.h"
#include "view/ExportPrompts.h"

namespace {

class ImageExportDialogTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        // A fatal failure inside a helper ends only that helper. The wrapper ends SetUp too, so no
        // dialog is built without its resources.
        ASSERT_NO_FATAL_FAILURE(LoadSourceResources({"vn_image_export_dialog.xrc"}));
    }
    // Runs a dialog whose resolution box is given the text before OK.
    bool Run(vnImageExportDialog& dialog, const wxString& resolution = wxString())
    {
        // The hook holds the dialog by reference and stays installed after Run returns, so it has
        // to be replaced before a later dialog opens.
        scope.prompts->workDialog = [&](wxDialog&) {
            if (!resolution.empty())
                dialog.GetResolutionBox()->SetValue(resolution);
        };
        return dialog.Run();
    }

    ExportPromptsScope scope;
};

TEST_F(ImageExportDialogTest, FirstRunOffersBmpAt72AndTheChosenExtensionSetsTheType)
{
    {
        vnImageExportDialog dialog(nullptr);
        // A file without extension and one of no image type reopen the chooser.
        scope.prompts->files = {"/tmp/figure", "/tmp/figure.gif", "/tmp/FIGURE.PNG"};
        scope.prompts->workDialog = [&](wxDialog&) {
            EXPECT_EQ(dialog.GetResolutionText(), "72");
            EXPECT_EQ(XRCCTRL(dialog, "IMAGE_EXPORT_TYPE", wxStaticText)->GetLabel(), "PNG file (*.png)");
        };
        ASSERT_TRUE(dialog.Run());
        EXPECT_EQ(dialog.GetImageType(), 3);
        // The extension is matched without regard to case and written back in lower case, while
        // the base name keeps its capitals.
        EXPECT_EQ(dialog.GetFileName(), "/tmp/FIGURE.png");
        EXPECT_EQ(dialog.GetResolution(), 72);
        // Three choosers but one message: the name without extension reopens the chooser silently,
        // and only the .gif is complained about.
        EXPECT_EQ(scope.prompts->chooserTitles.size(), 3u);
        ASSERT_EQ(scope.prompts->messages.size(), 1u);
        EXPECT_EQ(scope.prompts->messages[0], "Image Export Error: Invalid file type (*.gif)");
        EXPECT_TRUE(scope.prompts->wildcards[0].StartsWith("BMP file (*.bmp)|*.bmp|JPEG"));
        EXPECT_TRUE(scope.prompts->wildcards[0].EndsWith("XPM file (*.xpm)|*.xpm"));
    }
    // The next run starts from the stored type and resolution.
    scope.prompts->messages.clear();
    vnImageExportDialog again(nullptr);
    scope.prompts->files = {"/tmp/b.tif"};
    ASSERT_TRUE(Run(again, "300"));
    vnImageExportDialog third(nullptr);
    scope.prompts->files = {"/tmp/c.jpg"};
    scope.prompts->workDialog = [&](wxDialog&) { EXPECT_EQ(third.GetResolutionText(), "300"); };
    ASSERT_TRUE(third.Run());
    // The extension of the new file decides the type, whatever the run before has stored; the
    // resolution of 300 does carry over.
    EXPECT_EQ(third.GetImageType(), 1);
    EXPECT_EQ(third.GetResolution(), 300);
}

TEST_F(ImageExportDialogTest, CancellingAnyStepOrABadResolutionStopsTheExport)
{
    // Both limits, 1 and 10000, belong to the range, and a leading plus is accepted. The last text
    // has 20 digits, more than a 64-bit integer holds, and must be refused rather than wrapped
    // into the range.
    struct Case
    {
        const char* resolution;
        bool accepted;
    } cases[] = {
        {"1", true}, {"+10000", true}, {"0", false},  {"10001", false}, {"-5", false},
        {"", false}, {"+", false},     {"7x", false}, {"1e3", false},   {"99999999999999999999", false}};
    for (const Case& c : cases) {
        scope.prompts->messages.clear();
        vnImageExportDialog dialog(nullptr);
        scope.prompts->files = {"/tmp/a.png"};
        scope.prompts->workDialog = [&](wxDialog&) { dialog.GetResolutionBox()->SetValue(c.resolution); };
        EXPECT_EQ(dialog.Run(), c.accepted) << c.resolution;
        EXPECT_EQ(scope.prompts->messages.size(), c.accepted ? 0u : 1u) << c.resolution;
        // A failed EXPECT does not stop the test, so the list is checked again before its first
        // entry is read.
        if (!c.accepted && !scope.prompts->messages.empty()) {
            EXPECT_TRUE(
                scope.prompts->messages[0].StartsWith("DPI Error: DPI must be an integer from 1 to 10000"));
        }
    }
    // Cancel in the chooser: no dialog at all; Cancel in the dialog: false.
    vnImageExportDialog cancelled(nullptr);
    // The loop above has opened dialogs, so the count starts again from zero. No new file is
    // queued, which is how the chooser gets cancelled.
    scope.prompts->dialogs = 0;
    EXPECT_FALSE(cancelled.Run());
    EXPECT_EQ(scope.prompts->dialogs, 0);
    vnImageExportDialog refused(nullptr);
    scope.prompts->files = {"/tmp/a.png"};
    // The old hook refers to a dialog of the loop that no longer exists.
    scope.prompts->workDialog = nullptr;
    scope.prompts->dialogAnswer = wxID_CANCEL;
    EXPECT_FALSE(refused.Run());
}

TEST_F(ImageExportDialogTest, AnEmptyPathIsRefusedWithOneMessage)
{
    vnImageExportDialog dialog(nullptr);
    // Create builds the dialog without the chooser, which leaves the path empty for Validate.
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.Validate());
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    EXPECT_TRUE(scope.prompts->messages[0].StartsWith("FileName Error: Please enter the full path"));
    // A bad resolution as well: only its message.
    scope.prompts->messages.clear();
    // Path and resolution are now both wrong, so the resolution has to be judged first and end the
    // check.
    dialog.GetResolutionBox()->SetValue("0");
    EXPECT_FALSE(dialog.Validate());
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    EXPECT_TRUE(scope.prompts->messages[0].StartsWith("DPI Error"));
}

TEST_F(ImageExportDialogTest, ALongPathIsShortenedInTheMiddleToFitItsLabel)
{
    vnImageExportDialog dialog(nullptr);
    const wxString path = "/tmp/" + wxString('d', 300) + "/figure.png";
    scope.prompts->files = {path};
    scope.prompts->dialogAnswer = wxID_CANCEL;
    dialog.Run();
    const wxString shown = dialog.GetFileNameLabel()->GetLabel();
    EXPECT_TRUE(shown.StartsWith("/tmp/d"));
    EXPECT_TRUE(shown.EndsWith("ure.png"));
    EXPECT_NE(shown.Find("..."), wxNOT_FOUND);
    EXPECT_LT(shown.length(), path.length());
    // Only the label is shortened; the full path of 316 characters is still what the dialog
    // returns, even after Cancel.
    EXPECT_EQ(dialog.GetFileName(), path);
}

} // namespace
