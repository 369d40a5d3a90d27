/*
 * Turns mouse presses and releases into ellipses, hyperbolas and parabolas, showing the unfinished
 * curve meanwhile. A press takes over the inherited preview point as a focus or first point and
 * puts a new engine point in its place, with the preview curve built on those same point objects.
 * Finishing does not store the preview: the recorded press positions and the event's pixel go to
 * the document, which makes the item. DrawOverlay recalculates the preview from its points before
 * drawing it. A refused release keeps the gesture open, while a refused last press ends it.
 */
#include "view/modes/DrawConicModes.h"

#include <memory>
#include <vector>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnConic.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"
#include "view/images/vnItemImage.h"

namespace {

// The display kind whose line defaults the rubber segment takes: the conics'.
constexpr int kConicDisplayKind = 26;

// A new engine point at the origin, to become the preview point.
SCGObject NewPreviewPoint()
{
    return SCGObject(gobject_ptr(new gpoint(s_point())));
}

} // namespace

// ---- Ellipses and hyperbolas ----

wxString vnDrawView::DrawCentralConicMode::GetStatusText() const
{
    return m_conicKind == kHyperbola ? wxGetTranslation("Drawing Hyperbolas")
                                     : wxGetTranslation("Drawing Ellipses");
}

void vnDrawView::DrawCentralConicMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view || !m_view->GetZoom())
        return;
    // With both foci set and the button still held, the curve point is being dragged, and the
    // release may finish the conic in OnLeftUp.
    if (event.LeftIsDown() && m_secondFocus && m_firstFocus && IsDragAway(event, m_firstFocus->as_point()))
        m_view->CaptureMouse(false);
    DrawPointMode::OnMouseEvent(event);
}

void vnDrawView::DrawCentralConicMode::OnLeftDown(wxMouseEvent& event)
{
    if (m_firstFocus && m_secondFocus) {
        // The result is ignored on purpose of the gesture's rule: a last press on top of a focus
        // makes nothing, yet still drops both foci, so the next press starts afresh.
        AddConic(event);
        Clear();
        if (m_view)
            m_view->ReleaseMouse(false);
        return;
    }
    // Without a preview point there is nothing to turn into a focus, so the press is ignored and
    // the gesture stays at its present stage.
    if (!dynamic_cast<gpoint*>(m_previewPoint.Get()))
        return;
    const SCGObject moving = NewPreviewPoint();
    if (!m_firstFocus) {
        // The segment is built on the point objects themselves. Once the moving point becomes the
        // preview point below, the segment's free end goes along with it.
        m_previewSegment = SCGObject(gobject_ptr(new gsegment(m_previewPoint.Get(), moving.Get())));
        m_firstFocus = m_previewPoint;
        // The position is kept as a document position, not a pixel. AddConic converts it with the
        // zoom in force when the conic is finished, so zooming between the presses does not shift
        // the focus.
        m_firstPress = m_firstFocus->as_point();
    } else {
        // The member order is first focus, second focus, point of the curve, matching the order
        // AddConic uses for the document.
        m_previewConic = SCGObject(gobject_ptr(
            new gcentral_conic(m_firstFocus.Get(), m_previewPoint.Get(), moving.Get(), m_conicKind)));
        m_secondFocus = m_previewPoint;
        m_secondPress = m_secondFocus->as_point();
        // From here on the conic itself is the preview, so the rubber segment between the foci is
        // dropped.
        m_previewSegment = SCGObject();
    }
    // This comes last because both branches above still need the old preview point as the focus.
    m_previewPoint = moving;
}

void vnDrawView::DrawCentralConicMode::OnLeftUp(wxMouseEvent& event)
{
    // The release of the click that set the second focus also arrives here. It lies on that focus,
    // so AddConic refuses it and the foci stay for a third press. After a drag the release is
    // clear of the foci and can finish the conic.
    if (m_firstFocus && m_secondFocus && AddConic(event))
        Clear();
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawCentralConicMode::Clear()
{
    // The preview point is left alone, since the next gesture takes its first focus from it.
    m_firstFocus = SCGObject();
    m_secondFocus = SCGObject();
    m_previewSegment = SCGObject();
    m_previewConic = SCGObject();
}

void vnDrawView::DrawCentralConicMode::Cancel()
{
    // Clearing first means InGesture() is already false when the base class ends the gesture.
    Clear();
    EndCancelledGesture();
}

bool vnDrawView::DrawCentralConicMode::AddConic(wxMouseEvent& event)
{
    if (!m_view || !m_firstFocus || !m_secondFocus)
        return false;
    const wxPoint pixel = event.GetPosition();
    // The curve point must be clear of both foci, which also filters out the release of a plain
    // click on the second focus.
    if (!IsClearOf(pixel, m_firstFocus->as_point()) || !IsClearOf(pixel, m_secondFocus->as_point()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    const vnZoom* zoom = m_view->GetZoom();
    // A local copy lets the lambda work without capturing this.
    const int kind = m_conicKind;
    // The three positions are listed as first focus, second focus and curve point, and the lambda
    // reads the resulting points by the same indexes. The stored positions are turned into pixels
    // because the event's position is one already.
    return AddItemOnPoints(
        *doc, kind == kHyperbola ? wxGetTranslation("Add Hyperbola") : wxGetTranslation("Add Conic"),
        {zoom->ToPixel(m_firstPress), zoom->ToPixel(m_secondPress), pixel},
        [doc, kind](const std::vector<vnItemPtr>& points) {
            return points[0] != points[1] && points[1] != points[2]
                       ? doc->AddCentralConic(points[0], points[1], points[2], kind)
                       : vnItemRef();
        },
        m_lastConic);
}

void vnDrawView::DrawCentralConicMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!Ready())
        return;
    if (m_firstFocus && m_secondFocus && m_previewConic) {
        // The cast relies on OnLeftDown, which puts nothing but a gcentral_conic in this member.
        // The update is needed because the moving point may have changed since the last drawing.
        static_cast<gcentral_conic*>(m_previewConic.Get())->update_from_members();
        // A temporary document item around the engine object lets the ordinary item image draw it;
        // it is not added to the document.
        const auto conic = std::make_shared<vnConic>(m_previewConic);
        if (vnItemImage* image = m_view->GetItemImage(conic))
            image->Draw(&dc, zoom, conic);
    }
    // The foci are drawn after the conic, so they stay visible on top of it.
    if (m_firstFocus)
        DrawPreviewPoint(&dc, m_firstFocus, true);
    if (m_secondFocus)
        DrawPreviewPoint(&dc, m_secondFocus, true);
    if (m_previewSegment) {
        static_cast<gsegment*>(m_previewSegment.Get())->update_line();
        const auto segment = std::make_shared<vnLineSegment>(m_previewSegment);
        vnDisplayProperties& look = segment->displayProperties;
        // The conic kind's defaults are copied to the segment's own properties, so the rubber line
        // already has the look of the curve to come.
        look.SetLineStyle(look.GetLineStyle(kConicDisplayKind));
        look.SetLineWidth(look.GetLineWidth(kConicDisplayKind));
        look.SetLineColour(look.GetLineColour(kConicDisplayKind));
        if (vnItemImage* image = m_view->GetItemImage(segment))
            image->Draw(&dc, zoom, segment);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

// ---- Parabolas ----

wxString vnDrawView::DrawParabolaMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Parabolas");
}

void vnDrawView::DrawParabolaMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view || !m_view->GetZoom())
        return;
    if (event.LeftIsDown() && m_firstPoint && IsDragAway(event, m_firstPoint->as_point()))
        m_view->CaptureMouse(false);
    DrawPointMode::OnMouseEvent(event);
}

void vnDrawView::DrawParabolaMode::OnLeftDown(wxMouseEvent& event)
{
    // The second press ends the gesture whether or not a parabola is made, as the third press does
    // for the other conics.
    if (m_firstPoint) {
        AddParabola(event);
        m_firstPoint = SCGObject();
        m_previewParabola = SCGObject();
        if (m_view)
            m_view->ReleaseMouse(false);
        return;
    }
    if (!dynamic_cast<gpoint*>(m_previewPoint.Get()))
        return;
    const SCGObject moving = NewPreviewPoint();
    // The first point is handed over first: the preview shows what the
    // document will be given.
    m_previewParabola = SCGObject(gobject_ptr(new gcentral_conic(m_previewPoint.Get(), moving.Get())));
    // The preview parabola and this member share one point object, so the first point stays put
    // while the new one moves.
    m_firstPoint = m_previewPoint;
    m_pressPosition = m_firstPoint->as_point();
    m_previewPoint = moving;
}

void vnDrawView::DrawParabolaMode::OnLeftUp(wxMouseEvent& event)
{
    // A release close to the first press is refused by AddParabola, which leaves the first point
    // waiting for a second press. A release after a drag can finish the parabola.
    if (m_firstPoint && AddParabola(event)) {
        m_firstPoint = SCGObject();
        m_previewParabola = SCGObject();
    }
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawParabolaMode::Cancel()
{
    m_firstPoint = SCGObject();
    m_previewParabola = SCGObject();
    EndCancelledGesture();
}

bool vnDrawView::DrawParabolaMode::AddParabola(wxMouseEvent& event)
{
    if (!m_view || !m_firstPoint || !IsClearOf(event.GetPosition(), m_firstPoint->as_point()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    // Two points need no check of their own here, so the shared two-point helper calls the
    // document's method directly and records the result in m_lastParabola.
    return AddItemOnTwoPoints(*doc, wxGetTranslation("Add Parabola"), m_pressPosition, event.GetPosition(),
                              &vnDoc::AddParabola, m_lastParabola);
}

void vnDrawView::DrawParabolaMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!Ready())
        return;
    if (m_firstPoint) {
        if (m_previewParabola) {
            // The second point may have moved since the last drawing, so the curve is recalculated
            // first.
            static_cast<gcentral_conic*>(m_previewParabola.Get())->update_from_members();
            const auto parabola = std::make_shared<vnConic>(m_previewParabola);
            if (vnItemImage* image = m_view->GetItemImage(parabola))
                image->Draw(&dc, zoom, parabola);
        }
        DrawPreviewPoint(&dc, m_firstPoint, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}
