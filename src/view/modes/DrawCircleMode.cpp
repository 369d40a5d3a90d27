/*
 * Draws circles by centre and a second point, either with two clicks or with one press, drag and
 * release. The first press turns the snapped preview point into the centre and puts a fresh point
 * in its place, which the point tool's pointer handling then moves. A second press, or a release
 * far enough from the centre, creates the circle.
 */
#include "view/modes/DrawCircleMode.h"

#include <memory>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnCircle.h"
#include "doc/vnDoc.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gpoint.h"
#include "view/images/vnItemImage.h"
#include "view/vnZoom.h"

wxString vnDrawView::DrawCircleMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Circles");
}

void vnDrawView::DrawCircleMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view || !m_view->GetZoom())
        return;
    if (m_centre) {
        BendToAxis(event, m_pressPosition);
        if (event.LeftIsDown() && !m_dragging && IsDragAway(event, m_centre->as_point())) {
            m_dragging = true;
            m_view->CaptureMouse(false);
        }
    }
    DrawPointMode::OnMouseEvent(event);
}

void vnDrawView::DrawCircleMode::OnLeftDown(wxMouseEvent& event)
{
    if (!m_centre) {
        // The centre has to be a point object; with any other preview, or none, the press is
        // ignored.
        if (!dynamic_cast<gpoint*>(m_previewPoint.Get()))
            return;
        const SCGObject through(gobject_ptr(new gpoint(s_point())));
        // The centre must take over the old preview point before that is replaced. The preview
        // circle is built on both points, so it follows the new one.
        m_centre = m_previewPoint;
        m_previewPoint = through;
        m_previewCircle = SCGObject(gobject_ptr(new gcircle(m_centre.Get(), through.Get())));
        m_pressPosition = m_centre->as_point();
        return;
    }
    // A second press ends the gesture even when no circle comes of it. With the centre gone, the
    // release that follows cannot add another.
    CreateItem(event);
    m_centre = SCGObject();
    m_previewCircle = SCGObject();
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawCircleMode::OnLeftUp(wxMouseEvent& event)
{
    // A release too near the centre creates nothing and keeps the centre, which is how a plain
    // click leaves the tool waiting for the second one.
    if (m_centre && CreateItem(event)) {
        m_centre = SCGObject();
        m_previewCircle = SCGObject();
    }
    m_dragging = false;
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawCircleMode::Cancel()
{
    m_centre = SCGObject();
    m_previewCircle = SCGObject();
    EndCancelledGesture();
}

bool vnDrawView::DrawCircleMode::CreateItem(wxMouseEvent& event)
{
    if (!m_centre || !IsClearOf(event.GetPosition(), m_centre->as_point()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    return AddItemOnTwoPoints(*doc, wxGetTranslation("Add Circle"), m_pressPosition, event.GetPosition(),
                              &vnDoc::AddCircle, m_lastCircle);
}

void vnDrawView::DrawCircleMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!Ready())
        return;
    if (m_centre && m_previewCircle) {
        // The second point may have moved since the last drawing, so the circle is computed again
        // from its points.
        static_cast<gcircle*>(m_previewCircle.Get())->update_from_points();
        const auto circle = std::make_shared<vnCircle>(m_previewCircle);
        if (vnItemImage* image = m_view->GetItemImage(circle))
            image->Draw(&dc, zoom, circle);
        DrawPreviewPoint(&dc, m_centre, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}
