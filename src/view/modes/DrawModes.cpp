/*
 * Defines the status texts of three drawing tools by expanding one macro into a GetStatusText per
 * class; the translation is looked up at each call, so it follows the current language.
 */
#include "view/modes/DrawModes.h"

#include <wx/intl.h>

#define VN_DRAW_MODE_TEXT(Name, Text)                                                                        \
    wxString vnDrawView::Name::GetStatusText() const                                                         \
    {                                                                                                        \
        return wxGetTranslation(Text);                                                                       \
    }

VN_DRAW_MODE_TEXT(DrawCurveApproximationMode, "Drawing Curve Approximation")
VN_DRAW_MODE_TEXT(DrawArcMode, "Drawing Arcs")
VN_DRAW_MODE_TEXT(DrawNgonMode, "Drawing N-gons")

#undef VN_DRAW_MODE_TEXT
