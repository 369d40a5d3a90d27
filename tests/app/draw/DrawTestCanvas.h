#pragma once
// A white in-memory bitmap with a memory DC on it, for tests that draw and
// then look at pixels.

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

class DrawTestCanvas
{
public:
    DrawTestCanvas(int width = 200, int height = 200) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        m_dc.SetPen(*wxBLACK_PEN);
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    }
    ~DrawTestCanvas() { m_dc.SelectObject(wxNullBitmap); }

    wxMemoryDC& DC() { return m_dc; }

    // The pixels as they stand now (the DC is detached and attached again).
    wxImage Snapshot()
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return image;
    }

    static bool IsWhite(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
    }
    static bool IsDark(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    }
    // Whether any pixel of the rectangle is not white.
    static bool AnyInk(const wxImage& image, const wxRect& rect)
    {
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                if (!IsWhite(image, x, y))
                    return true;
        return false;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
