#pragma once
// How a table's text looks: row labels, alignment, font and colour, and the
// table's title. A plain value, copied and assigned whole; table data and the
// display properties of table boxes each hold one.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class TextStyle
{
public:
    TextStyle();

    wxFont GetFont() const { return font; }
    wxColour GetFontColour() const { return fontColour; }
    wxString GetTitle() const { return title; }
    wxFont GetTitleFont() const { return titleFont; }
    wxColour GetTitleColour() const { return titleColour; }

    bool operator==(const TextStyle& other) const = default;

    bool showRowLabels = true;
    int verticalAlignment = 0x900;   // toolkit alignment flags: 0 top, 0x900 centre, 0x400 bottom
    int horizontalAlignment = 0x200; // 0 left, 0x900 centre, 0x200 right
    wxColour fontColour;
    wxFont font;
    wxString title;
    wxFont titleFont;
    wxColour titleColour;
};
