#pragma once
// Distances drawn as a technical drawing dimensions a length: a dimension
// line parallel to the measured segment at the label's distance from it,
// arrowheads at its ends, extension lines from the measured points (or the
// prolongation of a measured segment) and the value label, which interrupts
// the dimension line. When the label does not fit between the arrowheads
// the dimension is drawn outside: short stubs beyond the ends with inward
// arrowheads. The label is recorded under part 1, the dimension under part 0.

#include <memory>

#include "view/images/ImageGeometry.h"
#include "view/images/vnItemImage.h"

class vnAttachedItem;
class vnDistance;
class vnLine;
struct vqMath2DStyle;

// The base image; it draws the distances that stand for system variables.
class vnDistanceImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    // DrawDistance with the output kind's colour.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    // The whole item; the colour kind chooses the arrowheads' brush.
    virtual void DrawDistance(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int colourKind);
    // Draws the label under part 1 and answers its pixel box; all zero when
    // nothing was drawn. The output label's size and a half-character margin
    // are kept in the item for the label's attachment.
    virtual wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style);
    // The label flags: 0 the value alone at its top-left corner, 2 centred,
    // 3 the output name, arrow and value centred.
    virtual int LabelKind() const { return 0; }
    // The dimension with the label between the arrowheads; false when it
    // does not fit (nothing drawn).
    virtual bool DrawDimensionInside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                     const wxRect& labelBox);
    virtual void DrawDimensionOutside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                      const wxRect& labelBox);

protected:
    // The two measured points in model coordinates.
    virtual void GetEnds(const vnDistance& item, Vec2& first, Vec2& second) const;
};

class vnDistanceAnnotationImage : public vnDistanceImage
{
public:
    using vnDistanceImage::vnDistanceImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // An annotation request (kind 5) that opens empty.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // The annotation's formula centred on the label position.
    wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style) override;
    int LabelKind() const override { return 2; }
};

class vnDistanceConstraintImage : public vnDistanceImage
{
public:
    using vnDistanceImage::vnDistanceImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // A value request (kind 2) holding the current value as text.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 1; }
    // The constraint value chain (ValidateConstraintValue).
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnDistanceMeasureImage : public vnDistanceImage
{
public:
    using vnDistanceImage::vnDistanceImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // An output-name request (kind 6) for every part.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

// A target holding a prepared request, which it hands out for the label but
// not for the dimension (part 0).
class vnLabelRequestTarget : public vnItemTarget
{
public:
    vnLabelRequestTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnItemTarget(item, part), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
using vnDistanceAnnotationTarget = vnLabelRequestTarget;
using vnDistanceConstraintTarget = vnLabelRequestTarget;

// ---- Helpers shared with the arc distance and circle radius images ----

// The offset (device units, along +-unit(a - b)) from the label's centre at
// which the device line from a to b leaves the label box grown by half a
// character width plus the item's line width, its corners rounded.
Vec2 LabelClearance(const vnItem& item, Vec2 a, Vec2 b, const wxRect& labelBox, int charWidth);
// a with the signs of b's components (a component >= 0 counts as positive).
Vec2 MatchSigns(Vec2 a, Vec2 b);
// The prolongation of a measured segment from its end nearer to the model
// point x to `length` beyond x; nothing when x lies on the segment.
void DrawLineExtension(vqDC* dc, const vnZoom& zoom, const vnLine& line, Vec2 x, double length);
// Parent `index` of the item when it is a line item; else null.
std::shared_ptr<vnLine> ParentLine(const vnAttachedItem& item, int index);
// The output label's model size (absolute) and the half-character margin of
// a quantity mark, measured as DrawLabel will draw it.
void MeasureResultLabel(vqDC* dc, const vnZoom& zoom, const vnItem& item, const vnResult& result,
                        vqMath2DStyle& style, int kind, s_vector& size, SCReal& margin);
// Records the output label at the item's attached position under part 1.
wxRect RecordResultLabel(vqDC* dc, const vnZoom& zoom, const vnAttachedItem& item, const vnResult& result,
                         vqMath2DStyle& style, int kind);
// The checks of a typed constraint value (a length): scalar, positive, a
// number, within the geometry's range, free of result names, no equation.
int ValidateConstraintValue(vnDoc* doc, const SymExpression& value, bool report);
// The output-name target every part of a measure's image makes.
std::shared_ptr<vnItemTarget> MakeOutputNameTarget(const vnItemRef& item, const wxRect& box);
