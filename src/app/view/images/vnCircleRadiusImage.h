#pragma once
// Circle radii drawn as a radius dimension: a line from the centre toward the
// label, ending on the circle with one arrowhead and interrupted by the value
// label; when the label does not fit on it, a leader from the label to the
// nearest point of the circle with an arrowhead there pointing to the
// centre. The line turns with the label. Label under part 1, dimension under
// part 0.

#include <memory>

#include "view/images/vnItemImage.h"

class vnCircleRadius;
struct vqMath2DStyle;

// The base image; it draws the radii that stand for system variables.
class vnCircleRadiusImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    // DrawRadius with the output kind's pen.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    virtual int LabelKind() const { return 0; }
    // Draws the label under part 1 and answers its pixel box; all zero when
    // nothing was drawn.
    virtual wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style);

    // The whole item; the pen kind chooses the dimension's pen, the brush is
    // the line colour of the item's own kind.
    void DrawRadius(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int penKind);
    // The radius line toward the label; false when the label does not fit
    // before the circle (nothing drawn).
    bool DrawRadiusInside(vqDC* dc, vnZoom* zoom, vnCircleRadius& item, const s_point& label,
                          const wxRect& labelBox);
    // The leader from the nearest circle point to the label; only for
    // circles given by a centre and a point.
    void DrawRadiusOutside(vqDC* dc, vnZoom* zoom, vnCircleRadius& item, const s_point& label,
                           const wxRect& labelBox);
};

class vnCircleRadiusAnnotationImage : public vnCircleRadiusImage
{
public:
    using vnCircleRadiusImage::vnCircleRadiusImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // An annotation request (kind 5) with the formula's text, for every part.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    int LabelKind() const override { return 2; }
    wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style) override;
};

class vnCircleRadiusConstraintImage : public vnCircleRadiusImage
{
public:
    using vnCircleRadiusImage::vnCircleRadiusImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A value request (kind 2) with the value's text, for every part.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnCircleRadiusMeasureImage : public vnCircleRadiusImage
{
public:
    using vnCircleRadiusImage::vnCircleRadiusImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

// The radius targets stand for their request whatever part they were made
// for.
using vnCircleRadiusAnnotationTarget = vnRequestTarget;
using vnCircleRadiusConstraintTarget = vnRequestTarget;
