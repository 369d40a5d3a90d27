#include "wxext/vnCustomDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(vnCustomDialog, wxDialog)
    EVT_BUTTON(vnCustomDialog::FirstButtonId, vnCustomDialog::OnButton)
        EVT_BUTTON(vnCustomDialog::SecondButtonId, vnCustomDialog::OnButton)
            EVT_HTML_LINK_CLICKED(wxID_ANY, vnCustomDialog::OnLinkClicked)
                EVT_INIT_DIALOG(vnCustomDialog::OnInitDialog) EVT_SIZE(vnCustomDialog::OnSize)
                    wxEND_EVENT_TABLE()

                namespace
{

    bool LaunchBrowser(const wxString& href)
    {
        return wxLaunchDefaultBrowser(href, 0);
    }

    vnCustomDialog::BrowserLauncher& Launcher()
    {
        static vnCustomDialog::BrowserLauncher launcher = &LaunchBrowser;
        return launcher;
    }

} // namespace

vnCustomDialog::vnCustomDialog(wxWindow* parent, const wxString& title, const wxString& message,
                               const wxString& firstLabel, const wxString& secondLabel, bool showCancel,
                               bool useHtml)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_showCancel(showCancel), m_useHtml(useHtml), m_title(title), m_message(message),
      m_firstLabel(firstLabel), m_secondLabel(secondLabel)
{
}

int vnCustomDialog::ShowModal()
{
    BuildLayout();
    return wxDialog::ShowModal();
}

wxString vnCustomDialog::GetPageText() const
{
    if (m_message.Contains("<body"))
        return m_message;
    return wxString::Format("<body bgcolor=\"%s\">%s</body>",
                            GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX), m_message);
}

void vnCustomDialog::BuildLayout()
{
    if (m_built)
        return;
    m_built = true;
    auto* sizer = new wxFlexGridSizer(2, 1, 3, 3);
    wxWindow* message = nullptr;
    if (m_useHtml) {
        auto* html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kHtmlWidth, kHtmlHeight),
                                      wxHW_SCROLLBAR_NEVER, "htmlWindow");
        html->SetPage(GetPageText());
        // The page wrapped at the window's width decides the box's size.
        wxHtmlContainerCell* cell = html->GetInternalRepresentation();
        if (cell)
            html->SetSize(cell->GetWidth(), cell->GetHeight());
        message = html;
    } else {
        auto* text =
            new wxStaticText(this, wxID_ANY, m_message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        // Long lines wrap, so that the box is never wider than the screen
        // gives room for.
        text->Wrap(FromDIP(kTextWidth));
        message = text;
    }
    sizer->Add(message, 1, wxALL, 4);
    // The buttons keep the order given: the row is not realised as a
    // standard button row.
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->Add(new wxButton(this, FirstButtonId, m_firstLabel, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"));
    if (!m_secondLabel.empty())
        buttons->Add(new wxButton(this, SecondButtonId, m_secondLabel, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"));
    if (m_showCancel) {
        // With Cancel shown, Cancel is the default and has the focus: Enter
        // alone never takes one of the caller's choices.
        auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        buttons->Add(cancel);
        cancel->SetDefault();
    }
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
    SetSizer(sizer, true);
    // The HTML window's own size, not its best size, is what the sizer keeps.
    if (m_useHtml)
        message->SetMinSize(message->GetSize());
    // Whole: the client area, not the outer size (which holds a frame whose
    // size the window manager may not have told yet), is what the controls
    // need, and the box never shrinks below it.
    m_wholeClient = sizer->ComputeFittingClientSize(this);
    SetMinClientSize(m_wholeClient);
    SetClientSize(m_wholeClient);
    PlaceOverParent();
}

bool vnCustomDialog::KeepWhole()
{
    if (!m_built || m_keepingWhole)
        return false;
    const wxSize client = GetClientSize();
    if (client.x >= m_wholeClient.x && client.y >= m_wholeClient.y)
        return false;
    m_keepingWhole = true;
    SetMinClientSize(m_wholeClient);
    SetClientSize(wxSize(std::max(client.x, m_wholeClient.x), std::max(client.y, m_wholeClient.y)));
    Layout();
    PlaceOverParent();
    m_keepingWhole = false;
    return true;
}

void vnCustomDialog::OnSize(wxSizeEvent& event)
{
    event.Skip();
    KeepWhole();
}

void vnCustomDialog::PlaceOverParent()
{
    // Centred on the parent's top-level window while that is on screen,
    // otherwise on the screen, and kept within the screen.
    const wxWindow* owner = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
    const int displayIndex = wxDisplay::GetFromWindow(owner && owner->IsShown() ? owner : this);
    const wxRect screen =
        wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex)).GetClientArea();
    wxRect around = screen;
    if (owner && owner->IsShown()) {
        const wxRect rect = owner->GetScreenRect();
        if (rect.width > 0 && rect.height > 0)
            around = rect;
    }
    const wxSize size = GetSize();
    wxPoint at(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
    at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - size.x));
    at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - size.y));
    Move(at);
}

void vnCustomDialog::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    if (m_showCancel) {
        if (wxWindow* cancel = FindWindow(wxID_CANCEL))
            cancel->SetFocus();
    }
}

void vnCustomDialog::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == FirstButtonId || id == SecondButtonId)
        EndModal(id);
}

bool vnCustomDialog::IsOpenableLink(const wxString& href)
{
    const wxString lower = href.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("mailto:");
}

void vnCustomDialog::SetBrowserLauncher(BrowserLauncher launcher)
{
    Launcher() = launcher ? launcher : &LaunchBrowser;
}

void vnCustomDialog::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // The messages come from downloads: only web and mail addresses leave
    // the program; the box stays open either way.
    const wxString href = event.GetLinkInfo().GetHref();
    if (IsOpenableLink(href))
        Launcher()(href);
}
