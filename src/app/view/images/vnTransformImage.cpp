/*
 * Draws the small symbols that stand for transformations: a cross of arrows, an arc with a head, a
 * diamond on the mirror line and a short arrow beside the vector. Their sizes derive from the
 * item's character width, apart from the translation arrow's normal length, which follows its
 * vector. Each Draw locks the item, computes device points and gives up on the symbol if one is
 * not finite. Dilation and rotation also show a value label, recorded as part 1, and share the
 * edit request and the validation of a new value.
 */
#include "view/images/vnTransformImage.h"

#include <cmath>

#include "doc/items/vnTransform.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/graph/gline.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gsegment.h"
#include "view/images/ImageGeometry.h"
#include "view/images/OutputLabel.h"
#include "view/modes/Validators.h"

namespace {

constexpr int kTransformKind = 3;
// Added to the label's device y, which grows downwards, so a positive value lowers the label a
// little.
constexpr double kDilationLift = 2.5;
constexpr double kRotationHeadHalfAngle = 15;
// In model units: the bit of shaft kept behind the head when a translation arrow is too short for
// it.
constexpr double kShortShaft = 0.008;
// In model units, so the distance between arrow and vector grows on screen with the zoom.
constexpr double kTranslationOffset = 0.1;

// Null when the item is gone or is of another type.
template <class T> std::shared_ptr<T> Lock(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<T>(item.lock());
}

// The engine object of the item's first parent.
const gobject* FirstParentObject(const vnAttachedItem& item)
{
    // Null when there is no parent; the dynamic_cast at the callers passes that on, so they need
    // one test only.
    const vnItemPtr parent = item.GetParentItem(0).lock();
    return parent ? parent->GetSCGObject().Get() : nullptr;
}

// The symbol's pen and a transparent brush; arrowheads take a solid brush of
// the line colour.
void SymbolTools(vqDC* dc, const vnItem& item, const vnZoom* zoom)
{
    dc->SetPen(GetScaledPen(item.displayProperties, kTransformKind, zoom));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
}

wxBrush HeadBrush(const vnItem& item)
{
    return wxBrush(item.displayProperties.GetLineColour(kTransformKind), wxBRUSHSTYLE_SOLID);
}

std::shared_ptr<vnItemTarget> ValueTarget(const vnItemRef& item, const wxRect& box, const std::wstring& text,
                                          bool angle)
{
    // The request holds the value's text and whether it is an angle; the target hands it out when
    // the label is edited.
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = text;
    request->angleValue = angle;
    return std::make_shared<vnRequestTarget>(item, request);
}

} // namespace

int ValidateTransformValue(vnDoc* doc, const SymExpression& value, int flag)
{
    IsScalarValidator scalar;
    IsANumberValidator number;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    // Takes pointers to the validators above, so it is declared after them and destroyed before
    // them.
    ValidatorManager manager(value);
    manager.Add(&scalar);
    manager.Add(&number);
    manager.Add(&contents);
    manager.Add(&notEquation);
    return manager.Validate(flag != 0);
}

void vnTransformImage::DrawValueLabel(vqDC* dc, vnZoom* zoom, vnItem& item, const vnResult& value,
                                      double lift)
{
    auto* attached = dynamic_cast<vnAttachedItem*>(&item);
    // Only an attached item can compute a label position; others get no label.
    if (!attached)
        return;
    vqMath2DStyle style = MakeMath2DStyle(item, zoom);
    // The item's value type replaces the display mode that the general style set up.
    style.displayMode = item.GetValueType();
    dc->GetRecorder().SetTarget(1);
    s_point at = zoom->ToDevice(attached->ComputeAttachedPosition(0));
    // Lifts the label by one character height: y 100, height 16 and lift 2.5 give 86.5.
    at.y = at.y - SCReal(dc->GetCharHeight()) + SCReal(lift);
    RecordOutputLabel(dc, value, at, style, LabelKind());
    // Back to part 0, so that the symbol drawn next is not recorded as part of the label.
    dc->GetRecorder().SetTarget(0);
}

// ---- Dilation ----

void vnDilationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto dilation = Lock<vnDilation>(item);
    if (!dc || !zoom || !dilation)
        return;
    PenBrushScope tools(dc);
    // Drawn before the centre is looked up, so a missing parent costs the symbol but not the
    // label.
    DrawValueLabel(dc, zoom, *dilation, dilation->GetFactor(), kDilationLift);
    const vnItemPtr centre = dilation->GetParentItem(0).lock();
    if (!centre)
        return;
    SymbolTools(dc, *dilation, zoom);
    Vec2 c = ToDevice(*zoom, ToVec(centre->GetPosition()));
    c.y -= 1;
    // Tested before the points are converted to whole pixels, which infinite or undefined
    // coordinates do not survive.
    if (!IsFinite(c))
        return;
    const int cw = ItemCharWidth(dc, zoom, *dilation);
    // With a character width of 8 the arms are 20 pixels long and k below is 6 (6.4 cut off).
    const double e = 2.5 * cw;
    const Vec2 ends[4] = {{c.x, c.y + e}, {c.x, c.y - e}, {c.x - e, c.y}, {c.x + e, c.y}};
    DrawDeviceLine(*dc, c, ends[0]);
    DrawDeviceLine(*dc, ends[1], c);
    DrawDeviceLine(*dc, ends[2], c);
    DrawDeviceLine(*dc, c, ends[3]);
    // The lines needed the transparent brush; the filled heads take the line colour from here on.
    dc->SetBrush(HeadBrush(*dilation));
    const int k = static_cast<int>(0.8 * cw);
    for (const Vec2& end : ends)
        dc->DrawArrow(ToPoint(c), ToPoint(end), vqDC::kArrowFilled, k, cw);
}

std::shared_ptr<vnItemTarget> vnDilationImage::CreateTarget(const vnItemRef& item, const wxRect& box, int)
{
    const auto dilation = Lock<vnDilation>(item);
    // The factor is a plain number, so the request is not marked as an angle.
    return dilation ? ValueTarget(item, box, dilation->GetFactorText(), false) : nullptr;
}

int vnDilationImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value, int flag)
{
    return ValidateTransformValue(doc, value, flag);
}

// ---- Rotation ----

void vnRotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto rotation = Lock<vnRotation>(item);
    if (!dc || !zoom || !rotation)
        return;
    PenBrushScope tools(dc);
    DrawValueLabel(dc, zoom, *rotation, rotation->GetAngle(), 0);
    const vnItemPtr centre = rotation->GetParentItem(0).lock();
    if (!centre)
        return;
    SymbolTools(dc, *rotation, zoom);
    const int cw = ItemCharWidth(dc, zoom, *rotation);
    const Vec2 c = ToVec(centre->GetPosition());
    // Three character widths in pixels, turned into model units: with a width of 8 the radius is
    // 24 pixels at each zoom.
    const double length = DeviceValue(zoom->PixelLengthToModel(static_cast<int>(3 * cw)));
    // The arc's ends lie diagonally from the centre, mirror images of each other towards negative
    // model y.
    const Vec2 s = ToDevice(*zoom, c + length * Unit({1, -1}));
    const Vec2 t = ToDevice(*zoom, c + length * Unit({-1, -1}));
    const Vec2 centreDevice = ToDevice(*zoom, c);
    if (!IsFinite(s) || !IsFinite(t) || !IsFinite(centreDevice))
        return;
    dc->DrawArc(ToPoint(s), ToPoint(t), ToPoint(centreDevice));
    dc->SetBrush(HeadBrush(*rotation));
    // The head's direction can be fixed because its end of the arc keeps the same place relative
    // to the centre. Its size is 14 for a character width of 8.
    DrawFilledHead(*dc, t, Unit({0.42, 1}), kRotationHeadHalfAngle, static_cast<int>(1.8 * cw));
}

std::shared_ptr<vnItemTarget> vnRotationImage::CreateTarget(const vnItemRef& item, const wxRect& box, int)
{
    const auto rotation = Lock<vnRotation>(item);
    // Marked as an angle, unlike the dilation's factor.
    return rotation ? ValueTarget(item, box, rotation->GetAngleText(), true) : nullptr;
}

int vnRotationImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value, int flag)
{
    return ValidateTransformValue(doc, value, flag);
}

// ---- Reflection ----

void vnReflectionImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto reflection = Lock<vnReflection>(item);
    if (!dc || !zoom || !reflection)
        return;
    // Also null for a missing parent or for an object that is not a line, and then nothing is
    // drawn.
    const auto* line = dynamic_cast<const gline*>(FirstParentObject(*reflection));
    if (!line)
        return;
    Vec2 p0, d;
    // Tested first because a segment is a line too. It gives its direction directly, while for
    // other lines the direction is the normal of the line's vector.
    if (const auto* segment = dynamic_cast<const gsegment*>(line)) {
        p0 = ToVec(segment->foot());
        d = ToVec(segment->displacement());
    } else {
        p0 = ToVec(line->foot());
        d = UnitNormal(ToVec(line->line().GetVector()));
    }
    // A segment's displacement has the segment's length; without this step the symbol would grow
    // with it.
    d = Unit(d);
    const Vec2 n = UnitNormal(d);
    const int cw = ItemCharWidth(dc, zoom, *reflection);
    // Half the diamond's diagonal: 16 pixels for a character width of 8, expressed in model units.
    const double g = DeviceValue(zoom->PixelLengthToModel(static_cast<int>(2 * cw)));
    // a and b lie on the mirror line, p and q at the same distance on either side of it; the four
    // lines below join them into a diamond around p0.
    const Vec2 a = ToDevice(*zoom, p0 - g * d), b = ToDevice(*zoom, p0 + g * d);
    const Vec2 p = ToDevice(*zoom, p0 - g * n), q = ToDevice(*zoom, p0 + g * n);
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(p) || !IsFinite(q))
        return;
    PenBrushScope tools(dc);
    SymbolTools(dc, *reflection, zoom);
    DrawDeviceLine(*dc, a, p);
    DrawDeviceLine(*dc, p, b);
    DrawDeviceLine(*dc, a, q);
    DrawDeviceLine(*dc, q, b);
}

// ---- Translation ----

void vnTranslationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto translation = Lock<vnTranslation>(item);
    if (!dc || !zoom || !translation)
        return;
    const auto* vector = dynamic_cast<const gsegment*>(FirstParentObject(*translation));
    // Other segments pass the cast as well, so the type code decides whether this is a vector.
    if (!vector || vector->type_code() != gobject::kCodeVector)
        return;
    const Vec2 along = ToVec(vector->displacement());
    const Vec2 d = Unit(along);
    // The middle of the arrow, set off sideways from the vector so that the two do not overlap.
    const Vec2 m = ToVec(vector->foot()) + kTranslationOffset * UnitNormal(d);
    // A vector of length 5 gives an arrow of length 2, reaching 1 to either side of m.
    const double length = 0.4 * Length(along);
    const Vec2 p1 = m + (length / 2) * d, p2 = m - (length / 2) * d;
    const int cw = ItemCharWidth(dc, zoom, *translation);
    const int head = static_cast<int>(3.2 * cw);
    const double h = DeviceValue(zoom->PixelLengthToModel(head));
    // If the head is as long as the arrow or longer, the tail moves back and the tip stays: length
    // 0.2 with h 0.5 puts the tail 0.508 behind the tip.
    const Vec2 tail = length <= h ? p1 - (h + kShortShaft) * d : p2;
    const Vec2 tipDevice = ToDevice(*zoom, p1), tailDevice = ToDevice(*zoom, tail);
    if (!IsFinite(tipDevice) || !IsFinite(tailDevice))
        return;
    PenBrushScope tools(dc);
    SymbolTools(dc, *translation, zoom);
    // Has to follow SymbolTools, which sets a transparent brush.
    dc->SetBrush(HeadBrush(*translation));
    dc->DrawArrow(ToPoint(tailDevice), ToPoint(tipDevice), vqDC::kArrowFilled, static_cast<int>(0.8 * cw),
                  head);
}
