#pragma once
// The modal dialog in which a text box's rich text is written: two toolbars
// (undo, redo, clipboard, colour, font face and size; bold, italics,
// underline, the four alignments, bullets), the rich-text control, a notebook
// of symbol buttons that type Greek letters and signs at the caret, and OK and
// Cancel. The text goes in and out as the toolkit's rich-text XML.

#include <functional>
#include <string>

#include <wx/colordlg.h>

#include "wxext/wxDialogEx.h"

class wxComboBox;
class wxCommandEvent;
class wxNotebook;
class wxRichTextAttr;
class wxRichTextCtrl;
class wxToolBar;
class wxUpdateUIEvent;

class vnTextEditor : public wxDialogEx
{
public:
    vnTextEditor() = default;

    // Creates the dialog with a rich-text control of textWidth x textHeight
    // pixels, centred on the screen. The toolbars and the symbol notebook
    // come from the resources; one that is missing is reported on stderr and
    // left out, and the editor still works without it.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style, const wxString& name, int textWidth, int textHeight);
    // Replaces the content by the rich-text XML, sets the default style and
    // shows its face and size in the combo boxes. A text that cannot be read
    // safely (malformed, declaring a document type, nested too deep) leaves
    // the editor empty and tells the user through the prompts.
    void LoadXml(const std::wstring& xml, const wxRichTextAttr& style);
    // The whole content as rich-text XML; empty without a control.
    std::wstring GetXml() const;
    // The content as plain text; empty without a control.
    wxString GetPlainText() const;

    wxRichTextCtrl* GetTextCtrl() const { return m_text; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxToolBar* GetToolBar2() const { return m_toolBar2; }
    wxNotebook* GetSymbolNotebook() const { return m_symbols; }
    wxComboBox* GetFontCombo() const { return m_fontCombo; }
    wxComboBox* GetSizeCombo() const { return m_sizeCombo; }

    // The colour choice shared by every editor of the run: the current colour
    // and the custom colours the user made, offered again in the next editor.
    static wxColourData& SharedColourData();

    // Shows the dialog modally, unless a test installed a function that
    // answers in its place (none restores the dialog).
    int ShowModal() override;
    using ModalAnswer = std::function<int(vnTextEditor& editor)>;
    static void SetModalAnswer(ModalAnswer answer);

private:
    void BuildControls(int textWidth, int textHeight);
    wxToolBar* LoadToolBar(const wxString& name);
    void FillFontList();
    void ShowFaceAndSize(const wxRichTextAttr& style);

    // The style of the selection, or at the caret combined with the style
    // that typing would use; false when it cannot be read.
    bool ReadSelectionStyle(wxRichTextAttr& style) const;
    // Applies the character style to the selection with undo, or to what is
    // typed next when nothing is selected.
    void ApplyToSelection(const wxRichTextAttr& style);
    // Applies the paragraph style to the selected paragraphs, or the caret's.
    void ApplyToParagraphs(const wxRichTextAttr& style);

    void OnUndo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    // Pastes the clipboard's rich text, checked; false when it holds none.
    bool PasteCheckedRichText();
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnTextColour(wxCommandEvent& event);
    void OnFontChosen(wxCommandEvent& event);
    void OnUpdateFont(wxUpdateUIEvent& event);
    void OnSizeChosen(wxCommandEvent& event);
    void OnUpdateSize(wxUpdateUIEvent& event);
    void OnBold(wxCommandEvent& event);
    void OnUpdateBold(wxUpdateUIEvent& event);
    void OnItalics(wxCommandEvent& event);
    void OnUpdateItalics(wxUpdateUIEvent& event);
    void OnUnderlined(wxCommandEvent& event);
    void OnUpdateUnderlined(wxUpdateUIEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnBullets(wxCommandEvent& event);
    void OnUpdateBullets(wxUpdateUIEvent& event);
    // Any other command: a symbol button types its character at the caret;
    // other commands pass on.
    void OnSymbol(wxCommandEvent& event);

    wxToolBar* m_toolBar = nullptr;
    wxToolBar* m_toolBar2 = nullptr;
    wxNotebook* m_symbols = nullptr;
    wxRichTextCtrl* m_text = nullptr;
    wxComboBox* m_fontCombo = nullptr;
    wxComboBox* m_sizeCombo = nullptr;

    wxDECLARE_EVENT_TABLE();
};
