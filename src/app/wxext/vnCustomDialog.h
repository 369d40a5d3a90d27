#pragma once
// The program's own message box: a title, a message in HTML (with working
// links) or plain text, one or two buttons with the caller's labels and an
// optional Cancel. The controls are built when the box is shown. The update
// check and the online figure service report through it; the modal result
// says which button was pressed.

#include <wx/dialog.h>

class wxHtmlLinkEvent;

class vnCustomDialog : public wxDialog
{
public:
    enum { FirstButtonId = 5430, SecondButtonId = 5431 };
    // The width the HTML message wraps at, and the window's starting size.
    static constexpr int kHtmlWidth = 380;
    static constexpr int kHtmlHeight = 160;
    // The width plain text wraps at.
    static constexpr int kTextWidth = 460;

    // An empty second label shows no second button.
    vnCustomDialog(wxWindow* parent, const wxString& title, const wxString& message,
                   const wxString& firstLabel, const wxString& secondLabel, bool showCancel, bool useHtml);

    // Builds the controls, then the modal loop: FirstButtonId,
    // SecondButtonId, or wxID_CANCEL for Cancel and the close box.
    int ShowModal() override;
    // Lays the controls out as ShowModal does, its client area sized to
    // show them whole and the box centred on the parent's window (on the
    // screen without one), all before it is shown; once only. With Cancel
    // shown, Cancel is the default button and takes the focus.
    void BuildLayout();
    // The client size that shows every control whole; known once built.
    wxSize GetWholeClientSize() const { return m_wholeClient; }
    // Makes the client area whole again and centres the box anew when it
    // is smaller than the controls need: the first box of a kind is sized
    // before the window manager has told how large its frame is, and the
    // toolkit may then keep the outer size and take the frame from the
    // client area. Runs at every size change; true when it changed the box.
    bool KeepWhole();

    void OnButton(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);

    // Whether a link may leave the program for the browser: http, https and
    // mailto addresses only.
    static bool IsOpenableLink(const wxString& href);
    // Opens an address in the browser; tests replace it (none restores the
    // toolkit's).
    using BrowserLauncher = bool (*)(const wxString& href);
    static void SetBrowserLauncher(BrowserLauncher launcher);

    // The message as the HTML window gets it: wrapped in a body of the
    // background colour unless it holds "<body" already.
    wxString GetPageText() const;

private:
    void PlaceOverParent();

    bool m_showCancel;
    bool m_useHtml;
    wxString m_title;
    wxString m_message;
    wxString m_firstLabel;
    wxString m_secondLabel;
    bool m_built = false;
    wxSize m_wholeClient;
    bool m_keepingWhole = false;

    wxDECLARE_EVENT_TABLE();
};
