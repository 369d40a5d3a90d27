#pragma once
// The place and size of the plot and table windows, kept as four integers
// under "/Settings" of the program's configuration.

#include <wx/gdicmn.h>

// The window's place and size as stored under "/Settings"; false unless all
// four entries are there.
bool ReadStoredGeometry(const char* const (&keys)[4], wxRect& rect);
void WriteStoredGeometry(const char* const (&keys)[4], const wxRect& rect);
// The rectangle moved onto the first screen when no screen shows its
// top-left corner or its centre.
wxRect OnSomeScreen(const wxRect& rect);
