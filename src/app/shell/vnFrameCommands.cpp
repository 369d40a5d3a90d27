// The frame's event table and the commands of its own: help, the pane
// toggles, context menus over the notebooks and the toolbar, the socket
// link's events, the test menu, and the locked state. The named layouts are
// in vnFrameLayouts.cpp.

#include "dialogs/vnTestExpressionDialog.h"
#include "doc/vnVariableContainer.h"
#include "links/socket/vnSocketServer.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/vnRepositoryHTTPConnection.h"
#include "shell/vnApp.h"
#include "shell/vnFrame.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxAuiNotebookEx.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxXmlResourceEx.h"

#include <memory>

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/socket.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

// Toolbar, contents, index, search, bookmarks and print; no file-open button.
constexpr int kHelpStyle =
    wxHF_TOOLBAR | wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH | wxHF_BOOKMARKS | wxHF_PRINT;
constexpr const char* kHelpBook = "help.zip";
// The algebra link's listening socket (its connections raise no events).
constexpr int kSocketServerId = 100;

vnFrame::MenuPopup& MenuPopupStore()
{
    static vnFrame::MenuPopup popup;
    return popup;
}

vnFrame::TestHarness& TestHarnessStore()
{
    static vnFrame::TestHarness harness;
    return harness;
}

// Selects the search page of a notebook among the window's children and
// grandchildren (the help window's navigation notebook sits in its splitter).
bool ShowSearchPage(wxWindow& window, int depth = 3)
{
    const wxString search = wxGetTranslation("Search");
    for (wxWindow* child : window.GetChildren()) {
        if (auto* pages = dynamic_cast<wxNotebook*>(child)) {
            for (size_t i = 0; i < pages->GetPageCount(); ++i) {
                if (pages->GetPageText(i) == search) {
                    pages->SetSelection(i);
                    return true;
                }
            }
        }
        if (depth > 1 && ShowSearchPage(*child, depth - 1))
            return true;
    }
    return false;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vnFrame, wxDocParentFrame)
    EVT_MENU(wxID_HELP, vnFrame::OnHelpContents)
    EVT_MENU(wxID_HELP_CONTENTS, vnFrame::OnHelpContents)
    EVT_MENU(wxID_HELP_CONTEXT, vnFrame::OnHelpContents)
    EVT_MENU(XRCID("HELP_INDEX"), vnFrame::OnHelpIndex)
    EVT_MENU(XRCID("HELP_SEARCH"), vnFrame::OnHelpSearch)
    EVT_MENU(XRCID("TEST_RUN_SUITE"), vnFrame::OnRunTestSuite)
    // TEST_GEOMETRY_MODULE has no handler: the command does nothing.
    EVT_MENU(XRCID("TEST_CREATE_CPP"), vnFrame::OnCreateTestProgram)
    EVT_MENU(XRCID("TEST_EVALUATE_EXPRESSION"), vnFrame::OnEvaluateExpression)
    // Figure import from the online figure service
    EVT_MENU(XRCID("FILE_LOAD_FIGURE_FROM_SKERRY"), vnFrame::OnTestLoadFigure)
    EVT_UPDATE_UI(XRCID("FILE_LOAD_FIGURE_FROM_SKERRY"), vnFrame::OnUpdateTestLoadFigure)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_MAIN"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_DRAWING"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_CONSTRAINTS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_ANNOTATIONS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_CONSTRUCTIONS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_CALCULATIONS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_OUTPUT"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_SYMBOLS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS"), vnFrame::OnToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_PANEL_VARIABLES"), vnFrame::OnToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_MAIN"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_DRAWING"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_CONSTRAINTS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_ANNOTATIONS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_CONSTRUCTIONS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_CALCULATIONS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_OUTPUT"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_SYMBOLS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS"), vnFrame::OnUpdateToggleToolPane)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_PANEL_VARIABLES"), vnFrame::OnUpdateToggleToolPane)
    EVT_MENU(XRCID("VIEW_TOOL_CONFIG_ADD"), vnFrame::OnAddLayout)
    EVT_MENU(XRCID("VIEW_TOOL_CONFIG_DELETE"), vnFrame::OnDeleteLayouts)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_CONFIG_DELETE"), vnFrame::OnUpdateLayoutCommand)
    EVT_MENU(XRCID("VIEW_TOOL_CONFIG_DEFAULT"), vnFrame::OnDefaultLayout)
    EVT_MENU(XRCID("VIEW_TOOL_CONFIG_SET"), vnFrame::OnSetLayout)
    EVT_UPDATE_UI(XRCID("VIEW_TOOL_CONFIG_SET"), vnFrame::OnUpdateLayoutCommand)
    EVT_CHOICE(XRCID("ANGLE_MODE_CHANGE"), vnFrame::OnAngleModeChange)
    EVT_SIZE(vnFrame::OnSize)
    EVT_CLOSE(vnFrame::OnClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(XRCID("FRAME_NOTEBOOK"), vnFrame::OnNotebookPageChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(XRCID("FRAME_NOTEBOOK"), vnFrame::OnNotebookPageClose)
    EVT_AUINOTEBOOK_TAB_RIGHT_UP(XRCID("FRAME_NOTEBOOK"), vnFrame::OnNotebookTabRightUp)
    EVT_COMMAND(wxID_ANY, vnEVT_DOC_VARIABLES_CHANGED, vnFrame::OnVariablesChanged)
    EVT_CONTEXT_MENU(vnFrame::OnContextMenu)
    EVT_SOCKET(kSocketServerId, vnFrame::OnSocketServerEvent)
    EVT_COMMAND(wxID_ANY, vnEVT_STATUS_BAR_UPDATE, vnFrame::RefreshStatusBar)
wxEND_EVENT_TABLE()
    // clang-format on

    // ---- Help ----

    wxString vnFrame::HelpBookPath()
{
    const wxString folder = GetExecutableFolder();
    wxString book = folder + kHelpBook;
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath("/");
        long language = 0;
        if (config->Read("Locale", &language)) {
            wxString name = wxLocale::GetLanguageCanonicalName(static_cast<int>(language));
            // "de_DE" looks in "de"; a language without a country keeps its name.
            if (name.length() == 5)
                name = name.Left(2);
            const wxString sep = wxFileName::GetPathSeparator();
            const wxString local = folder + "locale" + sep + name + sep + kHelpBook;
            if (!name.empty() && wxFileName::FileExists(local))
                book = local;
        }
    }
    return book;
}

wxHtmlHelpController* vnFrame::GetHelpController()
{
    if (m_help)
        return m_help.get();
    m_help = std::make_unique<wxHtmlHelpController>(kHelpStyle, nullptr);
    // The process-wide configuration, made when there is none.
    m_help->UseConfig(wxConfigBase::Get(), "/Help");
    wxFileName book(HelpBookPath());
    book.MakeAbsolute();
    // A book that is missing is the controller's to report.
    m_help->AddBook(book, false);
    return m_help.get();
}

void vnFrame::OnHelpContents(wxCommandEvent&)
{
    GetHelpController()->DisplayContents();
}

void vnFrame::OnHelpIndex(wxCommandEvent&)
{
    GetHelpController()->DisplayIndex();
}

void vnFrame::OnHelpSearch(wxCommandEvent&)
{
    // The search over all text, with nothing typed yet: the toolkit's own
    // keyword search takes only a keyword that is not empty, so its page is
    // brought forward instead.
    wxHtmlHelpController* help = GetHelpController();
    help->DisplayContents();
    if (wxHtmlHelpWindow* window = help->GetHelpWindow())
        ShowSearchPage(*window);
}

// ---- Pane toggles ----

wxAuiPaneInfo* vnFrame::FindToggledPane(int id)
{
    wxMenuBar* bar = GetMenuBar();
    const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    const wxString label = item ? item->GetItemLabelText() : wxString();
    if (label.empty())
        return nullptr;
    wxAuiPaneInfo& pane = m_aui.FindPaneByName(label);
    if (pane.IsOk())
        return &pane;
    // A translated menu names its panes by their captions.
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes.Item(i).caption == label)
            return &panes.Item(i);
    return nullptr;
}

void vnFrame::OnToggleToolPane(wxCommandEvent& event)
{
    wxAuiPaneInfo* pane = FindToggledPane(event.GetId());
    if (!pane)
        return;
    pane->Show(event.IsChecked());
    m_aui.KeepPanesVisible();
}

void vnFrame::OnUpdateToggleToolPane(wxUpdateUIEvent& event)
{
    const wxAuiPaneInfo* pane = FindToggledPane(event.GetId());
    if (!pane) {
        // A toggle of no pane would do nothing: it is not offered.
        event.Check(false);
        event.Enable(false);
        return;
    }
    event.Check(pane->IsShown());
    event.Enable(!m_locked);
}

// ---- Context menus ----

void vnFrame::SetMenuPopup(MenuPopup popup)
{
    MenuPopupStore() = std::move(popup);
}

void vnFrame::OnContextMenu(wxContextMenuEvent& event)
{
    if (!HandleContextMenu(event))
        event.Skip();
}

void vnFrame::OnNotebookTabRightUp(wxAuiNotebookEvent&)
{
    if (!m_notebook)
        return;
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, m_notebook->GetId(), wxGetMousePosition());
    menu.SetEventObject(m_notebook);
    HandleContextMenu(menu);
}

bool vnFrame::HandleContextMenu(wxContextMenuEvent& event)
{
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!source)
        return false;
    // A right click on a docking notebook's tab row comes from the row.
    if (dynamic_cast<wxAuiTabCtrl*>(source) && source->GetParent())
        source = source->GetParent();
    const int id = source->GetId();
    const bool figures = id == XRCID("FRAME_NOTEBOOK");
    const bool output = id == XRCID("VIEW_OUTPUT_NOTEBOOK");
    if ((figures || output) && m_notebook) {
        wxPoint position = event.GetPosition();
        if (position == wxDefaultPosition)
            position = wxGetMousePosition();
        // The page whose tab lies under the pointer becomes the selection.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(source)) {
            const int page = book->HitTest(book->ScreenToClient(position));
            if (page != wxNOT_FOUND)
                book->SetSelection(page);
        }
        const std::unique_ptr<wxMenu> menu(
            wxXmlResourceEx::Get()->LoadMenu(figures ? "CONTEXT_MENU_NOTEBOOK" : "CONTEXT_MENU_OUTPUT"));
        if (!menu)
            return true;
        if (figures) {
            const int selection = m_notebook->GetSelection();
            if (selection != wxNOT_FOUND)
                menu->SetTitle(m_notebook->GetPageText(selection));
        }
        const wxPoint client = m_notebook->ScreenToClient(position);
        if (MenuPopupStore())
            MenuPopupStore()(m_notebook, *menu, client);
        else
            m_notebook->PopupMenu(menu.get(), client);
        return true;
    }
    return id == XRCID("MAIN_TOOLBAR");
}

// ---- Socket link ----

// Events of a server that is gone are dropped.
void vnFrame::OnSocketServerEvent(wxSocketEvent&)
{
    if (m_socketServer)
        m_socketServer->OnConnection();
}

// ---- Test menu ----

void vnFrame::SetTestHarness(TestHarness harness)
{
    TestHarnessStore() = std::move(harness);
}

void vnFrame::OnRunTestSuite(wxCommandEvent&)
{
    const TestHarness& harness = TestHarnessStore();
    if (!harness.runSuite)
        return;
    const wxString suite = vnPrompts::Get().OpenFile(_("Select Test Suite"), wxEmptyString,
                                                     "XML files (*.xml)|*.xml", nullptr, this);
    if (!suite.empty())
        harness.runSuite(suite);
}

void vnFrame::OnEvaluateExpression(wxCommandEvent&)
{
    vnTestExpressionDialog::Run(this);
}

void vnFrame::OnCreateTestProgram(wxCommandEvent&)
{
    const TestHarness& harness = TestHarnessStore();
    if (!harness.writeProgram)
        return;
    wxArrayString inputs =
        vnPrompts::Get().OpenFiles(_("Select Test Files"), "XML files (*.xml)|*.xml", this);
    if (inputs.empty())
        return;
    inputs.Sort();
    const wxString output =
        vnPrompts::Get().SaveFile(_("Output File"), wxString(), wxString(), "C++ files (*.cpp)|*.cpp", this);
    if (!output.empty() && !harness.writeProgram(output, inputs))
        vnPrompts::Get().Message(_("Sorry, could not open this file for saving."), _("Create Test Program"),
                                 wxOK | wxICON_EXCLAMATION, this);
}

// ---- Locked state ----

void vnFrame::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    // The manager's own commands stop; it still hands the active view its
    // events.
    if (wxDocManager* manager = GetDocumentManager())
        manager->SetEvtHandlerEnabled(!locked);
    EnableRecentFiles(!locked);
    if (m_notebook)
        m_notebook->m_locked = locked;
}

void vnFrame::EnableRecentFiles(bool enable)
{
    wxMenuBar* bar = GetMenuBar();
    const wxMenuItem* recent = bar ? bar->FindItem(XRCID("RECENT_FILES")) : nullptr;
    wxMenu* files = recent ? recent->GetSubMenu() : nullptr;
    if (!files)
        return;
    for (wxMenuItem* item : files->GetMenuItems())
        if (!item->IsSeparator())
            item->Enable(enable);
}

// ---- Figure import from the online figure service ----

void vnFrame::OnTestLoadFigure(wxCommandEvent&)
{
    vnLoadFigureFromDBDialog dialog(nullptr, 0, true);
    dialog.SetSkerryMode();
    dialog.Run();
}

void vnFrame::OnUpdateTestLoadFigure(wxUpdateUIEvent& event)
{
    event.Enable(!vnRepositoryHTTPConnection::ServiceHost(true).empty());
}
