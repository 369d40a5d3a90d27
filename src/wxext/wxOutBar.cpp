/*
 * Draws a labelled item centred on white and repaints it when its highlight state changes.
 */
#include "wxext/wxOutBar.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/event.h>

wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow) EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
    wxEND_EVENT_TABLE()

        wxOutBarItem::wxOutBarItem(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size)
    : wxWindow(parent, id, pos, size, wxNO_BORDER)
{
    SetLabel(label);
}

void wxOutBarItem::SetHighlighted(bool highlighted)
{
    // Setting the same state again returns early and spares a repaint.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    Refresh();
}

void wxOutBarItem::OnEraseBackground(wxEraseEvent& event)
{
    wxClientDC client(this);
    // Falls back to a client DC when the event brings none.
    wxDC* dc = event.GetDC() ? event.GetDC() : &client;
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetFont(GetFont());
    const wxSize clientSize = GetClientSize();
    const wxSize text = dc->GetTextExtent(GetLabel());
    // A label larger than the window starts at 0 instead of a negative offset: width 100 with text
    // 60 gives 20, width 40 gives 0 rather than -10.
    dc->DrawText(GetLabel(), std::max(0, (clientSize.x - text.x) / 2),
                 std::max(0, (clientSize.y - text.y) / 2));
}
