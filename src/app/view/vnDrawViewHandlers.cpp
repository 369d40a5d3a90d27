// The drawing view's own commands: the clipboard (copy, copy as, cut,
// paste), undo, page setup, printing and its preview, sending
// results to Mathematica, the figure gallery's test commands and the keys
// that delete or hide the selection. Each command is offered to the current
// mode first where the mode may take it; a command that changes the document
// commits its undo step only when it did change something.

#include "view/vnDrawView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "draw/vnZoom.h"
#include "encoding/Crc32.h"
#include "export/SvgPicture.h"
#include "export/vnDataObjectFactory.h"
#include "links/vnMathLink.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "view/MathLinkText.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawViewPasteVisitors.h"
#include "view/vnDrawViewPrintout.h"
#include "view/vnViewFrame.h"
#include "wxext/PrintToFileFolder.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxPageSetupDialogEx.h"

namespace {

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
constexpr const char* kSvgPictureFormat = "image/svg+xml";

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
    const bool modified = doc->IsModified();
    const bool wholeFigure = doc->GetSelectionCount() == 0;
    auto* composite = new wxDataObjectComposite;
    // The figure's XML, a single result's text and its formula pictures; a
    // copy of the whole figure, or one whose formulas gave no picture, gets
    // the view's picture of the selection (or of the whole drawing).
    if (!vnDataObjectFactory::FillCopyData(*doc, *composite) || wholeFigure)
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
    vnDataObjectFactory::FillCopyAsData(*doc, code, *composite);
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
            if (std::unique_ptr<wxCustomDataObject> xml(vnDataObjectFactory::CreateXMLData(*doc));
                xml && xml->GetSize() > 0) {
                auto* composite = new wxDataObjectComposite;
                composite->Add(xml.release(), true);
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
        wxDataFormat xmlFormat;
        vnDataObjectFactory::MakeXMLDataFormat(xmlFormat);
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
                                         _("Paste"), wxOK | wxICON_ERROR, GetViewFrameWindow());
                break;
            default:
                break;
            }
            return;
        }
        pasteBitmap = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(bitmap);
        // Without a bitmap, a vector picture (the metafiles here are SVG) is
        // drawn on white.
        const wxDataFormat svgFormat(kSvgPictureFormat);
        if (!pasteBitmap && wxTheClipboard->IsSupported(svgFormat)) {
            wxCustomDataObject svg(svgFormat);
            if (wxTheClipboard->GetData(svg) && svg.GetData()) {
                const wxImage image = RenderSvgPicture(
                    std::string_view(static_cast<const char*>(svg.GetData()), svg.GetSize()));
                if (image.IsOk()) {
                    bitmap.SetBitmap(wxBitmap(image));
                    pasteBitmap = true;
                }
            }
        }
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

// ---- Page setup, printing and preview ----

void vnDrawView::OnPrintSetup(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const wxPageSetupDialogDataEx setup(doc->GetPageSetupData());
    wxPageSetupDialogEx dialog(GetViewFrameWindow(), &setup);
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
    // Printing to a file proposes the figure's name in the folder printed to
    // last, else the user's documents folder, else home.
    SetPrintToFileFolder(data.GetPrintData(), vnFileFolders::Get(vnFileFolders::kPrint),
                         wxFileName(doc->GetUserReadableName()).GetName());
    const vnPrompts::PrintResult result = vnPrompts::Get().Print(*printout, data, m_canvas);
    if (result == vnPrompts::kPrinted) {
        vnFileFolders::Remember(vnFileFolders::kPrint, GetPrintToFilePath(data.GetPrintData()));
        doc->GetPageSetupData().SetPrintData(data.GetPrintData());
    } else if (result == vnPrompts::kPrintFailed)
        vnPrompts::Get().Message(_("Printing error"), _("Printing"), wxOK, GetViewFrameWindow());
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
        vnPrompts::Get().Message(_("Printing error"), _("Printing"), wxOK, GetViewFrameWindow());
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

void vnDrawView::OnSendToMathematica(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    vnMathLinkSession* session = vnMathLinkSession::Get();
    if (!doc || !session)
        return;
    // The input goes to the clipboard as Copy As Mathematica puts it there;
    // what is sent is the text made here, never the clipboard read back.
    wxCommandEvent copy(wxEVT_MENU, XRCID("COPY_MATHEMATICA_INPUT"));
    OnCopyAs(copy);
    const std::unique_ptr<wxTextDataObject> text(
        vnDataObjectFactory::CreateResultText(doc, vnDataObjectFactory::kMathematicaInput));
    if (!text)
        return;
    const std::wstring input = text->GetText().ToStdWstring();
    SendToMathematica(*session, input);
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

bool vnDrawView::SendToMathematica(vnMathLinkSession& session, const std::wstring& input)
{
    vnMathLink& library = session.GetMathLinkLibrary();
    vnMathLink::Link link = session.GetMathLink();
    if (!link)
        return false;
    if (library.Error(link) != 0) {
        session.CloseMathLink(false);
        link = session.GetMathLink();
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
        // A backslash before a colon is doubled.
        for (size_t i = 0; i < input.size(); ++i) {
            const wchar_t c = input[i];
            if (c == L'\\' && i + 1 < input.size() && input[i + 1] == L':')
                text += '\\';
            text += c < 128 ? static_cast<char>(c) : '?';
        }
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

// Importing a figure of the gallery: the chosen figure's XML is merged into
// the document as one undo step, never through the system clipboard; the
// labels of the points that came with it are placed afresh. A new document
// takes the figure's name.
void vnDrawView::OnLoadFigureFromDB(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    FinishEditing();
    vnLoadFigureFromDBDialog dialog(this, 0, false);
    if (!dialog.Run())
        return;
    const std::unique_ptr<wxCustomDataObject> data = dialog.TakeImportData();
    if (!data)
        return;
    vnDocUndo undo(doc, _("Import Figure"));
    switch (PasteXml(*data)) {
    case kPasted:
        dialog.ResetNewPointLabels(dialog.pointSet);
        if (!doc->IsLoadedFromFile())
            doc->SetFilename(dialog.GetFigureFileName(), false);
        doc->Modify(true);
        undo.Commit();
        doc->UpdateAllViews();
        break;
    case kPasteFailed:
        undo.Rollback();
        vnPrompts::Get().Message(_("This figure could not be imported."), _("Import Figure"),
                                 wxOK | wxICON_ERROR, GetViewFrameWindow());
        break;
    default:
        break;
    }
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
