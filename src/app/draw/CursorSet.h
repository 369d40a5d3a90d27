#pragma once
// The program's own mouse cursors, loaded once from the resource pictures with
// their hot spots and asked for by number; a number without a cursor answers
// the standard arrow.

#include <unordered_map>

#include <wx/cursor.h>
#include <wx/string.h>

class CursorSet
{
public:
    // The stored cursor, or the standard arrow.
    wxCursor Get(int number) const;
    // The hot spot the cursor was made with; (-1, -1) for a number without one.
    wxPoint GetHotSpot(int number) const;
    // Loads a picture of any type as the cursor of that number. A hot spot
    // beyond the picture is pulled to its last pixel; a negative one goes to
    // the middle. False, storing nothing, when the picture does not load.
    bool Load(int number, const wxString& location, int hotX, int hotY);
    // The program's cursor pictures, through the resource-path rule.
    void LoadAll();

private:
    struct Entry
    {
        wxCursor cursor;
        wxPoint hotSpot;
    };
    std::unordered_map<int, Entry> m_cursors;
};

// The program's cursor set, made and loaded on the first call.
CursorSet& GetCursorSet();
// Deletes the set; a later GetCursorSet builds it again.
void ReleaseCursorSet();
