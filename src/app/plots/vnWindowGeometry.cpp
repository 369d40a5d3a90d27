/*
 * Stores a window rectangle as four integers, reads it back, and pulls a rectangle that lies off
 * every screen onto the first one. Reading and writing index the caller's key array in the same
 * order, x, y, width, height. ReadStoredGeometry does not look at the screens; OnSomeScreen does
 * that.
 */
#include "plots/vnWindowGeometry.h"

#include <algorithm>

#include <wx/display.h>

#include "wxext/wxConfigEx.h"

bool ReadStoredGeometry(const char* const (&keys)[4], wxRect& rect)
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return false;
    config->SetPath("/Settings");
    long values[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!config->Read(keys[i], &values[i]))
            return false;
    if (values[2] <= 0 || values[3] <= 0)
        return false;
    // Assigned only after all four reads and the size test, so on false the caller's rectangle
    // keeps its old value.
    rect = wxRect(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                  static_cast<int>(values[3]));
    return true;
}

void WriteStoredGeometry(const char* const (&keys)[4], const wxRect& rect)
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return;
    config->SetPath("/Settings");
    config->Write(keys[0], static_cast<long>(rect.x));
    config->Write(keys[1], static_cast<long>(rect.y));
    config->Write(keys[2], static_cast<long>(rect.width));
    config->Write(keys[3], static_cast<long>(rect.height));
    config->Flush();
}

wxRect OnSomeScreen(const wxRect& rect)
{
    const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    if (wxDisplay::GetFromPoint(rect.GetTopLeft()) != wxNOT_FOUND ||
        wxDisplay::GetFromPoint(centre) != wxNOT_FOUND)
        return rect;
    // The client area leaves out task bars; a window larger than it is cut down to fit.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    wxRect moved(screen.GetTopLeft(),
                 wxSize(std::min(rect.width, screen.width), std::min(rect.height, screen.height)));
    return moved;
}
