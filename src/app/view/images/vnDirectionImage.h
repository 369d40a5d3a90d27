#pragma once
// The slope or the direction of a line. A direction is marked like an angle,
// between the horizontal through a point of the line and the line itself,
// and always shows its arrowheads; a slope is marked with the textbook
// triangle: a horizontal run and a vertical rise, each an arrow, from the
// mark's point on the line to a further point of it. The mark is recorded
// under part 1 and the value label under part 2, selected separately as for
// angles.

#include <memory>

#include "view/images/vnAngleImage.h"

class vnDirection;

class vnDirectionImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // As for angles: kind 7 for a selected mark or label.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;

    // Draws the value label under part 2 and answers its pixel box.
    virtual wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style);
    virtual int LabelKind() const { return 0; }

    // Label, markup icon and mark, with the pen of the item's display kind.
    void DrawDirection(vqDC* dc, vnZoom* zoom, const vnItemRef& item);
    // Five character widths as a model length; 0 without a zoom.
    double DirectionArcRadius(const vnZoom* zoom, int charWidth) const;
    double MarginLength(const vnZoom* zoom) const;
    // The mark's points: for a slope P0 to P2 only. False when the item's
    // kind has no mark or the geometry is missing.
    bool ComputeDirectionMark(vnDirection& item, const vnZoom& zoom, int charWidth, double r,
                              AngleMarkGeometry& mark) const;
    void DrawDirectionMark(const AngleMarkGeometry& mark, vqDC* dc, const vnDirection& item,
                           int charWidth) const;
};

class vnDirectionAnnotationImage : public vnDirectionImage
{
public:
    using vnDirectionImage::vnDirectionImage;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 2; }
    wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style) override;
    int LabelKind() const override { return 2; }
};

class vnDirectionConstraintImage : public vnDirectionImage
{
public:
    using vnDirectionImage::vnDirectionImage;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 2; }
    // As for angles, without the scale check.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnDirectionMeasureImage : public vnDirectionImage
{
public:
    using vnDirectionImage::vnDirectionImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

// Part 1 the mark, part 2 the label, any other part both.
class vnDirectionItemTarget : public vnItemTarget
{
public:
    using vnItemTarget::vnItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};

// Hands its request out for the label (part 2) and the whole item (-1).
class vnDirectionValueTarget : public vnDirectionItemTarget
{
public:
    vnDirectionValueTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnDirectionItemTarget(item, part), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
using vnDirectionAnnotationTarget = vnDirectionValueTarget;
using vnDirectionConstraintTarget = vnDirectionValueTarget;
