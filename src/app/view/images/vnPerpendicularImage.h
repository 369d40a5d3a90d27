#pragma once
// The textbook square in the corner of a right angle: between two
// perpendicular lines (constraint or annotation) and at the point where two
// curves touch. The square sits in one of the four quadrants the lines form;
// the image keeps the chosen quadrant while both drawn segments still reach
// more than a quarter of the square's side past the corner, and otherwise
// moves the square to the usable quadrant whose longer segment reaches
// furthest. The chosen quadrants are remembered per item by the image (the
// items do not store one), so each view keeps its own; they are not saved. Segments that stop short of the
// corner are joined to it by extension lines, long-dashed unless the item has a line style of its own.
// Everything is recorded under part 0.

#include <memory>

#include "geom/s_point.h"
#include "geom/vqAngleQuadrant.h"
#include "view/images/vnItemImage.h"

class vnLine;

// One side of the right angle: a direction along its line and the line's
// drawn ends, the near one first (each may be missing).
struct RightAngleArm
{
    s_vector direction{0, 0};
    s_point nearEnd;
    bool hasNearEnd = false;
    s_point farEnd;
    bool hasFarEnd = false;
};

struct RightAngleMarkGeometry
{
    RightAngleArm first;
    RightAngleArm second;
    // The square's outer path A - D - B; D is the corner opposite the
    // vertex.
    s_point A;
    s_point D;
    s_point B;
    s_point corner;
    bool extension[2] = {false, false};
    s_point extensionFrom[2];
    s_point extensionTo[2];
};

class vnPerpendicularImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    // The two lines' common point; false when a line is missing or they
    // are parallel.
    virtual bool GetCorner(const vnItemRef& item, s_point& corner) const;
    // The square from the corner and the arms' directions.
    virtual void BuildSquare(const vnZoom& zoom, double side, RightAngleMarkGeometry& mark) const;
    virtual bool ComputeGeometry(vqDC* dc, const vnZoom& zoom, const vnItemRef& item,
                                 RightAngleMarkGeometry& mark) const;
    virtual bool SetQuadrant(const vnItemRef& item, const vqAngleQuadrant& quadrant) const;
    virtual bool GetQuadrant(const vnItemRef& item, vqAngleQuadrant& quadrant) const;
    virtual bool GetLines(const vnItemRef& item, vnLine*& first, vnLine*& second) const;

    // Two character widths, whole pixels, as a model length; 0 without a
    // context, a zoom or an item.
    double MarkSide(vqDC* dc, const vnZoom* zoom, const vnItem* item) const;
};

class vnPerpendicularAnnotationImage : public vnPerpendicularImage
{
public:
    using vnPerpendicularImage::vnPerpendicularImage;
    // The second side follows the second line, so the mark fits lines that
    // are not exactly perpendicular.
    void BuildSquare(const vnZoom& zoom, double side, RightAngleMarkGeometry& mark) const override;
    bool GetLines(const vnItemRef& item, vnLine*& first, vnLine*& second) const override;
};

class vnTangencyImage : public vnPerpendicularImage
{
public:
    using vnPerpendicularImage::vnPerpendicularImage;
    // The point of contact.
    bool GetCorner(const vnItemRef& item, s_point& corner) const override;
    // The square at the point of contact, the segment between the
    // tangency's two mark points and one as long along the tangent.
    bool ComputeGeometry(vqDC* dc, const vnZoom& zoom, const vnItemRef& item,
                         RightAngleMarkGeometry& mark) const override;
};

// The arm of a line item on the quadrant's side of it: direction made unit
// and reversed, ends swapped, for a cleared flag.
RightAngleArm MakeRightAngleArm(const vnLine& line, bool flag);
