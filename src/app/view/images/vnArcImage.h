#pragma once
// The image of an arc item: on a circle a true circular arc between its two
// points (counterclockwise, as the circle's parameter runs); on any other
// curve, or once its curve item is gone, the arc's own line cache, drawn as
// the function image draws a curve.

#include "view/images/vnLineCacheItemImage.h"

class vnArc;

class vnArcImage : public vnLineCacheItemImage
{
public:
    using vnLineCacheItemImage::vnLineCacheItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // On a circle: the circle at the trial value, over the angles the arc's
    // points have on the circle as it stands.
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // start != end: the circle's part between the two parameters, whatever
    // the arc's own points are.
    void DrawRange(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                   const SCReal& end) override;

    // Whether the arc's curve item is alive and its engine object a circle.
    static bool IsArcOnCircle(const vnArc& arc);
};
