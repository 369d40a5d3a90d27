/*
 * Lets the user edit rich text in a modal dialog and moves that text in and out as XML. Create
 * builds the toolbars, text control, symbol notebook and buttons; LoadXml then fills the control
 * and GetXml reads it back, so Create has to come first. Toolbar tools and shortcut keys send the
 * same command ids to the same handlers, which read the style at the selection and apply a changed
 * one, while update handlers keep buttons and boxes in step with the caret. Control pointers stay
 * null until Create, or when a resource is missing, hence the null tests.
 */
#include "dialogs/vnTextEditor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnText.h"
#include "view/SymbolTable.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxXmlResourceEx.h"

namespace {

// The display kind of text items, whose default font and colour a new text
// starts with.
constexpr int kTextKind = 6;

// Widths of the font and size boxes on the toolbar, in pixels.
constexpr int kFontComboWidth = 180;
constexpr int kSizeComboWidth = 70;

// The smallest rich-text control the editor makes, whatever box it edits.
constexpr int kMinTextWidth = 80;
constexpr int kMinTextHeight = 40;

// The indent of bulleted paragraphs' text after the bullet, in tenths of a
// millimetre.
constexpr int kBulletIndent = 60;

// Kept as text because ShowInCombo matches entries by their text: 12 points selects "12", while 11
// points matches nothing and leaves the box blank.
const wxString kPointSizes[] = {"6", "8", "9", "10", "12", "14", "18", "24", "36", "48", "72"};

// The function that ShowModal calls in place of the dialog. As a local static it is constructed on
// first use, whenever that comes.
vnTextEditor::ModalAnswer& Answer()
{
    static vnTextEditor::ModalAnswer answer;
    return answer;
}

// The system's font faces, enumerated and sorted once for the run: filling the
// list is the slowest part of opening an editor.
const wxArrayString& FontFaces()
{
    static const wxArrayString faces = [] {
        // The false asks for proportional faces too, not just fixed-width ones.
        wxArrayString names = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
        names.Sort();
        return names;
    }();
    return faces;
}

// Selects the entry of the read-only combo box that reads as the text; none
// when the text is empty or not offered.
void ShowInCombo(wxComboBox* combo, const wxString& text)
{
    if (!combo)
        return;
    // The match is case-sensitive. The update handlers come through here again and again, so the
    // box is touched only when its selection or text really differs.
    const int index = text.empty() ? wxNOT_FOUND : combo->FindString(text, true);
    if (combo->GetSelection() != index)
        combo->SetSelection(index);
    // Taking the selection away leaves the last text shown: empty it too.
    if (index == wxNOT_FOUND && !combo->GetValue().empty())
        combo->ChangeValue(wxEmptyString);
}

// Looks for the declaration anywhere in the text, in this exact case, which is the only spelling
// XML accepts. The same words typed by a user are stored with the bracket escaped, as
// "&lt;!DOCTYPE", and do not match.
bool ContainsDocumentType(const wxString& xml)
{
    return xml.Find("<!DOCTYPE") != wxNOT_FOUND;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vnTextEditor, wxDialogEx)
    EVT_TOOL(XRCID("TE_UNDO"), vnTextEditor::OnUndo)
    EVT_UPDATE_UI(XRCID("TE_UNDO"), vnTextEditor::OnUpdateUndo)
    EVT_TOOL(XRCID("TE_REDO"), vnTextEditor::OnRedo)
    EVT_UPDATE_UI(XRCID("TE_REDO"), vnTextEditor::OnUpdateRedo)
    EVT_TOOL(XRCID("TE_COPY"), vnTextEditor::OnCopy)
    EVT_TOOL(XRCID("TE_CUT"), vnTextEditor::OnCut)
    EVT_TOOL(XRCID("TE_PASTE"), vnTextEditor::OnPaste)
    EVT_UPDATE_UI(XRCID("TE_PASTE"), vnTextEditor::OnUpdatePaste)
    EVT_TOOL(XRCID("TE_TEXT_COLOR"), vnTextEditor::OnTextColour)
    EVT_COMBOBOX(XRCID("TE_TEXT_FONT"), vnTextEditor::OnFontChosen)
    EVT_UPDATE_UI(XRCID("TE_TEXT_FONT"), vnTextEditor::OnUpdateFont)
    EVT_COMBOBOX(XRCID("TE_TEXT_SIZE"), vnTextEditor::OnSizeChosen)
    EVT_UPDATE_UI(XRCID("TE_TEXT_SIZE"), vnTextEditor::OnUpdateSize)
    EVT_TOOL(XRCID("TE_BOLD"), vnTextEditor::OnBold)
    EVT_UPDATE_UI(XRCID("TE_BOLD"), vnTextEditor::OnUpdateBold)
    EVT_TOOL(XRCID("TE_ITALICS"), vnTextEditor::OnItalics)
    EVT_UPDATE_UI(XRCID("TE_ITALICS"), vnTextEditor::OnUpdateItalics)
    EVT_TOOL(XRCID("TE_UNDERLINED"), vnTextEditor::OnUnderlined)
    EVT_UPDATE_UI(XRCID("TE_UNDERLINED"), vnTextEditor::OnUpdateUnderlined)
    EVT_TOOL(XRCID("TE_ALIGN_LEFT"), vnTextEditor::OnAlign)
    EVT_UPDATE_UI(XRCID("TE_ALIGN_LEFT"), vnTextEditor::OnUpdateAlign)
    EVT_TOOL(XRCID("TE_ALIGN_CENTER"), vnTextEditor::OnAlign)
    EVT_UPDATE_UI(XRCID("TE_ALIGN_CENTER"), vnTextEditor::OnUpdateAlign)
    EVT_TOOL(XRCID("TE_ALIGN_RIGHT"), vnTextEditor::OnAlign)
    EVT_UPDATE_UI(XRCID("TE_ALIGN_RIGHT"), vnTextEditor::OnUpdateAlign)
    EVT_TOOL(XRCID("TE_ALIGN_FULL"), vnTextEditor::OnAlign)
    EVT_UPDATE_UI(XRCID("TE_ALIGN_FULL"), vnTextEditor::OnUpdateAlign)
    EVT_TOOL(XRCID("TE_LIST_BULLETED"), vnTextEditor::OnBullets)
    EVT_UPDATE_UI(XRCID("TE_LIST_BULLETED"), vnTextEditor::OnUpdateBullets)
    // Last: every other command, of a toolbar or a button.
    EVT_TOOL(wxID_ANY, vnTextEditor::OnSymbol)
    EVT_BUTTON(wxID_ANY, vnTextEditor::OnSymbol)
wxEND_EVENT_TABLE()
    // clang-format on

    bool vnTextEditor::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                              const wxSize& size, long style, const wxString& name, int textWidth,
                              int textHeight)
{
    if (!wxDialogEx::Create(parent, id, title, position, size, style, name))
        return false;
    BuildControls(textWidth, textHeight);
    // Centred only now, because BuildControls fits the dialog to its contents and so changes its
    // size.
    Centre(wxBOTH);
    return true;
}

wxToolBar* vnTextEditor::LoadToolBar(const wxString& name)
{
    wxXmlResource* resources = wxXmlResourceEx::Get();
    wxObject* loaded = nullptr;
    if (resources) {
        // Silences the toolkit's own log message for a missing resource; the line on stderr below
        // reports it instead.
        wxLogNull quiet;
        loaded = resources->LoadObject(this, name, "wxToolBar");
    }
    // The cast gives null both when nothing was loaded and when the resource is an object of
    // another class.
    auto* toolBar = wxDynamicCast(loaded, wxToolBar);
    if (!toolBar) {
        std::fprintf(stderr, "Corvane: the text editor's toolbar %s is missing from the resources.\n",
                     static_cast<const char*>(name.utf8_str()));
        // A window of the wrong class was already created as a child of the dialog and would stay
        // visible in it, so it is destroyed.
        if (auto* window = wxDynamicCast(loaded, wxWindow))
            window->Destroy();
    }
    return toolBar;
}

void vnTextEditor::BuildControls(int textWidth, int textHeight)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int toolFlags = wxLEFT | wxRIGHT | wxBOTTOM;
    m_toolBar = LoadToolBar("TEXT_EDIT_TOOLBAR");
    if (m_toolBar) {
        // The box is a child of the toolbar and carries the id that the event table lists, so its
        // choices and updates reach OnFontChosen and OnUpdateFont. The size box works the same
        // way.
        m_fontCombo = new wxComboBox(m_toolBar, XRCID("TE_TEXT_FONT"), wxEmptyString, wxDefaultPosition,
                                     wxSize(kFontComboWidth, -1), 0, nullptr, wxCB_READONLY,
                                     wxDefaultValidator, "comboBox");
        m_toolBar->AddControl(m_fontCombo);
        m_sizeCombo = new wxComboBox(m_toolBar, XRCID("TE_TEXT_SIZE"), wxEmptyString, wxDefaultPosition,
                                     wxSize(kSizeComboWidth, -1), static_cast<int>(std::size(kPointSizes)),
                                     kPointSizes, wxCB_READONLY, wxDefaultValidator, "comboBox");
        m_toolBar->AddControl(m_sizeCombo);
        // Realize lays the toolbar out, so it has to follow the last AddControl.
        m_toolBar->Realize();
        sizer->Add(m_toolBar, 0, toolFlags, 4);
    }
    m_toolBar2 = LoadToolBar("TEXT_EDIT_TOOLBAR2");
    if (m_toolBar2) {
        m_toolBar2->Realize();
        sizer->Add(m_toolBar2, 0, toolFlags, 4);
    }
    if (m_toolBar && m_toolBar2) {
        // Both bars equally wide.
        const wxSize first = m_toolBar->GetBestSize();
        // The narrower bar takes the width of the wider one and keeps its own height: with best
        // widths of 500 and 620, the first gets a minimum width of 620.
        const wxSize second = m_toolBar2->GetBestSize();
        if (first.x < second.x)
            m_toolBar->SetMinSize(wxSize(second.x, first.y));
        else
            m_toolBar2->SetMinSize(wxSize(first.x, second.y));
    }

    m_text = new wxRichTextCtrl(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition,
        wxSize(std::max(textWidth, kMinTextWidth), std::max(textHeight, kMinTextHeight)),
        wxRE_MULTILINE | wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS, wxDefaultValidator, "text");
    // Copying and pasting styled text within the control go through the
    // buffer's XML handler.
    if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    // The control's own Paste (its context menu) pastes checked rich text too.
    m_text->Bind(wxEVT_MENU, &vnTextEditor::OnPaste, this, wxID_PASTE);
    // Proportion 0 keeps the control at the size asked for, at least 80 x 40, instead of
    // stretching it with the dialog; a box 50 wide and 200 high is edited in a control of 80 x
    // 200.
    sizer->Add(m_text, 0, wxALIGN_CENTER_HORIZONTAL | toolFlags, 4);

    if (wxXmlResourceEx* resources = wxXmlResourceEx::Get()) {
        wxLogNull quiet;
        m_symbols = resources->LoadNotebook(this, "SYMBOL_NOTEBOOK");
    }
    if (m_symbols)
        sizer->Add(m_symbols, 0, toolFlags, 4);
    else
        std::fprintf(stderr, "Corvane: the text editor's symbol notebook is missing from the resources.\n");

    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | toolFlags, 4);
    // Fits the dialog around everything added so far, so controls have to be in the sizer before
    // this call.
    SetSizerAndFit(sizer);

    // The list is filled before ShowFaceAndSize below, which can select only a face that is
    // already in it.
    FillFontList();
    const vnDisplayProperties defaults;
    wxRichTextAttr style;
    style.SetFont(defaults.GetTextFont(kTextKind));
    style.SetTextColour(defaults.GetTextColour(kTextKind));
    ShowFaceAndSize(style);
    // The basic style is what the text falls back on where it sets nothing itself; the default
    // style is what newly typed text gets.
    m_text->SetBasicStyle(style);
    m_text->SetDefaultStyle(style);

    // These send the ids of the toolbar's tools, so a key press runs the same handler as a click.
    // Ctrl+V, for one, goes through OnPaste and its check of rich text.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', XRCID("TE_COPY")},    {wxACCEL_CTRL, 'V', XRCID("TE_PASTE")},
        {wxACCEL_CTRL, 'X', XRCID("TE_CUT")},     {wxACCEL_CTRL, 'Y', XRCID("TE_REDO")},
        {wxACCEL_CTRL, 'Z', XRCID("TE_UNDO")},    {wxACCEL_CTRL, 'B', XRCID("TE_BOLD")},
        {wxACCEL_CTRL, 'I', XRCID("TE_ITALICS")}, {wxACCEL_CTRL, 'U', XRCID("TE_UNDERLINED")},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    m_text->SetFocus();
}

void vnTextEditor::FillFontList()
{
    if (!m_toolBar || !m_fontCombo)
        return;
    m_fontCombo->Append(FontFaces());
}

// The two boxes treat an absent attribute differently: without a face the font box is emptied,
// without a positive size the size box keeps what it shows.
void vnTextEditor::ShowFaceAndSize(const wxRichTextAttr& style)
{
    if (m_fontCombo)
        ShowInCombo(m_fontCombo, style.HasFontFaceName() ? style.GetFontFaceName() : wxString());
    if (m_sizeCombo && style.HasFontPointSize() && style.GetFontSize() > 0)
        ShowInCombo(m_sizeCombo, wxString::Format("%d", style.GetFontSize()));
}

// An empty text counts as read and gives an empty editor without a message. Otherwise the
// declaration test comes first, then the check, and the reader gets the string the check produced,
// not the one passed in. Both failures and a failed read end in the same way, with an empty buffer
// and the message.
void vnTextEditor::LoadXml(const std::wstring& xml, const wxRichTextAttr& style)
{
    if (!m_text)
        return;
    const wxString text(xml);
    wxRichTextBuffer& buffer = m_text->GetBuffer();
    bool read = true;
    if (text.empty()) {
        buffer.ResetAndClearCommands();
    } else if (wxString checked; ContainsDocumentType(text) || !vnText::CheckRichText(text, checked)) {
        // No text the editor writes declares a document type, and one that
        // does could ask the reader for entities from outside. Only checked
        // rich text reaches the toolkit's reader.
        read = false;
    } else {
        wxLogNull quiet;
        wxStringInputStream in(checked);
        wxRichTextXMLHandler handler;
        read = handler.LoadFile(&buffer, in);
    }
    // A reader that fails part way may have left some content behind, so the buffer is cleared
    // again.
    if (!read)
        buffer.ResetAndClearCommands();
    // The buffer was changed directly and not through the control, so its layout is marked stale,
    // the caret returned to the start and the content laid out anew.
    buffer.Invalidate(wxRICHTEXT_ALL);
    m_text->SetInsertionPoint(0);
    m_text->LayoutContent();
    m_text->SetDefaultStyle(style);
    ShowFaceAndSize(style);
    m_text->Refresh();
    // Shown last, when the control is already empty and consistent, since the message may let
    // other events run while it is open.
    if (!read)
        vnPrompts::Get().Message(_("The text could not be read. The editor starts empty."), _("Edit Text"),
                                 wxOK | wxICON_ERROR, this);
}

// A failed save also gives an empty string, so the caller cannot tell it from a missing control.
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

wxColourData& vnTextEditor::SharedColourData()
{
    static wxColourData data;
    return data;
}

// The installed function receives this editor, already built, and its return value stands for the
// dialog's result, such as wxID_OK.
int vnTextEditor::ShowModal()
{
    if (Answer())
        return Answer()(*this);
    return wxDialogEx::ShowModal();
}

void vnTextEditor::SetModalAnswer(ModalAnswer answer)
{
    // Storing an empty function makes the test in ShowModal false again.
    Answer() = std::move(answer);
}

// ---- Styles of the selection ----

bool vnTextEditor::ReadSelectionStyle(wxRichTextAttr& style) const
{
    if (!m_text)
        return false;
    // For a range the toolkit reports only the attributes that all of it shares. Text partly in 10
    // and partly in 12 points has no font size here, which is why callers ask HasFontPointSize and
    // the like before reading a value.
    if (m_text->HasSelection())
        return m_text->GetStyleForRange(m_text->GetSelectionRange(), style);
    // The style comes from the character before the caret, except at the start of a paragraph,
    // where the adjusted position points to that paragraph's own text.
    if (!m_text->GetStyle(m_text->GetAdjustedCaretPosition(m_text->GetCaretPosition()), style))
        return false;
    // A style chosen without a selection is not in the text yet. Laying it over the style found
    // makes the boxes show the choice before anything is typed.
    if (m_text->IsDefaultStyleShowing())
        wxRichTextApplyStyle(style, m_text->GetDefaultStyleEx());
    return true;
}

// Needs the text control; callers make sure of it by calling ReadSelectionStyle first, which fails
// without one.
void vnTextEditor::ApplyToSelection(const wxRichTextAttr& style)
{
    if (m_text->HasSelection()) {
        // OPTIMIZE leaves alone text that already has the style, and CHARACTERS_ONLY keeps the
        // change off the paragraphs' own attributes.
        m_text->SetStyleEx(m_text->GetSelectionRange(), style,
                           wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                               wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        return;
    }
    // Starts from the current typing style and overrides just what the new style sets, so a colour
    // chosen before a size is kept. Showing the default style is what lets ReadSelectionStyle see
    // it.
    wxRichTextAttr typed = m_text->GetDefaultStyleEx();
    typed.Apply(style);
    m_text->SetAndShowDefaultStyle(typed);
}

// Like ApplyToSelection, relies on the caller having found the text control through
// ReadSelectionStyle.
void vnTextEditor::ApplyToParagraphs(const wxRichTextAttr& style)
{
    wxRichTextRange range = m_text->GetSelectionRange();
    if (!m_text->HasSelection()) {
        // The focus object is the container being edited, which may be a box or table cell nested
        // in the text, and positions count within it.
        wxRichTextParagraph* paragraph =
            m_text->GetFocusObject()->GetParagraphAtPosition(m_text->GetInsertionPoint());
        if (!paragraph)
            return;
        // Internal ranges include their last position, while the control's calls expect an end one
        // past it: 0 to 4 becomes 0 to 5.
        range = paragraph->GetRange().FromInternal();
    }
    m_text->SetStyleEx(range, style, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
}

// ---- Commands ----

void vnTextEditor::OnUndo(wxCommandEvent&)
{
    if (m_text)
        m_text->Undo();
}

void vnTextEditor::OnUpdateUndo(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Enable(m_text->CanUndo());
}

void vnTextEditor::OnRedo(wxCommandEvent&)
{
    if (m_text)
        m_text->Redo();
}

void vnTextEditor::OnUpdateRedo(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Enable(m_text->CanRedo());
}

void vnTextEditor::OnCopy(wxCommandEvent&)
{
    if (m_text)
        m_text->Copy();
}

void vnTextEditor::OnCut(wxCommandEvent&)
{
    if (m_text)
        m_text->Cut();
}

// Also serves the control's own Paste command. The plain paste runs only when PasteCheckedRichText
// returns false; rich text that was refused returns true, so it does not get in by this second
// way.
void vnTextEditor::OnPaste(wxCommandEvent&)
{
    if (m_text && !PasteCheckedRichText())
        m_text->Paste();
}

bool vnTextEditor::PasteCheckedRichText()
{
    const wxDataFormat format(wxRichTextBufferDataObject::GetRichTextBufferFormatId());
    // Holds the clipboard open until the method returns, so it is closed again before OnPaste
    // calls the control's Paste, which opens it itself.
    wxClipboardLocker locker;
    if (!locker || !wxTheClipboard->IsSupported(format))
        return false;
    // The clipboard's rich text is checked as stored text is; the toolkit's
    // own paste would hand it to its reader as it stands. Text that is no
    // rich text is not pasted.
    wxCustomDataObject raw(format);
    if (!wxTheClipboard->GetData(raw))
        return true;
    std::string bytes(static_cast<const char*>(raw.GetData()), raw.GetSize());
    // Zero bytes that end the data are terminators, not part of the XML.
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    wxString checked;
    if (!vnText::CheckRichText(wxString::FromUTF8(bytes.data(), bytes.size()), checked))
        return true;
    // Read into a buffer of its own, so a failed read leaves the edited text and its selection
    // untouched.
    wxRichTextBuffer pasted;
    {
        wxLogNull quiet;
        wxStringInputStream in(checked);
        wxRichTextXMLHandler handler;
        if (!handler.LoadFile(&pasted, in))
            return true;
    }
    // Groups the deletion and the insertion, so one Undo takes back the whole paste.
    m_text->BeginBatchUndo(_("Paste"));
    long position = m_text->GetCaretPosition();
    // Replaces the selection, if there is one, and moves position to where the caret stands
    // afterwards. A caret position names the character before the caret, so the text goes in at
    // position + 1: at the very start the caret is at -1 and the insertion at 0.
    m_text->DeleteSelectedContent(&position);
    m_text->GetFocusObject()->InsertParagraphsWithUndo(&m_text->GetBuffer(), position + 1, pasted, m_text, 0);
    m_text->EndBatchUndo();
    return true;
}

void vnTextEditor::OnUpdatePaste(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Enable(m_text->CanPaste());
}

void vnTextEditor::OnTextColour(wxCommandEvent&)
{
    wxRichTextAttr style;
    if (!ReadSelectionStyle(style))
        return;
    wxColourData& shared = SharedColourData();
    // Opens the chooser on the selection's colour. Where colours are mixed there is no common one,
    // and the last shared choice is offered instead.
    if (style.HasTextColour() && style.GetTextColour().IsOk())
        shared.SetColour(style.GetTextColour());
    // The chooser works on a copy, so cancelling does not carry its changes into the shared data.
    wxColourData chosen(shared);
    if (!vnPrompts::Get().ChooseColourData(chosen, this))
        return;
    shared = chosen;
    wxRichTextAttr colour;
    colour.SetTextColour(chosen.GetColour());
    ApplyToSelection(colour);
}

// A wxFont needs a size along with the face, so the number in the size box is used; a box that is
// missing, blank or unreadable gives 8 points.
void vnTextEditor::OnFontChosen(wxCommandEvent& event)
{
    if (!m_text || !m_fontCombo)
        return;
    const wxString face = event.GetString();
    long points = 0;
    if (!m_sizeCombo || !m_sizeCombo->GetValue().ToLong(&points, 10) || points <= 0)
        points = 8;
    wxRichTextAttr style;
    if (ReadSelectionStyle(style)) {
        wxFont font(wxFontInfo(static_cast<int>(points)).Family(wxFONTFAMILY_DEFAULT).FaceName(face));
        wxRichTextAttr chosen;
        chosen.SetFont(font);
        ApplyToSelection(chosen);
    }
    // Typing can go on at once, and with the focus off the box OnUpdateFont follows the caret
    // again.
    m_text->SetFocus();
}

void vnTextEditor::OnUpdateFont(wxUpdateUIEvent&)
{
    // While the user is in the box it is left alone, or the update would overwrite the entry being
    // picked.
    if (!m_text || !m_fontCombo || wxWindow::FindFocus() == m_fontCombo)
        return;
    wxRichTextAttr style;
    wxString face;
    if (ReadSelectionStyle(style) && style.HasFontFaceName())
        face = style.GetFontFaceName();
    // A selection of several faces has no common one, so face is still empty and the box goes
    // blank.
    ShowInCombo(m_fontCombo, face);
}

void vnTextEditor::OnSizeChosen(wxCommandEvent& event)
{
    if (!m_text || !m_sizeCombo)
        return;
    long points = 0;
    wxRichTextAttr style;
    if (event.GetString().ToLong(&points, 10) && points > 0 && ReadSelectionStyle(style)) {
        // The size alone: a selection of mixed faces or weights keeps them.
        wxRichTextAttr chosen;
        chosen.SetFontPointSize(static_cast<int>(points));
        ApplyToSelection(chosen);
    }
    m_text->SetFocus();
}

void vnTextEditor::OnUpdateSize(wxUpdateUIEvent&)
{
    if (!m_text || !m_sizeCombo || wxWindow::FindFocus() == m_sizeCombo)
        return;
    wxRichTextAttr style;
    // With mixed sizes the box keeps the last number shown instead of going blank.
    if (ReadSelectionStyle(style) && style.HasFontPointSize() && style.GetFontSize() > 0)
        ShowInCombo(m_sizeCombo, wxString::Format("%d", style.GetFontSize()));
}

// The control's own call toggles the weight and handles both a selection and a bare caret, so
// ApplyToSelection is not needed. Italics and underline work alike.
void vnTextEditor::OnBold(wxCommandEvent&)
{
    if (m_text)
        m_text->ApplyBoldToSelection();
}

void vnTextEditor::OnUpdateBold(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Check(m_text->IsSelectionBold());
}

void vnTextEditor::OnItalics(wxCommandEvent&)
{
    if (m_text)
        m_text->ApplyItalicToSelection();
}

void vnTextEditor::OnUpdateItalics(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Check(m_text->IsSelectionItalics());
}

void vnTextEditor::OnUnderlined(wxCommandEvent&)
{
    if (m_text)
        m_text->ApplyUnderlineToSelection();
}

void vnTextEditor::OnUpdateUnderlined(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Check(m_text->IsSelectionUnderlined());
}

namespace {

// XRCID numbers are assigned at run time, so they cannot be case labels of a switch. Left is the
// answer for every other id.
wxTextAttrAlignment AlignmentOfCommand(int id)
{
    if (id == XRCID("TE_ALIGN_CENTER"))
        return wxTEXT_ALIGNMENT_CENTRE;
    if (id == XRCID("TE_ALIGN_RIGHT"))
        return wxTEXT_ALIGNMENT_RIGHT;
    if (id == XRCID("TE_ALIGN_FULL"))
        return wxTEXT_ALIGNMENT_JUSTIFIED;
    return wxTEXT_ALIGNMENT_LEFT;
}

} // namespace

void vnTextEditor::OnAlign(wxCommandEvent& event)
{
    if (m_text)
        m_text->ApplyAlignmentToSelection(AlignmentOfCommand(event.GetId()));
}

// Each of the four tools sends its own update event, and the id in it decides which alignment is
// compared.
void vnTextEditor::OnUpdateAlign(wxUpdateUIEvent& event)
{
    if (m_text)
        event.Check(m_text->IsSelectionAligned(AlignmentOfCommand(event.GetId())));
}

// Switches bullets on or off according to the style read. Paragraphs that differ share no bullet
// style and count as unbulleted, so a first press bullets them all and a second removes the
// bullets.
void vnTextEditor::OnBullets(wxCommandEvent&)
{
    wxRichTextAttr style;
    if (!ReadSelectionStyle(style))
        return;
    const bool bulleted = style.HasBulletStyle() && style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE;
    wxRichTextAttr bullets;
    bullets.SetBulletStyle(bulleted ? wxTEXT_ATTR_BULLET_STYLE_NONE : wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    // The first line starts at 0 and the text after the bullet at 60 tenths, that is 6 mm;
    // switching off sets both back to 0.
    bullets.SetLeftIndent(0, bulleted ? 0 : kBulletIndent);
    ApplyToParagraphs(bullets);
}

// Makes the same test as OnBullets, so a pressed button means the next click removes the bullets.
void vnTextEditor::OnUpdateBullets(wxUpdateUIEvent& event)
{
    wxRichTextAttr style;
    if (ReadSelectionStyle(style))
        event.Check(style.HasBulletStyle() && style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE);
}

void vnTextEditor::OnSymbol(wxCommandEvent& event)
{
    // Skipped from the start, so that OK, Cancel and other commands that are no symbols still
    // reach the dialog's own handling.
    event.Skip();
    if (!m_text)
        return;
    const wchar_t symbol = SymbolTable::Get().Lookup(event.GetId());
    if (symbol == 0)
        return;
    // Typed as if from the keyboard, so that it lands at the caret in the
    // style typing would use.
    wxKeyEvent character(wxEVT_CHAR);
    character.m_keyCode = 0;
    character.m_uniChar = symbol;
    character.SetEventObject(m_text);
    // The queue takes ownership of the event and handles it later, so it gets a heap copy and not
    // the local object.
    m_text->GetEventHandler()->QueueEvent(character.Clone());
    m_text->SetFocus();
    // The symbol was handled here, so the earlier Skip is withdrawn and the command goes no
    // further.
    event.Skip(false);
}
