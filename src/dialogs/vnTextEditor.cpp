#include "dialogs/vnTextEditor.h"

#include <algorithm>

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>

namespace {

constexpr int kMinEditWidth = 320;
constexpr int kMinEditHeight = 160;
constexpr int kMaxEditSide = 1200;

} // namespace

bool vnTextEditor::Create(wxWindow* parent, wxWindowID id, const RealRect&, const wxRect& deviceBox,
                          const wxString& title, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name)
{
    if (!wxDialog::Create(parent, id, title, position, size, style, name))
        return false;
    m_deviceBox = deviceBox;
    const wxSize editSize(std::clamp(deviceBox.width, kMinEditWidth, kMaxEditSide),
                          std::clamp(deviceBox.height, kMinEditHeight, kMaxEditSide));
    m_control = new wxRichTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, editSize,
                                   wxRE_MULTILINE | wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_control, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    return true;
}

bool vnTextEditor::SetContent(const wxString& xml, const wxRichTextAttr& basicStyle)
{
    if (!m_control)
        return false;
    wxRichTextBuffer& buffer = m_control->GetBuffer();
    buffer.ResetAndClearCommands();
    bool loaded = true;
    if (!xml.empty()) {
        wxRichTextXMLHandler handler;
        wxStringInputStream stream(xml);
        loaded = handler.LoadFile(&buffer, stream);
    }
    m_control->SetBasicStyle(basicStyle);
    m_control->Refresh();
    return loaded;
}

wxString vnTextEditor::GetContent() const
{
    if (!m_control)
        return wxString();
    wxRichTextXMLHandler handler;
    wxStringOutputStream stream;
    if (!handler.SaveFile(&m_control->GetBuffer(), stream))
        return wxString();
    return stream.GetString();
}
