#include "wxext/wxTextEditInPlace.h"

#include <algorithm>
#include <utility>

#include <wx/sizer.h>

namespace {

constexpr int kAcceptKey = 13;
constexpr int kCancelKey = 27;

} // namespace

wxBEGIN_EVENT_TABLE(wxTextEditInPlace::TextCtrlInPlace, wxTextCtrl)
    EVT_KEY_DOWN(wxTextEditInPlace::TextCtrlInPlace::OnKeyDown)
        EVT_KILL_FOCUS(wxTextEditInPlace::TextCtrlInPlace::OnKillFocus)
            EVT_TEXT(wxID_ANY, wxTextEditInPlace::TextCtrlInPlace::OnTextChanged) wxEND_EVENT_TABLE()

                wxBEGIN_EVENT_TABLE(wxTextEditInPlace, wxDialog) EVT_KEY_DOWN(wxTextEditInPlace::OnKey)
                    EVT_KILL_FOCUS(wxTextEditInPlace::OnFocusLost) wxEND_EVENT_TABLE()

                        wxTextEditInPlace::TextCtrlInPlace::TextCtrlInPlace(wxTextEditInPlace* editor,
                                                                            const wxSize& size)
    : wxTextCtrl(editor, wxID_ANY, wxEmptyString, wxDefaultPosition, size, wxTE_PROCESS_ENTER,
                 wxDefaultValidator, "text")
{
}

void wxTextEditInPlace::TextCtrlInPlace::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // The keypad's Enter is Enter too (the toolkit gives it a code of its own).
    if (m_active && (code == WXK_ESCAPE || code == WXK_RETURN || code == WXK_NUMPAD_ENTER)) {
        GetParent()->GetEventHandler()->ProcessEvent(event);
        return;
    }
    event.Skip();
}

void wxTextEditInPlace::TextCtrlInPlace::OnKillFocus(wxFocusEvent& event)
{
    if (m_active)
        GetParent()->GetEventHandler()->ProcessEvent(event);
    event.Skip();
}

void wxTextEditInPlace::TextCtrlInPlace::OnTextChanged(wxCommandEvent& event)
{
    if (m_active)
        static_cast<wxTextEditInPlace*>(GetParent())->FitToText();
    event.Skip();
}

wxTextEditInPlace::wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size,
                                     int maxWidth, const wxFont& font, Callback* callback,
                                     std::shared_ptr<void> owner)
    : wxDialog(parent, wxID_ANY, wxEmptyString, position, wxDefaultSize, 0, "dialog")
{
    // Escape belongs to the text control, not to the dialog's own closing.
    SetEscapeId(wxID_NONE);
    m_text = new TextCtrlInPlace(this, size);
    m_text->SetFont(font);
    m_text->SetClientSize(size);
    m_minWidth = size.x;
    m_maxWidth = std::max(maxWidth, size.x);
    m_margin = m_text->GetTextExtent("X").x;

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text, 0);
    SetSizer(sizer);
    Fit();

    // Borders are taken as even on both sides: the dialog's and the
    // control's outer edges lie half their border widths before the point.
    SetClientSize(m_text->GetSize());
    const wxSize outer = GetSize();
    const wxSize client = GetClientSize();
    const wxSize textOuter = m_text->GetSize();
    const wxSize textClient = m_text->GetClientSize();
    m_placedAt = wxPoint(position.x - (outer.x - client.x) / 2 - (textOuter.x - textClient.x) / 2,
                         position.y - (outer.y - client.y) / 2 - (textOuter.y - textClient.y) / 2);
    Move(m_placedAt);

    // The focus change of the placing is not an end of the edit.
    m_text->SetFocus();
    m_text->SetActive(true);

    m_callback = callback;
    m_owner = std::move(owner);
}

wxTextEditInPlace::~wxTextEditInPlace()
{
    if (m_text)
        m_text->SetActive(false);
}

void wxTextEditInPlace::SetValue(const wxString& text)
{
    if (!m_text)
        return;
    m_text->ChangeValue(text);
    m_text->SelectAll();
    FitToText();
}

wxString wxTextEditInPlace::GetValue() const
{
    return m_text ? m_text->GetValue() : wxString();
}

void wxTextEditInPlace::FitToText()
{
    if (!m_text)
        return;
    const int width =
        std::clamp(m_margin + m_text->GetTextExtent(m_text->GetValue()).x, m_minWidth, m_maxWidth);
    const int height = m_text->GetClientSize().y;
    m_text->SetClientSize(width, height);
    SetClientSize(m_text->GetSize());
    m_text->SetClientSize(width, height);
}

void wxTextEditInPlace::OnKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        EndEdit(wxID_CANCEL, kCancelKey);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        EndEdit(wxID_OK, kAcceptKey);
        break;
    default:
        event.Skip();
    }
}

void wxTextEditInPlace::OnFocusLost(wxFocusEvent& event)
{
    EndEdit(wxID_OK, kAcceptKey);
    event.Skip();
}

bool wxTextEditInPlace::Show(bool show)
{
    const bool changed = wxDialog::Show(show);
    // The toolkit centres a modal dialog on its parent once it is on the
    // screen, while its own idea of the position stays the placed one: a
    // move elsewhere first makes the move back a real one.
    if (show)
        CallAfter([this] {
            if (IsShown() && GetScreenPosition() != m_placedAt) {
                Move(m_placedAt + wxPoint(1, 0));
                Move(m_placedAt);
            }
        });
    return changed;
}

void wxTextEditInPlace::EndEdit(int returnCode, int keyCode)
{
    // Leaving the modal loop takes the focus away as well: the second end
    // that causes finds no modal loop and no callback.
    if (IsModal())
        EndModal(returnCode);
    if (!m_callback)
        return;
    Callback* callback = std::exchange(m_callback, nullptr);
    const std::shared_ptr<void> owner = std::move(m_owner);
    m_owner.reset();
    callback->OnEditEnd(this, keyCode);
}
