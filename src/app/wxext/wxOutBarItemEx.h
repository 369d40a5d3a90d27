#pragma once
// An outlook-bar item with a picture of its own: a 48-pixel picture centred
// above a 20-pixel label band, for an item 104 pixels wide, painted through
// the item's buffer.

#include <memory>

#include "wxext/wxOutBar.h"

class wxOutBarItemEx : public wxOutBarItem
{
public:
    // Keeps the bitmap (may be none: then the item paints as a plain one).
    wxOutBarItemEx(wxWindow* parent, wxWindowID id, const wxString& label, wxBitmap* bitmap,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxOutBarItemEx() override;

    // Draws the picture and the label into the buffer at the client size.
    void RenderToBuffer();
    void DrawContent(wxDC& dc);

private:
    void Redraw();
    void OnEraseBackground(wxEraseEvent& event);

    wxBitmap* m_bitmap = nullptr;

    wxDECLARE_EVENT_TABLE();
};
