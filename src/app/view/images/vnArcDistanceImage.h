#pragma once
// Arc lengths drawn as an angular dimension: a dimension arc concentric with
// the arc's circle at the label's distance outside it (at least 28 pixels),
// radial extension lines, arrowheads at its ends and the value label, which
// interrupts it. A label outside the arc's angular span leaves two short
// stubs with inward arrowheads. An arc not on a circle given by a centre and
// a point is drawn as a straight distance between its ends.

#include <memory>

#include "view/images/vnDistanceImage.h"

class gcircle;
class s_region;
class vnArc;

class vnArcDistanceImage : public vnDistanceImage
{
public:
    using vnDistanceImage::vnDistanceImage;

    bool DrawDimensionInside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                             const wxRect& labelBox) override;
    // Nothing when the arc's circle is known (the arc drawing covers both
    // forms); the straight outside form otherwise.
    void DrawDimensionOutside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                              const wxRect& labelBox) override;

protected:
    // The arc's start and end, the straight fallback's ends.
    void GetEnds(const vnDistance& item, Vec2& first, Vec2& second) const override;
};

class vnArcDistanceAnnotationImage : public vnArcDistanceImage
{
public:
    using vnArcDistanceImage::vnArcDistanceImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // An annotation request (kind 5) with the formula's text.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style) override;
    int LabelKind() const override { return 2; }
};

class vnArcDistanceMeasureImage : public vnArcDistanceImage
{
public:
    using vnArcDistanceImage::vnArcDistanceImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

using vnArcDistanceAnnotationTarget = vnLabelRequestTarget;

// The engine circle (given by a centre and a point) that carries the
// measured arc; null when there is none.
const gcircle* ArcCircle(const vnItem& item);
// The arc the item measures; null when there is none.
std::shared_ptr<vnArc> MeasuredArc(const vnItem& item);
// The angle of the point about the centre, in [0, 2 pi].
double AngleOnCircle(Vec2 centre, Vec2 point);
Vec2 PointOnCircleAtAngle(Vec2 centre, double radius, double angle);
// The dimension arc of radius `radius` about the model centre from `from` to
// `to`, left open where it crosses the label region (model box); false, with
// nothing drawn, when fewer than two crossings lie within the span.
bool DrawArcWithLabelGap(vqDC* dc, const vnZoom& zoom, const s_region& label, Vec2 centre, double radius,
                         Vec2 from, Vec2 to, double startAngle, double endAngle, double labelAngle);
