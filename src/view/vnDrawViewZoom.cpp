// The drawing view's zoom: zooming to rectangles, the extent of the figure
// on the page, the zoom tool buttons, scrolling and the coordinate readout.

#include "view/vnDrawView.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/utils.h>

#include "app/vnFrame.h"
#include "doc/vnDoc.h"
#include "draw/vnCanvas.h"
#include "view/RealRect.h"
#include "view/vnZoom.h"

namespace {

// The widest the paper may become in pixels through zooming.
constexpr int kWidestPaperPixels = 58000;

wxRealPoint PagePointOf(const vnZoom& zoom, const wxPoint& pixel)
{
    const s_point page = zoom.FromPixelBase(pixel);
    return wxRealPoint(page.x.x, page.y.x);
}

// The page rectangle whose corner pixels are the rectangle's first and last.
RealRect PageRectOf(const vnZoom& zoom, const wxRect& pixels)
{
    return RealRect(PagePointOf(zoom, pixels.GetTopLeft()),
                    PagePointOf(zoom, wxPoint(pixels.x + pixels.width - 1, pixels.y + pixels.height - 1)));
}

} // namespace

void vnDrawView::BeginDeviceZoom(int dpiX, int dpiY)
{
    if (!m_ownZoom)
        return;
    const vnZoom* current = GetZoom();
    m_ownZoom->SetResolution(dpiX, dpiY);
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

// Will size the scroll bars to the figure's extent, the page and the window.
void vnDrawView::UpdateScrollbars() {}

// Will move the pan to the scroll bars' new position.
void vnDrawView::OnScrollWin(wxScrollWinEvent&) {}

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
    const s_vector shift(centre.x - SCReal(target.x), centre.y - SCReal(target.y));
    zoom->Translate(shift);
    // The rectangle fills the window in its tighter direction.
    const RealRect visible = PageRectOf(*zoom, client);
    const double factor = std::min(visible.width / page.width, visible.height / page.height);
    bool done = factor > 0;
    if (done) {
        zoom->ZoomBy(factor);
        wxRect paper, printable;
        if (GetPageRects(paper, printable) && paper.width > kWidestPaperPixels) {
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

void vnDrawView::ZoomToPixelRect(int x, int y, int width, int height)
{
    const vnZoom* zoom = GetZoom();
    if (!zoom || width <= 0 || height <= 0)
        return;
    ZoomToRect(PageRectOf(*zoom, wxRect(x, y, width, height)));
}

RealRect vnDrawView::GetItemsExtent()
{
    const vnZoom* zoom = GetZoom();
    if (!zoom)
        return RealRect();
    const wxRect pixels = GetExtent(false, false);
    if (pixels.width == 0 && pixels.height == 0)
        return RealRect();
    return PageRectOf(*zoom, pixels);
}

bool vnDrawView::ZoomButtonsScaleGeometry() const
{
    if (wxGetKeyState(WXK_ALT))
        return true;
    if (wxGetKeyState(WXK_CONTROL))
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
    if (vnFrame* frame = GetMainFrame())
        frame->SetStatusTextOf(2,
                               "(" + FormatCoordinate(model.x.x) + "," + FormatCoordinate(model.y.x) + ")");
}

wxString vnDrawView::FormatCoordinate(double value)
{
    return wxString::Format("%g", value);
}

// Will zoom in by the zoom step while the paper stays narrower than the limit.
void vnDrawView::OnZoomIn(wxCommandEvent&) {}
// Will zoom out by the zoom step while the paper stays wider than 2 pixels.
void vnDrawView::OnZoomOut(wxCommandEvent&) {}
// Will zoom so that the figure fills the window.
void vnDrawView::OnZoomFit(wxCommandEvent&) {}
// Will zoom so that the printable area fills the window.
void vnDrawView::OnZoomPage(wxCommandEvent&) {}
// Will start the mode that zooms to a dragged rectangle.
void vnDrawView::OnZoomSelection(wxCommandEvent&) {}
// Will scale the geometry up or zoom in, as the tool buttons choose.
void vnDrawView::OnButtonZoomIn(wxCommandEvent&) {}
// Will scale the geometry down or zoom out, as the tool buttons choose.
void vnDrawView::OnButtonZoomOut(wxCommandEvent&) {}
// Will scale the geometry or zoom to fit, as the tool buttons choose.
void vnDrawView::OnButtonZoomFit(wxCommandEvent&) {}
// Will scale the geometry or zoom to the page, as the tool buttons choose.
void vnDrawView::OnButtonZoomPage(wxCommandEvent&) {}
// Will scale the geometry or zoom to a dragged rectangle, as the tool
// buttons choose.
void vnDrawView::OnButtonZoomSelection(wxCommandEvent&) {}
// Will enable a zoom tool and give it the zoom or the scale text as help.
void vnDrawView::SetZoomButtonHelp(wxUpdateUIEvent&, const wxString&, const wxString&) {}
// The five tool updates will go through SetZoomButtonHelp with their texts.
void vnDrawView::OnUpdateButtonZoomIn(wxUpdateUIEvent&) {}
void vnDrawView::OnUpdateButtonZoomOut(wxUpdateUIEvent&) {}
void vnDrawView::OnUpdateButtonZoomFit(wxUpdateUIEvent&) {}
void vnDrawView::OnUpdateButtonZoomPage(wxUpdateUIEvent&) {}
void vnDrawView::OnUpdateButtonZoomSelection(wxUpdateUIEvent&) {}
// Will show or hide the page boundaries by default.
void vnDrawView::OnPageBoundaries(wxCommandEvent&) {}
// Will check the page-boundary item from the default visibility.
void vnDrawView::OnUpdatePageBoundaries(wxUpdateUIEvent&) {}
