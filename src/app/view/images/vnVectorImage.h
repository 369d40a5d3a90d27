#pragma once
// The image of a vector: the line from its start to its end point with a
// filled arrowhead at the end, 3.2 character widths of the item's font long
// and 0.8 wide to each side, so that the head grows with the figure's text.

#include "view/images/vnItemImage.h"

class vnVectorImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    void DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup* lookup,
                       const SymScalar& variable, const SCReal& value) override;
    // The shaft from the model point `from` to `to` and the head at `to`.
    static void DrawVectorArrow(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& from,
                                const s_point& to);
};
