#pragma once
// The main frame as the drawing view sees it: the window its dialogs open
// over, the figure notebook its pages live in, the status bar, zoom slider
// and angle choice it keeps in step, and the tool panes it tells of mode
// changes. The application's frame implements it and is installed while it
// exists; code that runs without a frame finds none.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxBitmap;

class wxAuiNotebookEx;
class wxCommandEvent;
class wxFrame;
class wxHtmlHelpController;
class wxObject;
class wxWindow;

// A message to the tool panel of one pane (vnViewFrame::NotifyToolPanel).
// Senders fill what their kind needs: an integer value or an object.
struct vnToolPanelMessage
{
    int kind = 0;
    int value = 0;
    wxObject* object = nullptr;
    int detail = 0;
};

class vnViewFrame
{
public:
    virtual ~vnViewFrame() = default;

    // The frame as a window.
    virtual wxFrame* GetFrameWindow() = 0;
    // ---- The figure notebook ----
    virtual wxAuiNotebookEx* GetNotebook() const = 0;
    virtual wxSize GetNotebookClientSize() const = 0;
    virtual bool AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap& bitmap) = 0;
    virtual bool SetPageTextOf(const wxWindow* page, const wxString& text) = 0;
    virtual bool SelectPageOf(const wxWindow* page) = 0;
    virtual bool RemovePageOf(const wxWindow* page) = 0;
    // Makes the title and the status bar follow the figure of the selected
    // page; with modeText the mode field shows the figure's mode.
    virtual void SyncWithSelectedFigure(bool modeText = false) = 0;

    // ---- Panes, status bar and commands ----
    // Hands the message to the tool panel of the pane whose window has the id.
    virtual void NotifyToolPanel(int paneId, const vnToolPanelMessage& message) = 0;
    virtual void OnVariablesChanged(wxCommandEvent& event) = 0;
    // Locks the frame's commands while a constraint conflict is resolved.
    virtual void SetLocked(bool locked) = 0;
    virtual wxHtmlHelpController* GetHelpController() = 0;
    virtual void SyncAngleModeChoice() = 0;
    virtual void UpdateZoomSlider() = 0;
    virtual void SetStatusTextOf(int field, const wxString& text) = 0;
};

// The installed main frame; none before start-up makes it and after it is gone.
vnViewFrame* GetViewFrame();
void SetViewFrame(vnViewFrame* frame);
// The installed main frame as a window (a parent for dialogs); none without one.
wxWindow* GetViewFrameWindow();
