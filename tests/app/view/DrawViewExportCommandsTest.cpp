// The applet, module and HTML export commands of the drawing view: the
// region an applet shows, what each command stores in the document, and the
// web page written once its region is marked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/propgrid/propgrid.h>
#include <wx/utils.h>

#include "doc/vnAppletGeneratorVisitor.h"
#include "draw/RealRect.h"
#include "draw/vnValueRef.h"
#include "draw/vnZoom.h"
#include "export/vnExportDialog.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "view/modes/TemporaryModes.h"

// Drives the export commands from the menu entry to the finished output. A test puts its answers
// into the scripted prompts and fires the command; a callback then receives the dialog and fills
// its property grid in place of a person. The HTML export goes on to wait in a mode of the view
// until a mouse drag marks the region, while the Java export writes its source within the command
// itself. Results are read back from the document's settings, a temporary folder and the
// clipboard. GoogleTest sets up the environment registered here before the first test runs.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Gives a test its own empty folder and keeps the scripted prompts in force for its whole life. As
// a member, the scope is destroyed only after TearDown has run.
class ExportCommandsTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // Without the image handlers wxImage could not load the written PNG files, and the checks
        // on the screenshots would fail.
        wxInitAllImageHandlers();
        // CreateTempFileName reserves a unique name by creating a file there, so that file has to
        // go before a folder can take the same path.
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
    void AnswerPageDialog(const wxString& file, const wxString& outputFolder = wxString())
    {
        // The callback runs later, when the command shows its dialog, so the two strings are
        // captured by value: the references would be dangling by then.
        scope.prompts->workDialog = [this, file, outputFolder](wxDialog& shown) {
            // A cast to a reference throws if another kind of dialog is shown, so a wrong dialog
            // cannot pass unnoticed.
            auto& dialog = dynamic_cast<vnHtmlExportDialog&>(shown);
            dialog.GetGrid()->SetPropertyValue("Output Directory",
                                               outputFolder.empty() ? folder : outputFolder);
            // The name is given without an extension; the export adds it, so "report" becomes
            // report.html.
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
        // Width and height grow by a tenth, and the corner moves back by half of the growth. For
        // 10 by 4 the growth is 1 and 0.4, which gives the corner (-0.5, -0.2) and the size 11 by
        // 4.4. An empty extent stays empty.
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
    // The measure, with its result set, supplies the one output that the settings and the page's
    // image row are checked for below.
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"5"), 0));
    // This is a copy, so it still holds the old file name after the command has run.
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
    // Kind 35 is the mode that waits for the region, as the cast below confirms. It must be active
    // here, or the drag would mark nothing.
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

TEST_F(ExportCommandsTest, HtmlExportMakesItsFolderWithItsParentsOrSaysWhyNot)
{
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"5"), 0));
    // Runs one whole export into the given folder. It sets no dialog answer, so it relies on the
    // scope's default being to accept.
    const auto exportInto = [this](const wxString& target) {
        AnswerPageDialog("page", target);
        Command("FILE_EXPORT_HTML");
        Mouse(wxEVT_LEFT_DOWN, wxPoint(20, 20), true);
        Mouse(wxEVT_MOTION, wxPoint(120, 90), true);
        Mouse(wxEVT_LEFT_UP, wxPoint(120, 90));
    };

    // None of the three levels exists yet, so the export has to make web and pages before it can
    // make today.
    const wxString nested = folder + "/web/pages/today";
    exportInto(nested);
    EXPECT_TRUE(scope.prompts->messages.empty());
    EXPECT_TRUE(wxFileExists(nested + "/page.html"));
    EXPECT_TRUE(wxImage(nested + "/page_images/screenshot.png").IsOk());

    // A file stands where a folder would have to be made.
    {
        // Opening for writing creates the empty file, and the inner block closes it again before
        // the export starts.
        wxFFile blocker(folder + "/file", "w");
    }
    exportInto(folder + "/file/below");
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    EXPECT_NE(scope.prompts->messages[0].Find("could not be created"), wxNOT_FOUND)
        << scope.prompts->messages[0];
    EXPECT_FALSE(wxFileExists(folder + "/file/below/page.html"));
}

TEST_F(ExportCommandsTest, JavaAppletMakesItsFolderWithItsParentsOrSaysWhyNot)
{
    Segment(Point(0, 0), Point(4, 0));
    const char* sourceDir = std::getenv("CORVANE_SOURCE_DIR");
    // getenv returns null when the variable is unset; the test must stop here, before a string is
    // built from it.
    ASSERT_TRUE(sourceDir);
    const wxString resources = wxString(sourceDir) + "/res/";
    // The locator is static and would outlive this test. The guard below resets it when the scope
    // ends, also when a failed ASSERT returns early.
    vnAppletGeneratorVisitor::SetResourceLocator(
        [resources](const wxString& name) { return resources + name; });
    struct ResetLocator
    {
        ~ResetLocator() { vnAppletGeneratorVisitor::SetResourceLocator(nullptr); }
    } reset;

    const wxString nested = folder + "/java/applets/today/fig1.java";
    EXPECT_TRUE(view->WriteJavaApplet(nested));
    EXPECT_TRUE(scope.prompts->messages.empty());
    EXPECT_TRUE(wxFileExists(nested));

    {
        wxFFile blocker(folder + "/file", "w");
    }
    // The parent of "below" is a regular file, so the folder cannot be made: the call returns
    // false and tells the reason once.
    EXPECT_FALSE(view->WriteJavaApplet(folder + "/file/below/fig1.java"));
    ASSERT_EQ(scope.prompts->messages.size(), 1u);
    EXPECT_NE(scope.prompts->messages[0].Find("could not be created"), wxNOT_FOUND)
        << scope.prompts->messages[0];
}

TEST_F(ExportCommandsTest, JavaAppletOfATriangleWithADistanceVariableThenTheModuleKeepsItsScale)
{
    const auto a = Point(0, 0);
    const auto b = Point(4, 0);
    const auto c = Point(1, 3);
    Segment(a, b);
    Segment(b, c);
    Segment(c, a);
    // The constraint's value is the name d and not a number, which makes d an input of the applet
    // with its own rows in the grid.
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(std::wstring(L"d"), 0)).expired());
    auto measure = DistanceMeasure(b, c);
    const std::wstring result = measure->GetGenerator().GetName().GetText();

    // The support texts come from the source tree's resources.
    const char* sourceDir = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(sourceDir);
    const wxString resources = wxString(sourceDir) + "/res/";
    vnAppletGeneratorVisitor::SetResourceLocator(
        [resources](const wxString& name) { return resources + name; });
    struct ResetLocator
    {
        ~ResetLocator() { vnAppletGeneratorVisitor::SetResourceLocator(nullptr); }
    } reset;

    // Cancel leaves the document's settings.
    scope.prompts->dialogAnswer = wxID_CANCEL;
    Command("FILE_EXPORT_JAVA_APPLET");
    EXPECT_TRUE(doc->GetAppletSettings().GetTitle().empty());

    scope.prompts->dialogAnswer = wxID_OK;
    // Answers the directory chooser that the row's editor opens inside the callback below.
    scope.prompts->directories.push_back(folder);
    scope.prompts->workDialog = [&](wxDialog& shown) {
        auto& dialog = dynamic_cast<vnJavaAppletGeneratorDialog&>(shown);
        wxPropertyGrid* grid = dialog.GetGrid();
        EXPECT_EQ(grid->GetPropertyByName("in_d.UI Type")->GetValueAsString(), "Slider");
        EXPECT_TRUE(grid->GetPropertyByName(vnExportDialog::OutputRowName(result)));
        auto* row = dynamic_cast<vnDirectoryProperty*>(grid->GetPropertyByName("Output Directory"));
        // A failed ASSERT leaves only this callback, not the test, which then carries on after the
        // command.
        ASSERT_TRUE(row);
        wxVariant value = row->GetValue();
        // The editor puts the chosen folder into the local variant only; the next line has to hand
        // it to the grid.
        ASSERT_TRUE(row->DisplayEditorDialog(grid, value));
        grid->SetPropertyValue("Output Directory", value);
        grid->SetPropertyValue("Applet Name", "Triangle");
        EXPECT_TRUE(dialog.Validate());
    };
    Command("FILE_EXPORT_JAVA_APPLET");
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(scope.prompts->messages.empty()) << scope.prompts->messages.front();
    const wxString path = folder + "/Triangle.java";
    ASSERT_TRUE(wxFileExists(path));
    wxString source;
    wxFFile(path).ReadAll(&source);
    EXPECT_NE(source.Find("class Triangle"), wxNOT_FOUND);
    EXPECT_NE(source.Find("class RealCanvas"), wxNOT_FOUND);
    EXPECT_EQ(source.Find("\r"), wxNOT_FOUND);

    const vnAppletSettings stored = doc->GetAppletSettings();
    const RealRect region = view->GetAppletExportRegion();
    EXPECT_EQ(stored.GetTitle(), L"Triangle");
    EXPECT_DOUBLE_EQ(stored.regionWidth, region.width);
    EXPECT_DOUBLE_EQ(stored.regionX, region.x);
    EXPECT_GT(stored.regionWidth, 0);
    // The stored scale is the number of pixels per model unit at the zoom in force during the
    // export.
    EXPECT_EQ(stored.scale, Zoom().ModelToPixels(SCReal(1)));
    EXPECT_GT(stored.scale.x, 0);
    ASSERT_EQ(stored.GetInputs().count(L"d"), 1u);
    // The "Slider" that the grid offered was left unchanged and is stored as kind 1.
    EXPECT_EQ(stored.GetInputs().at(L"d").kind, 1);

    // The written source compiles where a Java compiler is installed.
    if (wxFileExists("/usr/bin/javac")) {
        wxArrayString output, errors;
        // The synchronous call waits for the compiler and returns its exit code. The class files
        // go into the test's folder and are removed with it.
        const long status =
            wxExecute("/usr/bin/javac -nowarn -d " + folder + " " + path, output, errors, wxEXEC_SYNC);
        wxString said;
        for (const wxString& line : errors)
            said << line << "\n";
        EXPECT_EQ(status, 0) << said;
    } else {
        // GTEST_SKIP would return from the test here and leave the module checks below undone, so
        // a printed line stands in for it.
        std::cout << "[ SKIPPED  ] no javac: the applet source was not compiled\n";
    }

    // The module: the chosen settings with the export region, the Java
    // export's scale kept, and exactly the document's module text on the
    // clipboard.
    const SCReal scale = stored.scale;
    // Doubling the zoom makes the current scale differ from the stored one, so a command that took
    // the scale afresh would fail the comparison below.
    Zoom().ZoomBy(2);
    // The module needs only the open document, no selected result.
    doc->ClearSelection();
    EXPECT_TRUE(Update("COPY_MATHEMATICA_APPLET").enabled);
    // Accepts the dialog as it stands. It also replaces the earlier callback, which expects the
    // Java dialog and its rows.
    scope.prompts->workDialog = [](wxDialog&) {};
    Command("COPY_MATHEMATICA_APPLET");
    EXPECT_EQ(doc->GetAppletSettings().scale, scale);
    EXPECT_DOUBLE_EQ(doc->GetAppletSettings().regionWidth, view->GetAppletExportRegion().width);
    const wxString module = doc->GenerateMathematicaModule();
    EXPECT_FALSE(module.empty());
    wxClipboardLocker clipboard;
    // The locker opens the clipboard and closes it at the end of the scope; the double negation
    // asks whether opening succeeded.
    ASSERT_TRUE(!!clipboard);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText(), module);
}

} // namespace
