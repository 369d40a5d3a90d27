/*
 * Builds circles and regular polygons from a centre and a second point. The first press turns the
 * base class's preview point into m_centre and sets up a preview circle through a new preview
 * point, which DrawOverlay refreshes and paints. A later press or release calls the virtual
 * CreateItem, where the N-gon mode puts its own construction. A set m_centre means that a
 * construction is in progress, so each way of ending one clears it together with m_previewCircle.
 */
#include "view/modes/DrawCircleMode.h"

#include <memory>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnCircle.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gpoint.h"
#include "view/generators/ConstructionGenerators.h"
#include "view/images/vnItemImage.h"

wxString vnDrawView::DrawCircleMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Circles");
}

void vnDrawView::DrawCircleMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view || !m_view->GetZoom())
        return;
    if (m_centre) {
        // Must come before the drag test and the base class call, so that both work with the bent
        // position.
        BendToAxis(event, m_pressPosition);
        // The m_dragging test lets the mouse be captured once per drag, when the pointer has left
        // the centre.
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
        if (!dynamic_cast<gpoint*>(m_previewPoint.Get()))
            return;
        const SCGObject through(gobject_ptr(new gpoint(s_point())));
        m_centre = m_previewPoint;
        // The circle below is built on this same object, so moving the preview point changes the
        // circle's radius.
        m_previewPoint = through;
        m_previewCircle = SCGObject(gobject_ptr(new gcircle(m_centre.Get(), through.Get())));
        m_pressPosition = m_centre->as_point();
        return;
    }
    CreateItem(event);
    m_centre = SCGObject();
    m_previewCircle = SCGObject();
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawCircleMode::OnLeftUp(wxMouseEvent& event)
{
    // Releasing the first click at the centre fails IsClearOf, so the centre stays and the second
    // click can finish the circle; releasing after a drag makes it at once.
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
        // The through point may have moved since the last drawing, so the radius is brought up to
        // date first. The vnCircle is a temporary item, made to find an image and not added to the
        // document.
        static_cast<gcircle*>(m_previewCircle.Get())->update_from_points();
        const auto circle = std::make_shared<vnCircle>(m_previewCircle);
        if (vnItemImage* image = m_view->GetItemImage(circle))
            image->Draw(&dc, zoom, circle);
        DrawPreviewPoint(&dc, m_centre, true);
    }
    // Comes last, so the base class's preview is painted over the circle.
    DrawPointMode::DrawOverlay(dc, zoom);
}

// ---- N-gons ----

namespace {

// The N-gon generator, remembering what it made for the mode that ran it.
class NgonRun : public vnDrawView::NgonGenerator
{
public:
    using NgonGenerator::NgonGenerator;
    vnItemRef Generate(vnDoc& doc) override
    {
        // Kept as a weak reference, so an expired one tells CreateItem that no polygon came out.
        made = NgonGenerator::Generate(doc);
        return made;
    }
    vnItemRef made;
};

} // namespace

wxString vnDrawView::DrawNgonMode::GetStatusText() const
{
    return wxGetTranslation("Drawing N-gons");
}

bool vnDrawView::DrawNgonMode::CreateItem(wxMouseEvent& event)
{
    if (!m_centre || !IsClearOf(event.GetPosition(), m_centre->as_point()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    {
        vnDocUndo undo(doc, wxGetTranslation("Add N-gon"));
        // Declared after the undo step and so destroyed before it: the batch ends while the step
        // is still open.
        vnDocResolveConstraints batch(doc);
        const int pointsBefore = m_pointsMade;
        // The point under the pointer is made (and named) before the centre.
        const vnItemRef second = GetOrAddPoint(event.GetPosition());
        // The centre is kept in model coordinates and has to go back to pixels for GetOrAddPoint.
        const vnItemRef first = GetOrAddPoint(m_view->GetZoom()->ToPixel(m_pressPosition));
        const vnItemPtr centre = first.lock();
        const vnItemPtr vertex = second.lock();
        NgonRun ngon(first, second);
        // Both positions can resolve to the same existing point, which gives no polygon.
        if (centre && vertex && centre != vertex)
            m_view->RunGenerator(ngon);
        if (!ngon.made.expired()) {
            m_lastNgon = ngon.made;
            // With a count of 3 before and 5 now, a refused N-gon still commits for its two
            // points; with 3 and 3 nothing is committed.
            undo.Commit();
        } else if (m_pointsMade != pointsBefore) {
            // Undo then takes the points made for the refused N-gon away.
            undo.Commit();
        }
        // Cleared here because the false answer keeps OnLeftUp from doing it. The early returns
        // above leave the centre, so a first click still waits for its second.
        m_centre = SCGObject();
        m_previewCircle = SCGObject();
    }
    doc->UpdateAllViews(nullptr, nullptr);
    return false;
}
