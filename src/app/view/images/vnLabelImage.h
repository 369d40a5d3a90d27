#pragma once
// The image of a point's or line's name label: the name as text at the
// label's attached position, hit as one box and edited as label text.

#include "view/images/vnItemImage.h"

class vnLabelImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A label-text request (kind 3) over the box with the label's text.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
};
