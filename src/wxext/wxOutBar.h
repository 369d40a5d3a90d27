#pragma once
// The outlook-bar item that the tool panels' page bar is made of: a window
// with a label, a font, a highlight state and an off-screen buffer that its
// painting goes through.

#include <wx/bitmap.h>
#include <wx/window.h>

class wxDC;
class wxEraseEvent;

class wxOutBarItem : public wxWindow
{
public:
    wxOutBarItem(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted);

    // The off-screen picture of the item, kept at the client size by its users.
    wxBitmap& GetBuffer() { return m_buffer; }

protected:
    // Clears the background and draws the label centred.
    void OnEraseBackground(wxEraseEvent& event);

    bool m_highlighted = false;
    wxBitmap m_buffer;

    wxDECLARE_EVENT_TABLE();
};
