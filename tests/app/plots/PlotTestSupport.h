#pragma once
// Results, variables and pixel helpers shared by the plot tests.

#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "doc/eval/vnResult.h"
#include "doc/vnVariableContainer.h"
#include "expr/core/SymScalar.h"

namespace plottest {

// The document's variable x; results use its very node.
inline const SymScalar& X()
{
    static const SymScalar x(L"x", SCReal(0));
    return x;
}

inline vnVariable VariableX()
{
    return vnVariable(SCName(L"x"), X(), false);
}

inline vnResult Named(const std::wstring& name, const SymExpression& value)
{
    vnResult result(value, kResultComplete);
    result.name = SCName(name);
    return result;
}

// A white bitmap of the size with a memory context on it.
struct Canvas
{
    Canvas(int width, int height) : bitmap(width, height, 24), dc(bitmap)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxImage Image()
    {
        dc.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return image;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

inline bool IsDark(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

inline bool IsWhite(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return true;
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// Whether any pixel within `reach` of (x, y) is dark.
inline bool DarkNear(const wxImage& image, int x, int y, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (IsDark(image, x + dx, y + dy))
                return true;
    return false;
}

// Whether any pixel within `reach` of (x, y) is not white.
inline bool InkNear(const wxImage& image, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (!IsWhite(image, x + dx, y + dy))
                return true;
    return false;
}

// Lets the toolkit deliver what is queued: paints, sizes, posted events.
inline void Settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
}

// What the window shows.
inline wxImage Screenshot(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        wxClientDC client(window);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    return shot.ConvertToImage();
}

} // namespace plottest
