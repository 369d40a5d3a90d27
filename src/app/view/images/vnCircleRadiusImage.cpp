/*
 * Draws the radius of a circle as a dimension line or leader with a value label. DrawRadius is the
 * common path: it has the virtual DrawLabel draw the label first, because the label's pixel box
 * decides where the line is interrupted, then tries DrawRadiusInside and falls back on
 * DrawRadiusOutside when that returns false. The derived images choose the pen kind, the kind of
 * label and the request used for editing. Drawing also writes to the item, as DrawLabel stores the
 * label's size and margin in model units there.
 */
#include "view/images/vnCircleRadiusImage.h"

#include <cmath>

#include "doc/items/vnCircleRadius.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/graph/gcircle.h"
#include "view/images/FormulaLabel.h"
#include "view/images/ImageGeometry.h"
#include "view/images/vnDistanceImage.h"

namespace {

constexpr int kOutputKind = 4;
constexpr double kHeadHalfAngle = 15;

std::shared_ptr<vnCircleRadius> LockRadius(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnCircleRadius>(item.lock());
}

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc && zoom && dc->GetDC();
}

// In radians, between -pi and pi; a zero vector gives 0.
double AngleOf(Vec2 v)
{
    return std::atan2(v.y, v.x);
}

} // namespace

// ---- Base image ----

void vnCircleRadiusImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawRadius(dc, zoom, item, kOutputKind);
}

wxRect vnCircleRadiusImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style)
{
    const auto radius = LockRadius(item);
    if (!radius || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const vnResult result = radius->GetCurrentResult();
    s_vector size;
    SCReal margin;
    MeasureResultLabel(dc, *zoom, *radius, result, style, LabelKind(), size, margin);
    // The fresh margin and size are on the item before the label is recorded.
    radius->SetLabelMargin(margin);
    radius->SetLabelSize(size);
    return RecordResultLabel(dc, *zoom, *radius, result, style, LabelKind());
}

void vnCircleRadiusImage::DrawRadius(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int penKind)
{
    const auto radius = LockRadius(item);
    if (!radius || !Usable(dc, zoom))
        return;
    const s_point label = radius->ComputeAttachedPosition(0);
    vqMath2DStyle style = MakeMath2DStyle(*radius, zoom);
    style.displayMode = radius->GetValueType();
    // An empty box does not stop the dimension: the line is still drawn when the label was not.
    wxRect labelBox = DrawLabel(dc, zoom, item, style);
    DrawMarkupIconInBox(dc, item, labelBox);

    const int kind = radius->GetDisplayKind();
    const vnDisplayProperties& props = radius->displayProperties;
    // Hiding the symbol drops just the dimension, since the label is already drawn by now. A label
    // position that is not finite leaves no direction to draw in.
    if (props.GetHideSymbol(kind) || !IsFinite(ToVec(label)))
        return;
    PenBrushScope tools(dc);
    // Switches from the label's part to the marks' part; without it the line would select as the
    // label.
    dc->GetRecorder().SetTarget(0);
    dc->SetPen(GetScaledPen(props, penKind, zoom));
    dc->SetBrush(wxBrush(props.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    if (!DrawRadiusInside(dc, zoom, *radius, label, labelBox))
        DrawRadiusOutside(dc, zoom, *radius, label, labelBox);
    dc->SetPen(*wxTRANSPARENT_PEN);
}

bool vnCircleRadiusImage::DrawRadiusInside(vqDC* dc, vnZoom* zoom, vnCircleRadius& item, const s_point& label,
                                           const wxRect& labelBox)
{
    // Lengths here follow the character width and are cut to whole pixels: a width of 7 gives 10
    // for the room before the circle and 17 for the arrowhead.
    const int k = ItemCharWidth(dc, zoom, item);
    const int k15 = static_cast<int>(1.5 * k);
    const int k25 = static_cast<int>(2.5 * k);
    const Vec2 A = ToVec(item.GetEndPosition(0)), B = ToVec(item.GetEndPosition(1));
    const Vec2 L = ToVec(label);
    // Both vectors are reversed, which leaves the angle between them unchanged. With A at (0, 0),
    // B at (5, 0) and the label at (0, 3), the angles are -90 and 180 degrees; the turn of -270
    // equals +90 and brings the end to (0, 5).
    const Vec2 u = Unit(B - A);
    // The radius turned so that it points from the centre toward the label.
    const double turn = AngleOf(A - L) - AngleOf(A - B);
    const Vec2 turnedEnd = A + Rotated(B - A, turn);
    const Vec2 turnedDirection = Rotated(u, turn);
    const Vec2 dA = ToDevice(*zoom, A), dB = ToDevice(*zoom, turnedEnd);
    // When both ends fall on the same device point the line has no direction, and the leader is
    // tried instead.
    if (dA == dB || !IsFinite(dA) || !IsFinite(dB))
        return false;

    const Vec2 off = LabelClearance(item, dA, dB, labelBox, k);
    const Vec2 middle = Midpoint(dA, dB);
    const Vec2 e = Unit(dA - dB);
    // The label's centre is projected onto the line, so the gap sits level with the label even
    // when rounding puts it slightly off the line.
    const Vec2 foot = middle + Dot(ToDevice(*zoom, L) - middle, e) * e;
    // The label must fit with 1.5 characters to spare before the circle. On a line of 100 pixels
    // with a clearance of 20 and a spare of 12, a foot 60 from the centre needs 92 and fits; one
    // at 75 needs 107 and does not. Nothing has been drawn yet, so the caller is free to use the
    // other form.
    if (Length(dA - dB) < Length(foot - dA) + k15 + Length(off))
        return false;
    DrawDeviceLine(*dc, dA, foot + off);
    DrawDeviceLine(*dc, dB, foot - off);
    // The direction is made a unit vector again after the conversion, which can change its length.
    DrawFilledHead(*dc, dB, Unit(ToDeviceVector(*zoom, turnedDirection)), kHeadHalfAngle, k25);
    return true;
}

void vnCircleRadiusImage::DrawRadiusOutside(vqDC* dc, vnZoom* zoom, vnCircleRadius& item,
                                            const s_point& label, const wxRect& labelBox)
{
    const vnItemPtr parent = item.GetParentItem(0).lock();
    const SCGObject object = parent ? parent->GetSCGObject() : SCGObject();
    const auto* circle = dynamic_cast<const gcircle*>(object.Get());
    // One check covers a parent that is gone, a parent without an object and an object of another
    // class, as the cast gives null for each.
    if (!circle)
        return;
    SCReal parameter;
    const Vec2 P = ToVec(circle->nearest_point(label, parameter));
    const int k = ItemCharWidth(dc, zoom, item);
    const Vec2 dL = ToDevice(*zoom, ToVec(label)), dP = ToDevice(*zoom, P);
    if (!IsFinite(dL) || !IsFinite(dP))
        return;
    const Vec2 off = LabelClearance(item, dL, dP, labelBox, k);
    // The leader stops short of the label by the clearance.
    DrawDeviceLine(*dc, dP, dL - off);
    const Vec2 A = ToVec(item.GetEndPosition(0));
    const Vec2 towardCentre = Unit(ToDeviceVector(*zoom, Unit(A - P)));
    dc->DrawDeviceArrowHead(zoom->ToPixel(ToPoint(P)), ToVector(towardCentre), kHeadHalfAngle,
                            static_cast<int>(2.5 * k), vqDC::kArrowFilled);
}

// ---- Concrete images ----

void vnCircleRadiusAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    // The lock is needed to read the display kind that picks the pen; an expired item draws
    // nothing.
    if (const vnItemPtr locked = item.lock())
        DrawRadius(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnCircleRadiusAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                          const wxRect& box, int)
{
    const auto annotation = std::dynamic_pointer_cast<vnCircleRadiusAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = std::make_shared<vnEditRequestAnnotation>();
    request->item = item;
    request->box = box;
    // The text is read when the target is made, so the request starts from the formula as it
    // stands at that moment.
    request->text = annotation->GetFormulaText();
    return std::make_shared<vnCircleRadiusAnnotationTarget>(item, request);
}

wxRect vnCircleRadiusAnnotationImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                                vqMath2DStyle& style)
{
    const auto annotation = std::dynamic_pointer_cast<vnCircleRadiusAnnotation>(item.lock());
    if (!annotation || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const MUIObjectRef formula = annotation->GetFormula();
    if (!formula)
        return wxRect(0, 0, 0, 0);
    const wxSize pixels = FormulaLabelSize(dc, formula, style);
    const s_vector model = zoom->DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    // The conversion can turn a component negative where the model's axis runs against the
    // device's. At 10 pixels per unit with y upward, 40 by 12 pixels become (4, -1.2), stored as a
    // size of 4 by 1.2.
    annotation->SetLabelSize(s_vector(Fabs(model.x), Fabs(model.y)));
    const int k = ItemCharWidth(dc, zoom, *annotation);
    // Half a character, cut to whole pixels: a width of 7 gives 3.
    annotation->SetLabelMargin(zoom->PixelLengthToModel(static_cast<int>(k / 2.0)));
    dc->GetRecorder().SetTarget(1);
    // The position is asked for after the new size and margin are stored, so the item can take
    // them into account.
    return DrawFormulaLabelAt(dc, formula, zoom->ToDevice(annotation->ComputeAttachedPosition(0)), style,
                              LabelKind());
}

void vnCircleRadiusConstraintImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        DrawRadius(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnCircleRadiusConstraintImage::CreateTarget(const vnItemRef& item,
                                                                          const wxRect& box, int)
{
    const auto constraint = std::dynamic_pointer_cast<vnCircleRadiusConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = constraint->GetValueText();
    return std::make_shared<vnCircleRadiusConstraintTarget>(item, request);
}

int vnCircleRadiusConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                                 int flag)
{
    return ValidateConstraintValue(doc, value, flag != 0);
}

void vnCircleRadiusMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (Usable(dc, zoom))
        DrawRadius(dc, zoom, item, kOutputKind);
}

std::shared_ptr<vnItemTarget> vnCircleRadiusMeasureImage::CreateTarget(const vnItemRef& item,
                                                                       const wxRect& box, int)
{
    // The cast serves as a type check; its result is not kept.
    if (!std::dynamic_pointer_cast<vnCircleRadiusMeasure>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}
