// The export settings dialogs: what they list from the document, how stored
// choices reopen, what OK stores, the checks of the options, and the output
// folder remembered per dialog kind.

#include "export/vnExportDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/propgrid/propgrid.h>

#include "doc/vnExportSettings.h"
#include "draw/vnValueRef.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "wxext/vnFileFolders.h"

// Registered during static initialisation so that the environment, set up for a wxApp, is ready
// before any test constructs a dialog; GoogleTest deletes it at the end.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Sets up a document with one item of each sort the dialogs must tell apart: a variable d that can
// be an input, a measure whose result is complete, and a measure whose result is still pending.
// Tests run a dialog over it through Run() and read its rows through Text().
class ExportDialogTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // The call creates a file to reserve the name, which is removed so that a directory can be
        // made in its place.
        folder = wxFileName::CreateTempFileName("corvane-export");
        wxRemoveFile(folder);
        wxMkdir(folder);
        // A distance variable d between two points, a measure whose result is
        // complete, and one still computing.
        const auto a = Point(0, 0);
        const auto b = Point(3, 4);
        // An expired handle means that the constraint was not added. As a fatal failure in SetUp,
        // it keeps the test body from running on a document without its variable.
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(std::wstring(L"d"), 0)).expired());
        complete = DistanceMeasure(a, b);
        complete->GetGenerator().SetResult(vnValueRef(std::wstring(L"5"), 0));
        // A symbolic measure whose evaluation has not finished.
        computing = std::make_shared<vnDistanceMeasure>(names, resultHandler, vnResultSettings(), Point(1, 1),
                                                        b, 0, nullptr);
        Items().Add(computing);
        // The evaluation is stopped before the result is delivered by hand, so that no answer of
        // its own can arrive later and complete the measure in the middle of a test. The value
        // fits the points: from (1, 1) to (3, 4) is the root of 4 + 9.
        computing->GetGenerator().GetEvaluate().Stop();
        computing->GetGenerator().GetEvaluate().Deliver(
            vnResult(vnValueRef(std::wstring(L"sqrt(13)"), 0), kResultPending));
        // The names are read back from the measures rather than written into the tests, which then
        // do not depend on how new measures are numbered or named.
        completeName = complete->GetGenerator().GetName().GetText();
        computingName = computing->GetGenerator().GetName().GetText();
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }

    // Runs the dialog; `work` sees it filled, then it answers `answer`.
    template <class Dialog>
    int Run(vnExportSettings& settings, const std::function<void(Dialog&)>& work, int answer = wxID_OK)
    {
        // The dialog lives only for this call, so whatever a test wants to see in its grid has to
        // be read inside `work`. The callback left in the prompts refers to `work` by reference
        // and is valid only until Run returns; a later dialog needs its own set first. The cast
        // relies on the shown dialog being the one constructed here.
        Dialog dialog(nullptr, view, &settings);
        scope.prompts->dialogAnswer = answer;
        scope.prompts->workDialog = [&](wxDialog& shown) {
            if (work)
                work(static_cast<Dialog&>(shown));
        };
        return dialog.ShowModal();
    }

    static wxString Text(const vnExportDialog& dialog, const wxString& name)
    {
        wxPGProperty* row = dialog.GetGrid()->GetPropertyByName(name);
        return row ? row->GetValueAsString() : wxString("<none>");
    }

    ExportPromptsScope scope;
    wxString folder;
    std::shared_ptr<vnDistanceMeasure> complete;
    std::shared_ptr<vnDistanceMeasure> computing;
    std::wstring completeName;
    std::wstring computingName;
};

TEST_F(ExportDialogTest, ANewDocumentListsItsVariablesAndCompleteResultsChosenUnderTheirOwnNames)
{
    vnAppletSettings settings;
    Run<vnJavaAppletGeneratorDialog>(
        settings,
        [&](vnJavaAppletGeneratorDialog& dialog) {
            wxPropertyGrid* grid = dialog.GetGrid();
            EXPECT_TRUE(grid->GetPropertyByName("Inputs"));
            EXPECT_TRUE(grid->GetPropertyByName("Outputs"));
            EXPECT_TRUE(grid->GetPropertyByName("Applet Settings"));
            // The dot addresses a child row: each input has a parent row named "in_" plus the
            // variable's name, with the flag, the caption and the control type below it.
            EXPECT_EQ(Text(dialog, "in_d.Show in Export"), "True");
            EXPECT_EQ(Text(dialog, "in_d.Label"), "d");
            EXPECT_EQ(Text(dialog, "in_d.UI Type"), "Slider");
            const wxString out = vnExportDialog::OutputRowName(completeName);
            EXPECT_EQ(Text(dialog, out + ".Show in Export"), "True");
            EXPECT_EQ(Text(dialog, out + ".Label"), wxString(completeName));
            // A result still being computed is not offered.
            EXPECT_FALSE(grid->GetPropertyByName(vnExportDialog::OutputRowName(computingName)));
            // Options: the document's name as the applet's.
            EXPECT_FALSE(dialog.GetAppletName().empty());
        },
        wxID_CANCEL);
    // Cancel stores nothing.
    EXPECT_TRUE(settings.GetInputs().empty());
    EXPECT_TRUE(settings.GetOutputs().empty());
}

TEST_F(ExportDialogTest, StoredChoicesReopenAndOkStoresTheRowsAfresh)
{
    vnAppletSettings settings;
    // The values are the name, the caption, the kind and whether the entry is chosen. The caption
    // differs from the name and the flag is off, unlike what a new document gets, so defaults
    // cannot pass for stored choices.
    settings.SetInput({L"d", L"distance", 2, false});
    settings.SetOutput({completeName, L"length", 0, false});
    // Chosen earlier, now still computing: gone after OK.
    settings.SetOutput({computingName, L"old", 0, true});

    // The stored kind is one more than the position in the list: the slider is at position 0 and
    // stored as 1, the text box at position 1 and stored as 2. The second case picks what was
    // already stored, which must survive the round trip.
    struct Case
    {
        int typeIndex;
        int storedKind;
    } cases[] = {{0, 1}, {1, 2}};
    for (const Case& c : cases) {
        // OK writes into the settings it is given, so each case works on a copy and starts from
        // the same stored choices.
        vnAppletSettings copy = settings;
        const int result =
            Run<vnMathematicaAppletGeneratorDialog>(copy, [&](vnMathematicaAppletGeneratorDialog& dialog) {
                // Kind 2 reopens as a text box; the captions and flags as stored.
                EXPECT_EQ(Text(dialog, "in_d.UI Type"), "Text Box");
                EXPECT_EQ(Text(dialog, "in_d.Label"), "distance");
                EXPECT_EQ(Text(dialog, "in_d.Show in Export"), "False");
                const wxString out = vnExportDialog::OutputRowName(completeName);
                EXPECT_EQ(Text(dialog, out + ".Label"), "length");
                EXPECT_EQ(Text(dialog, out + ".Show in Export"), "False");
                // The module dialog has no options page.
                EXPECT_FALSE(dialog.GetGrid()->GetPropertyByName("Applet Settings"));
                dialog.GetGrid()->SetPropertyValue("in_d.UI Type", c.typeIndex);
                dialog.GetGrid()->SetPropertyValue("in_d.Show in Export", true);
                dialog.GetGrid()->SetPropertyValue("in_d.Label", "edited");
            });
        ASSERT_EQ(result, wxID_OK);
        // Asserted first because at() throws when the key is absent.
        ASSERT_EQ(copy.GetInputs().count(L"d"), 1u);
        const vnExportSettings::Entry input = copy.GetInputs().at(L"d");
        EXPECT_EQ(input.kind, c.storedKind);
        EXPECT_TRUE(input.chosen);
        EXPECT_EQ(input.label, L"edited");
        EXPECT_EQ(copy.GetOutputs().count(computingName), 0u);
        ASSERT_EQ(copy.GetOutputs().count(completeName), 1u);
        // An output that is not chosen is still stored, with its flag off, so the next dialog can
        // reopen it that way.
        EXPECT_FALSE(copy.GetOutputs().at(completeName).chosen);
    }
}

TEST_F(ExportDialogTest, TheAppletNameMustBeAJavaIdentifierAndAFolderIsNeeded)
{
    vnAppletSettings settings;
    // One dialog serves all the cases. It is shown once with Cancel, and after that Validate() is
    // called directly on the grid values, so no case depends on the answer to the dialog itself.
    vnJavaAppletGeneratorDialog dialog(nullptr, view, &settings);
    scope.prompts->workDialog = [&](wxDialog&) {};
    scope.prompts->dialogAnswer = wxID_CANCEL;
    dialog.ShowModal(); // fills the grid
    wxFFile(folder + "/Taken.java", "w").Close();

    // "D" stands for the temporary folder, whose name is known only at run time. The answer
    // matters where a question is asked: the bad names are refused even with wxYES, while Taken
    // depends on it. A message therefore does not imply a refusal, as the second Taken row shows.
    struct Case
    {
        const char* name;
        const char* directory;
        int answer;
        bool accepted;
        const char* message;
    } cases[] = {
        {"", "D", wxYES, false, "Please enter a name for the applet."},
        {"class", "D", wxYES, false, "cannot name the applet"},
        {"1st", "D", wxYES, false, "cannot name the applet"},
        {"../x", "D", wxYES, false, "cannot name the applet"},
        {"a b", "D", wxYES, false, "cannot name the applet"},
        {"Tri\"angle", "D", wxYES, false, "cannot name the applet"},
        {"Triangle", "", wxYES, true, nullptr},
        {"Taken", "D", wxNO, false, "The file Taken.java already exists."},
        {"Taken", "D", wxYES, true, "The file Taken.java already exists."},
        {"Dreieck_\xc3\xa4", "D", wxYES, true, nullptr},
    };
    for (const Case& c : cases) {
        scope.prompts->messages.clear();
        scope.prompts->messageAnswer = c.answer;
        // The table holds UTF-8 bytes, and converting them explicitly keeps the accented letter
        // intact whatever the locale. Java allows such letters in identifiers, so this name is
        // accepted.
        const wxString name = wxString::FromUTF8(c.name);
        dialog.GetGrid()->SetPropertyValue("Applet Name", name);
        dialog.GetGrid()->SetPropertyValue("Output Directory", wxString(c.directory) == "D" ? folder : "");
        EXPECT_EQ(dialog.Validate(), c.accepted) << c.name;
        if (c.message) {
            ASSERT_EQ(scope.prompts->messages.size(), 1u) << c.name;
            EXPECT_NE(scope.prompts->messages[0].Find(c.message), wxNOT_FOUND) << scope.prompts->messages[0];
        } else {
            EXPECT_TRUE(scope.prompts->messages.empty()) << c.name;
        }
        if (c.accepted) {
            // No folder given: the person's own, never the working folder.
            const wxString expected = wxString(c.directory) == "D" ? folder : vnFileFolders::DefaultFolder();
            EXPECT_EQ(settings.GetTitle(), name);
            // Both sides go through GetPath, so a trailing separator on one of them makes no
            // difference.
            EXPECT_EQ(settings.GetFile().GetPath(), wxFileName::DirName(expected).GetPath());
            // The settings keep the folder alone, and the applet's name is stored as the title.
            // The full path with its .java ending is put together by GetAppletPath().
            EXPECT_TRUE(settings.GetFile().GetFullName().empty());
            EXPECT_EQ(dialog.GetAppletPath(), wxFileName(expected, name + ".java").GetFullPath());
        }
    }
}

TEST_F(ExportDialogTest, ThePageDialogChecksItsOptionsAndStoresThemWithTheForms)
{
    vnHtmlSettings settings;
    vnHtmlExportDialog dialog(nullptr, view, &settings);
    scope.prompts->dialogAnswer = wxID_CANCEL;
    dialog.ShowModal();
    wxPropertyGrid* grid = dialog.GetGrid();
    EXPECT_TRUE(grid->GetPropertyByName("Expression Output Forms"));
    EXPECT_FALSE(grid->GetPropertyByName("Inputs"));

    // An extension is added only where there is none, and directories typed in front are dropped,
    // so the page stays in the output folder. An empty entry stays empty instead of becoming
    // ".html", which lets the check for a missing file name see it.
    struct Name
    {
        const char* typed;
        const char* used;
    } names[] = {{"report", "report.html"}, {"report.htm", "report.htm"}, {"../up/x", "x.html"}, {"", ""}};
    for (const Name& n : names) {
        grid->SetPropertyValue("File Name", n.typed);
        EXPECT_EQ(dialog.GetPageFileName(), n.used) << n.typed;
    }

    // A null message marks a case that must be accepted. The accepted case with the temporary
    // folder has to stay last, because the checks after the loop read the settings it stored.
    struct Case
    {
        const char* file;
        const char* directory;
        const char* title;
        const char* message;
    } cases[] = {
        {"", "D", "T", "Please enter a filename for the webpage."},
        {"page", "", "T", nullptr},
        {"page", "D", "", "Please enter a title for the webpage."},
        {"page", "D", "Results", nullptr},
    };
    for (const Case& c : cases) {
        scope.prompts->messages.clear();
        grid->SetPropertyValue("File Name", c.file);
        grid->SetPropertyValue("Output Directory", wxString(c.directory) == "D" ? folder : "");
        grid->SetPropertyValue("Webpage Title", c.title);
        grid->SetPropertyValue("Webpage Header Text", "one\\ntwo");
        grid->SetPropertyValue(wxString("form_Maple"), false);
        EXPECT_EQ(dialog.Validate(), c.message == nullptr) << c.file << c.directory << c.title;
        // An empty folder is not an error: the settings then receive the default folder.
        if (!c.message && wxString(c.directory).empty()) {
            EXPECT_EQ(settings.GetFile().GetPath(),
                      wxFileName::DirName(vnFileFolders::DefaultFolder()).GetPath());
        }
        if (c.message) {
            ASSERT_EQ(scope.prompts->messages.size(), 1u);
            EXPECT_NE(scope.prompts->messages[0].Find(c.message), wxNOT_FOUND) << scope.prompts->messages[0];
        }
    }
    EXPECT_EQ(settings.GetFile().GetFullPath(), folder + "/page.html");
    EXPECT_EQ(settings.GetPageTitle(), "Results");
    // The text is stored as typed, with the backslash and the n still two characters. Turning them
    // into a line break is left to TextToHtml.
    EXPECT_EQ(settings.GetHeaderText(), "one\\ntwo");
    EXPECT_FALSE(settings.GetOutputForms().at(L"Maple"));
    // No case touches this form, so it shows that a form counts as chosen until it is switched
    // off.
    EXPECT_TRUE(settings.GetOutputForms().at(L"MathML"));

    // An existing page is replaced only when the user agrees.
    wxFFile(folder + "/page.html", "w").Close();
    // The grid still holds the values of the last case and so names the page just created. Only
    // the answer changes between the two calls.
    scope.prompts->messageAnswer = wxNO;
    EXPECT_FALSE(dialog.Validate());
    scope.prompts->messageAnswer = wxYES;
    EXPECT_TRUE(dialog.Validate());
}

TEST_F(ExportDialogTest, AFolderChosenWithOkOpensTheNextDialogOfThatKind)
{
    // Chosen through the folder row's button.
    scope.prompts->directories.push_back(folder);
    // Only one folder is queued for the chooser. The first dialog uses it up, so the chooser
    // opened in the second dialog finds none and counts as cancelled.
    vnAppletSettings first;
    ASSERT_EQ(
        Run<vnJavaAppletGeneratorDialog>(first,
                                         [&](vnJavaAppletGeneratorDialog& dialog) {
                                             auto* row = dynamic_cast<vnDirectoryProperty*>(
                                                 dialog.GetGrid()->GetPropertyByName("Output Directory"));
                                             // A fatal assertion inside the lambda leaves only the
                                             // lambda, not the test; the dialog is still answered
                                             // and Run still returns.
                                             ASSERT_TRUE(row);
                                             wxVariant value = row->GetValue();
                                             ASSERT_TRUE(row->DisplayEditorDialog(dialog.GetGrid(), value));
                                             // The chooser puts the folder into the variant it was
                                             // handed, so it is written back to the row here
                                             // before Validate() reads the grid.
                                             dialog.GetGrid()->SetPropertyValue("Output Directory", value);
                                             dialog.GetGrid()->SetPropertyValue("Applet Name", "Figure");
                                             EXPECT_TRUE(dialog.Validate());
                                         }),
        wxID_OK);
    // A cancelled chooser leaves the row.
    vnAppletSettings second;
    // These settings are new and hold no folder, so the one the dialog opens with must have been
    // remembered outside them.
    Run<vnJavaAppletGeneratorDialog>(
        second,
        [&](vnJavaAppletGeneratorDialog& dialog) {
            EXPECT_EQ(wxFileName::DirName(dialog.GetOutputDirectory()).GetPath(),
                      wxFileName::DirName(folder).GetPath());
            auto* row =
                dynamic_cast<vnDirectoryProperty*>(dialog.GetGrid()->GetPropertyByName("Output Directory"));
            wxVariant value = row->GetValue();
            // A false result tells the grid that nothing was chosen, so the row keeps its value.
            EXPECT_FALSE(row->DisplayEditorDialog(dialog.GetGrid(), value));
        },
        wxID_CANCEL);
    // The other kinds keep folders of their own: nothing used yet, the
    // person's own folder; a relative one lies within it.
    vnHtmlSettings page;
    Run<vnHtmlExportDialog>(
        page,
        [&](vnHtmlExportDialog& dialog) {
            EXPECT_EQ(wxFileName::DirName(dialog.GetOutputDirectory()).GetPath(),
                      wxFileName::DirName(vnFileFolders::DefaultFolder()).GetPath());
            dialog.GetGrid()->SetPropertyValue("Output Directory", "pages");
            EXPECT_EQ(dialog.GetOutputDirectory(),
                      wxFileName(vnFileFolders::DefaultFolder(), "pages").GetFullPath());
        },
        wxID_CANCEL);
}

} // namespace
