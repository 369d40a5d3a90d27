/*
 * Sets up the copy-region mode and ends the mode of a drag from outside once the left button is
 * up.
 */
#include "view/modes/TemporaryModes.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "draw/CursorSet.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kCopyMarqueeCursor = 11;

} // namespace

vnDrawView::CopyMarqueeMode::CopyMarqueeMode(vnDrawView* view, bool copy, bool first, bool second,
                                             const wxRect& rect)
    : m_view(view), m_copy(copy), m_first(first), m_second(second), m_rect(rect),
      m_cursor(GetCursorSet().Get(kCopyMarqueeCursor))
{
}

wxString vnDrawView::CopyMarqueeMode::GetStatusText() const
{
    return wxGetTranslation("Create Region to Copy");
}

void vnDrawView::DragFromOutsideMode::OnMouseEvent(wxMouseEvent& event)
{
    // Pops only while this mode is the current one, since PopMode would otherwise remove another.
    // Popping may destroy this object, so nothing may use its members afterwards.
    if (!event.LeftIsDown() && m_view && m_view->GetMode().get() == this)
        m_view->PopMode();
}
