#pragma once
// The program's main window: a document parent frame laid out by the docking
// manager, with the main toolbar at the top, the figure notebook (one page
// per open figure) in the centre, the tool panes on the right, and a status
// bar holding the angle-mode choice and the zoom slider. It answers the
// application's own commands and the frame-level events. Construction and
// commands are in vnFrame.cpp, the status bar in vnFrameStatusBar.cpp, the
// figure notebook in vnFrameNotebook.cpp.

#include <functional>
#include <map>
#include <memory>
#include <set>

#include <wx/arrstr.h>
#include <wx/docview.h>
#include <wx/splitter.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "shell/vnToolPanel.h"
#include "view/vnFramePage.h"
#include "view/vnViewFrame.h"
#include "wxext/wxAuiManagerEx.h"

class vnDrawView;
class vnZoomSliderPanel;
class wxAuiNotebookEvent;
class wxAuiNotebookEx;
class wxChoice;
class wxContextMenuEvent;
class wxDocManagerEx;
class wxDialogEx;
class wxHtmlHelpController;
class wxMenu;
class wxSocketEvent;
// Algebra-system link
class vnSocketServer;

// A due repaint of the status bar. Variable changes arrive as the document's
// vnEVT_DOC_VARIABLES_CHANGED (doc/vnVariableContainer.h), which the drawing
// view hands to OnVariablesChanged.
wxDECLARE_EVENT(vnEVT_STATUS_BAR_UPDATE, wxCommandEvent);

class vnFrame : public wxDocParentFrame, public vnViewFrame
{
public:
    // The notebook page of one drawing (view/vnFramePage.h).
    using vnFramePage = ::vnFramePage;

    // With fillPanesLater the tool panes are made empty and the frame is not
    // laid out: the caller restores a stored layout (RestoreLayout), whose
    // sizes the panes take until FillToolPanes gives them their controls, so
    // that the window can paint first.
    vnFrame(wxDocManager* manager, wxFrame* parent, const wxString& title,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_FRAME_STYLE, bool fillPanesLater = false);
    ~vnFrame() override;

    // ==== Construction and layout ====
    // Adds one tool pane from its panel resource; a missing resource leaves
    // it out. A hidden pane's panel is made empty and filled from the
    // resource when the pane first shows, whatever shows it. Always false.
    bool AddToolPane(const wxString& resource, const wxString& paneName, const wxString& caption,
                     vnToolPanel* panel, bool hidden);
    size_t RegisterXrcHandlers();
    void EnableToolbarHandler();
    void EnableToolPanelButtonHandler();
    void CreateMainToolbar();
    // Loads the layout stored at the last exit, if any. A pane that waits
    // for its controls and gets no size from it is filled at once.
    void RestoreLayout();
    // Gives the shown panes made empty for a later filling their controls;
    // they keep the places the restored layout gave them, at their filled
    // widths. Nothing when no pane waits.
    void FillToolPanes();
    // Whether the pane's panel still waits for its controls.
    bool IsToolPaneEmpty(const wxString& paneName) const { return m_emptyPanes.count(paneName) > 0; }
    // Hands the message to the tool panel of the pane whose window has the id.
    void NotifyToolPanel(int paneId, const vnToolPanelMessage& message) override;
    wxAuiManagerEx& GetAuiManager() { return m_aui; }
    // The layout the frame was built with, at the filled panes' sizes.
    const wxString& GetDefaultLayout();
    const std::map<wxString, int>& GetPaneWidths() const { return m_paneWidths; }

    // ==== Commands and events ====
    void OnClose(wxCloseEvent& event);
    void OnAngleModeChange(wxCommandEvent& event);
    void OnNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);
    void OnVariablesChanged(wxCommandEvent& event) override;
    // Asks every document to update its views.
    void RefreshAllDocuments();
    void MarkAllDocumentsModified();
    // Stores the size, the maximised state, the angle mode and the layout.
    void SaveFrameState();
    // Listens for the algebra-system link on the port (1-65535, else
    // nothing listens); a port that cannot be bound is logged to stderr and
    // said in a message, as is a port option (its text as given) that names
    // no port above 65535 or no number at all.
    void StartSocketServer(int port, const wxString& given = wxString());
    vnSocketServer* GetSocketServer() const { return m_socketServer.get(); }
    // While a constraint conflict is resolved the frame is locked: new, open,
    // close, undo and redo do nothing and show disabled, the document manager
    // ignores events, the recent files and the pane toggles are disabled, and
    // the figure notebook keeps its page. Setting the state it has does
    // nothing.
    void SetLocked(bool locked) override;
    bool IsLocked() const { return m_locked; }
    static bool IsBlockedWhileLocked(int id);

    // ==== Help, pane toggles, context menus, sockets, test menu ====
    // (vnFrameCommands.cpp)
    // The help window's controller, made on first use with the book
    // "help.zip" beside the program, or the one under locale/<language>/ when
    // the configured language has its own.
    wxHtmlHelpController* GetHelpController() override;
    // The help book the controller opens.
    static wxString HelpBookPath();
    void OnHelpContents(wxCommandEvent& event);
    void OnHelpIndex(wxCommandEvent& event);
    void OnHelpSearch(wxCommandEvent& event);
    // A pane toggle of the View menu names its pane by its label.
    void OnToggleToolPane(wxCommandEvent& event);
    // Checked while its pane shows, enabled unless locked; a toggle whose
    // label names no pane is unchecked and disabled.
    void OnUpdateToggleToolPane(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // The toolkit takes a right click on a tab for the notebook and sends no
    // context-menu event for it; the tab's menu is shown from here.
    void OnNotebookTabRightUp(wxAuiNotebookEvent& event);
    // The algebra link's socket events; nothing is done while no server runs.
    void OnSocketServerEvent(wxSocketEvent& event);
    void OnRunTestSuite(wxCommandEvent& event);
    void OnCreateTestProgram(wxCommandEvent& event);
    // Test menu: the expression dialog.
    void OnEvaluateExpression(wxCommandEvent& event);
    // Figure import from the online figure service: the import dialog in
    // that mode alone; enabled only while the service has a host.
    void OnTestLoadFigure(wxCommandEvent& event);
    void OnUpdateTestLoadFigure(wxUpdateUIEvent& event);

    // How a notebook's context menu is popped up: the window's PopupMenu
    // unless a test installed a function of its own (none restores it).
    using MenuPopup = std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& client)>;
    static void SetMenuPopup(MenuPopup popup);

    // The test harness's runners. Until the harness installs them the test
    // menu's suite and program commands do nothing.
    struct TestHarness
    {
        std::function<void(const wxString& suite)> runSuite;
        // Writes a test program with one test per input file; false when the
        // output cannot be opened.
        std::function<bool(const wxString& output, const wxArrayString& inputs)> writeProgram;
    };
    static void SetTestHarness(TestHarness harness);

    // ==== Named pane layouts (vnFrameLayouts.cpp) ====
    void OnAddLayout(wxCommandEvent& event);
    void OnDeleteLayouts(wxCommandEvent& event);
    void OnSetLayout(wxCommandEvent& event);
    void OnDefaultLayout(wxCommandEvent& event);
    void OnUpdateLayoutCommand(wxUpdateUIEvent& event);
    // Loads a layout text without an update, then brings back panes left
    // outside the frame.
    void LoadLayout(const wxString& layout);
    // Help > Check for Updates: asks the update service now and reports every
    // outcome; offered only while a service is configured.
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnUpdateCheckForUpdates(wxUpdateUIEvent& event);

    // ==== Figure notebook ====
    wxFrame* GetFrameWindow() override { return this; }
    wxAuiNotebookEx* GetNotebook() const override { return m_notebook; }
    bool AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap& bitmap) override;
    bool SelectPage(int index);
    int FindPage(const wxWindow* page) const;
    wxSize GetNotebookClientSize() const override;
    bool SetPageTextOf(const wxWindow* page, const wxString& text) override;
    bool SelectPageOf(const wxWindow* page) override;
    bool RemovePageOf(const wxWindow* page) override;
    // The drawing view whose page is the window; none when no view shows it.
    vnDrawView* FindViewOfPage(const wxWindow* page) const;
    // The drawing view of the selected page; none without one.
    vnDrawView* GetSelectedView() const;
    // Makes the title and the status bar follow the figure of the selected
    // page: the title is "<figure> \u2014 <product>", with "*" before the
    // figure's name while it has unsaved changes, and the product name
    // alone without a figure; with modeText the mode field shows the
    // figure's mode. Once no figure is open the mode and pointer-position
    // fields are empty.
    void SyncWithSelectedFigure(bool modeText = false) override;
    // The title for a figure name (empty: no figure) and its modified state.
    static wxString MakeTitle(const wxString& figure, bool modified);

    // ==== Status bar ====
    void CreateStatusBarControls();
    void OnSize(wxSizeEvent& event);
    void PostStatusBarUpdate();
    void RefreshStatusBar(wxCommandEvent& event);
    // Field 3 holds the angle choice, field 4 the zoom slider.
    void PlaceStatusBarControls();
    // Degrees selects entry 0, radians entry 1.
    void SyncAngleModeChoice() override;
    // The zoom slider follows the document manager's current view.
    void UpdateZoomSlider() override;
    void SetStatusTextOf(int field, const wxString& text) override;
    int GetAngleMode() const;
    wxChoice* GetAngleChoice() const { return m_angleChoice; }
    vnZoomSliderPanel* GetZoomSlider() const { return m_zoomSlider; }

    wxDocManagerEx* GetDocManagerEx() const;

    // ==== Workbooks and the About box ====
    // (vnFrameWorkbook.cpp, vnAbout.cpp)
    // Binds the five workbook commands, their update-UI and Help > About.
    void BindWorkbookAndAboutCommands();
    // Opens a workbook the user chooses; its figures replace the open ones.
    void OnOpenWorkbook(wxCommandEvent& event);
    void OnSaveWorkbook(wxCommandEvent& event);
    void OnSaveWorkbookAs(wxCommandEvent& event);
    // Asks about saving a changed workbook, then closes every figure and
    // forgets the workbook.
    void OnCloseWorkbook(wxCommandEvent& event);
    // Closes the selected figure and leaves it out of the workbook from its
    // next save on; a figure that refuses to close stays in the workbook.
    void OnRemoveFromWorkbook(wxCommandEvent& event);
    // Remove Figure from Workbook: enabled while the selected figure is in
    // the open workbook.
    void OnUpdateRemoveFromWorkbook(wxUpdateUIEvent& event);
    // Save Workbook: enabled while the workbook has unsaved changes.
    void OnUpdateSaveWorkbook(wxUpdateUIEvent& event);
    // Save Workbook As and Close Workbook: enabled while a figure is open.
    void OnUpdateWorkbookCommand(wxUpdateUIEvent& event);
    // Writes every open figure into the workbook at path (an empty path asks
    // the user for one; a name without extension gets ".cvnw"). True when the
    // whole file was written; a failure is told to the user and leaves the
    // workbook's path and modified flag as they were.
    bool SaveWorkbook(const wxString& path);
    // "Corvane Workbook Files (*.cvnw)|*.cvnw", translated.
    static const wxString& GetWorkbookWildcard();
    void ShowAbout(wxCommandEvent& event);
    // The About box with the program's and the engine's versions filled in,
    // not yet shown; none when its resource is missing. The caller destroys it.
    wxDialogEx* CreateAboutDialog();

    // Repaints the status bar twice a second.
    class StatusBarUpdateTimer : public wxTimer
    {
    public:
        explicit StatusBarUpdateTimer(vnFrame* frame) : m_frame(frame) {}
        void Notify() override { m_frame->PostStatusBarUpdate(); }

    private:
        vnFrame* const m_frame;
    };

protected:
    bool TryBefore(wxEvent& event) override;
    // While no figure is open, a drawing view's command is greyed, and a
    // switch among them unticked.
    bool TryAfter(wxEvent& event) override;
    // Whether the update is for a menu item or check box that shows a tick.
    static bool ShowsCheck(const wxUpdateUIEvent& event);

private:
    std::map<wxString, int> m_paneWidths;
    // Tool panes whose panels have not been filled yet.
    std::set<wxString> m_emptyPanes;
    wxAuiManagerEx m_aui;
    // The layout the constructor built; while m_defaultLayoutPending, without
    // the sizes of the panes, which were made empty to be filled later.
    wxString m_defaultLayout;
    bool m_fillPanesLater = false;
    bool m_defaultLayoutPending = false;
    long m_notebookStyle;
    wxAuiNotebookEx* m_notebook = nullptr;
    StatusBarUpdateTimer* m_statusTimer = nullptr;
    wxChoice* m_angleChoice = nullptr;
    vnZoomSliderPanel* m_zoomSlider = nullptr;
    bool m_locked = false;
    std::unique_ptr<wxHtmlHelpController> m_help;
    // Algebra-system link: null unless a port was given and bound.
    std::unique_ptr<vnSocketServer> m_socketServer;

    // The pane a View menu toggle names; none when its label names none.
    wxAuiPaneInfo* FindToggledPane(int id);
    // Run for each pane about to show (wxAuiManagerEx's preparer): fills an
    // empty tool panel from its resource, and gives a tool pane without a
    // size of its own (a layout saved while it was empty) its panel's size.
    void PrepareToolPane(wxAuiPaneInfo& pane);
    // Fills an empty tool panel from its resource and records its width.
    void FillToolPanel(const wxString& paneName, vnToolPanel& panel);
    // The Variables pane takes the height the Symbols pane leaves, never
    // less than its filled panel needs.
    void SizeVariablesPane();
    // Panes at the widths their filled panels need.
    void ApplyPaneWidths();
    // The menu of a notebook, or nothing over the toolbar: true when the
    // event was the frame's. Runs before the active view sees the event.
    bool HandleContextMenu(wxContextMenuEvent& event);
    void EnableRecentFiles(bool enable);

    wxDECLARE_EVENT_TABLE();
};

// The main frame; none before start-up makes it and after it is gone.
vnFrame* GetMainFrame();
void SetMainFrame(vnFrame* frame);
