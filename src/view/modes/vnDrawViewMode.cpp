/*
 * Default mode behaviour: undo and key events are skipped, so event processing continues past the
 * mode, under the standard cursor.
 */
#include "view/modes/vnDrawViewMode.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

void vnDrawView::Mode::OnUndo(wxCommandEvent& event)
{
    event.Skip();
}

void vnDrawView::Mode::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void vnDrawView::Mode::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

const wxCursor* vnDrawView::Mode::GetCursor() const
{
    return wxSTANDARD_CURSOR;
}
