// The frame's own commands as a person meets them: the View menu's pane
// toggles, help, files dropped on the window, the locked frame while a
// conflict is resolved, and the context menus over the notebooks and the
// toolbar.

#include "doc/vnDocItemSet.h"
#include "shell/ShellTestFixture.h"
#include "shell/vnDropTarget.h"
#include "view/vnCanvas.h"

#include "support/ZipFixture.h"

#include <filesystem>
#include <map>

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class FrameCommandsTest : public ShellTestFixture
{
protected:
    void TearDown() override
    {
        vnFrame::SetMenuPopup(nullptr);
        vnFrame::SetTestHarness({});
        ShellTestFixture::TearDown();
    }

    // The menu bar after its update-UI handlers ran, as a person opening a
    // menu sees it.
    const wxMenuItem& MenuItem(const char* name)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        bar->UpdateMenus();
        const wxMenuItem* item = bar->FindItem(XRCID(name));
        EXPECT_TRUE(item) << name;
        static wxMenuItem none;
        return item ? *item : none;
    }

    // A click on a checkable menu item: the item's new check state goes
    // with the command.
    void Toggle(const char* name, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, XRCID(name));
        event.SetInt(checked ? 1 : 0);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle(2);
    }

    bool PaneShown(const char* pane) { return frame->GetAuiManager().FindPaneByName(pane).IsShown(); }
    bool HasPane(const char* pane) { return frame->GetAuiManager().FindPaneByName(pane).IsOk(); }
};

// A screen point inside a notebook tab, at that fraction of its width.
wxPoint TabCentre(wxAuiNotebook& notebook, size_t page, double across = 1.0 / 3)
{
    for (wxWindow* child : notebook.GetChildren()) {
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (!tabs)
            continue;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
            if (tabs->GetPage(i).window == notebook.GetPage(page)) {
                const wxRect r = tabs->GetPage(i).rect;
                return tabs->ClientToScreen(
                    wxPoint(r.x + static_cast<int>(r.width * across), r.y + r.height / 2));
            }
        }
    }
    return wxDefaultPosition;
}

} // namespace

// ---- Pane toggles ----

TEST_F(FrameCommandsTest, EachPaneToggleHidesAndShowsItsPaneAndCarriesTheCheckMark)
{
    Start();
    const struct
    {
        const char* toggle;
        const char* pane;
    } toggles[] = {
        {"VIEW_TOOL_PANEL_MAIN", "Main Toolbar"},
        {"VIEW_TOOL_PANEL_DRAWING", "Draw"},
        {"VIEW_TOOL_PANEL_CONSTRAINTS", "Constrain (Input)"},
        {"VIEW_TOOL_PANEL_ANNOTATIONS", "Annotate"},
        {"VIEW_TOOL_PANEL_CONSTRUCTIONS", "Construct"},
        {"VIEW_TOOL_PANEL_CALCULATIONS", "Calculate (Output)"},
        {"VIEW_TOOL_PANEL_SYMBOLS", "Symbols"},
        {"VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS", "Annotation Symbols"},
        {"VIEW_TOOL_PANEL_VARIABLES", "Variables"},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.toggle);
        const wxMenuItem& item = MenuItem(t.toggle);
        // The label is the pane's name.
        EXPECT_EQ(item.GetItemLabelText(), t.pane);
        if (!HasPane(t.pane)) {
            // A pane whose panel resource is missing is left out; its
            // toggle is not offered.
            EXPECT_FALSE(item.IsEnabled());
            EXPECT_FALSE(item.IsChecked());
            continue;
        }
        const bool shown = PaneShown(t.pane);
        EXPECT_TRUE(item.IsEnabled());
        EXPECT_EQ(item.IsChecked(), shown);
        Toggle(t.toggle, !shown);
        EXPECT_EQ(PaneShown(t.pane), !shown);
        EXPECT_EQ(MenuItem(t.toggle).IsChecked(), !shown);
        Toggle(t.toggle, shown);
        EXPECT_EQ(PaneShown(t.pane), shown);
        EXPECT_EQ(MenuItem(t.toggle).IsChecked(), shown);
    }
}

// View > Output shows the results pane below the current figure, a quarter of
// its height, and hides it again; the docked panes stay as they were.
TEST_F(FrameCommandsTest, ViewOutputShowsAndHidesTheFiguresOutputPane)
{
    Start();
    vnDrawView* view = ViewOfPage(0);
    ASSERT_TRUE(view);
    const wxString before = frame->GetAuiManager().SavePerspective();
    EXPECT_TRUE(MenuItem("VIEW_OUTPUT").IsEnabled());
    EXPECT_FALSE(MenuItem("VIEW_OUTPUT").IsChecked());
    EXPECT_FALSE(view->IsOutputPaneShown());
    const int height = view->GetCanvas()->GetClientSize().y;

    Toggle("VIEW_OUTPUT", true);
    EXPECT_TRUE(view->IsOutputPaneShown());
    EXPECT_TRUE(MenuItem("VIEW_OUTPUT").IsChecked());
    const int shrunk = view->GetCanvas()->GetClientSize().y;
    EXPECT_LT(shrunk, height);
    EXPECT_GT(shrunk, height / 2);

    Toggle("VIEW_OUTPUT", false);
    EXPECT_FALSE(view->IsOutputPaneShown());
    EXPECT_FALSE(MenuItem("VIEW_OUTPUT").IsChecked());
    EXPECT_EQ(frame->GetAuiManager().SavePerspective(), before);

    // With no figure open the item is greyed and shows no tick, though the
    // last figure had its pane open; a new figure offers it again.
    Toggle("VIEW_OUTPUT", true);
    ASSERT_TRUE(MenuItem("VIEW_OUTPUT").IsChecked());
    wxCommandEvent closeAll(wxEVT_MENU, wxID_CLOSE_ALL);
    frame->ProcessWindowEvent(closeAll);
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 0u);
    EXPECT_FALSE(MenuItem("VIEW_OUTPUT").IsEnabled());
    EXPECT_FALSE(MenuItem("VIEW_OUTPUT").IsChecked());
    wxCommandEvent fresh(wxEVT_MENU, wxID_NEW);
    frame->ProcessWindowEvent(fresh);
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    EXPECT_TRUE(MenuItem("VIEW_OUTPUT").IsEnabled());
    EXPECT_FALSE(MenuItem("VIEW_OUTPUT").IsChecked());
}

// ---- Locked frame ----

TEST_F(FrameCommandsTest, LockingTwiceAndUnlockingOnceLeavesTheFrameUnlocked)
{
    TempFolder folder;
    Start();
    frame->GetDocumentManager()->AddFileToHistory(folder / "recent.cvn");
    Manager().CreateNewDocument();
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    const int page = Notebook().GetSelection();
    const int other = 1 - page;

    frame->SetLocked(true);
    frame->SetLocked(true);
    ASSERT_TRUE(frame->IsLocked());
    for (const char* name :
         {"wxID_NEW", "wxID_OPEN", "wxID_CLOSE", "wxID_UNDO", "wxID_REDO", "VIEW_TOOL_PANEL_MAIN"}) {
        EXPECT_FALSE(MenuItem(name).IsEnabled()) << name;
    }
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(wxID_FILE1)->IsEnabled());
    // The document manager ignores events: Close All closes nothing.
    MenuCommand(wxID_CLOSE_ALL);
    EXPECT_EQ(DocumentCount(), 2u);
    // A click on the other tab keeps the page.
    wxUIActionSimulator sim;
    sim.MouseMove(TabCentre(Notebook(), other));
    sim.MouseClick();
    Settle();
    EXPECT_EQ(Notebook().GetSelection(), page);

    frame->SetLocked(false);
    EXPECT_FALSE(frame->IsLocked());
    for (const char* name : {"wxID_NEW", "wxID_OPEN", "wxID_CLOSE", "VIEW_TOOL_PANEL_MAIN"})
        EXPECT_TRUE(MenuItem(name).IsEnabled()) << name;
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(wxID_FILE1)->IsEnabled());
    // Elsewhere on the tab, so that the toolkit sees no double click.
    sim.MouseMove(TabCentre(Notebook(), other, 2.0 / 3));
    sim.MouseClick();
    Settle();
    EXPECT_EQ(Notebook().GetSelection(), other);
}

// ---- Help ----

namespace {

// A help book of one page whose title names the book.
std::map<std::string, std::string> HelpBook(const std::string& title)
{
    return {
        {"book.hhp", "[OPTIONS]\nContents file=book.hhc\nDefault topic=start.html\nTitle=" + title +
                         "\n\n[FILES]\nstart.html\n"},
        {"book.hhc", "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" +
                         title +
                         "\"><param name=\"Local\" value=\"start.html\"></object></ul></body></html>"},
        {"start.html", "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>"},
    };
}

} // namespace

TEST_F(FrameCommandsTest, F1OpensTheHelpWindowOnTheShippedBooksContents)
{
    // The program finds its book beside itself; here that is the working
    // folder, with the book the build made.
    TempFolder folder;
    std::filesystem::copy_file(CORVANE_HELP_BOOK, folder / "help.zip");
    Start();
    wxSetWorkingDirectory(folder.Path().string());

    frame->Raise();
    frame->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Char(WXK_F1);
    Settle();

    wxHtmlHelpController* help = frame->GetHelpController();
    ASSERT_TRUE(help->GetFrame());
    EXPECT_TRUE(help->GetFrame()->IsShown());
    ASSERT_TRUE(help->GetHelpWindow());
    EXPECT_EQ(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Welcome to Corvane");
    // Help > Search turns the same window to its search page.
    MenuCommand(XRCID("HELP_SEARCH"));
    const auto* pages = dynamic_cast<wxNotebook*>(help->GetHelpWindow()->FindWindow(wxNotebookNameStr));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->GetPageText(pages->GetSelection()), "Search");
    help->GetFrame()->Close(true);
    Settle();
}

TEST_F(FrameCommandsTest, TheConfiguredLanguagesOwnBookIsUsedWhenItExists)
{
    TempFolder folder;
    ASSERT_TRUE(WriteZip(folder / "help.zip", HelpBook("English book")));
    std::filesystem::create_directories(folder.Path() / "locale" / "de");
    ASSERT_TRUE(
        WriteZip((folder.Path() / "locale" / "de" / "help.zip").string(), HelpBook("Deutsches Buch")));
    Start();
    wxSetWorkingDirectory(folder.Path().string());

    const struct
    {
        long language; // none: no Locale entry
        const char* book;
    } cases[] = {
        {-1, "help.zip"},
        {wxLANGUAGE_GERMAN, "locale/de/help.zip"},
        {wxLANGUAGE_GERMAN_SWISS, "locale/de/help.zip"},
        {wxLANGUAGE_FRENCH, "help.zip"}, // no book of its own
    };
    wxConfigEx* config = wxConfigEx::Get(false);
    ASSERT_TRUE(config);
    for (const auto& c : cases) {
        config->SetPath("/");
        if (c.language < 0)
            config->DeleteEntry("Locale");
        else
            config->Write("Locale", c.language);
        EXPECT_EQ(vnFrame::HelpBookPath(), c.book) << c.language;
    }

    config->SetPath("/");
    config->Write("Locale", long(wxLANGUAGE_GERMAN));
    MenuCommand(wxID_HELP_CONTENTS);
    wxHtmlHelpController* help = frame->GetHelpController();
    ASSERT_TRUE(help->GetFrame());
    EXPECT_EQ(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Deutsches Buch");
    help->GetFrame()->Close(true);
    Settle();
}

TEST_F(FrameCommandsTest, WithoutAHelpBookTheProgramGoesOn)
{
    TempFolder folder;
    Start();
    wxSetWorkingDirectory(folder.Path().string());
    {
        wxLogNull quiet; // the controller's own message
        MenuCommand(wxID_HELP_CONTENTS);
        MenuCommand(XRCID("HELP_INDEX"));
        MenuCommand(XRCID("HELP_SEARCH"));
    }
    if (wxFrame* window = frame->GetHelpController()->GetFrame())
        window->Close(true);
    Settle();
    Manager().CreateNewDocument();
    Settle();
    EXPECT_EQ(Notebook().GetPageCount(), 2u);
}

// ---- Dropped files ----

TEST_F(FrameCommandsTest, DroppedPictureFigureAndTextAreHandledInOrder)
{
    TempFolder folder;
    Start();
    // A saved figure to drop, and the figure that is open.
    vnDoc* figure = SelectedDoc();
    ASSERT_TRUE(figure);
    size_t savedItems = 0;
    {
        Manager().CreateNewDocument();
        Settle();
        vnDoc* other = SelectedDoc();
        other->AddPoint(s_point(SCReal(1), SCReal(2)), SCReal(0));
        savedItems = other->GetItemSet()->Size();
        ASSERT_TRUE(other->OnSaveDocument(folder / "b.Cvn"));
        other->Modify(false);
        Manager().CloseDocument(other, true);
        Settle();
    }
    ASSERT_EQ(SelectedDoc(), figure);
    const size_t items = figure->GetItemSet()->Size();
    WriteBytes(folder / "A.PNG", SolidPng(40, 30, 200, 0, 0));
    WriteBytes(folder / "c.txt", "not a figure");

    auto* target = dynamic_cast<vnDropTarget*>(frame->GetDropTarget());
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->OnDropFiles(0, 0, Strings({folder / "A.PNG", folder / "b.Cvn", folder / "c.txt"})));
    Settle();

    // The picture went into the figure that was current before b.Cvn opened.
    EXPECT_EQ(figure->GetItemSet()->Size(), items + 1);
    ASSERT_TRUE(figure->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(figure->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste Image");
    ASSERT_EQ(DocumentCount(), 2u);
    vnDoc* opened = SelectedDoc();
    ASSERT_NE(opened, figure);
    EXPECT_EQ(wxFileName(opened->GetFilename()).GetFullName(), "b.Cvn");
    EXPECT_EQ(opened->GetItemSet()->Size(), savedItems);
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(FrameCommandsTest, DroppedFoldersOtherExtensionsAndBrokenPicturesAreIgnored)
{
    TempFolder folder;
    Start();
    vnDoc* figure = SelectedDoc();
    const size_t items = figure->GetItemSet()->Size();
    wxMkdir(folder / "figures.cvn");
    wxMkdir(folder / "pictures.png");
    WriteBytes(folder / "photo.jpeg", SolidPng(10, 10, 0, 0, 0)); // not one of the picture names
    WriteBytes(folder / "broken.gif", "GIF89a and nothing else");
    WriteBytes(folder / "notes.TXT", "x");
    auto* target = dynamic_cast<vnDropTarget*>(frame->GetDropTarget());
    ASSERT_TRUE(target);
    EXPECT_TRUE(
        target->OnDropFiles(0, 0,
                            Strings({folder / "figures.cvn", folder / "pictures.png", folder / "photo.jpeg",
                                     folder / "broken.gif", folder / "notes.TXT", folder / "missing.cvn"})));
    Settle();
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(figure->GetItemSet()->Size(), items);
    EXPECT_TRUE(prompts->messages.empty());
}

// ---- Context menus ----

TEST_F(FrameCommandsTest, TheFigureNotebooksMenuIsTitledWithTheTabUnderThePointer)
{
    Start();
    Manager().CreateNewDocument();
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    Notebook().SetSelection(1);
    Settle();

    std::vector<wxString> titles;
    vnFrame::SetMenuPopup([&](wxWindow* window, wxMenu& menu, const wxPoint&) {
        EXPECT_EQ(window, &Notebook());
        titles.push_back(menu.GetTitle());
        EXPECT_TRUE(menu.FindItem(wxID_CLOSE));
    });
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, Notebook().GetId(), TabCentre(Notebook(), 0));
    event.SetEventObject(&Notebook());
    EXPECT_TRUE(Notebook().GetEventHandler()->ProcessEvent(event));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(Notebook().GetSelection(), 0);
    EXPECT_EQ(titles[0], Notebook().GetPageText(0));

    // A right click on the other tab itself comes from the tab row.
    wxUIActionSimulator sim;
    sim.MouseMove(TabCentre(Notebook(), 1));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(Notebook().GetSelection(), 1);
    EXPECT_EQ(titles[1], Notebook().GetPageText(1));
}

TEST_F(FrameCommandsTest, TheToolbarsContextMenuShowsNothingAndIsConsumed)
{
    Start();
    int popups = 0;
    vnFrame::SetMenuPopup([&](wxWindow*, wxMenu&, const wxPoint&) { ++popups; });
    wxWindow* toolbar = frame->GetAuiManager().FindPaneByName("Main Toolbar").window;
    ASSERT_TRUE(toolbar);
    wxContextMenuEvent onToolbar(wxEVT_CONTEXT_MENU, toolbar->GetId(), toolbar->GetScreenPosition());
    onToolbar.SetEventObject(toolbar);
    EXPECT_TRUE(toolbar->GetEventHandler()->ProcessEvent(onToolbar));
    EXPECT_EQ(popups, 0);
}

// ---- Test menu ----

TEST_F(FrameCommandsTest, TestProgramCommandHandsTheHarnessTheChosenFilesSorted)
{
    Start();
    // Without the harness the command asks nothing.
    MenuCommand(XRCID("TEST_CREATE_CPP"));
    EXPECT_TRUE(prompts->captions.empty());

    std::vector<std::pair<wxString, wxArrayString>> written;
    vnFrame::TestHarness harness;
    harness.writeProgram = [&](const wxString& output, const wxArrayString& inputs) {
        written.emplace_back(output, inputs);
        return true;
    };
    vnFrame::SetTestHarness(harness);
    prompts->fileLists.push_back(Strings({"/t/c.xml", "/t/a.xml", "/t/b.xml"}));
    prompts->saveFiles.push_back("/t/tests.cpp");
    MenuCommand(XRCID("TEST_CREATE_CPP"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].first, "/t/tests.cpp");
    EXPECT_EQ(written[0].second, (Strings({"/t/a.xml", "/t/b.xml", "/t/c.xml"})));
    EXPECT_EQ(prompts->captions, (std::vector<wxString>{"Select Test Files", "Output File"}));

    // Cancelling the output chooser writes nothing.
    prompts->fileLists.push_back(Strings({"/t/a.xml"}));
    MenuCommand(XRCID("TEST_CREATE_CPP"));
    EXPECT_EQ(written.size(), 1u);
}
