/*
 * Paints a picture button through the buffer it inherits. The erase step renders background,
 * picture and label into m_buffer and copies that to the window, so the base class's paint handler
 * finds a buffer of the client size to show. Without a bitmap the base class does the erasing.
 */
#include "wxext/wxOutBarItemEx.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/event.h>

wxBEGIN_EVENT_TABLE(wxOutBarItemEx, wxOutBarItem) EVT_ERASE_BACKGROUND(wxOutBarItemEx::OnEraseBackground)
    wxEND_EVENT_TABLE()

        namespace
{

    // Halves rounded towards minus infinity.
    int FloorHalf(int value)
    {
        return static_cast<int>(std::floor(value / 2.0));
    }

} // namespace

wxOutBarItemEx::wxOutBarItemEx(wxWindow* parent, wxWindowID id, const wxString& label, wxBitmap* bitmap,
                               const wxPoint& pos, const wxSize& size)
    : wxOutBarItem(parent, id, label, pos, size), m_bitmap(bitmap)
{
}

wxOutBarItemEx::~wxOutBarItemEx()
{
    delete m_bitmap;
}

void wxOutBarItemEx::OnEraseBackground(wxEraseEvent& event)
{
    if (m_bitmap)
        Redraw();
    else
        wxOutBarItem::OnEraseBackground(event);
}

void wxOutBarItemEx::Redraw()
{
    RenderToBuffer();
    wxClientDC dc(this);
    dc.DrawBitmap(m_buffer, 0, 0);
}

void wxOutBarItemEx::RenderToBuffer()
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!m_buffer.IsOk() || m_buffer.GetSize() != size)
        m_buffer = wxBitmap(size);
    wxMemoryDC dc(m_buffer);
    const wxBrush highlight(wxColour(169, 209, 255), wxBRUSHSTYLE_SOLID);
    dc.SetBackground(m_highlighted ? highlight : *wxWHITE_BRUSH);
    dc.Clear();
    DrawContent(dc);
    // The bitmap is released here because a bitmap still selected into a memory DC must not be
    // drawn on another one.
    dc.SelectObject(wxNullBitmap);
}

void wxOutBarItemEx::DrawContent(wxDC& dc)
{
    if (m_bitmap && m_bitmap->IsOk())
        dc.DrawBitmap(*m_bitmap, 28, 2, true);
    dc.SetFont(GetFont());
    const wxSize text = dc.GetTextExtent(GetLabel());
    // A label 61 pixels wide starts at 21 (43 halved, rounded down); one wider than 104 starts at
    // 0 and runs off the right.
    const int x = std::max(0, FloorHalf(104 - text.x));
    const int y = 50 + std::max(0, FloorHalf(20 - text.y));
    dc.DrawText(GetLabel(), x, y);
}
