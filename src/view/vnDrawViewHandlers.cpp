// The drawing view's own commands: the clipboard (copy, copy as, cut,
// paste), undo, the settings, page setup, printing and its preview, sending
// results to Mathematica, the figure gallery's test commands and the keys
// that delete or hide the selection. Each command is offered to the current
// mode first where the mode may take it; a command that changes the document
// commits its undo step only when it did change something.

#include "view/vnDrawView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "app/vnApp.h"
#include "app/vnFrame.h"
#include "app/vnPrompts.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "draw/Crc32.h"
#include "draw/layout/MathMLText.h"
#include "draw/vnCanvas.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpression.h"
#include "view/MathLinkText.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnDrawViewPasteVisitors.h"
#include "view/vnDrawViewPrintout.h"
#include "view/vnZoom.h"
#include "wxext/wxPageSetupDialogEx.h"

namespace {

// ---- Stand-ins for the clipboard objects of the export layer ----
// The export layer's data-object factory will make the selection's XML,
// result-text and label-text objects; until it offers them, these make the
// same objects here.
namespace clipboard_stand_in {

// The registered clipboard format of the program's own figure XML.
wxDataFormat MakeXMLDataFormat()
{
    return wxDataFormat("XML");
}

// The selected items as document XML (UTF-16LE); none when the writer
// produced nothing.
wxCustomDataObject* CreateXMLData(vnDoc& doc)
{
    auto data = std::make_unique<wxCustomDataObject>(MakeXMLDataFormat());
    if (!vnDocIO().WriteClipboard(doc, *data) || data->GetSize() == 0)
        return nullptr;
    return data.release();
}

// The first selected result (in priority order) in the syntax of the code:
// 0 MathML with a content annotation, 1 content MathML, 2 presentation
// MathML, 3 Mathematica, 4 Maple, 5 Derive, 6 MuPAD, 7 Maxima, 8 TI-Nspire,
// 9 the program's own linear text. Empty when no selected item has a result.
std::wstring ResultText(vnDoc& doc, int code)
{
    class FirstResult : public vnItemVisitor
    {
    public:
        void VisitItem(vnItem& item, const vnItemRef&) override
        {
            if (!value.IsEmpty() || !item.IsSelected() || item.GetSymbolicValueCount() <= 0)
                return;
            value = item.GetSymbolicValue(0);
        }
        SymExpression value;
    } first;
    doc.VisitItems(first, 0);
    const SymExpressionObject* value = first.value.Get();
    if (!value)
        return {};
    const DisplayOptions options;
    switch (code) {
    case 1:
        return MathMLWithContentAnnotation(*value, false, true, options);
    case 2:
        return MathMLWithContentAnnotation(*value, true, false, options);
    case 3:
        return value->GetMathematicaText();
    case 4:
        return value->GetMapleText();
    case 5:
        return value->GetDeriveText();
    case 6:
        return value->GetMupadText();
    case 7:
        return value->GetMaximaText();
    case 8:
        return value->GetNspireText();
    case 9:
        return value->GetText(15);
    default:
        return MathMLWithContentAnnotation(*value, true, true, options);
    }
}

wxTextDataObject* CreateResultText(vnDoc& doc, int code)
{
    const std::wstring text = ResultText(doc, code);
    return text.empty() ? nullptr : new wxTextDataObject(wxString(text));
}

// The anchor name of the single selected label; none otherwise.
wxTextDataObject* CreateLabelTextData(vnDoc& doc)
{
    const auto label = std::dynamic_pointer_cast<vnLabel>(doc.GetSingleSelectedItem().lock());
    if (!label)
        return nullptr;
    const std::wstring name = label->GetAnchorName();
    return name.empty() ? nullptr : new wxTextDataObject(wxString(name));
}

} // namespace clipboard_stand_in

// The clipboard stays open for the scope once it opened.
class ClipboardScope
{
public:
    ClipboardScope() : m_open(wxTheClipboard->Open()) {}
    ~ClipboardScope()
    {
        if (m_open)
            wxTheClipboard->Close();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// The largest figure XML a paste reads: the same bound as a document file's
// text.
constexpr size_t kMaxPastedBytes = vnDocIO::kMaxInflatedBytes;

// Points closer than this (model units, relative to their size) are at the
// same place.
constexpr double kCoincidenceTolerance = 1e-9;

bool SamePlace(const s_point& a, const s_point& b)
{
    const auto near = [](double u, double v) {
        return std::abs(u - v) <= kCoincidenceTolerance * (1.0 + std::max(std::abs(u), std::abs(v)));
    };
    return near(a.x.x, b.x.x) && near(a.y.x, b.y.x);
}

// Whether a pasted (selected) point lies where an existing, unselected point
// does: a copy pasted back into its own figure would hide its original.
bool PastedPointCoincides(vnDoc& doc)
{
    class Points : public vnItemVisitor
    {
    public:
        void VisitItem(vnItem& item, const vnItemRef&) override
        {
            s_point at;
            if (!dynamic_cast<vnPoint*>(&item) || !item.GetPosition(at))
                return;
            (item.IsSelected() ? pasted : existing).push_back(at);
        }
        std::vector<s_point> pasted, existing;
    } points;
    doc.VisitItems(points, 0);
    for (const s_point& p : points.pasted)
        for (const s_point& q : points.existing)
            if (SamePlace(p, q))
                return true;
    return false;
}

} // namespace

// ---- Delete, copy, cut and paste ----

void vnDrawView::OnEditCopy(wxCommandEvent& event)
{
    // The mode may end itself: hold it while it answers.
    if (const ModePtr mode = GetMode(); mode && mode->OnCopy(event))
        return;
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    wxBusyCursor busy;
    const ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return;
    // Copying changes nothing: this step is never committed.
    vnDocUndo undo(doc, "dummy");
    const int count = doc->GetSelectionCount();
    const bool modified = doc->IsModified();
    if (count == 0)
        doc->SelectAll();
    std::unique_ptr<wxDataObjectSimple> xml(clipboard_stand_in::CreateXMLData(*doc));
    if (count == 0) {
        doc->ClearSelection();
        doc->Modify(modified);
    }
    std::unique_ptr<wxDataObjectSimple> mathml, label;
    if (count == 1) {
        mathml.reset(clipboard_stand_in::CreateResultText(*doc, 0));
        if (!mathml)
            label.reset(clipboard_stand_in::CreateLabelTextData(*doc));
    }
    auto* composite = new wxDataObjectComposite;
    if (xml)
        composite->Add(xml.release(), true);
    if (mathml)
        composite->Add(mathml.release());
    if (label)
        composite->Add(label.release());
    // The pictures: the selection (or, without one, the whole drawing) as
    // a bitmap and as SVG.
    FillCopyDataObjects(composite);
    doc->Modify(modified);
    wxTheClipboard->SetData(composite);
}

void vnDrawView::OnCopyAs(wxCommandEvent& event)
{
    if (const ModePtr mode = GetMode(); mode && mode->OnCopy(event))
        return;
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const int code = CopyAsCode(event.GetId());
    if (code < 0)
        return;
    const ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return;
    auto* composite = new wxDataObjectComposite;
    if (wxTextDataObject* text = clipboard_stand_in::CreateResultText(*doc, code))
        composite->Add(text, true);
    wxTheClipboard->SetData(composite);
}

int vnDrawView::CopyAsCode(int id)
{
    static const struct
    {
        const char* name;
        int code;
    } kCodes[] = {{"COPY_CONTENT_MATHML", 1}, {"COPY_PRESENTATION_MATHML", 2}, {"COPY_MATHEMATICA_INPUT", 3},
                  {"COPY_MAPLE_INPUT", 4},    {"COPY_DERIVE_INPUT", 5},        {"COPY_MUPAD_INPUT", 6},
                  {"COPY_MAXIMA_INPUT", 7},   {"COPY_NSPIRE_INPUT", 8},        {"COPY_STRING_INPUT", 9},
                  {"SEND_TO_MATHEMATICA", 3}};
    for (const auto& entry : kCodes)
        if (id == XRCID(entry.name))
            return entry.code;
    return -1;
}

void vnDrawView::OnEditCut(wxCommandEvent& event)
{
    if (const ModePtr mode = GetMode(); mode && mode->OnCut(event))
        return;
    vnDoc* doc = GetDoc();
    if (!doc || doc->GetSelectionCount() == 0)
        return;
    vnDocUndo undo(doc, _("Cut"));
    // The items go only once their XML is on the clipboard: a cut that
    // could not copy would lose them.
    bool copied = false;
    {
        const ClipboardScope clipboard;
        if (clipboard.IsOpen())
            if (wxDataObjectSimple* xml = clipboard_stand_in::CreateXMLData(*doc)) {
                auto* composite = new wxDataObjectComposite;
                composite->Add(xml, true);
                copied = wxTheClipboard->SetData(composite);
            }
    }
    if (!copied)
        return;
    doc->DeleteSelectedItems();
    if (const ModePtr mode = GetMode())
        mode->OnSelectionCleared();
    undo.Commit();
    doc->UpdateAllViews();
}

void vnDrawView::OnEditPaste(wxCommandEvent& event)
{
    if (const ModePtr mode = GetMode(); mode && mode->OnPaste(event))
        return;
    vnDoc* doc = GetDoc();
    if (!doc || !GetZoom())
        return;
    wxBitmapDataObject bitmap;
    bool pasteBitmap = false;
    {
        vnDocUndo undo(doc, _("Paste"));
        const ClipboardScope clipboard;
        if (!clipboard.IsOpen())
            return;
        const wxDataFormat xmlFormat = clipboard_stand_in::MakeXMLDataFormat();
        if (wxTheClipboard->IsSupported(xmlFormat)) {
            wxCustomDataObject data(xmlFormat);
            if (!wxTheClipboard->GetData(data))
                return;
            switch (PasteXml(data)) {
            case kPasted:
                undo.Commit();
                break;
            case kPasteFailed:
                undo.Rollback();
                vnPrompts::Get().Message(_("The clipboard does not hold a figure that can be pasted."),
                                         _("Paste"), wxOK | wxICON_ERROR, GetMainFrame());
                break;
            default:
                break;
            }
            return;
        }
        pasteBitmap = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(bitmap);
    }
    // The picture makes its own step.
    if (pasteBitmap)
        PasteImage(bitmap.GetBitmap());
}

vnDrawView::PasteResult vnDrawView::PasteXml(const wxCustomDataObject& data)
{
    vnDoc* doc = GetDoc();
    vnZoom* zoom = GetZoom();
    if (!doc || !zoom || data.GetSize() == 0 || !data.GetData())
        return kNothingPasted;
    if (data.GetSize() > kMaxPastedBytes)
        return kPasteFailed;
    const uint32_t checksum = Crc32(data.GetData(), data.GetSize());
    if (checksum == m_pasteChecksum) {
        ++m_pasteRepeatCount;
    } else {
        m_pasteChecksum = checksum;
        m_pasteRepeatCount = 0;
    }
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    SelectPastedItemsVisitor marker(lookup.get());
    marker.SetPass(0);
    VisitItems(marker, 1);
    doc->ClearSelection();
    GetAttachedItemListVisitor attached;
    VisitItems(attached, 1);
    const double scaleBefore = zoom->GetGeometryScale();
    if (!vnDocIO().LoadXmlText(*doc, data)) {
        // The document is as it was; the marks of the items it had are gone.
        m_pasteChecksum = 0;
        m_pasteRepeatCount = 0;
        return kPasteFailed;
    }
    doc->ResolveAndUpdate();
    AdjustPastedAttachments(scaleBefore, zoom->GetGeometryScale(), attached.GetAttachedItemList());
    marker.SetPass(1);
    VisitItems(marker, 1);
    if (marker.GetPastedCount() == 0)
        return kNothingPasted;
    doc->SelectionChanged();
    if (PastedPointCoincides(*doc)) {
        const int d = 20 + 20 * m_pasteRepeatCount;
        const s_vector model = zoom->PixelVectorToModel(wxPoint(d, -d));
        const s_vector page = zoom->PixelVectorToPage(wxPoint(d, -d));
        const s_point origin(SCReal(0), SCReal(0));
        doc->DragSelection(origin, origin + model, origin, origin + page);
    }
    marker.SetPass(3);
    VisitItems(marker, 1);
    doc->SelectionChanged();
    doc->UpdateAllViews();
    return kPasted;
}

// ---- Undo and settings ----

void vnDrawView::OnEditUndo(wxCommandEvent& event)
{
    // The mode may end itself: hold it while it answers.
    if (const ModePtr mode = GetMode()) {
        event.Skip(false);
        mode->OnUndo(event);
    } else {
        event.Skip();
    }
    ClearSelection();
}

// The settings dialog is not part of the program yet: its command stays
// disabled (see the command table) and does nothing when reached.
void vnDrawView::OnSettings(wxCommandEvent&) {}

// ---- Page setup, printing and preview ----

void vnDrawView::OnPrintSetup(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const wxPageSetupDialogDataEx setup(doc->GetPageSetupData());
    wxPageSetupDialogEx dialog(GetMainFrame(), &setup);
    if (dialog.ShowModal() != wxID_OK)
        return;
    doc->Modify(true);
    doc->GetPageSetupData() = dialog.GetPageSetupData();
    doc->UpdateAllViews();
}

void vnDrawView::OnPrint(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const std::unique_ptr<Printout> printout(CreatePrintout(GetOutputMode()));
    wxPrintDialogData data(doc->GetPageSetupData().GetPrintData());
    const vnPrompts::PrintResult result = vnPrompts::Get().Print(*printout, data, m_canvas);
    if (result == vnPrompts::kPrinted)
        doc->GetPageSetupData().SetPrintData(data.GetPrintData());
    else if (result == vnPrompts::kPrintFailed)
        vnPrompts::Get().Message(_("Printing error"), _("Printing"), wxOK, GetMainFrame());
}

wxFrame* vnDrawView::OpenPrintPreview()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return nullptr;
    const int mode = GetOutputMode();
    wxPrintDialogData data(doc->GetPageSetupData().GetPrintData());
    auto* preview = new wxPrintPreview(CreatePrintout(Printout::kPreview), CreatePrintout(mode), &data);
    if (!preview->IsOk()) {
        delete preview;
        vnPrompts::Get().Message(_("Printing error"), _("Printing"), wxOK, GetMainFrame());
        return nullptr;
    }
    // The frame owns the preview from here on.
    auto* frame =
        new wxPreviewFrame(preview, m_canvas, _("Print Preview"), wxPoint(100, 100), wxSize(600, 650),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre();
    frame->Initialize();
    frame->Show();
    return frame;
}

void vnDrawView::OnPrintPreview(wxCommandEvent&)
{
    OpenPrintPreview();
}

// ---- Mathematica ----

void vnDrawView::OnSendToMathematica(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    auto* app = dynamic_cast<vnApp*>(wxTheApp);
    if (!doc || !app)
        return;
    // The input goes to the clipboard as Copy As Mathematica puts it there;
    // what is sent is the text made here, never the clipboard read back.
    wxCommandEvent copy(wxEVT_MENU, XRCID("COPY_MATHEMATICA_INPUT"));
    OnCopyAs(copy);
    const std::wstring input = clipboard_stand_in::ResultText(*doc, 3);
    if (input.empty())
        return;
    SendToMathematica(*app, input);
}

std::string vnDrawView::MathematicaCellText(const std::wstring& input)
{
    std::string text = "Cell[\"";
    for (const wchar_t c : input) {
        if (c == L'\\' || c == L'"')
            text += '\\';
        text += c < 128 ? static_cast<char>(c) : '?';
    }
    return text + "\", \"Input\", ShowSpecialCharacters->True]";
}

bool vnDrawView::SendToMathematica(vnApp& app, const std::wstring& input)
{
    vnMathLink& library = app.GetMathLinkLibrary();
    vnMathLink::Link link = app.GetMathLink();
    if (!link)
        return false;
    if (library.Error(link) != 0) {
        app.CloseMathLink(false);
        link = app.GetMathLink();
        if (!link)
            return false;
    }
    // Which notebook to write into: the front end answers "$Failed" when
    // none is open.
    library.PutFunction(link, "FrontEnd`AbsoluteOptions", 2);
    library.PutFunction(link, "FrontEnd`InputNotebook", 0);
    library.PutString(link, "WindowTitle");
    library.EndPacket(link);
    library.Flush(link);
    std::string title;
    MathLinkToText(library, link, title);
    const bool noNotebook = title == "$Failed";
    // Inside the cell every backslash is escaped already; written into the
    // notebook, the link's escape for named characters must reach the front
    // end as text.
    std::string text;
    if (noNotebook) {
        text = MathematicaCellText(input);
    } else {
        for (const wchar_t c : input)
            text += c < 128 ? static_cast<char>(c) : '?';
        for (size_t at = text.find("\\:"); at != std::string::npos; at = text.find("\\:", at + 3))
            text.insert(at, "\\");
    }
    library.NewPacket(link);
    if (noNotebook) {
        library.PutFunction(link, "ToExpression", 1);
    } else {
        library.PutFunction(link, "FrontEnd`NotebookWrite", 2);
        library.PutFunction(link, "FrontEnd`InputNotebook", 0);
    }
    library.PutString(link, text);
    library.EndPacket(link);
    return library.Flush(link);
}

// ---- Figure gallery ----

// The gallery's test commands are accepted and do nothing.
void vnDrawView::OnGalleryTestCommand(wxCommandEvent&) {}

// The gallery is not part of the program yet: importing from it says so.
void vnDrawView::OnLoadFigureFromDB(wxCommandEvent&)
{
    ShowRepositoryUnavailable();
}

// ---- Keys and focus ----

void vnDrawView::OnChar(wxKeyEvent& event)
{
    // A character the mode does not claim (Skip(false)) goes on, so that
    // the menus' shortcuts still work.
    event.Skip();
    if (const ModePtr mode = GetMode())
        mode->OnChar(event);
    if (!event.GetSkipped())
        return;
    const int code = event.GetKeyCode();
    if (code != WXK_BACK && code != WXK_DELETE)
        return;
    event.Skip(false);
    wxCommandEvent command(wxEVT_MENU,
                           XRCID(code == WXK_BACK && event.ControlDown() ? "VIEW_HIDE" : "EDIT_DELETE"));
    if (code == WXK_BACK && event.ControlDown())
        OnHide(command);
    else
        OnEditDelete(command);
}

// The view takes the focus event, so that nothing else acts on it.
void vnDrawView::OnSetFocus(wxFocusEvent&) {}
