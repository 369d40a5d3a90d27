/*
 * Wraps a rich-text control in a dialog and passes its content in and out as XML through in-memory
 * streams. Create has to succeed first, as it makes the control; before that, loading does nothing
 * and reading gives empty text.
 */
#include "dialogs/vnTextEditor.h"

#include <algorithm>

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>

namespace {

// One answer serves all editors. As a local static it is built on first use, so it is ready
// whenever it is asked for.
vnTextEditor::ModalAnswer& Answer()
{
    static vnTextEditor::ModalAnswer answer;
    return answer;
}

} // namespace

bool vnTextEditor::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                          const wxSize& size, long style, const wxString& name, int textWidth, int textHeight)
{
    if (!wxDialog::Create(parent, id, title, position, size, style, name))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Small requests are raised to a usable size: 0 x 0 gives 80 x 40.
    m_text = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxSize(std::max(textWidth, 80), std::max(textHeight, 40)),
                                wxRE_MULTILINE | wxWANTS_CHARS, wxDefaultValidator, "text");
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 5);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    return true;
}

void vnTextEditor::LoadXml(const std::wstring& xml, const wxRichTextAttr& style)
{
    if (!m_text)
        return;
    wxStringInputStream in(xml);
    wxRichTextXMLHandler handler;
    m_text->GetBuffer().Clear();
    handler.LoadFile(&m_text->GetBuffer(), in);
    // This style is for text entered from now on; the loaded text keeps its own.
    m_text->SetDefaultStyle(style);
    m_text->Refresh();
}

std::wstring vnTextEditor::GetXml() const
{
    if (!m_text)
        return std::wstring();
    wxStringOutputStream out;
    wxRichTextXMLHandler handler;
    if (!handler.SaveFile(&m_text->GetBuffer(), out))
        return std::wstring();
    return out.GetString().ToStdWstring();
}

wxString vnTextEditor::GetPlainText() const
{
    return m_text ? m_text->GetValue() : wxString();
}

int vnTextEditor::ShowModal()
{
    // The function's result stands in for the dialog's return code, and no window is shown.
    if (Answer())
        return Answer()(*this);
    return wxDialog::ShowModal();
}

void vnTextEditor::SetModalAnswer(ModalAnswer answer)
{
    Answer() = std::move(answer);
}
