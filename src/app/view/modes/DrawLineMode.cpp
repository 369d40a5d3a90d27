/*
 * Draws segments, vectors and polygons as pieces between two points. StartPiece turns the preview
 * point into the piece's first point and gives it a new free end; the next press, or the release
 * of a drag, calls the virtual AddPiece to store the result. The variants replace the preview and
 * the stored item but keep this gesture. The polygon tool also collects the finished segments in a
 * chain and, after each one, either closes the polygon or starts the next piece.
 */
#include "view/modes/DrawLineMode.h"

#include <memory>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gvector.h"
#include "view/images/vnItemImage.h"

wxString vnDrawView::DrawLineMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Segments");
}

wxString vnDrawView::DrawVectorMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Vectors");
}

wxString vnDrawView::DrawPolyLineMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Polygons");
}

SCGObject vnDrawView::DrawLineMode::MakePreviewPiece(const SCGObject& from, const SCGObject& to) const
{
    // The piece is built on the two point objects, so moving the free end changes the piece after
    // its line is updated.
    return SCGObject(gobject_ptr(new gsegment(from.Get(), to.Get())));
}

SCGObject vnDrawView::DrawVectorMode::MakePreviewPiece(const SCGObject& from, const SCGObject& to) const
{
    return SCGObject(gobject_ptr(new gvector(from.Get(), to.Get())));
}

void vnDrawView::DrawLineMode::OnMouseEvent(wxMouseEvent& event)
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return;
    if (m_firstPoint) {
        // Bending has to precede both the drag test and the base handler, so that they work with
        // the bent position.
        BendToAxis(event, m_pressPosition);
        // The flag makes the capture happen once for a drag. It also tells OnLeftUp that this
        // release may end the piece.
        if (event.LeftIsDown() && !m_dragging && IsDragAway(event, m_firstPoint->as_point())) {
            m_dragging = true;
            m_view->CaptureMouse(false);
        }
    }
    DrawPointMode::OnMouseEvent(event);
}

void vnDrawView::DrawLineMode::StartPiece()
{
    // When this returns early no first point is set, so the tool stays ready for another press.
    if (!dynamic_cast<gpoint*>(m_previewPoint.Get()) || !m_view || !m_view->GetZoom())
        return;
    const SCGObject end(gobject_ptr(new gpoint(s_point())));
    // The piece must take the old preview point before the member is replaced by the free end.
    m_previewPiece = MakePreviewPiece(m_previewPoint, end);
    m_firstPoint = m_previewPoint;
    m_previewPoint = end;
    // Kept in document coordinates and converted to a pixel when the piece is stored, so a zoom
    // change in between does not move the first end.
    m_pressPosition = m_firstPoint->as_point();
}

void vnDrawView::DrawLineMode::OnLeftDown(wxMouseEvent& event)
{
    if (!m_firstPoint) {
        StartPiece();
        return;
    }
    // The piece ends here even if nothing was stored. DrawPolyLineMode::OnLeftDown depends on the
    // first point being empty after an ending press.
    AddPiece(event);
    m_firstPoint = SCGObject();
    m_previewPiece = SCGObject();
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawLineMode::OnLeftUp(wxMouseEvent& event)
{
    // Without a drag this is the release of the first click, and the piece waits for a second
    // press. A refused drag also keeps its piece, which a later press can still end.
    if (m_firstPoint && m_dragging && AddPiece(event)) {
        m_firstPoint = SCGObject();
        m_previewPiece = SCGObject();
    }
    m_dragging = false;
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawLineMode::Cancel()
{
    // With the first point gone, InGesture() is already false when the base class ends the
    // gesture.
    m_previewPiece = SCGObject();
    m_firstPoint = SCGObject();
    EndCancelledGesture();
}

bool vnDrawView::DrawLineMode::IsFarEnough(const wxPoint& pixel) const
{
    return m_firstPoint && IsClearOf(pixel, m_firstPoint->as_point());
}

bool vnDrawView::DrawLineMode::AddLineSegment(wxMouseEvent& event)
{
    if (!IsFarEnough(event.GetPosition()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    // The step is opened before the ends are looked up, so that points made for them belong to it.
    vnDocUndo undo(doc, wxGetTranslation("Add Line Segment"));
    vnDocResolveConstraints batch(doc);
    // Compared at the end to learn whether GetOrAddPoint made new points.
    const int pointsBefore = m_pointsMade;
    // The first end is made (and named) before the second; a refused first
    // end leaves no second one behind.
    m_firstEnd = GetOrAddPoint(m_view->GetZoom()->ToPixel(m_pressPosition));
    m_secondEnd = m_firstEnd.expired() ? vnItemRef() : GetOrAddPoint(event.GetPosition());
    m_secondEndCopy = m_secondEnd;
    // A failure from here on leaves no last segment, whereas the early returns above keep the
    // previous one. ExtendChain handles both cases.
    m_lastSegment.reset();
    const vnItemPtr first = m_firstEnd.lock();
    const vnItemPtr second = m_secondEnd.lock();
    bool made = false;
    // Two separate pixels can lead to the same document point, and a segment needs two different
    // ends.
    if (first && second && first != second) {
        const vnItemRef segment = doc->AddLineSegment(m_firstEnd, m_secondEnd);
        if (!segment.expired()) {
            m_lastSegment = segment;
            made = true;
        }
    }
    // Ends made for a refused piece stay with the step, so that Undo takes
    // them away again; a refused piece between existing points stores
    // nothing.
    if (made || m_pointsMade != pointsBefore)
        undo.Commit();
    return made;
}

bool vnDrawView::DrawVectorMode::AddVector(wxMouseEvent& event)
{
    if (!IsFarEnough(event.GetPosition()))
        return false;
    vnDoc* doc = Ready();
    if (!doc)
        return false;
    // The press position is shared with the segment tool, but the result goes to m_lastVector and
    // m_lastSegment is not touched.
    return AddItemOnTwoPoints(*doc, wxGetTranslation("Add Vector"), m_pressPosition, event.GetPosition(),
                              &vnDoc::AddVector, m_lastVector);
}

void vnDrawView::DrawLineMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!Ready())
        return;
    if (m_firstPoint && m_previewPiece) {
        // The free end may have moved since the last drawing, so the line is recalculated first.
        if (auto* piece = dynamic_cast<gsegment*>(m_previewPiece.Get()))
            piece->update_line();
        // DrawVectorMode draws its own piece after calling this method; drawing it here too would
        // put a plain segment under the vector.
        if (!dynamic_cast<gvector*>(m_previewPiece.Get())) {
            const auto segment = std::make_shared<vnLineSegment>(m_previewPiece);
            if (vnItemImage* image = m_view->GetItemImage(segment))
                image->Draw(&dc, zoom, segment);
        }
        DrawPreviewPoint(&dc, m_firstPoint, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void vnDrawView::DrawVectorMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    DrawLineMode::DrawOverlay(dc, zoom);
    // The base method may have returned early without saying so, so its conditions are tested
    // again.
    if (!Ready() || !m_firstPoint || !m_previewPiece)
        return;
    const auto vector = std::make_shared<vnVector>(m_previewPiece);
    if (vnItemImage* image = m_view->GetItemImage(vector))
        image->Draw(&dc, zoom, vector);
}

void vnDrawView::DrawPolyLineMode::OnLeftDown(wxMouseEvent& event)
{
    // Read before the base call, which clears the first point on an ending press and sets it on a
    // starting one. The chain grows after an ending press alone.
    const bool ending = static_cast<bool>(m_firstPoint);
    DrawLineMode::OnLeftDown(event);
    if (ending && !m_firstPoint)
        ExtendChain();
}

void vnDrawView::DrawPolyLineMode::OnLeftUp(wxMouseEvent& event)
{
    // No drag flag is needed, since AddLineSegment refuses a release near the first point. The
    // release of a plain click therefore leaves the new piece open.
    if (m_firstPoint && AddLineSegment(event)) {
        m_firstPoint = SCGObject();
        m_previewPiece = SCGObject();
        ExtendChain();
    }
    m_dragging = false;
    if (m_view)
        m_view->ReleaseMouse(false);
}

void vnDrawView::DrawPolyLineMode::ExtendChain()
{
    // A refused press leaves the last segment as it was: the chain holds
    // each segment once.
    const vnItemPtr last = m_lastSegment.lock();
    // After a drag ends at a point, a press on that same spot is refused and the previous segment
    // is still the last one; the comparison keeps it from being added twice.
    if (last && (m_segments.empty() || m_segments.back().lock() != last))
        m_segments.push_back(m_lastSegment);
    vnDoc* doc = Ready();
    if (!doc)
        return;
    vnDocUndo undo(doc, wxGetTranslation("Add Polygon"));
    vnDocResolveConstraints batch(doc);
    // Closing leaves no piece in progress, so the next press begins a new chain. Otherwise the
    // step stays uncommitted and the next piece starts from the preview point.
    if (ClosePolygon(doc)) {
        m_segments.clear();
        undo.Commit();
    } else {
        StartPiece();
    }
}

bool vnDrawView::DrawPolyLineMode::ClosePolygon(vnDoc* doc)
{
    // A triangle is the smallest polygon: chains of one or two segments go on without asking the
    // document, and the third segment brings the first attempt.
    if (m_segments.size() < 3)
        return false;
    doc->ClearSelection();
    // Segments deleted since they were drawn are left out of the attempt, though their expired
    // references stay in the chain.
    vnItemRefList alive;
    for (const vnItemRef& segment : m_segments)
        if (!segment.expired())
            alive.push_back(segment);
    doc->SelectItems(alive, true, true);
    // An empty reference means that no polygon was made; the selection is cleared in either case.
    const bool closed = !doc->AddPolygon(alive).expired();
    doc->ClearSelection();
    return closed;
}
