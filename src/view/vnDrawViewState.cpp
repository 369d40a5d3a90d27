// The drawing view's state as a document stores it: writing it, reading it
// back and applying the values read; the axes and grid commands.

#include <cmath>
#include <limits>

#include <wx/event.h>
#include <wx/log.h>

#include "draw/vnCanvas.h"
#include "view/vnDrawView.h"
#include "view/vnDrawViewXmlParser.h"
#include "view/vnZoom.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// The limits the zoom and scale commands keep: a geometry scale in model
// units per millimetre, and a display zoom that keeps the paper's pixel
// width within these bounds.
constexpr double kSmallestGeometryScale = 2e-6;
constexpr double kLargestGeometryScale = 6658458.0;
constexpr double kNarrowestPaperPixels = 2;
constexpr double kWidestPaperPixels = 58000;
constexpr int kAxesKind = 11;
constexpr int kGridKind = 9;

} // namespace

bool vnDrawView::ReadViewState(const char* bytes, size_t length)
{
    if (!bytes || length > std::numeric_limits<unsigned>::max())
        return false;
    vnDrawViewXmlParser parser(this);
    return parser.ParseBuffer(bytes, static_cast<unsigned>(length));
}

bool vnDrawView::ReadViewStateFile(const wxString& path)
{
    vnDrawViewXmlParser parser(this);
    return parser.ParseFile(path.ToStdWstring());
}

void vnDrawView::SetOriginFromState(const s_point& page)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !std::isfinite(page.x.x) || !std::isfinite(page.y.x))
        return;
    zoom->SetGeometryOrigin(page);
}

void vnDrawView::SetGeometryScaleFromState(double scale)
{
    vnZoom* zoom = GetZoom();
    if (!zoom)
        return;
    if (!(scale >= kSmallestGeometryScale && scale <= kLargestGeometryScale)) {
        wxLogWarning("The view state's geometry scale %g is out of range; it is ignored.", scale);
        return;
    }
    zoom->SetGeometryScale(scale);
}

void vnDrawView::SetDisplayFromState(double scale, const s_vector& pan)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !std::isfinite(scale) || scale <= 0 || !std::isfinite(pan.x.x) || !std::isfinite(pan.y.x))
        return;
    wxRect paper, printable;
    if (GetPageRects(paper, printable) && paper.width > 0) {
        const double width = paper.width * scale / zoom->GetScale().x;
        if (!(width >= kNarrowestPaperPixels && width <= kWidestPaperPixels)) {
            wxLogWarning("The view state's zoom %g is out of range; it is ignored.", scale);
            return;
        }
    }
    // Restoring what the document stored changes nothing the user made.
    zoom->SetScaleAndPan(SCReal(scale), pan);
    if (m_canvas)
        m_canvas->Refresh(false);
}

bool vnDrawView::WriteViewState(wxXmlOutputStream& out, bool withDisplay) const
{
    out.WriteCommentBanner("draw view", "*", 3);
    out.StartElement("draw_view");
    if (const vnZoom* zoom = GetZoom()) {
        const s_point origin = zoom->GetGeometryOrigin();
        out.StartElement("geometry");
        out.WriteAttribute("originx", origin.x.x);
        out.WriteAttribute("originy", origin.y.x);
        out.WriteAttribute("scale", zoom->GetGeometryScale());
        out.WriteAttribute("axes_visible", m_axesProperties.IsVisible(kAxesKind) ? 1L : 0L);
        out.WriteAttribute("grid_visible", m_gridProperties.IsVisible(kGridKind) ? 1L : 0L);
        out.EndElement();
        if (withDisplay) {
            const s_vector pan = zoom->GetPan();
            out.StartElement("display");
            out.WriteAttribute("panx", pan.x.x);
            out.WriteAttribute("pany", pan.y.x);
            out.WriteAttribute("zoom", zoom->GetScale().x);
            out.EndElement();
        }
    }
    out.EndElement();
    return true;
}

// Will show or hide the axes in one undo step.
void vnDrawView::OnViewAxes(wxCommandEvent&) {}
// Will check the axes item from the axes' visibility.
void vnDrawView::OnUpdateViewAxes(wxUpdateUIEvent&) {}
// Will show or hide the grid in one undo step.
void vnDrawView::OnViewGrid(wxCommandEvent&) {}
// Will check the grid item from the grid's visibility.
void vnDrawView::OnUpdateViewGrid(wxUpdateUIEvent&) {}
// Will cycle none, axes, axes and grid in one undo step.
void vnDrawView::OnViewToggleGrid(wxCommandEvent&) {}
// Will show or hide the document's axis items without an undo entry.
void vnDrawView::SyncAxesItem() {}
