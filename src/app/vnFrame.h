#pragma once
// The program's main window: a document parent frame laid out by the docking
// manager, with the main toolbar at the top, the figure notebook (one page
// per open figure) in the centre, the tool panes on the right, and a status
// bar holding the angle-mode choice and the zoom slider. It answers the
// application's own commands and the frame-level events. Construction and
// commands are in vnFrame.cpp, the status bar in vnFrameStatusBar.cpp, the
// figure notebook in vnFrameNotebook.cpp.

#include <map>

#include <wx/docview.h>
#include <wx/splitter.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "app/vnToolPanel.h"
#include "wxext/wxAuiManagerEx.h"

class vnDrawView;
class vnZoomSliderPanel;
class wxAuiNotebookEvent;
class wxAuiNotebookEx;
class wxChoice;
class wxDocManagerEx;

// Command events of the program's own: variables changed (object: the
// document; integer: a detail code) and a due repaint of the status bar.
wxDECLARE_EVENT(vnEVT_VARIABLES_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(vnEVT_STATUS_BAR_UPDATE, wxCommandEvent);

class vnFrame : public wxDocParentFrame
{
public:
    vnFrame(wxDocManager* manager, wxFrame* parent, const wxString& title,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_FRAME_STYLE);
    ~vnFrame() override;

    // ==== Construction and layout ====
    // Adds one tool pane from its panel resource; a missing resource leaves
    // it out. Always false.
    bool AddToolPane(const wxString& resource, const wxString& paneName, const wxString& caption,
                     vnToolPanel* panel, bool hidden);
    size_t RegisterXrcHandlers();
    void EnableToolbarHandler();
    void EnableToolPanelButtonHandler();
    void CreateMainToolbar();
    // Loads the layout stored at the last exit, if any.
    void RestoreLayout();
    // Hands the message to the tool panel of the pane whose window has the id.
    void NotifyToolPanel(int paneId, const vnToolPanelMessage& message);
    wxAuiManagerEx& GetAuiManager() { return m_aui; }
    const wxString& GetDefaultLayout() const { return m_defaultLayout; }
    const std::map<wxString, int>& GetPaneWidths() const { return m_paneWidths; }

    // ==== Commands and events ====
    void OnClose(wxCloseEvent& event);
    void OnAngleModeChange(wxCommandEvent& event);
    void OnNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);
    void OnVariablesChanged(wxCommandEvent& event);
    // Asks every document to update its views.
    void RefreshAllDocuments();
    // Stores the size, the maximised state, the angle mode and the layout.
    void SaveFrameState();
    // Opens no server until the socket link exists; logs that it is unavailable.
    void StartSocketServer(int port);
    // While a constraint conflict is resolved the file and history commands
    // are blocked: new, open, close, undo and redo do nothing and show
    // disabled.
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    static bool IsBlockedWhileLocked(int id);

    // Help > Check for Updates: asks the update service now and reports every
    // outcome; offered only while a service is configured.
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnUpdateCheckForUpdates(wxUpdateUIEvent& event);

    // ==== Figure notebook ====
    // The notebook page of one drawing: a splitter whose first pane is the
    // canvas and whose second, when shown, the output pane. It knows its view
    // until the view lets it go.
    class vnFramePage : public wxSplitterWindow
    {
    public:
        vnFramePage(wxWindow* parent, vnDrawView* view);
        vnDrawView* GetView() const { return m_view; }
        void ClearView() { m_view = nullptr; }

    private:
        vnDrawView* m_view;
    };

    wxAuiNotebookEx* GetNotebook() const { return m_notebook; }
    bool AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap& bitmap);
    bool SelectPage(int index);
    int FindPage(const wxWindow* page) const;
    wxSize GetNotebookClientSize() const;
    bool SetPageTextOf(const wxWindow* page, const wxString& text);
    bool SelectPageOf(const wxWindow* page);
    bool RemovePageOf(const wxWindow* page);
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
    void SyncWithSelectedFigure(bool modeText = false);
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
    void SyncAngleModeChoice();
    // The zoom slider follows the document manager's current view.
    void UpdateZoomSlider();
    void SetStatusTextOf(int field, const wxString& text);
    int GetAngleMode() const;
    wxChoice* GetAngleChoice() const { return m_angleChoice; }
    vnZoomSliderPanel* GetZoomSlider() const { return m_zoomSlider; }

    wxDocManagerEx* GetDocManagerEx() const;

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
    // While no figure is open, a drawing view's command is greyed.
    bool TryAfter(wxEvent& event) override;

private:
    std::map<wxString, int> m_paneWidths;
    wxAuiManagerEx m_aui;
    wxString m_defaultLayout;
    long m_notebookStyle;
    wxAuiNotebookEx* m_notebook = nullptr;
    StatusBarUpdateTimer* m_statusTimer = nullptr;
    wxChoice* m_angleChoice = nullptr;
    vnZoomSliderPanel* m_zoomSlider = nullptr;
    bool m_locked = false;

    wxDECLARE_EVENT_TABLE();
};

// The main frame; none before start-up makes it and after it is gone.
vnFrame* GetMainFrame();
void SetMainFrame(vnFrame* frame);
