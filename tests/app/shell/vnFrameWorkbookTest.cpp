// Workbooks as a person meets them in the File menu: saving the open figures
// as one file, opening it again, when each command is enabled, and closing a
// workbook with its save question.

#include "doc/vnDocItemSet.h"
#include "shell/ShellTestFixture.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

namespace {

const int kOpen = XRCID("FILE_OPEN_WORKSPACE");
const int kSave = XRCID("FILE_SAVE_WORKSPACE");
const int kSaveAs = XRCID("FILE_SAVE_WORKSPACE_AS");
const int kClose = XRCID("FILE_CLOSE_WORKSPACE");

} // namespace

class WorkbookTest : public ShellTestFixture
{
protected:
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        Start();
        // A figure saved as a.cvn and one never saved, both with items.
        saved = SelectedDoc();
        ASSERT_TRUE(saved);
        const vnItemRef a = saved->AddPoint(s_point(SCReal(-1), SCReal(0)), SCReal(0));
        const vnItemRef b = saved->AddPoint(s_point(SCReal(1), SCReal(1)), SCReal(0));
        ASSERT_FALSE(saved->AddLineSegment(a, b).expired());
        ASSERT_TRUE(saved->OnSaveDocument(Path("a.cvn")));
        unsaved = dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_TRUE(unsaved);
        unsaved->AddPoint(s_point(SCReal(3), SCReal(2)), SCReal(0));
        Settle();
    }

    wxString Path(const char* name) const { return wxString::FromUTF8(folder / name); }
    wxDocManagerEx& ManagerEx() { return *App().GetDocManager(); }

    // The figure's document text without the name and title of the document
    // element, which follow where the figure was opened from.
    static std::wstring Text(vnDoc* doc)
    {
        std::string bytes;
        EXPECT_TRUE(doc->SaveBytes(bytes, false));
        std::wstring text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8));
        const std::size_t start = text.find(L"<document ");
        const std::size_t end = text.find(L'>', start);
        if (start != std::wstring::npos && end != std::wstring::npos)
            text.erase(start, end - start);
        return text;
    }
    std::vector<std::wstring> OpenTexts()
    {
        std::vector<std::wstring> texts;
        for (wxDocument* doc : Manager().GetDocumentsVector())
            texts.push_back(Text(dynamic_cast<vnDoc*>(doc)));
        return texts;
    }

    bool Enabled(int id)
    {
        frame->DoMenuUpdates();
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        EXPECT_TRUE(item) << id;
        return item && item->IsEnabled();
    }

    // The entry names of a zip archive, read with the toolkit's zip reader;
    // empty when the file is no archive. Each entry must read whole.
    static std::vector<wxString> ZipEntries(const wxString& path)
    {
        std::vector<wxString> names;
        wxFFileInputStream file(path);
        if (!file.IsOk())
            return names;
        wxZipInputStream zip(file);
        if (!zip.IsOk())
            return names;
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            char sink[4096];
            while (zip.Read(sink, sizeof sink).LastRead() > 0) {
            }
            EXPECT_TRUE(zip.Eof()) << entry->GetName();
            names.push_back(entry->GetName());
        }
        return names;
    }

    // Saves both figures under names of their own, saves them as the
    // workbook wb.cvnw, closes it and opens it again: two figures with no
    // file of their own, the selected one on top.
    void OpenSavedWorkbook()
    {
        ASSERT_TRUE(unsaved->OnSaveDocument(Path("b.cvn")));
        prompts->saveFiles = {Path("wb")};
        MenuCommand(kSaveAs);
        MenuCommand(kClose);
        ASSERT_EQ(DocumentCount(), 0u);
        prompts->files = {Path("wb.cvnw")};
        MenuCommand(kOpen);
        ASSERT_EQ(DocumentCount(), 2u);
        ASSERT_TRUE(SelectedDoc());
        ASSERT_TRUE(prompts->messages.empty()) << prompts->messages[0];
        prompts->saveTitles.clear();
    }

    // The frame's close, as File > Quit sends it; false when it was vetoed.
    bool Quit()
    {
        wxCloseEvent quit(wxEVT_CLOSE_WINDOW, frame->GetId());
        quit.SetCanVeto(true);
        frame->OnClose(quit);
        Settle();
        return !quit.GetVeto();
    }

    // Drops every figure's unsaved state, so that closing them asks nothing.
    void ForgetChanges()
    {
        for (wxDocument* doc : Manager().GetDocumentsVector())
            doc->Modify(false);
    }

    // Adds a point as one undoable step.
    static void AddPointStep(vnDoc* doc)
    {
        doc->BeginUndo("Add Point");
        doc->AddPoint(s_point(SCReal(5), SCReal(5)), SCReal(0));
        doc->EndUndo(0);
    }

    TempFolder folder;
    vnDoc* saved = nullptr;
    vnDoc* unsaved = nullptr;
};

TEST_F(WorkbookTest, SavedAndNeverSavedFiguresComeBackAsPagesWithTheirTexts)
{
    const std::vector<std::wstring> before = OpenTexts();
    ASSERT_EQ(before.size(), 2u);

    prompts->saveFiles = {Path("maths")};
    MenuCommand(kSaveAs);
    ASSERT_EQ(prompts->saveTitles.size(), 1u);
    EXPECT_EQ(prompts->saveTitles[0], "Save Workbook");
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_TRUE(wxFileExists(Path("maths.cvnw")));
    EXPECT_EQ(ManagerEx().m_workbookPath, Path("maths.cvnw"));
    EXPECT_FALSE(ManagerEx().m_workbookModified);
    EXPECT_EQ(Manager().GetHistoryFile(0), Path("maths.cvnw"));

    ForgetChanges();
    prompts->files = {Path("maths.cvnw")};
    MenuCommand(kOpen);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    ASSERT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(Notebook().GetPageCount(), 2u);
    EXPECT_EQ(OpenTexts(), before);
    EXPECT_EQ(ManagerEx().m_workbookPath, Path("maths.cvnw"));
    // The figure chooser offers figures again afterwards.
    EXPECT_TRUE(Manager().FindTemplateForPath("x.cvn")->IsVisible());

    // A name with an extension of its own keeps it.
    prompts->saveFiles = {Path("maths.zip")};
    MenuCommand(kSaveAs);
    EXPECT_TRUE(wxFileExists(Path("maths.zip")));
    EXPECT_EQ(ManagerEx().m_workbookPath, Path("maths.zip"));
}

TEST_F(WorkbookTest, SaveIsEnabledOnceAFigureChangesAndStaysSoAfterUndo)
{
    prompts->saveFiles = {Path("w")};
    MenuCommand(kSaveAs);
    ForgetChanges();
    prompts->files = {Path("w.cvnw")};
    MenuCommand(kOpen);
    ASSERT_EQ(DocumentCount(), 2u);
    EXPECT_FALSE(Enabled(kSave));
    EXPECT_TRUE(Enabled(kSaveAs));
    EXPECT_TRUE(Enabled(kClose));
    EXPECT_TRUE(Enabled(kOpen));

    vnDoc* figure = SelectedDoc();
    ASSERT_TRUE(figure);
    AddPointStep(figure);
    EXPECT_TRUE(Enabled(kSave));
    figure->GetCommandProcessor()->Undo();
    Settle();
    EXPECT_TRUE(Enabled(kSave));

    // Save Workbook writes to the workbook's own path, asking for none.
    ForgetChanges();
    MenuCommand(kSave);
    EXPECT_EQ(prompts->saveTitles.size(), 1u);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_FALSE(Enabled(kSave));

    // Without a figure there is nothing to save or close.
    ForgetChanges();
    ASSERT_TRUE(Manager().CloseDocuments(false));
    Settle();
    EXPECT_FALSE(Enabled(kSave));
    EXPECT_FALSE(Enabled(kSaveAs));
    EXPECT_FALSE(Enabled(kClose));
}

TEST_F(WorkbookTest, ASaveThatFailsIsToldAndChangesNothing)
{
    // A folder that is not there, and a name taken by a folder: the file
    // cannot be created, or the finished file cannot replace what is there.
    ASSERT_TRUE(wxMkdir(Path("taken.cvnw")));
    struct Case
    {
        const char* answer;
        const char* message;
    };
    const Case cases[] = {
        {"missing/maths", "Sorry, could not open this file for saving."},
        {"taken.cvnw", "Sorry, the workbook could not be written; the file was left as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ManagerEx().m_workbookModified = true;
        ManagerEx().m_workbookPath = Path("kept.cvnw");
        prompts->messages.clear();
        prompts->styles.clear();
        prompts->saveFiles = {Path(c.answer)};
        MenuCommand(kSaveAs);
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->messages[0], c.message);
        EXPECT_TRUE(prompts->styles[0] & wxICON_EXCLAMATION);
        EXPECT_TRUE(ManagerEx().m_workbookModified);
        EXPECT_EQ(ManagerEx().m_workbookPath, Path("kept.cvnw"));
        EXPECT_EQ(DocumentCount(), 2u);
        EXPECT_TRUE(Enabled(kSave));
    }
    // Nothing was left behind: no folder made, no half-written file beside
    // the one in the way.
    EXPECT_FALSE(wxDirExists(Path("missing")));
    EXPECT_TRUE(wxDirExists(Path("taken.cvnw")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 2u); // a.cvn and the folder
}

TEST_F(WorkbookTest, CloseAsksAboutAChangedWorkbookAndCancelOrAFailedSaveKeepsEverything)
{
    // Changed, never saved as a workbook: the question without a name.
    EXPECT_TRUE(Enabled(kSave));
    prompts->answers = {wxCANCEL};
    MenuCommand(kClose);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "Do you want to save the workbook?");
    EXPECT_EQ(prompts->styles[0] & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    EXPECT_EQ(DocumentCount(), 2u);
    EXPECT_TRUE(ManagerEx().m_workbookModified);

    // Yes, and the save fails: the documents and the path stay.
    ManagerEx().m_workbookPath = Path("missing/w.cvnw");
    prompts->messages.clear();
    prompts->answers = {wxYES};
    MenuCommand(kClose);
    ASSERT_EQ(prompts->messages.size(), 2u);
    EXPECT_EQ(prompts->messages[0], "Do you want to save changes to workbook w?");
    EXPECT_EQ(prompts->messages[1], "Sorry, could not open this file for saving.");
    EXPECT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(ManagerEx().m_workbookPath, Path("missing/w.cvnw"));
    EXPECT_TRUE(ManagerEx().m_workbookModified);

    // Yes with a path that can be written: saved, then every figure closes
    // (each may still ask about itself) and the workbook is forgotten.
    ManagerEx().m_workbookPath = Path("w.cvnw");
    ForgetChanges();
    prompts->messages.clear();
    prompts->answers = {wxYES};
    MenuCommand(kClose);
    EXPECT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(wxFileExists(Path("w.cvnw")));
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(ManagerEx().m_workbookPath.empty());
    EXPECT_FALSE(ManagerEx().m_workbookModified);
}

TEST_F(WorkbookTest, CloseWithoutChangesAsksNothingAndStillForgetsThePath)
{
    ForgetChanges();
    ManagerEx().m_workbookModified = false;
    ManagerEx().m_workbookPath = Path("w.cvnw");
    MenuCommand(kClose);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(ManagerEx().m_workbookPath.empty());
}

TEST_F(WorkbookTest, AChangedWorkbookFigureIsSavedBackIntoTheWholeWorkbookAtQuit)
{
    OpenSavedWorkbook();
    // The figure not on top is changed: the one on top closes first, without
    // a question, before the changed one is saved.
    vnDoc* changed = nullptr;
    for (wxDocument* doc : Manager().GetDocumentsVector())
        if (doc != SelectedDoc())
            changed = dynamic_cast<vnDoc*>(doc);
    ASSERT_TRUE(changed);
    AddPointStep(changed);
    const std::vector<std::wstring> expected = OpenTexts();
    const wxString name = changed->GetUserReadableName();

    prompts->answers = {wxYES};
    EXPECT_TRUE(Quit());
    // One question, for the changed figure; no file chooser.
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "Do you want to save changes to " + name + "?");
    EXPECT_TRUE(prompts->saveTitles.empty()) << prompts->saveTitles[0];
    EXPECT_EQ(DocumentCount(), 0u);

    // The workbook is still a zip of both figures, the change inside.
    EXPECT_EQ(ZipEntries(Path("wb.cvnw")), (std::vector<wxString>{"a.cvn", "b.cvn"}));
    prompts->files = {Path("wb.cvnw")};
    MenuCommand(kOpen);
    EXPECT_EQ(prompts->messages.size(), 1u) << prompts->messages.back();
    EXPECT_EQ(OpenTexts(), expected);
}

TEST_F(WorkbookTest, WorkbookFiguresAreSavedWithTheirWorkbookAndNeverWrittenOverAWorkbook)
{
    OpenSavedWorkbook();
    vnDoc* figure = SelectedDoc();

    // Save Workbook saves the figures read from it: nothing is left to ask.
    AddPointStep(figure);
    MenuCommand(kSave);
    EXPECT_FALSE(figure->IsModified());
    EXPECT_FALSE(Enabled(kSave));

    // File > Save of a changed workbook figure writes the workbook, asking
    // for no file name.
    AddPointStep(figure);
    EXPECT_TRUE(Enabled(wxID_SAVE));
    const std::vector<std::wstring> expected = OpenTexts();
    MenuCommand(wxID_SAVE);
    EXPECT_TRUE(prompts->saveTitles.empty()) << prompts->saveTitles[0];
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_FALSE(figure->IsModified());

    // Save As onto a workbook, by its extension or by what the file holds,
    // is refused with a message and writes nothing.
    ASSERT_TRUE(wxCopyFile(Path("wb.cvnw"), Path("copy.zip")));
    AddPointStep(figure);
    for (const char* target : {"wb.cvnw", "new.CVNW", "copy.zip"}) {
        SCOPED_TRACE(target);
        prompts->messages.clear();
        prompts->saveWildcards.clear();
        prompts->saveFiles = {Path(target)};
        MenuCommand(wxID_SAVEAS);
        ASSERT_EQ(prompts->saveWildcards.size(), 1u);
        EXPECT_FALSE(prompts->saveWildcards[0].Contains("cvnw")) << prompts->saveWildcards[0];
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->messages[0],
                  "A figure cannot be saved as a workbook file: the workbook's other figures would be lost. "
                  "Choose a figure file name, or use Save Workbook.");
        EXPECT_TRUE(figure->IsModified());
        EXPECT_TRUE(figure->GetFilename().empty());
    }
    EXPECT_FALSE(wxFileExists(Path("new.CVNW")));
    EXPECT_EQ(ZipEntries(Path("copy.zip")), (std::vector<wxString>{"a.cvn", "b.cvn"}));

    // The workbook holds what File > Save wrote.
    ForgetChanges();
    prompts->files = {Path("wb.cvnw")};
    MenuCommand(kOpen);
    EXPECT_EQ(OpenTexts(), expected);
}
