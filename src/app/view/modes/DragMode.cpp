/*
 * Moves the selection in steps taken at idle time. Mouse events store the pointer in
 * m_currentPointer, and OnIdle drags from m_appliedPointer to it and then makes the two equal. A
 * release, a lost capture or a failed move leads to Finish, which applies the rest, lets the
 * document settle the drag and pops the mode. m_ended keeps late events from doing this twice.
 */
#include "view/modes/DragMode.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"

vnDrawView::DragMode::DragMode(vnDrawView* view, const wxPoint& pressPosition)
    : m_view(view), m_appliedPointer(pressPosition), m_currentPointer(pressPosition)
{
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        m_dragStep = std::make_unique<vnDocUndo>(doc, _("Drag"));
    BeginDrag();
}

// The step closes here: a drag that moved something stores "Drag", one that
// never moved stores nothing.
vnDrawView::DragMode::~DragMode() = default;

wxString vnDrawView::DragMode::GetStatusText() const
{
    return _("Dragging");
}

void vnDrawView::DragMode::OnMouseEvent(wxMouseEvent& event)
{
    if (m_ended)
        return;
    // Stored before the button is tested, so the position of the release itself is still applied
    // by EndDrag.
    m_currentPointer = event.GetPosition();
    if (m_view && event.Dragging() && event.LeftIsDown())
        return;
    Finish();
}

void vnDrawView::DragMode::OnMouseCaptureLost()
{
    if (!m_ended)
        Finish();
}

void vnDrawView::DragMode::OnIdle(wxIdleEvent&)
{
    if (m_ended || m_currentPointer == m_appliedPointer)
        return;
    const bool applied = DragBy(m_appliedPointer, m_currentPointer);
    // Advanced even after a failed move; otherwise EndDrag, called through Finish, would try the
    // same move again.
    m_appliedPointer = m_currentPointer;
    if (!applied)
        Finish();
}

bool vnDrawView::DragMode::DragBy(const wxPoint& from, const wxPoint& to)
{
    const vnZoom* zoom = m_view ? m_view->GetZoom() : nullptr;
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!zoom || !doc)
        return false;
    doc->DragSelection(zoom->FromPixel(from), zoom->FromPixel(to), zoom->FromPixelBase(from),
                       zoom->FromPixelBase(to));
    // Each move commits the one step opened in the constructor.
    if (m_dragStep)
        m_dragStep->Commit();
    const vnItemRef single = doc->GetSingleSelectedItem();
    // Read after the move, so a point dragged alone shows its new coordinates.
    if (const vnItemPtr item = single.lock(); item && dynamic_cast<const vnPoint*>(item.get()))
        m_view->ShowModelCoordinates(GetPointLocation(item->GetSCGObject()));
    return true;
}

void vnDrawView::DragMode::BeginDrag()
{
    if (m_view)
        m_view->HideEnvelopesOnDrag(true);
}

void vnDrawView::DragMode::EndDrag()
{
    if (m_ended)
        return;
    // Whatever moved since the last idle step still counts: the selection
    // ends where the button was released.
    if (m_currentPointer != m_appliedPointer) {
        DragBy(m_appliedPointer, m_currentPointer);
        m_appliedPointer = m_currentPointer;
    }
    // Set before the calls to the view and the document, so an event they cause finds the drag
    // already ended.
    m_ended = true;
    if (!m_view)
        return;
    m_view->HideEnvelopesOnDrag(false);
    if (vnDoc* doc = m_view->GetDoc())
        doc->DragSelectedItems();
}

void vnDrawView::DragMode::Finish()
{
    EndDrag();
    // Pops only while this mode is on top, so another mode is not removed by mistake. The pop may
    // destroy this object: touch no member after it.
    if (m_view && m_view->GetMode().get() == this)
        m_view->PopMode();
}
