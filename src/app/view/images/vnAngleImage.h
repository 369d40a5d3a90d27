#pragma once
// Angles drawn as a textbook marks them: two short arm strokes from the
// vertex, an arc between the arms with arrowheads at its ends and, for angles
// marked congruent, tic marks across the arc or extra arcs beside it. A small
// angle whose arc would be too short for its arrowheads is drawn split: two
// short arcs outside the arms with the arrowheads pointing in. The mark is
// recorded under part 1 and the value label, which the item's attachment
// places beside the arc, under part 2, so that each is selected on its own.
// While the user turns the mark into another quadrant, the mark of the
// target quadrant (part 1) and the live, turned mark (part 0) show together.
//
// The image writes three things into the item as it draws: the attachment's
// side flag (before every draw), the arc radius (cached once, for line-line
// attachments only) and the split-mark flag, which switches with hysteresis.

#include <memory>

#include "geom/s_point.h"
#include "view/images/vnItemImage.h"

class vnAngle;
struct vqMath2DStyle;

// The frame of a mark: the unit directions of its two arms and the vertex,
// model coordinates.
struct AngleFrame
{
    s_vector d1{0, 0};
    s_vector d2{0, 0};
    s_point V;
};

// The points of one drawn mark, device coordinates: P0 the vertex, P1 and P2
// the outer ends of the arm strokes, P3 -> P4 the arc (the first arc of a
// split mark), P5 -> P6 the second arc of a split mark, P7 and P8 the points
// the arrowheads aim from.
struct AngleMarkGeometry
{
    s_point P[9];
    bool split = false;
};

class vnAngleImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;

    // The mark with the output kind's pen.
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // Kind 7 for a selected mark (part 1) or label (part 2), else the item's
    // highlight kind.
    bool GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const override;
    // Selects the mark and the label separately.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;

    // The label flags handed to the output label: 2 centred, 3 with the
    // output name.
    virtual int LabelKind() const = 0;
    // Draws the value label under part 2 and answers its pixel box; all zero
    // when nothing was drawn.
    virtual wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style);

    // Label, markup icon and mark with the pen of the display kind.
    void DrawAngle(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int penKind);
    // The arc radius as a model length: five character widths, more with tic
    // marks or extra arcs; 0 without a zoom.
    double ArcRadius(const vnZoom* zoom, int charWidth, const vnItem& item) const;
    // The construction margin (pixels) as a model length; 0 without a zoom.
    double MarginLength(const vnZoom* zoom) const;
    // The mark's points for the frame mode (0 as it is, 1 turned by the
    // pending rotation, 2 in the quadrant the rotation leads to). Updates the
    // cached radius and the split flag. False when there is nothing to draw.
    bool ComputeMark(vnAngle& angle, const vnZoom& zoom, int charWidth, double r, AngleMarkGeometry& mark,
                     int frameMode) const;
    void DrawMark(const AngleMarkGeometry& mark, vqDC* dc, const vnAngle& angle, int charWidth) const;
};

// The frame of the mark for the frame mode; for lines that do not meet, the
// vertex is the midpoint of the lines' anchor points. False when the item
// has no line-line attachment or a parent is no line.
bool GetAngleFrame(const vnAngle& angle, int frameMode, AngleFrame& frame);
// Where the angle's label goes: its attached position, or the midpoint of
// the lines' anchor points when the lines do not meet.
s_point AngleLabelAnchor(const vnAngle& angle);

class vnAngleAnnotationImage : public vnAngleImage
{
public:
    using vnAngleImage::vnAngleImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // The label opens an annotation editor; the mark does not.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 2; }
    int LabelKind() const override { return 2; }
    // The annotation's formula centred on the label position; nothing (and
    // no part 2) without a formula.
    wxRect DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style) override;
};

class vnAngleConstraintImage : public vnAngleImage
{
public:
    using vnAngleImage::vnAngleImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // The label opens a value editor; the mark does not.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int GetValuePart() const override { return 2; }
    // Scalar, a number, within the geometry's range, free of result names,
    // no equation.
    int ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value, int flag) override;
    int LabelKind() const override { return 2; }
};

class vnAngleMeasureImage : public vnAngleImage
{
public:
    using vnAngleImage::vnAngleImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;
    // Every part edits the output name; the mark and the label are still
    // selected apart, so that the mark can be turned on its own.
    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    int LabelKind() const override { return 3; }
};

// Selection of an angle's or a direction's parts: part 1 the mark, part 2
// the label, any other part both.
class vnAngleItemTarget : public vnItemTarget
{
public:
    using vnItemTarget::vnItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};

// An angle target that carries an edit request, handed out for the label
// (part 2) and the whole item (-1) only.
class vnAngleValueTarget : public vnAngleItemTarget
{
public:
    vnAngleValueTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnAngleItemTarget(item, part), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};
using vnAngleAnnotationTarget = vnAngleValueTarget;
using vnAngleConstraintTarget = vnAngleValueTarget;

// A measure's target: the output-name request for every part.
class vnAngleMeasureTarget : public vnAngleItemTarget
{
public:
    vnAngleMeasureTarget(const vnItemRef& item, int part, std::shared_ptr<vnEditRequest> request)
        : vnAngleItemTarget(item, part), m_request(std::move(request))
    {
    }
    std::shared_ptr<vnEditRequest> CreateEditRequest(vnDoc* doc) override;

private:
    std::shared_ptr<vnEditRequest> m_request;
};

// ---- Helpers shared with the direction images ----

// The highlight of display kind `kind` from its default record.
void KindHighlight(int kind, int* extraWidth, wxColour* colour);
// Draws the arc mark's strokes and arcs (arms, arc, second arc of a split
// mark), then its two arrowheads when `heads` is set, with the brush of the
// colour.
void DrawArcMark(vqDC* dc, const AngleMarkGeometry& mark, const wxColour& brushColour, bool heads,
                 int charWidth);
// The validators of a typed angle or direction value, with the scale check
// or without.
int ValidateAngleValue(vnDoc* doc, const SymExpression& value, bool withScale, bool report);
