#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/settings.h>

// How a formula or a value is drawn: the font (script levels scale it), the
// colour and line width of the label that shows it, and for number texts the
// digits. Needs the toolkit running (the default font is the system's).
struct vqMath2DStyle
{
    enum DisplayMode {
        kFormula = 0,
        kNumericValue = 1,
    };

    vqMath2DStyle() : font(*wxNORMAL_FONT) {}

    int displayMode = kFormula;
    wxColour colour = *wxBLACK;
    wxFont font;
    bool display = false;
    int lineWidth = 1;
    int digits = 7;
};
