/*
 * Runs a small state machine that makes an infinite line from two positions. OnMouseEvent first
 * bends and snaps the pointer, then advances the state, and last brings the preview line in step
 * with the new state. Finish hands the second position to AddInfiniteLine and returns to idle. The
 * points under the two ends are held as weak references, so a point deleted in mid-gesture simply
 * gives no incidence. DrawOverlay shows the preview with the points it would be tied to.
 */
#include "view/modes/DrawLineInfiniteMode.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/graph/gline.h"
#include "geom/numeric_primitives.h"
#include "view/images/vnItemImage.h"

namespace {

// The line through both positions; through positions that coincide, the
// horizontal line.
s_line LineThrough(const s_point& from, const s_point& to)
{
    return line_through_points(from, to, s_line(SCReal(0), SCReal(1), SCReal(0)));
}

} // namespace

wxString vnDrawView::DrawLineInfiniteMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Infinite Lines");
}

const wxCursor* vnDrawView::DrawLineInfiniteMode::GetCursor() const
{
    return wxCROSS_CURSOR;
}

void vnDrawView::DrawLineInfiniteMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view)
        return;
    vnZoom* zoom = m_view->GetZoom();
    if (!zoom)
        return;
    // This runs before any bending, so the position shown is that of the real pointer.
    m_view->ShowPointerPosition(event.GetPosition());
    if ((m_state == kDragging || m_state == kWaiting) && event.ShiftDown()) {
        // Bend the pointer onto the horizontal or vertical through the first
        // position, whichever is nearer.
        const wxPoint start = zoom->ToPixel(m_firstPosition);
        // The smaller offset is removed. From a start at (100, 100), a pointer at (130, 108) has
        // offsets 30 and 8, so y becomes 100 and the line is horizontal; equal offsets also give a
        // horizontal line. The event itself is changed, so the lookups below use the bent
        // position.
        if (std::abs(double(event.m_x) - start.x) < std::abs(double(event.m_y) - start.y))
            event.m_x = start.x;
        else
            event.m_y = start.y;
    }
    s_point at = zoom->FromPixel(event.GetPosition());
    const s_region region = zoom->GetPickRegion(at, kPickPixels);

    if (vnDoc* doc = m_view->GetDoc()) {
        // Remembered before the search overwrites m_hovered, so that the selection is cleared when
        // the pointer leaves a point and not on every move over empty ground.
        const bool hadHovered = !m_hovered.expired();
        m_hovered = doc->FindPointInRegion(region);
        if (const vnItemPtr point = m_hovered.lock()) {
            // Snapping comes after bending and wins over it: with a point in reach the line goes
            // exactly through that point, even if it is off the axis.
            at = point->GetPosition();
            if (!point->IsSelected()) {
                doc->ClearSelection();
                point->SetSelected(true);
                doc->SelectionChanged();
            }
        } else if (hadHovered) {
            doc->ClearSelection();
        }
    }
    // The selection change may have ended the view's zoom.
    zoom = m_view->GetZoom();
    if (!zoom)
        return;

    switch (m_state) {
    case kIdle:
        if (event.LeftDown()) {
            // Empty when the press is on free ground; the position alone then defines this end.
            m_firstPoint = m_hovered;
            m_firstPosition = at;
            m_state = kPressed;
        }
        break;
    case kPressed: {
        const wxPoint start = zoom->ToPixel(m_firstPosition);
        const wxPoint now = zoom->ToPixel(at);
        // The distance is measured in pixels, so the threshold does not depend on the zoom. An
        // offset of (3, 4) gives 5 and is still a click, while (4, 5) gives about 6.4 and becomes
        // a drag.
        if (std::hypot(double(now.x) - start.x, double(now.y) - start.y) >= kDragPixels) {
            m_state = kDragging;
            m_view->CaptureMouse(false);
            // One event can both cross the threshold and release the button, so the line is
            // finished here without waiting for another event.
            if (event.LeftUp())
                Finish(at);
        } else if (event.LeftUp()) {
            m_state = kWaiting;
        }
        break;
    }
    case kDragging:
        if (event.LeftUp())
            Finish(at);
        break;
    case kWaiting:
        // The line is made on the press. Its release then arrives in the idle state, which ignores
        // it.
        if (event.LeftDown())
            Finish(at);
        break;
    default:
        break;
    }

    // Finish may have just set the state to idle, in which case the other branch removes the
    // preview within the same event.
    if (m_state != kIdle && m_view->GetCanvas()) {
        const s_line line = LineThrough(m_firstPosition, at);
        if (auto* preview = dynamic_cast<gline*>(m_previewLine.Get()))
            preview->set_geometry(line);
        else
            m_previewLine = SCGObject(gobject_ptr(new gline(line)));
        m_view->OnUpdate(nullptr);
    } else if (m_previewLine) {
        // Reached while a preview is left over, so idle moves do not ask for a redraw each time.
        m_previewLine = SCGObject();
        m_view->OnUpdate(nullptr);
    }
}

void vnDrawView::DrawLineInfiniteMode::Finish(const s_point& at)
{
    // Must come before the state changes, because AddInfiniteLine refuses to work when idle.
    AddInfiniteLine(at);
    m_state = kIdle;
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawLineInfiniteMode::OnUndo(wxCommandEvent& event)
{
    if (m_state == kWaiting)
        Cancel();
    else
        event.Skip();
}

void vnDrawView::DrawLineInfiniteMode::Cancel()
{
    // The preview and state are reset even without a view; the redraw comes after them so that it
    // no longer shows the line.
    m_previewLine = SCGObject();
    m_state = kIdle;
    if (!m_view)
        return;
    m_view->OnUpdate(nullptr);
    m_view->ReleaseMouse(false);
}

bool vnDrawView::DrawLineInfiniteMode::AddInfiniteLine(const s_point& at)
{
    if (!m_view || !m_view->GetZoom() || m_state == kIdle)
        return false;
    vnDoc* doc = m_view->GetDoc();
    if (!doc)
        return false;
    const s_line line = LineThrough(m_firstPosition, at);
    // Destruction runs in reverse order, so the constraint batch ends before the undo step does.
    // The early return below leaves the step uncommitted.
    vnDocUndo undo(doc, wxGetTranslation("Add Infinite Line"));
    vnDocResolveConstraints batch(doc);
    m_lastLine = doc->AddLineInfinite(line, vnItemRefList());
    if (m_lastLine.expired())
        return false;
    {
        vnDocSuspendUpdates suspended(doc);
        // m_hovered is the point found by the same mouse event that supplied the position, so it
        // belongs to the second end. A caller passing another position must keep the two in
        // agreement.
        if (!m_hovered.expired())
            doc->AddIncidence(m_hovered, m_lastLine);
        if (!m_firstPoint.expired())
            doc->AddIncidence(m_firstPoint, m_lastLine);
        undo.Commit();
    }
    return true;
}

void vnDrawView::DrawLineInfiniteMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!m_view || !zoom || !m_view->GetZoom() || !m_view->GetDoc())
        return;
    // The preview exists while a line is in progress, so nothing is drawn between gestures.
    if (!dynamic_cast<gline*>(m_previewLine.Get()))
        return;
    vnItemImage* image = m_view->GetImage(kLineInfiniteImage);
    if (!image)
        return;
    const auto line = std::make_shared<vnLineInfinite>(m_previewLine);
    // The reference is weak; the shared pointer above has to stay in scope until drawing is done.
    const vnItemRef ref = line;
    m_view->DrawIncidenceToSelected(dc, ref, s_line());
    image->Draw(&dc, zoom, ref);

    const auto highlighted = [&](const vnItemRef& point) {
        vnItemImage* pointImage = m_view->GetItemImage(point);
        if (!pointImage)
            return;
        // The highlight goes down first so that the point's own image lies over it.
        m_view->HighlightItem(&dc, point, pointImage);
        pointImage->Draw(&dc, zoom, point);
    };
    if (!m_hovered.expired())
        highlighted(m_hovered);
    if (m_state == kIdle)
        return;
    if (!m_firstPoint.expired()) {
        // An existing first point is shown by its highlight in place of the circle below.
        highlighted(m_firstPoint);
        return;
    }
    // A free first position: a small open circle.
    PenBrushScope tools(&dc);
    dc.SetPen(GetScaledPen(line->displayProperties, line->GetDisplayKind(), zoom));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawDeviceCircle(zoom->ToPixel(m_firstPosition), 3);
}
