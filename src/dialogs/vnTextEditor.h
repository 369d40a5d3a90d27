#pragma once
// The modal dialog in which a text box's rich text is written. This is its
// least form: one rich-text control with OK and Cancel; the toolbars and
// the symbol notebook come with the full editor. The text goes in and out as
// the toolkit's rich-text XML.

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxRichTextAttr;
class wxRichTextCtrl;

class vnTextEditor : public wxDialog
{
public:
    vnTextEditor() = default;

    // Creates the dialog with a rich-text control of textWidth x textHeight
    // pixels, centred on the screen.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style, const wxString& name, int textWidth, int textHeight);
    // Replaces the content by the rich-text XML and sets the default style.
    void LoadXml(const std::wstring& xml, const wxRichTextAttr& style);
    // The whole content as rich-text XML; empty without a control.
    std::wstring GetXml() const;
    // The content as plain text; empty without a control.
    wxString GetPlainText() const;
    wxRichTextCtrl* GetTextCtrl() const { return m_text; }

    // Shows the dialog modally, unless a test installed a function that
    // answers in its place (none restores the dialog).
    int ShowModal() override;
    using ModalAnswer = std::function<int(vnTextEditor& editor)>;
    static void SetModalAnswer(ModalAnswer answer);

private:
    wxRichTextCtrl* m_text = nullptr;
};
