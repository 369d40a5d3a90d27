// The drawing view's zoom: zooming to rectangles, the extent of the figure
// on the page, the zoom tool buttons, scrolling and the coordinate readout.

#include "view/vnDrawView.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "view/vnViewFrame.h"
#include "doc/vnDoc.h"
#include "doc/vnDocPipeline.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "view/PageMapping.h"
#include "view/modes/ZoomSelectMode.h"
#include "view/vnCanvas.h"

namespace {

// The widest the paper may become in pixels through zooming, and the
// narrowest.
constexpr int kWidestPaperPixels = 58000;
constexpr int kNarrowestPaperPixels = 2;
// A figure no larger than this in both directions is not zoomed to fit.
constexpr double kSmallestFitMillimetres = 15;
// Fitting leaves a tenth of room around the rectangle.
constexpr double kFitMargin = 1.1;
// The share of the window that the scroll area always holds.
constexpr double kVisibleShare = 0.9;
// A4, for page set-ups that name no paper.
constexpr int kDefaultPaperWidth = 210;
constexpr int kDefaultPaperHeight = 297;
constexpr int kPageBoundaryKind = 12;

// The visible region changed: curves are sampled anew for it.
void InvalidateCurveCaches(vnDoc& doc)
{
    vnDoc::InvalidateCurveCacheVisitor curves;
    doc.VisitItems(curves, 1);
}

} // namespace

// Gives the size as the page set-up holds it. Turning it for landscape is left to the caller, as
// GetPrintableArea does.
wxSize vnDrawView::StoredPaperSize(vnDoc& doc)
{
    const wxSize paper = doc.GetPageSetupData().GetPaperSize();
    // One bad side replaces both, so that no mixed format arises: 0 by 400 becomes 210 by 297.
    if (paper.x <= 0 || paper.y <= 0)
        return wxSize(kDefaultPaperWidth, kDefaultPaperHeight);
    return paper;
}

// A call that changes nothing returns early and spares the redraw of all views.
void vnDrawView::SetConflictDisplay(bool on)
{
    if (on == m_conflictDisplay)
        return;
    m_conflictDisplay = on;
    UpdateScrollbars();
    if (vnDoc* doc = GetDoc())
        doc->UpdateAllViews();
}

// The paper less its margins, in page millimetres. A4 with margins of 10 gives an area at (10, 10)
// of 190 by 277, or 277 by 190 in landscape. Without a document the rectangle is a default one.
RealRect vnDrawView::GetPrintableArea() const
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return RealRect();
    const wxPageSetupDialogData& setup = doc->GetPageSetupData();
    wxSize paper = StoredPaperSize(*doc);
    // Only the paper is turned; the margins are taken as they stand and subtracted from the turned
    // size.
    if (setup.GetPrintData().GetOrientation() == wxLANDSCAPE)
        paper = wxSize(paper.y, paper.x);
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    return RealRect(topLeft.x, topLeft.y, paper.x - topLeft.x - bottomRight.x,
                    paper.y - topLeft.y - bottomRight.y);
}

void vnDrawView::StepZoom(bool in)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    wxRect paper, printable;
    if (!zoom || !doc || !GetPageRects(paper, printable))
        return;
    // The limit is tested before the step and only in the direction of the step. A paper 57999
    // pixels wide still takes one step in, one of 58000 takes none, and both can always step out.
    if (in ? paper.width >= kWidestPaperPixels : paper.width <= kNarrowestPaperPixels)
        return;
    if (in)
        zoom->ZoomIn();
    else
        zoom->ZoomOut();
    UpdateScrollbars();
    if (vnViewFrame* frame = GetViewFrame())
        frame->UpdateZoomSlider();
    if (m_canvas)
        m_canvas->Refresh(false);
    // The view state is stored with the document.
    doc->Modify(true);
}

// Fills the view's own zoom for a device of the given resolution and puts it in use until
// EndDeviceZoom. Geometry scale and origin are taken over from the current zoom, so the figure
// keeps its size and place on the page; display scale and pan are not copied.
void vnDrawView::BeginDeviceZoom(int dpiX, int dpiY)
{
    if (!m_ownZoom)
        return;
    const vnZoom* current = GetZoom();
    m_ownZoom->SetResolution(dpiX, dpiY);
    // When the own zoom is already the current one, it holds these values and there is nothing to
    // copy.
    if (current && current != m_ownZoom.get()) {
        m_ownZoom->SetGeometryScale(current->GetGeometryScale());
        m_ownZoom->SetGeometryOrigin(current->GetGeometryOrigin());
    }
    m_ownZoomInUse = true;
}

void vnDrawView::EndDeviceZoom()
{
    m_ownZoomInUse = false;
}

// Sets both scroll bars in whole page millimetres and records the reference by which OnScrollWin
// turns a bar position back into a pan. It has to run after a change of zoom or pan made
// elsewhere, or the next scroll would start from an old reference.
void vnDrawView::UpdateScrollbars()
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!m_canvas || !zoom || !zoom->IsResolutionSet() || !doc)
        return;
    const s_vector pan = zoom->GetPan();
    // The scroll area: the figure, the paper as stored and the window, with
    // room around them.
    RealRect area = GetItemsExtent();
    const wxSize paper = StoredPaperSize(*doc);
    // The paper's two opposite corners are enough to bring the whole sheet into the area.
    area.Include(0, 0);
    area.Include(paper.x, paper.y);
    area.ScaleAboutCentre(kFitMargin);
    const wxRect client = m_canvas->GetClientRect();
    const s_point first = zoom->FromPixelBase(client.GetTopLeft());
    // The last pixel lies one short of the width: a window of 800 pixels starting at 0 ends at
    // 799.
    const s_point last =
        zoom->FromPixelBase(wxPoint(client.x + client.width - 1, client.y + client.height - 1));
    const double x1 = first.x.x, y1 = first.y.x;
    RealRect visible(x1, y1, last.x.x - x1, last.y.x - y1);
    // The window is shrunk before it is included, so its outer edge may stick out of the area. A
    // window from 0 to 100 counts only from 5 to 95.
    visible.ScaleAboutCentre(kVisibleShare);
    area.Include(visible.x, visible.y);
    area.Include(visible.x + visible.width, visible.y + visible.height);

    const s_vector window = zoom->PixelVectorToPage(wxPoint(client.width, client.height));
    // The position is the distance from the area's edge to the window's edge, with the fraction
    // dropped: a window at 40 over an area from -10.5 gives 50. Where the window begins before the
    // area the difference is negative, and the bar stands at 0.
    const int horizontal = std::max(0, static_cast<int>(x1 - area.x));
    const int vertical = std::max(0, static_cast<int>(y1 - area.y));
    // A canvas made without scroll bars (an embedded one) keeps none.
    if (m_canvas->HasFlag(wxHSCROLL))
        m_canvas->SetScrollbar(wxHORIZONTAL, horizontal, static_cast<int>(window.x.x),
                               static_cast<int>(area.width), true);
    if (m_canvas->HasFlag(wxVSCROLL))
        m_canvas->SetScrollbar(wxVERTICAL, vertical, static_cast<int>(window.y.x),
                               static_cast<int>(area.height), true);
    // Chosen so that the pan equals -(position + reference). With a pan of -40 and a position of
    // 50 the reference is -10, and scrolling to 60 gives a pan of -50. The fraction dropped from
    // the position ends up in the reference, so the view does not jump when scrolling starts.
    m_scrollReference = s_vector(-pan.x - SCReal(horizontal), -pan.y - SCReal(vertical));
    InvalidateCurveCaches(*doc);
}

// Works out the new bar position from the kind of scroll event, keeps it in range and sets the pan
// of that one direction. Position, thumb and range are the values UpdateScrollbars put on the
// canvas.
void vnDrawView::OnScrollWin(wxScrollWinEvent& event)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!m_canvas || !zoom || !doc)
        return;
    const int orientation = event.GetOrientation();
    if (!m_canvas->HasFlag(orientation == wxHORIZONTAL ? wxHSCROLL : wxVSCROLL))
        return;
    const int position = m_canvas->GetScrollPos(orientation);
    const int thumb = m_canvas->GetScrollThumb(orientation);
    const int range = m_canvas->GetScrollRange(orientation);
    // A line step is a tenth of the visible length: a thumb of 200 moves by 20, while a page step
    // moves by the full 200.
    const int line = thumb / 10;
    const wxEventType type = event.GetEventType();
    int next = position;
    if (type == wxEVT_SCROLLWIN_TOP)
        next = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        next = range;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        next = position - line;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        next = position + line;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        next = position - thumb;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        next = position + thumb;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        next = event.GetPosition();
    // The thumb must stay inside the range. With a range of 300 and a thumb of 100 the last
    // position is 200, which is also where the jump to the bottom lands after asking for 300.
    if (type != wxEVT_SCROLLWIN_TOP && next < 0)
        next = 0;
    else if (next > range - thumb)
        next = range - thumb;
    // The position has to be stored on the canvas, because the next event reads its starting point
    // from there.
    m_canvas->SetScrollPos(orientation, next, true);
    if (orientation == wxHORIZONTAL)
        zoom->SetPanX(-(next + m_scrollReference.x.x));
    else
        zoom->SetPanY(-(next + m_scrollReference.y.x));
    m_canvas->Refresh(false);
    InvalidateCurveCaches(*doc);
}

// Centres a rectangle given in page coordinates, then enlarges it to fill the window. If the paper
// would grow too wide, both steps are taken back and the answer is false.
bool vnDrawView::ZoomToRect(const RealRect& page)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !m_canvas || page.width <= 0 || page.height <= 0)
        return false;
    const wxRect client = m_canvas->GetClientRect();
    if (client.width <= 0 || client.height <= 0)
        return false;
    const wxPoint centrePixel(client.x + (client.width - 1) / 2, client.y + (client.height - 1) / 2);
    const s_point centre = zoom->FromPixelBase(centrePixel);
    const wxRealPoint target = page.GetCentre();
    // The shift is the window's centre less the rectangle's: 100 against 150 gives -50. It is kept
    // so that the move can be reversed below.
    const s_vector shift(centre.x - SCReal(target.x), centre.y - SCReal(target.y));
    zoom->Translate(shift);
    // The rectangle fills the window in its tighter direction.
    const RealRect visible = PageRectOfPixels(*zoom, client);
    // The smaller ratio keeps the whole rectangle in sight: 50 by 50 in a visible 200 by 100 gives
    // 4 and 2, and the factor is 2.
    const double factor = std::min(visible.width / page.width, visible.height / page.height);
    bool done = factor > 0;
    if (done) {
        zoom->ZoomBy(factor);
        wxRect paper, printable;
        if (GetPageRects(paper, printable) && paper.width > kWidestPaperPixels) {
            // The paper's width is known only once the zoom has been applied, so the step is tried
            // and then reversed. The zoom is undone before the translation, in the opposite order
            // to which they were made.
            zoom->ZoomBy(1 / factor);
            done = false;
        }
    }
    if (!done)
        zoom->Translate(-shift);
    UpdateScrollbars();
    m_canvas->Refresh(false);
    return done;
}

// A rectangle without width or height, such as a click without a drag, is ignored.
void vnDrawView::ZoomToPixelRect(int x, int y, int width, int height)
{
    const vnZoom* zoom = GetZoom();
    if (!zoom || width <= 0 || height <= 0)
        return;
    ZoomToRect(PageRectOfPixels(*zoom, wxRect(x, y, width, height)));
}

RealRect vnDrawView::GetItemsExtent()
{
    const vnZoom* zoom = GetZoom();
    if (!zoom)
        return RealRect();
    const wxRect pixels = GetExtent(false, false);
    // Only an extent that is zero in both directions counts as empty; a flat one, such as a level
    // line, is still converted.
    if (pixels.width == 0 && pixels.height == 0)
        return RealRect();
    return PageRectOfPixels(*zoom, pixels);
}

// Alt chooses scaling and is tested first, so it wins over Ctrl, which chooses zooming; with
// neither key the navigation default decides. The button commands and their help texts both ask
// here, so the tip shown agrees with what a click would do.
bool vnDrawView::ZoomButtonsScaleGeometry() const
{
    if (IsAltDown())
        return true;
    if (IsCtrlDown())
        return false;
    return s_navigationDefault != 0;
}

void vnDrawView::ShowPointerPosition(const wxPoint& pixel)
{
    if (const vnZoom* zoom = GetZoom())
        ShowModelCoordinates(zoom->FromPixel(pixel));
}

void vnDrawView::ShowModelCoordinates(const s_point& model)
{
    if (vnViewFrame* frame = GetViewFrame())
        frame->SetStatusTextOf(2,
                               "(" + FormatCoordinate(model.x.x) + "," + FormatCoordinate(model.y.x) + ")");
}

wxString vnDrawView::FormatCoordinate(double value)
{
    // %g keeps six significant digits and turns to an exponent for large values: 3.14159265 shows
    // as 3.14159 and 1234567 as 1.23457e+06.
    return wxString::Format("%g", value);
}

void vnDrawView::OnZoomIn(wxCommandEvent&)
{
    StepZoom(true);
}

void vnDrawView::OnZoomOut(wxCommandEvent&)
{
    StepZoom(false);
}

void vnDrawView::OnZoomFit(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    RealRect extent = GetItemsExtent();
    if (!doc || extent.width <= 0 || extent.height <= 0)
        return;
    // Both sides must be small for the figure to be left alone: 10 by 12 is not zoomed, 10 by 40
    // is.
    if (extent.width <= kSmallestFitMillimetres && extent.height <= kSmallestFitMillimetres)
        return;
    extent.ScaleAboutCentre(kFitMargin);
    ZoomToRect(extent);
    UpdateScrollbars();
    if (vnViewFrame* frame = GetViewFrame())
        frame->UpdateZoomSlider();
    doc->Modify(true);
}

void vnDrawView::OnZoomPage(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    RealRect page = GetPrintableArea();
    // It is the printable area that is fitted, not the sheet: 190 by 277 becomes 209 by 304.7 with
    // the margin.
    page.ScaleAboutCentre(kFitMargin);
    ZoomToRect(page);
    UpdateScrollbars();
    doc->Modify(true);
}

void vnDrawView::OnZoomSelection(wxCommandEvent&)
{
    // This only pushes the mode; the command itself changes neither zoom nor pan and does not mark
    // the document modified.
    PushMode(std::make_shared<ZoomSelectMode>(this, false));
}

void vnDrawView::OnButtonZoomIn(wxCommandEvent& event)
{
    ZoomButtonsScaleGeometry() ? OnScaleGeometryUp(event) : OnZoomIn(event);
}

void vnDrawView::OnButtonZoomOut(wxCommandEvent& event)
{
    ZoomButtonsScaleGeometry() ? OnScaleGeometryDown(event) : OnZoomOut(event);
}

void vnDrawView::OnButtonZoomFit(wxCommandEvent& event)
{
    ZoomButtonsScaleGeometry() ? OnScaleGeometryFit(event) : OnZoomFit(event);
}

void vnDrawView::OnButtonZoomPage(wxCommandEvent& event)
{
    ZoomButtonsScaleGeometry() ? OnScaleGeometryPage(event) : OnZoomPage(event);
}

void vnDrawView::OnButtonZoomSelection(wxCommandEvent& event)
{
    if (ZoomButtonsScaleGeometry()) {
        OnScaleGeometrySelection(event);
    } else {
        OnZoomSelection(event);
    }
    UpdateScrollbars();
}

void vnDrawView::SetZoomButtonHelp(wxUpdateUIEvent& event, const wxString& zoomText,
                                   const wxString& scaleText)
{
    event.Enable(!m_conflictLock);
    // The event may come from something other than a tool bar, such as a menu; the cast then gives
    // null and only the enabling applies.
    auto* toolBar = dynamic_cast<wxToolBar*>(event.GetEventObject());
    if (toolBar && toolBar->FindById(event.GetId()))
        toolBar->SetToolShortHelp(event.GetId(), ZoomButtonsScaleGeometry() ? scaleText : zoomText);
}

void vnDrawView::OnUpdateButtonZoomIn(wxUpdateUIEvent& event)
{
    SetZoomButtonHelp(event, _("Zoom in"), _("Scale up"));
}

void vnDrawView::OnUpdateButtonZoomOut(wxUpdateUIEvent& event)
{
    SetZoomButtonHelp(event, _("Zoom out"), _("Scale down"));
}

void vnDrawView::OnUpdateButtonZoomFit(wxUpdateUIEvent& event)
{
    SetZoomButtonHelp(event, _("Zoom to fit"), _("Scale to fit"));
}

void vnDrawView::OnUpdateButtonZoomPage(wxUpdateUIEvent& event)
{
    SetZoomButtonHelp(event, _("Zoom to page"), _("Scale to page"));
}

void vnDrawView::OnUpdateButtonZoomSelection(wxUpdateUIEvent& event)
{
    SetZoomButtonHelp(event, _("Zoom to selection"), _("Scale to selection"));
}

// Changes the default visibility rather than anything in the document, so there is no undo step
// and the document is not marked modified.
void vnDrawView::OnPageBoundaries(wxCommandEvent& event)
{
    vnDisplayProperties::SetDefaultVisible(event.IsChecked(), kPageBoundaryKind);
    if (m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::OnUpdatePageBoundaries(wxUpdateUIEvent& event)
{
    // A freshly made record carries the defaults, so the check mark shows what OnPageBoundaries
    // last set.
    event.Check(vnDisplayProperties().IsVisible(kPageBoundaryKind));
    event.Enable(!m_conflictLock);
}
