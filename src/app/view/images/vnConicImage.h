#pragma once
// The image of a conic item: an ellipse as one closed polygon of 180 sides
// (filled with the item's brush), a hyperbola as four quarter branches and a
// parabola as two halves, each sampled only over the part of its standard
// curve that the view shows, and a line pair as its two lines cut to the
// view. Everything is recorded under part 1. The drawing works in the
// conic's canonical frame: the conic's transform carries the unit circle,
// the branch (cosh t, sinh t) or the half (t, t^2), t >= 0, onto it.

#include "geom/s_ellipse.h"
#include "view/images/vnItemImage.h"

class gobject;
class vnConic;

class vnConicImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // The conic on the defining points evaluated at the trial value, never
    // filled; a line pair or a degenerate conic draws nothing.
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // The part of the conic between two curve parameters (the angle of an
    // ellipse, the engine conic's parameter otherwise); start = end draws
    // the whole conic.
    void DrawConicArc(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start, const SCReal& end);

    // The ellipse (or its arc from start to end, in canonical angles) with
    // the pen and brush; without a zoom the points are taken as device points.
    static void DrawEllipseArc(vqDC* dc, const vnZoom* zoom, const s_ellipse& conic, const SCReal& start,
                               const SCReal& end, const wxPen& pen, const wxBrush& brush);

private:
    // `engine` answers curve parameters for arcs; the conic is drawn as given.
    static void DrawConicItem(vqDC* dc, vnZoom* zoom, const vnConic& item, const s_ellipse& conic,
                              const gobject* engine, const SCReal& start, const SCReal& end, bool noFill);
};
