/*
 * Turns mouse drags into moves of the whole figure, by translating the zoom when panning and by
 * moving its geometry otherwise. Every motion applies just the distance since the previous one, so
 * m_last and m_dragging carry the drag from event to event.
 */
#include "view/modes/DragGridMode.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "draw/CursorSet.h"
#include "draw/vnCanvas.h"
#include "view/vnZoom.h"

namespace {

constexpr int kMoveGeometryCursor = 0;
constexpr int kPanCursor = 1;

} // namespace

vnDrawView::DragGridMode::DragGridMode(vnDrawView* view, bool pan, bool sticky)
    : m_view(view), m_pan(pan), m_sticky(sticky),
      m_cursor(GetCursorSet().Get(pan ? kPanCursor : kMoveGeometryCursor))
{
}

wxString vnDrawView::DragGridMode::GetStatusText() const
{
    return m_pan ? wxGetTranslation("Panning view") : wxGetTranslation("Moving geometry");
}

void vnDrawView::DragGridMode::OnMouseEvent(wxMouseEvent& event)
{
    vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    if (!zoom)
        return;
    // A temporary drag follows the button that started it; a sticky tool
    // drags with the left button.
    const bool down = m_sticky ? event.LeftIsDown() : event.RightIsDown() || event.LeftIsDown();
    const wxPoint at = event.GetPosition();
    // Any event that is not a drag with the button held ends the drag; a press also starts the
    // next one at its position.
    if (!down || !event.Dragging()) {
        m_dragging = false;
        if (event.ButtonDown())
            m_last = at, m_dragging = true;
        return;
    }
    // Without a known start the first motion only sets the reference point, or the figure would
    // jump by the distance from an old m_last.
    if (!m_dragging) {
        m_last = at;
        m_dragging = true;
        return;
    }
    const wxPoint delta = at - m_last;
    m_last = at;
    if (delta.x == 0 && delta.y == 0)
        return;
    if (m_pan)
        zoom->Translate(zoom->PixelVectorToPage(delta));
    else
        zoom->MoveGeometry(zoom->PixelVectorToPage(delta));
    m_moved = true;
    if (vnCanvas* canvas = m_view->GetCanvas())
        canvas->Refresh(false);
}
