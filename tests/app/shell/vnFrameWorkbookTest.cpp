// Workbooks as a person meets them in the File menu: saving the open figures
// as one file, opening it again, when each command is enabled, and closing a
// workbook with its save question.

#include "doc/vnDocItemSet.h"
#include "encoding/ZipArchive.h"
#include "shell/ShellTestFixture.h"
#include "support/OrdinaryUser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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

TEST_F(WorkbookTest, ASaveThatFailsIsToldWithTheReasonAndChangesNothing)
{
    // A folder that is not there, a name taken by a folder, a workbook made
    // read-only, a folder that takes no new file and a name longer than a
    // folder takes: nothing is written, and the message says why.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    ASSERT_TRUE(wxMkdir(Path("taken.cvnw")));
    std::ofstream(folder / "protected.cvnw") << "a workbook of someone's";
    std::filesystem::permissions(folder / "protected.cvnw", std::filesystem::perms(0444));
    ASSERT_TRUE(wxMkdir(Path("shut")));
    std::filesystem::permissions(folder / "shut", std::filesystem::perms(0555));
    const std::string tooLong = std::string(252, 'n') + ".cvnw";
    const wxString cannotOpen = "Sorry, could not open this file for saving.";
    struct Case
    {
        std::string answer;
        const char* reason;
        // Tried as an ordinary user: the administrator may write any folder.
        bool asPerson;
    };
    const Case cases[] = {
        {"missing/maths", "Its folder does not exist.", false},
        {"taken.cvnw", "It is a folder.", false},
        {"protected.cvnw", "The file is read-only.", false},
        {"shut/maths.cvnw", "You are not allowed to make files in its folder.", true},
        {tooLong, "The file name is too long.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ManagerEx().m_workbookModified = true;
        ManagerEx().m_workbookPath = Path("kept.cvnw");
        prompts->messages.clear();
        prompts->styles.clear();
        prompts->saveFiles = {Path(c.answer.c_str())};
        {
            std::optional<OrdinaryUser> person;
            if (c.asPerson) {
                person.emplace();
                ASSERT_TRUE(person->IsOrdinary());
            }
            MenuCommand(kSaveAs);
        }
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_TRUE(prompts->messages[0].StartsWith(cannotOpen)) << prompts->messages[0];
        EXPECT_TRUE(prompts->messages[0].Contains(c.reason)) << prompts->messages[0];
        EXPECT_TRUE(prompts->styles[0] & wxICON_EXCLAMATION);
        EXPECT_TRUE(ManagerEx().m_workbookModified);
        EXPECT_EQ(ManagerEx().m_workbookPath, Path("kept.cvnw"));
        EXPECT_EQ(DocumentCount(), 2u);
        EXPECT_TRUE(Enabled(kSave));
    }
    // Nothing was left behind: no folder made, no half-written file beside
    // the one in the way, the read-only workbook as it was.
    EXPECT_FALSE(wxDirExists(Path("missing")));
    EXPECT_TRUE(wxDirExists(Path("taken.cvnw")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 4u); // a.cvn, the two folders and the read-only workbook
    EXPECT_TRUE(std::filesystem::is_empty(folder / "shut"));
    std::ifstream in(folder / "protected.cvnw");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "a workbook of someone's");
}

TEST_F(WorkbookTest, AnOpenWorkbookMadeReadOnlyIsNotWrittenOverByAnySave)
{
    OpenSavedWorkbook();
    std::filesystem::permissions(folder / "wb.cvnw", std::filesystem::perms(0444));
    std::string before;
    {
        std::ifstream in(folder / "wb.cvnw", std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    vnDoc* figure = SelectedDoc();
    AddPointStep(figure);
    for (const bool ownSave : {true, false}) {
        SCOPED_TRACE(ownSave ? "Ctrl+S" : "Save Workbook");
        prompts->messages.clear();
        if (ownSave)
            EXPECT_FALSE(figure->Save());
        else
            MenuCommand(kSave);
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_TRUE(prompts->messages[0].StartsWith("Sorry, could not open this file for saving."))
            << prompts->messages[0];
        EXPECT_TRUE(prompts->messages[0].Contains("The file is read-only.")) << prompts->messages[0];
        EXPECT_TRUE(figure->IsModified());
    }
    std::ifstream in(folder / "wb.cvnw", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == before);
    EXPECT_EQ(std::filesystem::status(folder / "wb.cvnw").permissions(), std::filesystem::perms(0444));
    ForgetChanges();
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
    EXPECT_TRUE(prompts->messages[1].StartsWith("Sorry, could not open this file for saving."))
        << prompts->messages[1];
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

TEST_F(WorkbookTest, NeverSavedFiguresAreSavedWithTheWorkbookTheyWereWrittenInto)
{
    // The new figure carries a made-up name ("unnamedN") but no file.
    ASSERT_FALSE(unsaved->GetFilename().empty());
    ASSERT_TRUE(unsaved->IsModified());
    AddPointStep(saved);
    prompts->saveFiles = {Path("new")};
    MenuCommand(kSaveAs);
    ASSERT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    // Its only home is the workbook just written; the figure with a file of
    // its own keeps its change marked until that file is written.
    EXPECT_FALSE(unsaved->IsModified());
    EXPECT_TRUE(saved->IsModified());
    saved->Modify(false);

    // So Close Workbook asks nothing more and opens no chooser.
    prompts->saveTitles.clear();
    MenuCommand(kClose);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_TRUE(prompts->saveTitles.empty()) << prompts->saveTitles[0];
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(WorkbookTest, AReopenedWorkbookShowsItsFirstFigure)
{
    vnDoc* third = dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString(), wxDOC_NEW));
    ASSERT_TRUE(third);
    prompts->saveFiles = {Path("three")};
    MenuCommand(kSaveAs);
    MenuCommand(kClose);
    ASSERT_EQ(DocumentCount(), 0u);
    prompts->files = {Path("three.cvnw")};
    MenuCommand(kOpen);
    ASSERT_EQ(DocumentCount(), 3u);
    EXPECT_EQ(Notebook().GetSelection(), 0);
    EXPECT_EQ(SelectedDoc(), Manager().GetDocumentsVector().front());
    EXPECT_EQ(Manager().GetCurrentDocument(), Manager().GetDocumentsVector().front());
}

TEST_F(WorkbookTest, SaveWorkbookAfterADamagedEntryKeepsEveryEntry)
{
    // Three figures as a workbook; then the middle entry's data is damaged
    // outside the program.
    vnDoc* third = dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString(), wxDOC_NEW));
    ASSERT_TRUE(third);
    third->AddPoint(s_point(SCReal(7), SCReal(7)), SCReal(0));
    prompts->saveFiles = {Path("book")};
    MenuCommand(kSaveAs);
    MenuCommand(kClose);
    ASSERT_EQ(DocumentCount(), 0u);
    const wxString path = Path("book.cvnw");
    std::string raw;
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ZipArchive::MemorySource source(raw.data(), raw.size());
    ZipArchive archive;
    ASSERT_TRUE(archive.Open(source));
    ASSERT_EQ(archive.GetEntries().size(), 3u);
    const ZipArchive::Entry middle = archive.GetEntries()[1];
    std::string damagedStored;
    raw[middle.localHeaderOffset + 30 + middle.name.size() + middle.compressedSize / 2] ^= 0x55;
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << raw;

    prompts->files = {path};
    MenuCommand(kOpen);
    ASSERT_EQ(DocumentCount(), 2u);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].Contains(wxString::FromUTF8(middle.name) + ": damaged"))
        << prompts->messages[0];
    EXPECT_TRUE(prompts->messages[0].Contains("They are kept")) << prompts->messages[0];

    AddPointStep(SelectedDoc());
    MenuCommand(kSave);
    EXPECT_EQ(prompts->messages.size(), 1u) << prompts->messages.back();

    std::string after;
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        after.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ZipArchive::MemorySource afterSource(after.data(), after.size());
    ZipArchive written;
    ASSERT_TRUE(written.Open(afterSource));
    ASSERT_EQ(written.GetEntries().size(), 3u);
    ZipArchive::MemorySource damagedSource(raw.data(), raw.size());
    ASSERT_TRUE(archive.Open(damagedSource));
    ASSERT_TRUE(archive.ReadStored(1, damagedStored));
    bool found = false;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string stored;
        ASSERT_TRUE(written.ReadStored(i, stored));
        if (written.GetEntries()[i].name == middle.name) {
            found = true;
            EXPECT_EQ(stored, damagedStored);
        } else {
            std::string data;
            EXPECT_EQ(written.Read(i, data, 1u << 26), ZipArchive::Status::Ok) << i;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(WorkbookTest, AnEntryThatCannotBeCopiedIsDroppedOnlyWhenThePersonSaysSo)
{
    prompts->saveFiles = {Path("lossy")};
    MenuCommand(kSaveAs);
    MenuCommand(kClose);
    ASSERT_EQ(DocumentCount(), 0u);
    // The second entry's local header is broken: the directory lists the
    // entry, but its data cannot be found, not even as stored.
    const wxString path = Path("lossy.cvnw");
    std::string raw;
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ZipArchive::MemorySource source(raw.data(), raw.size());
    ZipArchive archive;
    ASSERT_TRUE(archive.Open(source));
    ASSERT_EQ(archive.GetEntries().size(), 2u);
    raw[archive.GetEntries()[1].localHeaderOffset + 3] = 9;
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << raw;

    prompts->files = {path};
    MenuCommand(kOpen);
    ASSERT_EQ(DocumentCount(), 1u);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].Contains("would be lost")) << prompts->messages[0];

    // No: nothing is written.
    AddPointStep(SelectedDoc());
    prompts->messages.clear();
    prompts->answers = {wxNO};
    MenuCommand(kSave);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].Contains("leaves them out")) << prompts->messages[0];
    std::string kept;
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(kept, raw);
    EXPECT_TRUE(Enabled(kSave));

    // Yes: the workbook is written with the figure that is open.
    prompts->answers = {wxYES};
    MenuCommand(kSave);
    EXPECT_FALSE(Enabled(kSave));
    std::string written;
    {
        std::ifstream in(path.utf8_string(), std::ios::binary);
        written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ZipArchive::MemorySource writtenSource(written.data(), written.size());
    ASSERT_TRUE(archive.Open(writtenSource));
    EXPECT_EQ(archive.GetEntries().size(), 1u);
}
