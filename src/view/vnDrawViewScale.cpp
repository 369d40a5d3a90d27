// Scaling the view's geometry on the page, aligning attached items and
// spreading a point's coordinate items around it.

#include "view/vnDrawView.h"

#include <algorithm>

#include <wx/event.h>

#include "draw/vnCanvas.h"
#include "view/RealRect.h"
#include "view/vnZoom.h"

namespace {

// The largest geometry scale the scaling commands reach.
constexpr double kLargestGeometryScale = 6658458.0;

s_point PagePoint(const wxRealPoint& p)
{
    return s_point(SCReal(p.x), SCReal(p.y));
}

} // namespace

// Will scale the geometry by the step about the canvas centre in one undo step.
void vnDrawView::ScaleGeometry(bool) {}
void vnDrawView::OnScaleGeometryUp(wxCommandEvent&)
{
    ScaleGeometry(true);
}
void vnDrawView::OnScaleGeometryDown(wxCommandEvent&)
{
    ScaleGeometry(false);
}
// Will scale the geometry so that the figure fills the window.
void vnDrawView::OnScaleGeometryFit(wxCommandEvent&) {}
// Will scale the geometry so that the figure fills the printable area.
void vnDrawView::OnScaleGeometryPage(wxCommandEvent&) {}
// Will start the mode that scales the geometry to a dragged rectangle.
void vnDrawView::OnScaleGeometrySelection(wxCommandEvent&) {}

bool vnDrawView::ScaleGeometryToRect(const RealRect& page)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !m_canvas || page.width <= 0 || page.height <= 0)
        return false;
    const wxRect client = m_canvas->GetClientRect();
    if (client.width <= 0 || client.height <= 0)
        return false;
    const s_point first = zoom->FromPixelBase(client.GetTopLeft());
    const s_point last =
        zoom->FromPixelBase(wxPoint(client.x + client.width - 1, client.y + client.height - 1));
    const RealRect visible(wxRealPoint(first.x.x, first.y.x), wxRealPoint(last.x.x, last.y.x));
    const double factor = std::min(visible.height / page.height, visible.width / page.width);
    if (!(factor > 0))
        return false;
    const s_point centre = zoom->PageToModel(PagePoint(page.GetCentre()));
    const double scale = zoom->GetGeometryScale();
    if (!zoom->SetGeometryScale(scale * factor))
        return false;
    if (zoom->GetGeometryScale() > kLargestGeometryScale) {
        zoom->SetGeometryScale(zoom->GetGeometryScale() * (1 / factor));
        return false;
    }
    const s_point target = PagePoint(visible.GetCentre());
    const s_point now = zoom->ModelToPage(centre);
    zoom->MoveModel(s_vector(target.x - now.x, target.y - now.y));
    AdjustAttachedItemsForFactor(factor);
    return true;
}

// Will have every attached item but distance constraints and measures keep
// its offsets' page size.
void vnDrawView::AdjustAttachedItemsForScale(double, double) {}

// Will list the selected attached items in selection order.
std::vector<vnItemRef> vnDrawView::GetSelectedAttachedItems() const
{
    return {};
}

// Will move the selected attached items to the largest x of them.
void vnDrawView::OnAlignVertically(wxCommandEvent&) {}
// Will move the selected attached items to the largest y of them.
void vnDrawView::OnAlignHorizontally(wxCommandEvent&) {}

// Will share the sectors around the point left free by its label among its
// coordinate items.
bool vnDrawView::DistributeCoordinateItems(const vnItemRef&)
{
    return false;
}
