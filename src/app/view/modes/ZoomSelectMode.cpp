/*
 * Turns a left-button drag into a rectangle and hands it to the view on release, either to zoom
 * onto it or to scale the geometry to it. The press sets both corners, dragging moves one of them
 * and refreshes the view, and the release applies the region and then leaves the mode. Losing the
 * mouse capture leaves without applying.
 */
#include "view/modes/ZoomSelectMode.h"

#include <algorithm>
#include <cstdlib>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/CursorSet.h"

namespace {

constexpr int kScaleSelectCursor = 7;
constexpr int kZoomSelectCursor = 10;

} // namespace

vnDrawView::ZoomSelectMode::ZoomSelectMode(vnDrawView* view, bool scaling)
    : m_view(view), m_scaling(scaling),
      m_cursor(GetCursorSet().Get(scaling ? kScaleSelectCursor : kZoomSelectCursor))
{
}

wxString vnDrawView::ZoomSelectMode::GetStatusText() const
{
    return m_scaling ? wxGetTranslation("Selecting Scale Region") : wxGetTranslation("Selecting Zoom Region");
}

wxRect vnDrawView::ZoomSelectMode::GetRegion() const
{
    // Both end pixels belong to the region, hence the 1: a drag from x 30 back to x 10 gives a
    // left edge of 10 and a width of 21.
    return wxRect(std::min(m_anchor.x, m_corner.x), std::min(m_anchor.y, m_corner.y),
                  std::abs(m_corner.x - m_anchor.x) + 1, std::abs(m_corner.y - m_anchor.y) + 1);
}

void vnDrawView::ZoomSelectMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view)
        return;
    m_pointer = event.GetPosition();
    if (event.LeftDown()) {
        // Setting both corners drops the previous rectangle, so a release on the same spot finds
        // no extent and applies nothing.
        m_anchor = m_corner = m_pointer;
    } else if (event.Dragging() && event.LeftIsDown()) {
        m_view->ShowPointerPosition(m_pointer);
        if (m_pointer != m_corner) {
            m_corner = m_pointer;
            m_view->OnUpdate(nullptr);
        }
    } else if (event.LeftUp()) {
        // The release may come at a point no drag event reported, so the corner is brought up to
        // date before the region is used.
        if (m_pointer != m_corner) {
            m_corner = m_pointer;
            m_view->OnUpdate(nullptr);
        }
        // Without width or height there is nothing to show: only leave.
        if (m_anchor.x != m_corner.x && m_anchor.y != m_corner.y)
            Apply();
        Leave();
    }
}

void vnDrawView::ZoomSelectMode::Apply()
{
    vnDoc* doc = m_view->GetDoc();
    const wxRect region = GetRegion();
    if (m_scaling) {
        m_view->ScaleGeometryToPixelRect(region);
        if (doc) {
            vnDocUndo step(doc, _("Scale to Selection"));
            step.Commit();
        }
    } else {
        m_view->ZoomToPixelRect(region.x, region.y, region.width, region.height);
    }
    // Zooming marks the document modified too, though only scaling commits an undo step.
    if (doc)
        doc->Modify(true);
}

void vnDrawView::ZoomSelectMode::Leave()
{
    // Pops only while this mode is on top; otherwise another mode would be removed in its place.
    if (m_view->GetMode().get() == this)
        m_view->PopMode();
}

void vnDrawView::ZoomSelectMode::OnMouseCaptureLost()
{
    if (m_view)
        Leave();
}

void vnDrawView::ZoomSelectMode::DrawOverlay(vqDC& dc, vnZoom*)
{
    DrawDashedOutline(dc, GetRegion());
}
