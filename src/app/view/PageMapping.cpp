#include "view/PageMapping.h"

#include <cmath>

#include "draw/vnZoom.h"

RealRect PageRectOfPixels(const vnZoom& zoom, const wxRect& pixels)
{
    const s_point a = zoom.FromPixelBase(pixels.GetTopLeft());
    const s_point b = zoom.FromPixelBase(wxPoint(pixels.x + pixels.width - 1, pixels.y + pixels.height - 1));
    return RealRect(wxRealPoint(a.x.x, a.y.x), wxRealPoint(b.x.x, b.y.x));
}

double UnzoomedPixelsPerPageUnit(const vnZoom& zoom)
{
    const double pageUnitsPerPixel =
        (zoom.FromPixelBase(wxPoint(1, 0)).x - zoom.FromPixelBase(wxPoint(0, 0)).x).x;
    const double scale = zoom.GetScale().x;
    const double perUnit = 1 / (pageUnitsPerPixel * scale);
    return std::isfinite(perUnit) && perUnit > 0 ? perUnit : 0;
}
