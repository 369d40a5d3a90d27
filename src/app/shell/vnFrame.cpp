#include "shell/vnFrame.h"

#include "doc/vnVariableContainer.h"
#include "draw/AngleMode.h"
#include "harness/vnTestCPP.h"
#include "harness/vnTestSuite.h"
#include "links/socket/vnSocketServer.h"
#include "shell/vnApp.h"
#include "shell/vnDropTarget.h"
#include "shell/vnToolPanelVariables.h"
#include "shell/wxDocManagerEx.h"
#include "view/vnDrawView.h"
#include "wxext/vnPrompts.h"
#include "wxext/vnToolPanelButtonXmlHandler.h"
#include "wxext/wxAuiLayoutStore.h"
#include "wxext/wxAuiNotebookEx.h"
#include "wxext/wxAuiToolbarXmlHandler.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxXmlResourceEx.h"

#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>
#include <wx/xrc/xmlres.h>

wxDEFINE_EVENT(vnEVT_STATUS_BAR_UPDATE, wxCommandEvent);

namespace {

vnFrame* g_mainFrame = nullptr;

// Test harness: the test menu's suite runner and test-program generator.
void InstallTestHarness(wxMenu& menu)
{
    vnFrame::TestHarness harness;
    harness.runSuite = [](const wxString& suite) {
        vnTestSuite runner;
        runner.Run(suite);
    };
    harness.writeProgram = [](const wxString& output, const wxArrayString& inputs) {
        vnTestCPP generator;
        if (!generator.OpenOutput(output, false))
            return false;
        generator.WriteHead();
        for (const wxString& input : inputs)
            generator.ProcessFile(input);
        generator.WriteMain();
        if (!generator.WriteAndClose())
            return false;
        // The program names the figures it left out in a comment; the
        // person is told too.
        const std::vector<std::wstring>& refusals = generator.GetRefusals();
        if (!refusals.empty()) {
            constexpr std::size_t kListed = 20;
            wxString text = wxString::Format(
                wxPLURAL("The test program was written, but %u figure was left out:",
                         "The test program was written, but %u figures were left out:", refusals.size()),
                static_cast<unsigned>(refusals.size()));
            for (std::size_t i = 0; i < refusals.size() && i < kListed; ++i)
                text << "\n" << wxString(refusals[i]);
            if (refusals.size() > kListed)
                text << "\n"
                     << wxString::Format(_("... and %u more."),
                                         static_cast<unsigned>(refusals.size() - kListed));
            vnPrompts::Get().Message(text, _("Create Test Program"), wxOK | wxICON_WARNING, GetMainFrame());
        }
        return true;
    };
    vnFrame::SetTestHarness(std::move(harness));
    menu.Enable(XRCID("TEST_RUN_SUITE"), true);
    menu.Enable(XRCID("TEST_CREATE_CPP"), true);
}

// The toolkit's default docking-notebook style, plus moving tabs to another
// notebook, without a border.
constexpr long kNotebookStyle = 2107761;
constexpr const char* kToolbarPane = "Main Toolbar";
constexpr const char* kNotebookPane = "FrameNotebook";
constexpr int kToolbarBestWidth = 855;
constexpr const char* kSymbolsPane = "Symbols";
constexpr const char* kVariablesPane = "Variables";

struct ToolPane
{
    const char* resource;
    const char* name;
    bool hidden;
    // Makes the pane's own panel class; none: a plain tool panel.
    vnToolPanel* (*make)() = nullptr;
};

const ToolPane kToolPanes[] = {
    {"wxID_PANEL_DRAWING_AUI", "Draw", false, []() -> vnToolPanel* { return new vnToolPanelDrawing; }},
    {"wxID_PANEL_CONSTRAINTS_AUI", "Constrain (Input)", false},
    {"wxID_PANEL_ANNOTATIONS_AUI", "Annotate", true,
     []() -> vnToolPanel* { return new vnToolPanelAnnotation; }},
    {"wxID_PANEL_CONSTRUCTIONS_AUI", "Construct", false},
    {"wxID_PANEL_CALCULATIONS_AUI", "Calculate (Output)", false},
    {"wxID_PANEL_SYMBOLS_AUI", "Symbols", false},
    {"wxID_PANEL_ANNOTATION_SYMBOLS_AUI", "Annotation Symbols", true},
    {"wxID_PANEL_VARIABLES_AUI", "Variables", false,
     []() -> vnToolPanel* { return new vnToolPanelVariables; }},
};

} // namespace

vnFrame* GetMainFrame()
{
    return g_mainFrame;
}

void SetMainFrame(vnFrame* frame)
{
    g_mainFrame = frame;
    SetViewFrame(frame);
}

vnFrame::vnFrame(wxDocManager* manager, wxFrame* parent, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style, bool fillPanesLater)
    : wxDocParentFrame(manager, parent, wxID_ANY, title, pos, size, style, "vnFrame"),
      m_aui(nullptr, wxAUI_MGR_DEFAULT), m_fillPanesLater(fillPanesLater), m_notebookStyle(kNotebookStyle)
{
    m_aui.SetManagedWindow(this);
    m_aui.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_VENETIAN_BLINDS_HINT);
    m_aui.SetPanePreparer([this](wxAuiPaneInfo& pane) { PrepareToolPane(pane); });

    if (auto* app = dynamic_cast<vnApp*>(wxTheApp)) {
        wxLogNull quiet;
        wxFileSystem fs;
        if (std::unique_ptr<wxFSFile> file{fs.OpenFile(app->GetResourcePath("vnApp.png"))}) {
            wxImage image(*file->GetStream(), wxBITMAP_TYPE_PNG);
            if (image.IsOk()) {
                wxIcon icon;
                icon.CopyFromBitmap(wxBitmap(image));
                SetIcon(icon);
            }
        }
    }

    RegisterXrcHandlers();
    EnableToolbarHandler();
    CreateMainToolbar();

    if (wxMenuBar* bar = wxXmlResourceEx::Get()->LoadMenuBar("MAIN_MENUBAR")) {
        SetMenuBar(bar);
        auto* app = dynamic_cast<vnApp*>(wxTheApp);
        if (app && app->IsTestMode()) {
            if (wxMenu* test = wxXmlResourceEx::Get()->LoadMenu("TEST_MENU")) {
                bar->Append(test, _("&Test"));
                InstallTestHarness(*test);
            }
        }
    }

    BindWorkbookAndAboutCommands();

    CreateStatusBarControls();
    SetStatusTextOf(0, _("Ready"));
    SyncAngleModeChoice();

    EnableToolPanelButtonHandler();
    m_notebook = new wxAuiNotebookEx(this, XRCID("FRAME_NOTEBOOK"), wxDefaultPosition, wxSize(430, 200),
                                     m_notebookStyle);
    m_aui.AddPane(m_notebook, wxAuiPaneInfo().Name(kNotebookPane).CenterPane().PaneBorder(true));

    for (const ToolPane& pane : kToolPanes)
        AddToolPane(pane.resource, pane.name, wxGetTranslation(pane.name), pane.make ? pane.make() : nullptr,
                    pane.hidden);
    // The Symbols and Variables panes share a column of their own beside the
    // tool panes: one column holds all of them on no screen. The Variables
    // pane takes the height the Symbols pane leaves, never less than its
    // list, fields and animation buttons need, and grows when a neighbour
    // closes.
    for (const char* name : {kSymbolsPane, kVariablesPane})
        if (wxAuiPaneInfo& pane = m_aui.GetPane(name); pane.IsOk())
            pane.Row(1);

    EnableToolPanelButtonHandler();
    if (m_fillPanesLater) {
        // Laid out at the filled panes' sizes when first asked for; the
        // restored layout places the panes until they are filled.
        m_defaultLayout = m_aui.SavePerspective();
        m_defaultLayoutPending = true;
    } else {
        SizeVariablesPane();
        m_aui.Update();
        m_defaultLayout = m_aui.SavePerspective();
    }

    SetDropTarget(new vnDropTarget(manager));
    // The update check (vnFrameUpdateCheck.cpp).
    Bind(wxEVT_MENU, &vnFrame::OnCheckForUpdates, this, XRCID("HELP_CHECK_UPDATES"));
    Bind(wxEVT_UPDATE_UI, &vnFrame::OnUpdateCheckForUpdates, this, XRCID("HELP_CHECK_UPDATES"));
}

vnFrame::~vnFrame()
{
    SaveFrameState();
    m_socketServer.reset();
    m_help.reset();
    if (m_statusTimer) {
        m_statusTimer->Stop();
        delete m_statusTimer;
        m_statusTimer = nullptr;
    }
    m_aui.UnInit();
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    if (GetViewFrame() == this)
        SetViewFrame(nullptr);
    // Handlers that views pushed and still own, when a view outlives the
    // frame: they leave the chain but stay with their views.
    while (GetEventHandler() != this)
        PopEventHandler(false);
}

size_t vnFrame::RegisterXrcHandlers()
{
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    if (!resource->FindHandlerEx("BITMAP_BUTTON_EX_HANDLER"))
        resource->AddHandlerEx(new vnToolPanelButtonXmlHandler, "BITMAP_BUTTON_EX_HANDLER");
    if (!resource->FindHandlerEx("AUI_TOOLBAR_HANDLER"))
        resource->AddHandlerEx(new wxAuiToolbarXmlHandler, "AUI_TOOLBAR_HANDLER");
    return resource->DisableAllHandlers();
}

void vnFrame::EnableToolbarHandler()
{
    wxXmlResourceEx::Get()->DisableAllHandlers();
    wxXmlResourceEx::Get()->EnableHandler("AUI_TOOLBAR_HANDLER");
}

void vnFrame::EnableToolPanelButtonHandler()
{
    wxXmlResourceEx::Get()->DisableAllHandlers();
    wxXmlResourceEx::Get()->EnableHandler("BITMAP_BUTTON_EX_HANDLER");
}

void vnFrame::CreateMainToolbar()
{
    wxObject* object = wxXmlResourceEx::Get()->LoadObject(this, "MAIN_TOOLBAR", "wxToolBar");
    auto* toolbar = dynamic_cast<wxAuiToolBar*>(object);
    if (!toolbar) {
        if (auto* window = dynamic_cast<wxWindow*>(object))
            window->Destroy();
        return;
    }
    SetToolBar(nullptr);
    m_aui.AddPane(toolbar, wxAuiPaneInfo()
                               .Name(kToolbarPane)
                               .Caption(wxGetTranslation(kToolbarPane))
                               .ToolbarPane()
                               .Gripper(true)
                               .Top()
                               .Layer(10)
                               .LeftDockable(false)
                               .RightDockable(false)
                               .CaptionVisible(false)
                               .Resizable(false));
    m_aui.KeepPanesVisible();
}

bool vnFrame::AddToolPane(const wxString& resource, const wxString& paneName, const wxString& caption,
                          vnToolPanel* panel, bool hidden)
{
    // A panel whose resource is missing is not asked for, so that nothing
    // is reported for it.
    if (!wxXmlResourceEx::Get()->GetResourceNode(resource)) {
        delete panel;
        return false;
    }
    if (!panel)
        panel = new vnToolPanel;
    const bool empty = hidden || m_fillPanesLater;
    if (empty) {
        // The window the resource would make, without its controls: making
        // them is most of the cost of a pane, and a hidden one may never show.
        if (!panel->Create(this, XRCID(resource), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                           resource)) {
            delete panel;
            return false;
        }
        m_emptyPanes.insert(paneName);
    } else if (!wxXmlResourceEx::Get()->LoadPanel(panel, this, resource)) {
        delete panel;
        return false;
    } else {
        m_paneWidths[paneName] = panel->GetBestSize().GetWidth();
    }
    wxAuiPaneInfo info;
    info.Name(paneName).Caption(caption).Right().Resizable(false).CloseButton(true).PinButton(true);
    if (hidden)
        info.Hide();
    m_aui.AddPane(panel, info);
    if (empty)
        m_aui.GetPane(panel).best_size = wxDefaultSize; // the filled panel's, once it shows
    else
        panel->InitPanel();
    return false;
}

void vnFrame::PrepareToolPane(wxAuiPaneInfo& pane)
{
    auto* panel = dynamic_cast<vnToolPanel*>(pane.window);
    if (!panel)
        return;
    // While the panes wait to be filled, one the layout gives a size keeps
    // waiting; one without a size could be laid out only at its empty size.
    const bool sized = pane.best_size.x > 0 && pane.best_size.y > 0;
    if (!m_fillPanesLater || !sized)
        FillToolPanel(pane.name, *panel);
    // What the toolkit gives a pane added with its panel filled.
    const wxSize filled = panel->GetClientSize();
    if (pane.best_size.x <= 0)
        pane.best_size.x = filled.x;
    if (pane.best_size.y <= 0)
        pane.best_size.y = filled.y;
}

void vnFrame::FillToolPanel(const wxString& paneName, vnToolPanel& panel)
{
    if (m_emptyPanes.erase(paneName) == 0)
        return;
    EnableToolPanelButtonHandler();
    wxXmlResourceEx::Get()->LoadChildren(&panel, panel.GetName());
    m_paneWidths[paneName] = panel.GetBestSize().GetWidth();
    panel.InitPanel();
}

void vnFrame::SizeVariablesPane()
{
    if (wxAuiPaneInfo& variables = m_aui.GetPane(kVariablesPane); variables.IsOk() && variables.window) {
        const wxSize best = variables.window->GetBestSize();
        variables.Resizable(true).BestSize(best).MinSize(best);
    }
}

void vnFrame::ApplyPaneWidths()
{
    for (const auto& [name, width] : m_paneWidths) {
        wxAuiPaneInfo& pane = m_aui.FindPaneByName(name);
        if (pane.IsOk() && pane.window)
            pane.best_size.x = width;
    }
}

void vnFrame::RestoreLayout()
{
    const wxString layout = wxAuiLayoutStore().GetCurrent();
    if (layout.empty()) {
        // Nothing gives the waiting panes a size.
        FillToolPanes();
        return;
    }
    m_aui.LoadLayout(layout, false);
    wxAuiPaneInfo& toolbar = m_aui.FindPaneByName(kToolbarPane);
    if (toolbar.IsOk() && toolbar.window) {
        toolbar.Gripper(false);
        if (toolbar.best_size.x != kToolbarBestWidth)
            toolbar.best_size.x = kToolbarBestWidth;
    }
    ApplyPaneWidths();
    m_aui.KeepPanesVisible();
}

void vnFrame::FillToolPanes()
{
    if (!m_fillPanesLater)
        return;
    m_fillPanesLater = false;
    // The preparer fills the shown panes; they keep the places the layout
    // gave them, at their filled widths.
    m_aui.Update();
    ApplyPaneWidths();
    m_aui.KeepPanesVisible();
    // What the panels were told while empty: the selected figure's mode and
    // variables.
    if (vnDrawView* view = GetSelectedView()) {
        vnToolPanelMessage mode;
        mode.kind = vnToolPanel::kModeChanged;
        mode.value = view->GetModeKind();
        NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), mode);
        NotifyToolPanel(XRCID("wxID_PANEL_ANNOTATIONS_AUI"), mode);
        vnToolPanelMessage variables;
        variables.kind = 2;
        variables.object = view->GetDocument();
        NotifyToolPanel(XRCID("wxID_PANEL_VARIABLES_AUI"), variables);
    }
}

const wxString& vnFrame::GetDefaultLayout()
{
    FillToolPanes();
    if (!m_defaultLayoutPending)
        return m_defaultLayout;
    m_defaultLayoutPending = false;
    wxWindowUpdateLocker frozen(this);
    const wxString current = m_aui.SavePerspective();
    // The panes where the constructor put them, at the sizes a frame filled
    // at once gives them: their filled panels' best sizes.
    m_aui.LoadPerspective(m_defaultLayout, false);
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (!pane.IsShown() || !dynamic_cast<vnToolPanel*>(pane.window))
            continue;
        PrepareToolPane(pane);
        pane.best_size = pane.window->GetBestSize();
    }
    SizeVariablesPane();
    m_aui.Update();
    m_defaultLayout = m_aui.SavePerspective();
    m_aui.LoadLayout(current, false);
    ApplyPaneWidths();
    m_aui.KeepPanesVisible();
    return m_defaultLayout;
}

void vnFrame::NotifyToolPanel(int paneId, const vnToolPanelMessage& message)
{
    wxAuiPaneInfo& pane = m_aui.FindPaneById(paneId);
    if (auto* panel = dynamic_cast<vnToolPanel*>(pane.window))
        panel->OnNotify(message);
}

wxDocManagerEx* vnFrame::GetDocManagerEx() const
{
    return dynamic_cast<wxDocManagerEx*>(GetDocumentManager());
}

void vnFrame::OnClose(wxCloseEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    while (manager) {
        // With several documents and no current view the toolkit names no
        // current document: the first open one is asked next.
        wxDocument* doc = manager->GetCurrentDocument();
        if (!doc && !manager->GetDocuments().empty())
            doc = static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData());
        if (!doc)
            break;
        if (!manager->CloseDocument(doc, false)) {
            if (event.CanVeto()) {
                event.Veto();
                return;
            }
            break;
        }
    }
    event.Skip();
}

void vnFrame::OnAngleModeChange(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    const int before = ::GetAngleMode();
    if (selection == 1)
        SetAngleMode(kAngleModeRadians);
    else if (selection == 0)
        SetAngleMode(kAngleModeDegrees);
    else
        return;
    // Every figure stores the angle mode it is shown in: a change is one to
    // each open figure.
    if (::GetAngleMode() != before)
        MarkAllDocumentsModified();
    RefreshAllDocuments();
}

void vnFrame::MarkAllDocumentsModified()
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    const wxList docs = manager->GetDocuments();
    for (wxObject* object : docs)
        static_cast<wxDocument*>(object)->Modify(true);
}

void vnFrame::RefreshAllDocuments()
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    const wxList docs = manager->GetDocuments();
    for (wxObject* object : docs)
        static_cast<wxDocument*>(object)->UpdateAllViews();
}

void vnFrame::OnVariablesChanged(wxCommandEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || event.GetEventObject() != manager->GetCurrentDocument())
        return;
    vnToolPanelMessage message;
    message.kind = 2;
    message.object = event.GetEventObject();
    message.detail = event.GetInt();
    NotifyToolPanel(XRCID("wxID_PANEL_VARIABLES_AUI"), message);
}

void vnFrame::SaveFrameState()
{
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath("/");
        int width = GetSize().GetWidth();
        int height = GetSize().GetHeight();
        bool maximised = IsMaximized();
        if (CheckFrameSize(width, height, maximised, false)) {
            config->Write("Frame.Width", long(width));
            config->Write("Frame.Height", long(height));
            config->Write("Frame.FullScreen", maximised);
        }
        config->Write("Frame.AngleMode", GetAngleMode() == kAngleModeDegrees ? "DEGREES" : "RADIANS");
    }
    const wxString layout = m_aui.SavePerspective();
    if (!layout.empty())
        wxAuiLayoutStore().SetCurrent(layout);
}

void vnFrame::StartSocketServer(int port, const wxString& given)
{
    m_socketServer = vnSocketServer::StartForFrame(this, port, given);
}

bool vnFrame::IsBlockedWhileLocked(int id)
{
    return id == wxID_NEW || id == wxID_OPEN || id == wxID_CLOSE || id == wxID_UNDO || id == wxID_REDO;
}

bool vnFrame::TryBefore(wxEvent& event)
{
    // Menus over the notebooks and the toolbar come before the active view's
    // menu, which would otherwise take every context-menu event.
    if (event.GetEventType() == wxEVT_CONTEXT_MENU &&
        HandleContextMenu(static_cast<wxContextMenuEvent&>(event)))
        return true;
    if (m_locked && IsBlockedWhileLocked(event.GetId())) {
        if (event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_TOOL)
            return true;
        if (event.GetEventType() == wxEVT_UPDATE_UI) {
            static_cast<wxUpdateUIEvent&>(event).Enable(false);
            return true;
        }
    }
    return wxDocParentFrame::TryBefore(event);
}

bool vnFrame::ShowsCheck(const wxUpdateUIEvent& event)
{
    wxObject* source = event.GetEventObject();
    if (dynamic_cast<wxCheckBox*>(source))
        return true;
    const auto* menu = dynamic_cast<wxMenu*>(source);
    const wxMenuItem* item = menu ? menu->FindChildItem(event.GetId()) : nullptr;
    return item && item->IsCheckable();
}

bool vnFrame::TryAfter(wxEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (event.GetEventType() == wxEVT_UPDATE_UI && (!manager || !manager->GetAnyUsableView()) &&
        vnDrawView::HasCommandHandler(event.GetId())) {
        auto& update = static_cast<wxUpdateUIEvent&>(event);
        update.Enable(false);
        // A figure's switch shows no tick once no figure is open.
        if (ShowsCheck(update))
            update.Check(false);
        return true;
    }
    return wxDocParentFrame::TryAfter(event);
}
