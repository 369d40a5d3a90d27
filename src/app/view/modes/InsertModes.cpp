/*
 * Turns mouse gestures into new document items. A click runs a generator at the page point under
 * the pointer and sees to it that the new expression gets an editor; a drag collects two pixel
 * corners in the shared box gesture, which hands over to the tool's CreateBox on release.
 * CreateBox converts the corners with GetPageRect, opens an undo step, asks for the content in a
 * dialog and commits only once the document has really made an item. The corners must stand until
 * CreateBox returns; resetting them afterwards also removes the outline.
 */
#include "view/modes/InsertModes.h"

#include <algorithm>
#include <cstdlib>

#include <wx/brush.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/pen.h>

#include "dialogs/vnTextEditor.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnText.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/CursorSet.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "plots/vnPlotDialog.h"
#include "plots/vnTableDialog.h"
#include "view/generators/ConstructionGenerators.h"
#include "view/images/vnItemImage.h"
#include "view/modes/EditSymbolicMode.h"
#include "view/vnCanvas.h"
#include "wxext/vnPrompts.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kExpressionCursor = 4;
constexpr int kPictureCursor = 5;
constexpr int kPlotCursor = 6;
constexpr int kTableCursor = 8;
constexpr int kTextCursor = 9;

// The size of the edit box opened at the click when the new item has no
// image to place it yet, in pixels.
constexpr int kFallbackBoxWidth = 40;
constexpr int kFallbackBoxHeight = 20;

// Uses the zoom as it is at the moment of the call, so both corners of a box have to be converted
// under the same scale and pan.
wxRealPoint PagePoint(const vnZoom& zoom, const wxPoint& pixel)
{
    const s_point page = zoom.FromPixelBase(pixel);
    return wxRealPoint(page.x.x, page.y.x);
}

// Runs a generator and remembers what it made.
template <class Generator> class RememberingGenerator : public Generator
{
public:
    using Generator::Generator;
    // Does the base generator's work and keeps the reference as well, because the click handler
    // calls RunGenerator for its effect alone and has to read the new item from the generator
    // afterwards.
    vnItemRef Generate(vnDoc& doc) override
    {
        made = Generator::Generate(doc);
        return made;
    }
    // Stays empty when the runner never gets as far as Generate, so the caller's expired() test
    // covers that case together with a generator that returns nothing.
    vnItemRef made;
};

// True once one of the two in-place editors is the current mode; the click handler asks this so
// that it does not start a second edit of the same item.
bool IsEditKind(int kind)
{
    return kind == vnDrawView::EditExpressionMode::kKind || kind == vnDrawView::EditAnnotationMode::kKind;
}

} // namespace

// ---- Expression tool ----

vnDrawView::ExpressionMode::ExpressionMode(vnDrawView* view, bool annotation)
    : m_view(view), m_annotation(annotation), m_cursor(GetCursorSet().Get(kExpressionCursor))
{
}

wxString vnDrawView::ExpressionMode::GetStatusText() const
{
    return _("Inserting Expressions");
}

// Shows the pointer position for every mouse event, then goes on only for a left press with both a
// zoom and a document. The generator and the edit request are both chosen by m_annotation and have
// to stay paired, as the request type must suit the item made.
void vnDrawView::ExpressionMode::OnMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    m_view->ShowPointerPosition(at);
    const vnZoom* zoom = m_view->GetZoom();
    if (!event.LeftDown() || !zoom || !m_view->GetDoc())
        return;
    const s_point page = zoom->FromPixelBase(at);
    vnItemRef made;
    if (m_annotation) {
        RememberingGenerator<ExpressionAnnotationGenerator> generator(page.x.x, page.y.x, 0);
        m_view->RunGenerator(generator);
        made = generator.made;
    } else {
        RememberingGenerator<ExpressionGenerator> generator(page.x.x, page.y.x, 0);
        m_view->RunGenerator(generator);
        made = generator.made;
    }
    // The runner opens the new item's editor through its image; when it did
    // not, the editor opens at the click.
    if (made.expired() || IsEditKind(m_view->GetModeKind()))
        return;
    std::shared_ptr<vnEditRequest> request;
    if (m_annotation)
        request = std::make_shared<vnEditRequestAnnotation>();
    else
        request = std::make_shared<vnEditRequestExpression>();
    request->item = made;
    // The box is centred on the click: a press at (100, 50) gives a box from (80, 40), 40 wide and
    // 20 high.
    request->box = wxRect(at.x - kFallbackBoxWidth / 2, at.y - kFallbackBoxHeight / 2, kFallbackBoxWidth,
                          kFallbackBoxHeight);
    m_view->StartEdit(request, true);
}

// ---- The dragged box ----

vnDrawView::ResizeableBoxMode::ResizeableBoxMode(vnDrawView* view, int cursor)
    : m_view(view), m_first(0, 0), m_second(0, 0), m_last(0, 0), m_cursor(GetCursorSet().Get(cursor))
{
}

// Expects m_second to hold the raw pointer position and replaces it. From (10, 10) to (40, 20) the
// differences are -30 and -10, so the side is 30 and the corner becomes (40, 40); the signs keep
// the square in the quadrant the user drags towards.
void vnDrawView::ResizeableBoxMode::ApplySquareConstraint(const wxMouseEvent& event)
{
    if (!event.ShiftDown())
        return;
    const int dx = m_first.x - m_second.x;
    const int dy = m_first.y - m_second.y;
    // Without an extent on an axis there is no sign to say on which side of the first corner the
    // square should grow.
    if (dx == 0 || dy == 0)
        return;
    const int side = std::max(std::abs(dx), std::abs(dy));
    m_second = wxPoint(m_first.x - side * (dx > 0 ? 1 : -1), m_first.y - side * (dy > 0 ? 1 : -1));
}

// The press makes both corners equal, dragging moves the second, and the release makes the box if
// they still differ.
void vnDrawView::ResizeableBoxMode::OnMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    m_last = at;
    vnCanvas* canvas = m_view->GetCanvas();
    if (event.LeftDown()) {
        m_first = m_second = at;
        m_view->CaptureMouse(false);
    } else if (event.Dragging() && event.LeftIsDown()) {
        m_view->ShowPointerPosition(at);
        // Under Shift the stored corner is the squared one, so it often differs from the pointer;
        // it is worked out afresh from the raw position, not from an earlier squared corner.
        if (at != m_second) {
            m_second = at;
            ApplySquareConstraint(event);
            if (canvas)
                canvas->Refresh(false);
        }
    } else if (event.LeftUp()) {
        if (at != m_second) {
            m_second = at;
            ApplySquareConstraint(event);
            if (canvas)
                canvas->Refresh(false);
        }
        // The capture ends before CreateBox, which may open a modal dialog that needs the mouse
        // itself.
        m_view->ReleaseMouse(false);
        if (m_first != m_second)
            CreateBox();
        // Reset only now, because CreateBox still reads the corners; equal corners make
        // DrawOverlay draw nothing.
        m_first = m_second = wxPoint(0, 0);
        if (canvas)
            canvas->Refresh(false);
    }
}

void vnDrawView::ResizeableBoxMode::DrawOverlay(vqDC& dc, vnZoom*)
{
    if (m_first == m_second)
        return;
    PenBrushScope keep(&dc);
    wxPen pen(*wxBLACK_PEN);
    if (UsesItemDash())
        ApplyPenDashStyle(pen, wxPENSTYLE_SHORT_DASH);
    else
        pen.SetStyle(wxPENSTYLE_SHORT_DASH);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The added 1 takes in the pixel of the second corner: from 10 to 40 the outline is 31 pixels
    // wide.
    dc.DrawRectangle(wxRect(m_first.x, m_first.y, m_second.x - m_first.x + 1, m_second.y - m_first.y + 1),
                     false);
}

// The document and zoom are written even when the result is false, and either may then be null;
// the page rectangle is left alone in that case.
bool vnDrawView::ResizeableBoxMode::GetPageRect(vnDoc*& doc, vnZoom*& zoom, RealRect& page) const
{
    doc = m_view->GetDoc();
    zoom = m_view->GetZoom();
    if (!doc || !zoom)
        return false;
    page = RealRect(PagePoint(*zoom, m_first), PagePoint(*zoom, m_second));
    return true;
}

// ---- Text ----

vnDrawView::TextMode::TextMode(vnDrawView* view) : ResizeableBoxMode(view, kTextCursor) {}

wxString vnDrawView::TextMode::GetStatusText() const
{
    return _("Inserting Text");
}

// The search is for the exact tags, so a body tag with attributes is not found and the whole text
// comes back. In "<body>ab</body>" the start is 0, the content begins at 6, the end tag is at 8,
// and two characters are taken.
wxString vnDrawView::TextMode::BodyOf(const wxString& html)
{
    const int start = html.Find("<body>");
    const int end = html.Find("</body>");
    if (start == wxNOT_FOUND || end == wxNOT_FOUND)
        return html;
    const size_t from = static_cast<size_t>(start) + 6;
    // An end tag in front of the content gives an empty body instead of a negative length.
    wxString body =
        end > static_cast<int>(from) ? html.Mid(from, static_cast<size_t>(end) - from) : wxString();
    body.Replace("\r\n", wxEmptyString);
    return body;
}

// Every early return and every refused content leaves the undo step uncommitted; only a text box
// that has received its text commits it.
void vnDrawView::TextMode::CreateBox()
{
    vnDoc* doc = nullptr;
    vnZoom* zoom = nullptr;
    RealRect page;
    if (!GetPageRect(doc, zoom, page))
        return;
    vnDocUndo undo(doc, _("Add Text"));
    // A box that reaches either limit is dropped without a message, before the editor opens.
    if (page.width >= kMaxWidth || page.height >= kMaxHeight)
        return;
    // The editing area gets the box's size at 100 %.
    vnZoom actual(*zoom);
    // Changes a copy, so the view keeps its own scale and pan while the editor's size no longer
    // depends on them.
    actual.SetScaleAndPan(SCReal(1.0), s_vector(SCReal(0), SCReal(0)));
    // A rectangle built from two points includes both, so corners at 100 and 300 give a width of
    // 201.
    const wxRect pixels(
        actual.ToPixelBase(s_point(SCReal(page.x), SCReal(page.y))),
        actual.ToPixelBase(s_point(SCReal(page.x + page.width), SCReal(page.y + page.height))));
    vnTextEditor editor;
    if (!editor.Create(nullptr, wxID_ANY, _("Edit Text"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, "dialogBox", pixels.width, pixels.height))
        return;
    if (editor.ShowModal() != wxID_OK)
        return;
    const wxString html(editor.GetXml());
    wxString visible = editor.GetPlainText();
    // Line breaks go first, so that a text made of nothing else counts as empty.
    visible.Replace("\n", wxEmptyString);
    visible.Replace("\r", wxEmptyString);
    // The rich-text form always holds markup: a text without a visible
    // character makes no box either.
    if (!BodyOf(html).empty() && !visible.empty()) {
        const vnItemRef item = doc->AddText(page);
        if (const auto text = std::dynamic_pointer_cast<vnText>(item.lock())) {
            text->SetText(html);
            undo.Commit();
        }
    }
    doc->UpdateAllViews();
}

// ---- Picture ----

const wxString& vnDrawView::PictureMode::Wildcard()
{
    // Seven filters, counted from zero by the dialog, which makes "All files" number 6;
    // kAllFilesFilter has to follow when a filter is added or removed.
    static const wxString wildcard = wxString("BMP files (*.bmp)|*.bmp|") + "GIF files (*.gif)|*.gif|" +
                                     "JPEG files (*.jpg)|*.jpg|" + "PCX files (*.pcx)|*.pcx|" +
                                     "PNG files (*.png)|*.png|" + "TIFF files (*.tif)|*.tif|" +
                                     "All files (*.*)|*.*";
    return wildcard;
}

vnDrawView::PictureMode::PictureMode(vnDrawView* view) : ResizeableBoxMode(view, kPictureCursor) {}

wxString vnDrawView::PictureMode::GetStatusText() const
{
    return _("Inserting Picture");
}

// An empty path ends the tool quietly, while a file that yields no picture item is reported to the
// user; neither commits the step.
void vnDrawView::PictureMode::CreateBox()
{
    vnDoc* doc = nullptr;
    vnZoom* zoom = nullptr;
    RealRect page;
    if (!GetPageRect(doc, zoom, page))
        return;
    vnDocUndo undo(doc, _("Add Picture"));
    wxWindow* parent = m_view->GetFrame();
    const wxString path = vnPrompts::Get().OpenFileFiltered(_("Select Image File"), wxEmptyString, "*.*",
                                                            Wildcard(), kAllFilesFilter, parent);
    if (!path.empty()) {
        if (!doc->AddPictureFromFile(page, path).expired())
            undo.Commit();
        else
            vnPrompts::Get().Message(
                wxString::Format(_("The file \"%s\" could not be read as a picture."), path),
                _("Insert Picture"), wxOK | wxICON_ERROR, nullptr);
    }
    doc->UpdateAllViews();
}

// ---- Plot ----

vnDrawView::PlotMode::PlotMode(vnDrawView* view) : ResizeableBoxMode(view, kPlotCursor) {}

wxString vnDrawView::PlotMode::GetStatusText() const
{
    return _("Inserting Plot");
}

void vnDrawView::PlotMode::CreateBox()
{
    vnDoc* doc = nullptr;
    vnZoom* zoom = nullptr;
    RealRect page;
    if (!GetPageRect(doc, zoom, page))
        return;
    vnDocUndo undo(doc, _("Add Plot"));
    auto data = std::make_shared<vnPlotData>();
    vnPlotDialog dialog(doc, nullptr, _("Create Plot"));
    if (dialog.EditNewPlot(data)) {
        // The corners are in drag order, so they are sorted first: a drag from (50, 80) to (10,
        // 20) gives 41 by 61 pixels. Unlike the page rectangle, this size depends on the current
        // zoom.
        const wxRect pixels(wxPoint(std::min(m_first.x, m_second.x), std::min(m_first.y, m_second.y)),
                            wxPoint(std::max(m_first.x, m_second.x), std::max(m_first.y, m_second.y)));
        if (!doc->AddPlotBox(page, data, pixels.width, pixels.height).expired())
            undo.Commit();
    }
    doc->UpdateAllViews();
}

// ---- Table ----

vnDrawView::TableMode::TableMode(vnDrawView* view) : ResizeableBoxMode(view, kTableCursor) {}

wxString vnDrawView::TableMode::GetStatusText() const
{
    return _("Inserting Table");
}

void vnDrawView::TableMode::CreateBox()
{
    vnDoc* doc = nullptr;
    vnZoom* zoom = nullptr;
    RealRect page;
    if (!GetPageRect(doc, zoom, page))
        return;
    vnDocUndo undo(doc, _("Add Table"));
    auto data = std::make_shared<vnTableData>();
    vnTableDialog dialog(doc, nullptr);
    // The order of the test matters: the document is asked to add the box only after the dialog
    // has been accepted and has filled the data.
    if (dialog.EditNewTable(data) && !doc->AddTableBox(page, data).expired())
        undo.Commit();
    doc->UpdateAllViews();
}
