/*
 * Turns pointer events into points on a drawing. While the pointer moves, the objects near it are
 * picked and highlighted, and the preview point takes the snapped position, which the overlay then
 * draws. A release picks again at the pixel and either returns the point found there or has the
 * document add one inside its own undo step. The two AddItem methods build on that same get-or-add
 * path: they collect the points first, then call the maker under one outer step. The running count
 * of added points tells them whether a failed attempt still changed the document.
 */
#include "view/modes/DrawPointMode.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>

#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "engine/graph/gpoint.h"
#include "view/images/vnItemImage.h"

wxString vnDrawView::DrawPointMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Points");
}

const wxCursor* vnDrawView::DrawPointMode::GetCursor() const
{
    return wxCROSS_CURSOR;
}

vnDoc* vnDrawView::DrawPointMode::Ready() const
{
    if (!m_view || !m_view->GetZoom())
        return nullptr;
    return m_view->GetDoc();
}

void vnDrawView::DrawPointMode::BendToAxis(wxMouseEvent& event, const s_point& from) const
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom || !event.ShiftDown())
        return;
    const wxPoint start = zoom->ToPixel(from);
    // The smaller offset is dropped. From a start pixel (100, 100), a pointer at (130, 110) has
    // offsets 30 and 10, so y becomes 100 and the line runs flat; equal offsets also end up
    // horizontal.
    if (std::abs(double(event.m_x) - start.x) < std::abs(double(event.m_y) - start.y))
        event.m_x = start.x;
    else
        event.m_y = start.y;
}

bool vnDrawView::DrawPointMode::IsDragAway(const wxMouseEvent& event, const s_point& location) const
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return false;
    const wxPoint first = zoom->ToPixel(location);
    // This is straight-line distance: an offset of (4, 4) is about 5.7 pixels and no drag yet,
    // while (5, 4) is about 6.4 and is one.
    return std::hypot(double(event.m_x) - first.x, double(event.m_y) - first.y) >= kDragPixels;
}

bool vnDrawView::DrawPointMode::IsClearOf(const wxPoint& pixel, const s_point& location) const
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return false;
    return !zoom->GetPickRegion(zoom->FromPixel(pixel), kPickPixels).Contains(location);
}

void vnDrawView::DrawPointMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view)
        return;
    vnZoom* zoom = m_view->GetZoom();
    if (!zoom)
        return;
    const wxPoint pixel = event.GetPosition();
    m_view->ShowPointerPosition(pixel);
    s_point point = zoom->FromPixel(pixel);
    const s_region region = zoom->GetPickRegion(point, kPickPixels);
    if (!m_view->GetDoc())
        return;
    // The handlers run before the pick below, so a point added by this release can already be
    // among the targets for highlight and snap.
    if (event.LeftUp())
        OnLeftUp(event);
    else if (event.LeftDown())
        OnLeftDown(event);
    // The handlers may have ended the view's document.
    if (!m_view->GetDoc() || !m_view->GetZoom())
        return;

    const TargetList targets = m_view->PickClosestItemsTargets(pixel, kPickPixels, 0);
    m_view->SelectPickedObjects(targets, region, m_candidateMask);
    point = m_view->SnapPoint(targets, point, region, nullptr, true);
    if (!m_view->GetCanvas())
        return;
    // An existing gpoint is moved in place; an empty preview, or one of another type handed over
    // through SetPreviewPoint, is replaced.
    if (auto* preview = dynamic_cast<gpoint*>(m_previewPoint.Get()))
        preview->set_position(point);
    else
        m_previewPoint = SCGObject(gobject_ptr(new gpoint(point)));
    m_view->OnUpdate(nullptr);
}

void vnDrawView::DrawPointMode::OnLeftUp(wxMouseEvent& event)
{
    // A refused point comes back empty and so clears the last point too.
    m_lastPoint = GetOrAddPoint(event.GetPosition());
}

vnItemRef vnDrawView::DrawPointMode::GetOrAddPoint(const wxPoint& pixel)
{
    vnDoc* doc = Ready();
    if (!doc)
        return vnItemRef();
    vnZoom* zoom = m_view->GetZoom();
    const s_point point = zoom->FromPixel(pixel);
    const s_region region = zoom->GetPickRegion(point, kPickPixels);
    const TargetList targets = m_view->PickClosestItemsTargets(zoom->ToPixel(point), kPickPixels, 0);
    SCGObject a, b;
    const int code = m_view->ClassifyPickedObjects(targets, a, b, region, m_candidateMask);
    doc->ClearSelection();
    // Returning before the undo step is opened means that reusing a point records nothing, though
    // the selection has been cleared by now.
    if (code == kPickPoint)
        return doc->FindItem(a);

    // The step is declared outside the block below, so the update suspension ends before the step
    // does.
    vnDocUndo undo(doc, wxGetTranslation("Add Point"));
    vnItemRef result;
    {
        vnDocSuspendUpdates suspended(doc);
        // Two objects: the new point is their crossing, looked for within
        // the pick distance.
        SCReal tolerance(0);
        // The pick distance is turned into model units: at 20 pixels to the unit, 10 pixels give
        // 0.5. In the other cases the tolerance stays zero.
        if (code == kPickTwo)
            tolerance = zoom->PixelVectorToModel(wxPoint(kPickPixels, 0)).Length();
        const vnItemRef itemA = a ? doc->FindItem(a) : vnItemRef();
        const vnItemRef itemB = b ? doc->FindItem(b) : vnItemRef();
        result = doc->AddPointOnObjects(point, itemA, itemB, tolerance);
        // Only a live point is worth a step; a refused one leaves no entry.
        if (const auto added = std::dynamic_pointer_cast<vnPoint>(result.lock())) {
            undo.Commit();
            ++m_pointsMade;
            m_view->PlacePointLabel(result, added->GetSCGObject()->as_point());
        }
    }
    return result;
}

void vnDrawView::DrawPointMode::OnUndo(wxCommandEvent& event)
{
    if (InGesture())
        Cancel();
    else
        event.Skip();
}

void vnDrawView::DrawPointMode::EndCancelledGesture()
{
    if (!m_view)
        return;
    m_view->OnUpdate(nullptr);
    m_view->ReleaseMouse(false);
}

bool vnDrawView::DrawPointMode::AddItemOnPoints(vnDoc& doc, const wxString& label,
                                                std::initializer_list<wxPoint> pixels,
                                                const ItemOnPoints& make, vnItemRef& made)
{
    vnItemRef item;
    bool pointsThere = true;
    {
        vnDocUndo undo(&doc, label);
        // Declared after the step and so destroyed before it: the batch ends while the step is
        // still open.
        vnDocResolveConstraints batch(&doc);
        const int pointsBefore = m_pointsMade;
        // Once one point is refused the item cannot be made: no further
        // point is added for it.
        std::vector<vnItemPtr> points;
        points.reserve(pixels.size());
        for (const wxPoint& pixel : pixels) {
            points.push_back(GetOrAddPoint(pixel).lock());
            if (!points.back()) {
                pointsThere = false;
                break;
            }
        }
        if (pointsThere)
            item = make(points);
        // With two pixels, a new point at the first and a refusal at the second, the count has
        // grown by one and the step is committed although no item exists.
        if (!item.expired() || m_pointsMade != pointsBefore)
            undo.Commit();
    }
    if (item.expired()) {
        if (pointsThere)
            doc.UpdateAllViews(nullptr, nullptr);
        return false;
    }
    made = item;
    return true;
}

bool vnDrawView::DrawPointMode::AddItemOnTwoPoints(vnDoc& doc, const wxString& label, const s_point& from,
                                                   const wxPoint& to, TwoPointAdd add, vnItemRef& made)
{
    // The model location goes back to a pixel so that both ends take the same get-or-add path.
    return AddItemOnPoints(
        doc, label, {m_view->GetZoom()->ToPixel(from), to},
        [&doc, add](const std::vector<vnItemPtr>& points) {
            // Two pixels close together can yield the same point; the empty reference then makes
            // AddItemOnPoints report a refusal.
            return points[0] != points[1] ? (doc.*add)(points[0], points[1]) : vnItemRef();
        },
        made);
}

void vnDrawView::DrawPointMode::DrawPreviewPoint(vqDC* dc, const SCGObject& point, bool suppressHints)
{
    if (!dc || !point || point->type_code() != 6 || !m_view)
        return;
    vnZoom* zoom = m_view->GetZoom();
    vnItemImage* image = m_view->GetImage(kPointImage);
    if (!zoom || !image)
        return;
    // The reference passed on is weak, so this local pointer has to keep the temporary item alive
    // until the drawing is done.
    const auto item = std::make_shared<vnPoint>(point);
    const vnItemRef ref = item;
    if (!suppressHints)
        m_view->DrawIncidenceToSelected(*dc, ref, s_line());
    image->Draw(dc, zoom, ref);
}

void vnDrawView::DrawPointMode::DrawOverlay(vqDC& dc, vnZoom*)
{
    if (Ready())
        DrawPreviewPoint(&dc, m_previewPoint, false);
}
