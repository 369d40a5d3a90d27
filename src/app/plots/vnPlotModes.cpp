/*
 * Modes keep the state of a mouse gesture between events and convert pixels to model units through
 * the plot's scale. The zoom-box and trace modes store what their OnMouse learned and ask the plot
 * to refresh; the paint then reads that state through DrawOverlay and, for the trace,
 * DrawUnderlay. Both leave the picture alone while their flags are false. Results for other
 * windows leave through Post.
 */
#include "plots/vnPlotModes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/dc.h>

#include "doc/items/vnDisplayProperties.h"
#include "draw/CursorSet.h"

namespace {

constexpr int kPanCursor = 1;
constexpr int kZoomBoxCursor = 10;
// The display kind whose line highlights the traced curve.
constexpr int kSelectionKind = 7;
constexpr int kCrossHalf = 4;

// Queues a copy of the event on the plot's own handler, so listeners run after the current mouse
// handling has returned and the local event may go out of scope.
void Post(vnPlot& plot, const wxEventType type, const wxString& text = wxString())
{
    wxCommandEvent event(type, wxID_ANY);
    event.SetEventObject(&plot);
    event.SetString(text);
    plot.GetEventHandler()->AddPendingEvent(event);
}

} // namespace

// ---- vnPlotPanMode ----

void vnPlotPanMode::OnMouse(wxMouseEvent& event)
{
    if (!event.LeftIsDown()) {
        dragging = false;
        return;
    }
    // The first event with the button down only records the pointer, as there is no earlier point
    // to measure from. The y difference is reversed because pixels grow downwards and model y
    // upwards: at a scale of 5, dragging 10 pixels right and 10 down changes the position by -2
    // and +2.
    if (dragging)
        plot->SetPos(plot->GetPosX() + (lastX - event.GetX()) / plot->GetScaleX(),
                     plot->GetPosY() + (event.GetY() - lastY) / plot->GetScaleY());
    lastX = event.GetX();
    lastY = event.GetY();
    dragging = true;
}

wxCursor vnPlotPanMode::GetCursor() const
{
    return GetCursorSet().Get(kPanCursor);
}

// ---- vnPlotZoomBoxMode ----

void vnPlotZoomBoxMode::OnMouse(wxMouseEvent& event)
{
    current = event.GetPosition();
    if (event.LeftDown()) {
        start = end = current;
    } else if (event.Dragging() && event.LeftIsDown()) {
        // A box becomes active only once the pointer has really moved, so a plain click draws no
        // rectangle.
        if (current != end) {
            end = current;
            plot->Refresh(true);
            active = true;
        }
    } else if (event.LeftUp()) {
        if (current != end)
            end = current;
        if (start != end) {
            // The drag may run in any direction, so the smaller coordinates give the corner. The +
            // 1 counts both end pixels: from (50, 40) to (20, 10) gives a 31 by 31 box at (20,
            // 10).
            const wxRect box(std::min(start.x, end.x), std::min(start.y, end.y),
                             std::abs(end.x - start.x) + 1, std::abs(end.y - start.y) + 1);
            plot->ZoomToRect(box);
            Post(*plot, vnEVT_PLOT_ZOOMBOX_FINISHED);
        }
        plot->Refresh(true);
        active = false;
    }
}

void vnPlotZoomBoxMode::DrawOverlay(wxDC& dc)
{
    if (!active)
        return;
    wxPen pen(*wxBLACK_PEN);
    pen.SetStyle(wxPENSTYLE_SHORT_DASH);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(start.x, start.y, end.x - start.x + 1, end.y - start.y + 1);
}

wxCursor vnPlotZoomBoxMode::GetCursor() const
{
    return GetCursorSet().Get(kZoomBoxCursor);
}

// ---- vnPlotTraceMode ----

void vnPlotTraceMode::OnMouse(wxMouseEvent& event)
{
    if (event.Leaving()) {
        active = false;
        onCurve = false;
        plot->Refresh(true);
        return;
    }
    wxRealPoint m = plot->PixelToModel(event.GetPosition());
    const double sx = plot->GetScaleX();
    const double sy = plot->GetScaleY();
    const double half = kSearchBox / 2.0;
    // The search box has a fixed size in pixels, so its model size shrinks as the scale grows: 12
    // pixels at a scale of 4 are 3 units, 1.5 on each side of the pointer.
    const RealRect box(m.x - half / sx, m.y - half / sy, kSearchBox / sx, kSearchBox / sy);
    s_point p;
    if (plot->FindNearestCurvePoint(s_point(SCReal(m.x), SCReal(m.y)), p, traced, box)) {
        marker = plot->ModelToPixel(p.x.x, p.y.x);
        // The posted position becomes the curve's point, so the text agrees with the marker.
        m = wxRealPoint(p.x.x, p.y.x);
        onCurve = true;
    } else {
        marker = event.GetPosition();
        onCurve = false;
    }
    active = true;
    // A coordinate that shows as zero is written as 0, never "-0.000000".
    const auto shown = [](double v) { return std::abs(v) < 5e-7 ? 0.0 : v; };
    Post(*plot, vnEVT_PLOT_TRACE_POSITION, wxString::Format("(%f, %f)", shown(m.x), shown(m.y)));
    plot->Refresh(true);
}

void vnPlotTraceMode::DrawUnderlay(wxDC& dc)
{
    if (!onCurve)
        return;
    const vnDisplayProperties defaults;
    const wxPen own = traced.GetPen();
    // The curve's own width is added so that the highlight shows on both sides of it: a highlight
    // of 3 around a pen of 2 is drawn 5 wide.
    traced.SetPen(wxPen(defaults.GetLineColour(kSelectionKind),
                        defaults.GetLineWidth(kSelectionKind) + own.GetWidth(),
                        static_cast<wxPenStyle>(defaults.GetLineStyle(kSelectionKind))));
    traced.Plot(dc, *plot);
    // Without this the next paint would take the highlight pen for the curve's own and widen it
    // again.
    traced.SetPen(own);
}

void vnPlotTraceMode::DrawOverlay(wxDC& dc)
{
    if (!active)
        return;
    const wxPen kept = dc.GetPen();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(marker.x - kCrossHalf, marker.y - kCrossHalf, marker.x + kCrossHalf, marker.y + kCrossHalf);
    dc.DrawLine(marker.x + kCrossHalf, marker.y - kCrossHalf, marker.x - kCrossHalf, marker.y + kCrossHalf);
    dc.SetPen(kept);
}
