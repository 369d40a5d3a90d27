// Two people working on one workbook or figure file, each in a window of the
// program: every
// way of saving notices that the other saved meanwhile, asks, and keeps both
// people's work; the question is safe to answer with Enter; a workbook is
// the home of the figures saved into it, also of those whose page was
// closed; and a page shows that its figure has unsaved changes.
//
// The first person works in the program's own frame; the second through a
// document manager of its own in the same process, as a second window of
// the program would.

#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "links/socket/vnSocketRequestHandler.h"
#include "shell/ShellTestFixture.h"
#include "wxext/vnCustomDialog.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

namespace {

const int kSaveWorkbook = XRCID("FILE_SAVE_WORKSPACE");
const int kSaveWorkbookAs = XRCID("FILE_SAVE_WORKSPACE_AS");

// The second person's figures need no window.
class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

// The second person's document manager. The toolkit takes the newest
// manager as the current one; the program's own stays so.
class OtherWindow : public wxDocManagerEx
{
public:
    OtherWindow()
    {
        new wxDocTemplate(this, "Corvane Files", "*.cvn", wxString(), "cvn", "CV Doc", "CV View",
                          wxCLASSINFO(vnWorkbookFigure), wxCLASSINFO(PlainView));
        new vnWorkspaceTemplate(this, "Corvane Workbook Files", "*.cvnw", wxString(), "cvnw", "CV Doc",
                                "CV View", wxCLASSINFO(vnDoc), wxCLASSINFO(PlainView));
    }
    static void MakeCurrent(wxDocManager* manager) { sm_docManager = manager; }
};

} // namespace

class WorkbookSharingTest : public ShellTestFixture
{
protected:
    void TearDown() override
    {
        CloseOtherWindow();
        ShellTestFixture::TearDown();
    }

    wxString Path(const std::string& name) const { return wxString::FromUTF8(folder / name); }
    wxDocManagerEx& ManagerEx() { return *App().GetDocManager(); }

    static void AddPointStep(vnDoc* doc, double x)
    {
        doc->BeginUndo("Add Point");
        doc->AddPoint(s_point(SCReal(x), SCReal(5)), SCReal(0));
        doc->EndUndo(0);
    }

    // Three figures of one point each, never saved, written by the program
    // as the workbook at path.
    void MakeWorkbook(const wxString& path)
    {
        Start();
        for (int i = 0; i < 3; ++i) {
            auto* doc = i == 0 ? SelectedDoc()
                               : dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString(), wxDOC_NEW));
            ASSERT_TRUE(doc);
            doc->AddPoint(s_point(SCReal(i), SCReal(0)), SCReal(0));
        }
        ASSERT_TRUE(frame->SaveWorkbook(path));
        Stop();
        prompts->boxes.clear();
        prompts->messages.clear();
    }

    // The workbook opened in the program's frame and in the other window.
    void OpenInBoth(const wxString& path)
    {
        Start({path.utf8_string()});
        ASSERT_EQ(DocumentCount(), 3u);
        wxDocManager* mine = &Manager();
        other = std::make_unique<OtherWindow>();
        OtherWindow::MakeCurrent(mine);
        ASSERT_TRUE(other->CreateDocument(path, wxDOC_SILENT));
        ASSERT_EQ(other->GetDocumentsVector().size(), 3u);
        prompts->boxes.clear();
        prompts->messages.clear();
    }

    void CloseOtherWindow()
    {
        if (!other)
            return;
        wxDocManager* mine = started ? App().GetDocManager() : nullptr;
        for (wxDocument* doc : other->GetDocumentsVector())
            doc->Modify(false);
        other->CloseDocuments(true);
        other.reset();
        OtherWindow::MakeCurrent(mine);
    }

    // The figure of the manager whose entry is the name.
    static vnDoc* Figure(wxDocManager& manager, const wxString& entry)
    {
        for (wxDocument* doc : manager.GetDocumentsVector())
            if (auto* figure = dynamic_cast<vnWorkbookFigure*>(doc);
                figure && figure->GetEntryName() == entry)
                return figure;
        return nullptr;
    }

    // Each entry of the workbook and its bytes, read with the toolkit's zip
    // reader, in the archive's order.
    static std::vector<std::pair<wxString, std::string>> Entries(const wxString& path)
    {
        std::vector<std::pair<wxString, std::string>> entries;
        wxFFileInputStream file(path);
        wxZipInputStream zip(file);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            std::string bytes;
            char chunk[4096];
            while (zip.Read(chunk, sizeof chunk).LastRead() > 0)
                bytes.append(chunk, zip.LastRead());
            EXPECT_TRUE(zip.Eof()) << entry->GetName();
            entries.emplace_back(entry->GetName(), bytes);
        }
        return entries;
    }
    static std::string EntryBytes(const wxString& path, const wxString& name)
    {
        for (const auto& [entry, bytes] : Entries(path))
            if (entry == name)
                return bytes;
        return {};
    }

    // The figure as its own file, and its entry, hold it.
    static std::string FigureBytes(vnDoc* doc)
    {
        std::string bytes;
        EXPECT_TRUE(doc->SaveBytes(bytes, true));
        return bytes;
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

    TempFolder folder;
    std::unique_ptr<OtherWindow> other;
};

TEST_F(WorkbookSharingTest, EverySaveAfterTheOthersSaveAsksAndTheFileKeepsBothChanges)
{
    enum class Route { kCtrlS, kSaveWorkbook, kSaveWorkbookAsItself, kQuit };
    const struct
    {
        const char* name;
        Route route;
    } routes[] = {
        {"Ctrl+S", Route::kCtrlS},
        {"Save Workbook", Route::kSaveWorkbook},
        {"Save Workbook As the same file", Route::kSaveWorkbookAsItself},
        {"the save at quit", Route::kQuit},
    };
    int n = 0;
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        const wxString path = Path("course" + std::to_string(++n) + ".cvnw");
        MakeWorkbook(path);
        OpenInBoth(path);
        const std::vector<std::pair<wxString, std::string>> before = Entries(path);
        ASSERT_EQ(before.size(), 3u);
        const wxString first = before[0].first;
        const wxString second = before[1].first;

        // The other person changes the first figure and saves it.
        vnDoc* theirs = Figure(*other, first);
        ASSERT_TRUE(theirs);
        AddPointStep(theirs, 1);
        ASSERT_TRUE(theirs->Save());
        const std::string theirBytes = FigureBytes(theirs);
        ASSERT_EQ(EntryBytes(path, first), theirBytes);

        // This person changes the second and saves by the route.
        vnDoc* mine = Figure(Manager(), second);
        ASSERT_TRUE(mine);
        mine->GetDocumentManager()->ActivateView(mine->GetFirstView(), true);
        dynamic_cast<vnDrawView*>(mine->GetFirstView())->ShowInFrame();
        Settle();
        ASSERT_EQ(SelectedDoc(), mine);
        AddPointStep(mine, 2);
        const std::string myBytes = FigureBytes(mine);
        prompts->customAnswers = {vnCustomDialog::FirstButtonId};
        switch (r.route) {
        case Route::kCtrlS:
            MenuCommand(wxID_SAVE);
            break;
        case Route::kSaveWorkbook:
            MenuCommand(kSaveWorkbook);
            break;
        case Route::kSaveWorkbookAsItself:
            prompts->saveFiles = {path};
            MenuCommand(kSaveWorkbookAs);
            break;
        case Route::kQuit:
            CloseOtherWindow();
            prompts->answers = {wxYES};
            EXPECT_TRUE(Quit());
            break;
        }
        ASSERT_EQ(prompts->boxes.size(), r.route == Route::kQuit ? 2u : 1u);
        const TestPrompts::Box& asked = prompts->boxes.back();
        EXPECT_TRUE(asked.text.Contains("was changed by another program")) << asked.text;
        EXPECT_TRUE(asked.text.Contains(path)) << asked.text;

        // Both changes are in the file; the figure nobody changed is too.
        const std::vector<std::pair<wxString, std::string>> after = Entries(path);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0].first, first);
        EXPECT_TRUE(after[0].second == theirBytes);
        EXPECT_EQ(after[1].first, second);
        EXPECT_TRUE(after[1].second == myBytes);
        EXPECT_TRUE(after[2] == before[2]);
        CloseOtherWindow();
        if (started) {
            for (wxDocument* doc : Manager().GetDocumentsVector())
                doc->Modify(false);
            Stop();
        }
        prompts->boxes.clear();
        prompts->messages.clear();
    }
}

TEST_F(WorkbookSharingTest, EverySaveOfAFigureFileAfterTheOthersSaveAsksAndSaveAsKeepsBoth)
{
    enum class Route { kCtrlS, kSaveAsItself, kLinkSaveFileAs, kQuit };
    const struct
    {
        const char* name;
        Route route;
    } routes[] = {
        {"Ctrl+S", Route::kCtrlS},
        {"Save As the same file", Route::kSaveAsItself},
        {"the link's Save File As", Route::kLinkSaveFileAs},
        {"the save at quit", Route::kQuit},
    };
    int n = 0;
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        const std::string name = "shared" + std::to_string(++n) + ".cvn";
        const wxString mine = Path("mine" + std::to_string(n) + ".cvn");
        Start();
        vnDoc* doc = SelectedDoc();
        ASSERT_TRUE(doc);
        AddPointStep(doc, 1);
        vnMapleSocketRequestHandler link;
        wxString path = Path(name);
        if (r.route == Route::kLinkSaveFileAs) {
            ASSERT_EQ(link.SaveFileAs(wxString(name).ToStdWstring()), L"File saved Successfully");
            path = vnSocketLinkFiles::LinkFolder() + "/" + name;
        } else {
            ASSERT_TRUE(doc->OnSaveDocument(path));
        }
        ASSERT_EQ(doc->GetFilename(), path);

        // The other person opens the file, changes the figure and saves.
        wxDocManager* own = &Manager();
        other = std::make_unique<OtherWindow>();
        OtherWindow::MakeCurrent(own);
        auto* theirs = dynamic_cast<vnDoc*>(other->CreateDocument(path, wxDOC_SILENT));
        ASSERT_TRUE(theirs);
        AddPointStep(theirs, 3);
        ASSERT_TRUE(theirs->Save());
        const std::string theirBytes = FigureBytes(theirs);
        CloseOtherWindow();

        // This person changes it too and saves by the route; asked, they
        // choose Save As and name another file.
        AddPointStep(doc, 2);
        // A figure file names itself as the file it is written to.
        const wxString keptName = doc->GetFilename();
        const wxString keptTitle = doc->GetTitle();
        doc->SetFilename(mine, false);
        doc->SetTitle(wxFileName(mine).GetFullName());
        const std::string myBytes = FigureBytes(doc);
        doc->SetFilename(keptName, false);
        doc->SetTitle(keptTitle);
        prompts->boxes.clear();
        prompts->customAnswers = {vnCustomDialog::SecondButtonId};
        prompts->saveFiles = {mine};
        switch (r.route) {
        case Route::kCtrlS:
            MenuCommand(wxID_SAVE);
            break;
        case Route::kSaveAsItself:
            prompts->saveFiles = {path, mine};
            MenuCommand(wxID_SAVEAS);
            break;
        case Route::kLinkSaveFileAs:
            EXPECT_EQ(link.SaveFileAs(wxString(name).ToStdWstring()),
                      L"File could not be saved. Another program had changed the file; the figure was saved "
                      L"under another name.");
            break;
        case Route::kQuit:
            prompts->answers = {wxYES};
            EXPECT_TRUE(Quit());
            break;
        }
        ASSERT_FALSE(prompts->boxes.empty());
        const TestPrompts::Box& asked = prompts->boxes.back();
        EXPECT_TRUE(asked.text.Contains("was changed by another program")) << asked.text;
        EXPECT_TRUE(asked.text.Contains(path)) << asked.text;
        // The other person's work stays in the file, this person's is in
        // the one they named.
        std::string there;
        {
            std::ifstream in(path.utf8_string(), std::ios::binary);
            there.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::string here;
        {
            std::ifstream in(mine.utf8_string(), std::ios::binary);
            here.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        EXPECT_TRUE(there == theirBytes);
        EXPECT_TRUE(here == myBytes);
        if (started) {
            for (wxDocument* open : Manager().GetDocumentsVector())
                open->Modify(false);
            Stop();
        }
    }
}

TEST_F(WorkbookSharingTest, AfterAMergeLaterSavesStillKeepTheOthersWorkAndAFigureChangedByBothIsKeptTwice)
{
    const wxString path = Path("course.cvnw");
    MakeWorkbook(path);
    OpenInBoth(path);
    const std::vector<std::pair<wxString, std::string>> before = Entries(path);
    const wxString first = before[0].first;
    const wxString second = before[1].first;
    const wxString third = before[2].first;

    // The other person saves the first figure; this one saves the third
    // with Ctrl+S and merges.
    AddPointStep(Figure(*other, first), 1);
    ASSERT_TRUE(Figure(*other, first)->Save());
    const std::string theirFirst = FigureBytes(Figure(*other, first));
    vnDoc* mine = Figure(Manager(), third);
    AddPointStep(mine, 3);
    prompts->customAnswers = {vnCustomDialog::FirstButtonId};
    ASSERT_TRUE(mine->Save());
    ASSERT_EQ(prompts->boxes.size(), 1u);

    // Then Save Workbook of a change to the second figure: nothing changed
    // on disk since this window wrote it, so nothing is asked, and the other
    // person's first figure stays as they saved it, not as this window
    // still shows it.
    AddPointStep(Figure(Manager(), second), 2);
    MenuCommand(kSaveWorkbook);
    EXPECT_EQ(prompts->boxes.size(), 1u);
    EXPECT_TRUE(EntryBytes(path, first) == theirFirst);
    EXPECT_TRUE(EntryBytes(path, second) == FigureBytes(Figure(Manager(), second)));
    EXPECT_TRUE(EntryBytes(path, third) == FigureBytes(mine));

    // Both change the first figure: the other saves first (and is asked
    // too, since this window wrote the file after it read it); this
    // window's save keeps theirs under its name and this one under a new
    // name, and says so.
    AddPointStep(Figure(*other, first), 7);
    prompts->customAnswers = {vnCustomDialog::FirstButtonId};
    ASSERT_TRUE(Figure(*other, first)->Save());
    EXPECT_EQ(prompts->boxes.size(), 2u);
    const std::string theirsAgain = FigureBytes(Figure(*other, first));
    vnDoc* both = Figure(Manager(), first);
    AddPointStep(both, 8);
    const std::string myFirst = FigureBytes(both);
    prompts->customAnswers = {vnCustomDialog::FirstButtonId};
    prompts->messages.clear();
    ASSERT_TRUE(both->Save());
    EXPECT_EQ(prompts->boxes.size(), 4u);
    EXPECT_EQ(Entries(path).size(), 4u);
    EXPECT_TRUE(EntryBytes(path, first) == theirsAgain);
    const wxString moved = dynamic_cast<vnWorkbookFigure*>(both)->GetEntryName();
    EXPECT_NE(moved, first);
    EXPECT_TRUE(EntryBytes(path, moved) == myFirst);
    // The question, then what was kept twice.
    ASSERT_EQ(prompts->messages.size(), 2u);
    EXPECT_TRUE(prompts->messages[1].Contains(first + L" \u2192 " + moved)) << prompts->messages[1];
    EXPECT_TRUE(EntryBytes(path, second) == FigureBytes(Figure(Manager(), second)));
    // Its page shows the name it is kept under now, told apart from the
    // page of the figure it was read as.
    const int page = frame->FindPage(dynamic_cast<vnDrawView*>(both->GetFirstView())->GetPageWindow());
    ASSERT_GE(page, 0);
    EXPECT_EQ(Notebook().GetPageText(page), wxFileName(moved).GetName());
    EXPECT_EQ(both->GetUserReadableName(), wxFileName(moved).GetName());
}

TEST_F(WorkbookSharingTest, TheQuestionIsWholeCentredOnItsWindowAndEnterCancels)
{
    // The question as the program shows it, answered by a key press.
    class RealQuestion : public RecordingPrompts
    {
    public:
        int CustomDialog(const wxString& title, const wxString& text, const wxString& first,
                         const wxString& second, bool cancel, bool html, wxWindow* parent) override
        {
            RecordingPrompts::CustomDialog(title, text, first, second, cancel, html, parent);
            vnCustomDialog dialog(parent, title, text, first, second, cancel, html);
            const ExpectModalWindows shown;
            wxTimer stop;
            stop.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
                if (dialog.IsModal())
                    dialog.EndModal(-1);
            });
            stop.StartOnce(5000);
            dialog.CallAfter([&] {
                defaultId = dialog.GetDefaultItem() ? dialog.GetDefaultItem()->GetId() : 0;
                const wxWindow* focus = wxWindow::FindFocus();
                focusId = focus ? focus->GetId() : 0;
                rect = dialog.GetScreenRect();
                client = dialog.GetClientSize();
                for (wxWindow* child : dialog.GetChildren()) {
                    const wxRect placed = child->GetRect();
                    whole = whole && placed.GetRight() < client.x && placed.GetBottom() < client.y;
                    if (auto* button = dynamic_cast<wxButton*>(child))
                        labels.push_back(button->GetLabel());
                }
                wxUIActionSimulator().Char(WXK_RETURN);
            });
            result = dialog.ShowModal();
            return result;
        }
        int defaultId = 0;
        int focusId = 0;
        int result = 0;
        wxRect rect;
        wxSize client;
        bool whole = true;
        std::vector<wxString> labels;
    };
    const wxString path = Path("course.cvnw");
    MakeWorkbook(path);
    OpenInBoth(path);
    auto owned = std::make_unique<RealQuestion>();
    RealQuestion* real = owned.get();
    vnPrompts::Set(std::move(owned));
    prompts = real;

    const wxString first = Entries(path)[0].first;
    AddPointStep(Figure(*other, first), 1);
    ASSERT_TRUE(Figure(*other, first)->Save());
    const std::string theirs = EntryBytes(path, first);
    AddPointStep(SelectedDoc(), 2);
    MenuCommand(wxID_SAVE);

    ASSERT_EQ(real->boxes.size(), 1u);
    EXPECT_EQ(real->labels, (std::vector<wxString>{"Merge", "Save As...", "Cancel"}));
    // Cancel is the default and has the focus: Enter cancels and nothing is
    // written.
    EXPECT_EQ(real->defaultId, wxID_CANCEL);
    EXPECT_EQ(real->focusId, wxID_CANCEL);
    EXPECT_EQ(real->result, wxID_CANCEL);
    EXPECT_TRUE(EntryBytes(path, first) == theirs);
    EXPECT_TRUE(SelectedDoc()->IsModified());
    // Whole, and centred on the frame that asked.
    EXPECT_TRUE(real->whole);
    EXPECT_GE(real->client.y, 60);
    const wxRect owner = frame->GetScreenRect();
    EXPECT_NEAR(real->rect.x + real->rect.width / 2, owner.x + owner.width / 2, 40) << real->rect.x;
    EXPECT_NEAR(real->rect.y + real->rect.height / 2, owner.y + owner.height / 2, 40) << real->rect.y;
    EXPECT_GT(real->rect.x, 0);
    EXPECT_GT(real->rect.y, 0);
}

TEST_F(WorkbookSharingTest, NewFiguresSavedAsAWorkbookSaveIntoItAndAClosedPageStaysInIt)
{
    const wxString path = Path("course.cvnw");
    Start();
    for (int i = 0; i < 3; ++i) {
        auto* doc =
            i == 0 ? SelectedDoc() : dynamic_cast<vnDoc*>(Manager().CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_TRUE(doc);
        doc->AddPoint(s_point(SCReal(i), SCReal(0)), SCReal(0));
    }
    prompts->saveFiles = {path};
    MenuCommand(kSaveWorkbookAs);
    ASSERT_EQ(Entries(path).size(), 3u);
    prompts->saveTitles.clear();

    // Ctrl+S of a changed figure writes the workbook, asking for no name.
    vnDoc* figure = SelectedDoc();
    AddPointStep(figure, 4);
    MenuCommand(wxID_SAVE);
    EXPECT_TRUE(prompts->saveTitles.empty()) << prompts->saveTitles[0];
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    EXPECT_FALSE(figure->IsModified());
    const wxString entry = dynamic_cast<vnWorkbookFigure*>(figure)->GetEntryName();
    EXPECT_TRUE(EntryBytes(path, entry) == FigureBytes(figure));

    // A figure whose page is closed stays in the workbook, byte for byte,
    // through a Save Workbook of the others.
    const std::vector<std::pair<wxString, std::string>> before = Entries(path);
    vnDoc* closing = nullptr;
    for (wxDocument* doc : Manager().GetDocumentsVector())
        if (doc != figure)
            closing = dynamic_cast<vnDoc*>(doc);
    ASSERT_TRUE(closing);
    const wxString closedEntry = dynamic_cast<vnWorkbookFigure*>(closing)->GetEntryName();
    ASSERT_TRUE(Manager().CloseDocument(closing));
    Settle();
    ASSERT_EQ(DocumentCount(), 2u);
    AddPointStep(figure, 5);
    MenuCommand(kSaveWorkbook);
    const std::vector<std::pair<wxString, std::string>> after = Entries(path);
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        if (after[i].first == closedEntry) {
            EXPECT_TRUE(after[i].second == before[i].second);
        }
    }
    EXPECT_TRUE(EntryBytes(path, entry) == FigureBytes(figure));

    // Removed from the workbook by the person, it leaves it.
    vnDoc* removed = nullptr;
    for (wxDocument* doc : Manager().GetDocumentsVector())
        if (doc != figure)
            removed = dynamic_cast<vnDoc*>(doc);
    const wxString removedEntry = dynamic_cast<vnWorkbookFigure*>(removed)->GetEntryName();
    // File > Remove Figure from Workbook on its page.
    dynamic_cast<vnDrawView*>(removed->GetFirstView())->ShowInFrame();
    Settle();
    ASSERT_EQ(SelectedDoc(), removed);
    MenuCommand(XRCID("FILE_REMOVE_FROM_WORKSPACE"));
    EXPECT_EQ(DocumentCount(), 1u);
    MenuCommand(kSaveWorkbook);
    const std::vector<std::pair<wxString, std::string>> left = Entries(path);
    ASSERT_EQ(left.size(), 2u);
    for (const auto& [name, bytes] : left)
        EXPECT_NE(name, removedEntry);
}

TEST_F(WorkbookSharingTest, TheQuitQuestionShowsALongNameShortenedToFitTheScreen)
{
    Start();
    vnDoc* figure = SelectedDoc();
    ASSERT_TRUE(figure);
    // A name of 250 bytes, as a folder takes it.
    const wxString name = wxString(L'n', 100) + wxString(L"\u00e9\u03b8") + wxString(L'm', 100) + "-end";
    ASSERT_EQ(name.utf8_string().size(), 208u);
    figure->SetTitle(name + wxString('x', 40) + ".cvn");
    ASSERT_EQ(figure->GetUserReadableName().utf8_string().size(), 252u);
    AddPointStep(figure, 1);
    prompts->answers = {wxCANCEL};
    EXPECT_FALSE(Quit());
    ASSERT_EQ(prompts->messages.size(), 1u);
    const wxString& question = prompts->messages[0];
    EXPECT_TRUE(question.StartsWith("Do you want to save changes to nnnn")) << question;
    EXPECT_TRUE(question.EndsWith(L"xxx.cvn?")) << question;
    EXPECT_TRUE(question.Contains(L"\u2026")) << question;
    EXPECT_LE(question.length(),
              wxString("Do you want to save changes to ?").length() + vnPrompts::kQuestionNameLength)
        << question;
    // As wide as the screen allows, with room for the box's icon.
    wxScreenDC screen;
    EXPECT_LT(screen.GetTextExtent(question).x, wxDisplay(0u).GetClientArea().width - 200) << question;
    figure->Modify(false);
}

TEST_F(WorkbookSharingTest, APageShowsThatItsFigureHasUnsavedChanges)
{
    const wxString path = Path("course.cvnw");
    MakeWorkbook(path);
    Start({path.utf8_string()});
    vnDoc* figure = SelectedDoc();
    ASSERT_TRUE(figure);
    const int page = Notebook().GetSelection();
    const wxString name = figure->GetUserReadableName();
    EXPECT_EQ(Notebook().GetPageText(page), name);
    AddPointStep(figure, 1);
    Settle();
    EXPECT_EQ(Notebook().GetPageText(page), "*" + name);
    EXPECT_TRUE(frame->GetTitle().StartsWith("*" + name)) << frame->GetTitle();
    MenuCommand(wxID_SAVE);
    EXPECT_EQ(Notebook().GetPageText(page), name);
}
