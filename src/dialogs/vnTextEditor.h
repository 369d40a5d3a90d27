#pragma once
// The editor dialog of text boxes, in its least form: a rich-text control
// over the box's text with OK and Cancel. It is created in two steps (made,
// then Create with the box's model rectangle and device rectangle), loads and
// hands back the text as rich-text XML.

#include <wx/dialog.h>
#include <wx/richtext/richtextbuffer.h>

#include "view/RealRect.h"

class wxRichTextCtrl;

class vnTextEditor : public wxDialog
{
public:
    vnTextEditor() = default;

    bool Create(wxWindow* parent, wxWindowID id, const RealRect& modelBox, const wxRect& deviceBox,
                const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
                const wxString& name = "dialogBox");
    // Loads the rich-text XML and sets the basic style; false when the text
    // does not read.
    bool SetContent(const wxString& xml, const wxRichTextAttr& basicStyle);
    // The edited text as rich-text XML.
    wxString GetContent() const;
    wxRichTextCtrl* GetControl() const { return m_control; }

private:
    wxRichTextCtrl* m_control = nullptr;
    wxRect m_deviceBox;
};
