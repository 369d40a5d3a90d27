/*
 * Turns pointer motion into shifts of the geometry origin or of the view. OnMouseEvent anchors a
 * drag, then passes the pixel travel since the previous motion to MoveBy and redraws through
 * Refresh. An undo step is opened when a geometry drag begins, committed by its moves and closed
 * by EndDrag. Changing between moving and panning closes the running drag, so the next motion
 * anchors afresh.
 */
#include "view/modes/DragGridMode.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/CursorSet.h"
#include "draw/vnZoom.h"
#include "view/vnCanvas.h"

namespace {

constexpr int kMoveGeometryCursor = 0;
constexpr int kPanCursor = 1;

} // namespace

vnDrawView::DragGridMode::DragGridMode(vnDrawView* view, bool panning, bool useLeftButton)
    : m_view(view), m_panning(panning), m_useLeftButton(useLeftButton),
      m_cursor(GetCursorSet().Get(panning ? kPanCursor : kMoveGeometryCursor))
{
    // No drag is running yet, so this redraws without marking the document modified.
    Refresh();
}

// An open step that was never committed stores nothing.
vnDrawView::DragGridMode::~DragGridMode() = default;

wxString vnDrawView::DragGridMode::GetStatusText() const
{
    return m_panning ? wxGetTranslation("Panning view") : wxGetTranslation("Moving geometry");
}

void vnDrawView::DragGridMode::OpenMoveStep()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    // A step already open is kept, so BeginDrag can follow SetPanMode, which may have opened one,
    // without starting a second.
    if (doc && !m_panning && !m_moveStep)
        m_moveStep = std::make_unique<vnDocUndo>(doc, _("Move Geometry"));
}

void vnDrawView::DragGridMode::BeginDrag(const wxPoint& at)
{
    m_dragging = true;
    m_lastPointer = at;
    OpenMoveStep();
}

void vnDrawView::DragGridMode::StartAt(const wxPoint& at)
{
    BeginDrag(at);
}

void vnDrawView::DragGridMode::EndDrag()
{
    if (m_dragging && m_moveStep)
        m_moveStep.reset();
    m_dragging = false;
}

void vnDrawView::DragGridMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view)
        return;
    const wxPoint pointer = event.GetPosition();
    m_view->ShowPointerPosition(pointer);
    const bool buttonDown = m_useLeftButton ? event.LeftIsDown() : event.RightIsDown();
    // Presses, releases, plain motion and drags with the other button all land here; without a
    // running drag EndDrag changes nothing.
    if (!(event.Dragging() && buttonDown)) {
        EndDrag();
        return;
    }
    // The first motion of a drag only records where it starts.
    if (!m_dragging) {
        BeginDrag(pointer);
        return;
    }
    // Travel since the last event, not since the press: from (100, 80) to (104, 77) the move is
    // (4, -3). The anchor must advance each time, or earlier travel would be applied again.
    const wxPoint delta = pointer - m_lastPointer;
    m_lastPointer = pointer;
    if (MoveBy(delta.x, delta.y))
        Refresh();
}

bool vnDrawView::DragGridMode::MoveBy(int dx, int dy)
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return false;
    const s_vector page = zoom->PixelVectorToPage(wxPoint(dx, dy));
    if (m_panning) {
        zoom->Translate(page);
    } else {
        const s_point origin = zoom->GetGeometryOrigin();
        zoom->SetGeometryOrigin(s_point(origin.x + page.x, origin.y + page.y));
    }
    // Only a move that changed something is stored.
    if (dx != 0 || dy != 0) {
        m_moved = true;
        // Runs for each non-zero move of the drag, on the same step, which stays open until the
        // drag ends.
        if (m_moveStep)
            m_moveStep->Commit();
    }
    // A zero offset also answers true; false means that there was no zoom to work with.
    return true;
}

bool vnDrawView::DragGridMode::Refresh()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return false;
    m_view->UpdateScrollbars();
    doc->UpdateAllViews();
    if (m_dragging && !m_panning)
        doc->Modify(true);
    return true;
}

void vnDrawView::DragGridMode::SetPanMode(bool panning)
{
    if (m_panning == panning)
        return;
    m_panning = panning;
    // A switch ends the running drag: what it moved is stored (its step was
    // committed by the move).
    m_moveStep.reset();
    // Forces the next motion to record a new start, so travel made in the old mode is not applied
    // in the new one.
    m_dragging = false;
    // Depends on m_panning being set above: a step is opened when the switch is to moving, none
    // when it is to panning.
    OpenMoveStep();
    m_cursor = GetCursorSet().Get(panning ? kPanCursor : kMoveGeometryCursor);
    if (vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr)
        canvas->SetCursor(m_cursor);
}

void vnDrawView::DragGridMode::OnKeyDown(wxKeyEvent& event)
{
    // The m_panning test makes the repeated key events of a held Ctrl harmless; without it each
    // would cut the drag short.
    if (event.ControlDown() && !m_panning)
        SetPanMode(true);
    event.Skip();
}

void vnDrawView::DragGridMode::OnKeyUp(wxKeyEvent& event)
{
    if (!event.ControlDown() && m_panning)
        SetPanMode(false);
    event.Skip();
}

void vnDrawView::DragGridMode::OnMouseCaptureLost()
{
    EndDrag();
}
