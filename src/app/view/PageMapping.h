#pragma once
// Canvas pixel rectangles as the page sees them, for the writers that draw
// a region of the canvas at another scale.

#include <wx/gdicmn.h>

#include "draw/RealRect.h"

class vnZoom;

// The page rectangle spanned by the rectangle's first and last pixels.
RealRect PageRectOfPixels(const vnZoom& zoom, const wxRect& pixels);
// Canvas pixels per page unit at zoom factor 1 (the zoom's own resolution);
// 0 when the zoom maps no pixel to a positive page length.
double UnzoomedPixelsPerPageUnit(const vnZoom& zoom);
