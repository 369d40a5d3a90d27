/*
 * Draws a line's slope or direction as a value label with a mark beside it, and builds the targets
 * through which either is selected or edited. DrawDirection runs one pass: the virtual DrawLabel
 * measures the label, stores its size in the item and records it, then ComputeDirectionMark works
 * out the mark in model coordinates and DrawDirectionMark paints the resulting device points. The
 * item carries state between passes: label size, label margin and the flag that puts arrowheads
 * outside the arc. Annotation and constraint images attach an edit request to their targets, while
 * a measure gets a target for its output name.
 */
#include "view/images/vnDirectionImage.h"

#include <cmath>
#include <numbers>

#include "doc/items/vnDirection.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/FormulaLabel.h"
#include "view/images/ImageGeometry.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnDistanceImage.h"

namespace {

constexpr int kSelectionKind = 7;
constexpr double kCollapsedArcFactor = 1.125;

std::shared_ptr<vnDirection> LockDirection(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnDirection>(item.lock());
}

double ModelLength(const vnZoom& zoom, int pixels)
{
    return DeviceValue(zoom.PixelLengthToModel(pixels));
}

Vec2 Polar(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// Shifts the negative half of atan2's range up by a full turn, so the angle lies between 0 and 2
// pi: (0, -1) gives -pi/2 and comes back as 3 pi/2.
double FullAngle(Vec2 v)
{
    const double a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The label box's model size (absolute) and the radius the attachment keeps
// the label out at.
void TellLabelSize(vnDirection& item, const vnZoom& zoom, wxSize pixels, double labelRadius)
{
    // Converting to model space can turn a component negative, for instance where the y axes run
    // opposite ways, so both are made absolute before they are stored as a size.
    const s_vector model = zoom.DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    item.SetLabelMargin(SCReal(labelRadius));
    item.SetLabelSize(s_vector(Fabs(model.x), Fabs(model.y)));
}

} // namespace

void vnDirectionImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawDirection(dc, zoom, item);
}

double vnDirectionImage::DirectionArcRadius(const vnZoom* zoom, int c) const
{
    return zoom ? ModelLength(*zoom, static_cast<int>(5.0 * c)) : 0;
}

double vnDirectionImage::MarginLength(const vnZoom* zoom) const
{
    return zoom ? ModelLength(*zoom, GetMargin()) : 0;
}

// The label comes first because its box places the markup icon, and because the item should know
// its label size before the mark is laid out.
void vnDirectionImage::DrawDirection(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto direction = LockDirection(item);
    if (!direction || !dc || !zoom)
        return;
    const int c = ItemCharWidth(dc, zoom, *direction);
    // The same sum goes to the item as label margin in DrawLabel and reappears as rmin in
    // ComputeDirectionMark. Change all three together, or the label and the arc no longer agree on
    // the smallest radius.
    const double r0 = DirectionArcRadius(zoom, c) + MarginLength(zoom);
    vqMath2DStyle style = MakeMath2DStyle(*direction, zoom);
    style.displayMode = direction->GetValueType();
    wxRect labelBox = DrawLabel(dc, zoom, item, style);
    DrawMarkupIconInBox(dc, item, labelBox);

    const int kind = direction->GetDisplayKind();
    const vnDisplayProperties& props = direction->displayProperties;
    // Hiding the symbol drops only the mark; the label and its icon are already drawn by now.
    if (props.GetHideSymbol(kind))
        return;
    // DrawLabel left the recorder on part 2, so it has to be switched before the mark is drawn, or
    // clicks on the mark would count as clicks on the label.
    dc->GetRecorder().SetTarget(1);
    PenBrushScope tools(dc);
    AngleMarkGeometry mark;
    if (!ComputeDirectionMark(*direction, *zoom, c, r0, mark))
        return;
    dc->SetPen(GetScaledPen(props, kind, zoom));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    DrawDirectionMark(mark, dc, *direction, c);
    dc->SetPen(*wxTRANSPARENT_PEN);
}

// Fills the mark from the item's arc, using r as the radius when no angle attachment supplies one.
// It also updates the item's imageFlag, so calling it is not free of side effects.
bool vnDirectionImage::ComputeDirectionMark(vnDirection& item, const vnZoom& zoom, int c, double r,
                                            AngleMarkGeometry& mark) const
{
    mark = AngleMarkGeometry();
    const int kind = item.GetKind();
    if (kind != vnDirection::kSlope && kind != vnDirection::kDirection)
        return false;
    vnAngleArc arc;
    if (!item.GetArc(arc))
        return false;
    const Vec2 d1 = ToVec(arc.firstArm), d2 = ToVec(arc.secondArm), V = ToVec(arc.vertex);
    // An arm of zero length has no angle, and a non-finite point cannot be placed on the device,
    // so such geometry yields no mark.
    if (!IsFinite(V) || !IsFinite(d1) || !IsFinite(d2) || Length(d1) == 0 || Length(d2) == 0)
        return false;
    if (kind == vnDirection::kSlope) {
        // The triangle's hypotenuse is 1.5 r along the second arm. With r = 10 and an arm of (0.6,
        // 0.8), w is (9, 12): a run of 9 to P[1], then a rise of 12 to P[2].
        const Vec2 w = 1.5 * r * d2;
        mark.P[0] = ToPoint(ToDevice(zoom, V));
        mark.P[1] = ToPoint(ToDevice(zoom, V + Vec2{w.x, 0}));
        mark.P[2] = ToPoint(ToDevice(zoom, V + w));
        return true;
    }

    const double rmin = ModelLength(zoom, static_cast<int>(5.0 * c)) + MarginLength(&zoom);
    const double ext = ModelLength(zoom, 4 * c);
    double R = r;
    // The attachment's radii count from rmin outwards, not from the vertex, so two zeros put the
    // arc exactly at rmin.
    if (const auto* attachment = dynamic_cast<const vnLineLineAngleAttachment*>(item.GetBehavior().get()))
        R = rmin + DeviceValue(attachment->radius + attachment->extraRadius);
    // Written as a negated comparison so that a NaN radius falls back to rmin as well as one that
    // is too small.
    if (!(R >= rmin))
        R = rmin;
    // The arms reach four character widths past the arc.
    const Vec2 A1 = V + (R + ext) * d1, A2 = V + (R + ext) * d2;
    const double chord = Length(A1 - A2);
    const double a1 = FullAngle(d1), a2 = FullAngle(d2);
    const double sweep = DeviceValue(NormalizeAngleSigned(SCReal(a2 - a1)));
    const double h = ModelLength(zoom, static_cast<int>(1.5 * c));
    // The angle that corresponds to the head length h, taken as the same share of the sweep as h
    // is of the chord: a sweep of 1 radian, a chord of 60 and h = 6 give 0.1.
    const double delta = DeviceValue(SCReal(sweep) * SCReal(chord).Reciprocal() * SCReal(h));
    // A reference into the item, so the choice outlasts this pass; when w equals the chord the
    // earlier choice stands. With c = 8, h is 12 pixels and w 48, so the heads move outside once
    // the chord between the arm ends is shorter than 48 pixels.
    bool& outside = item.imageFlag;
    const double w = 4 * h;
    if (!outside && w > chord)
        outside = true;
    else if (outside && w < chord)
        outside = false;

    Vec2 P[9];
    P[0] = V;
    P[1] = A1;
    P[2] = A2;
    const Vec2 u1 = Polar(a1), u2 = Polar(a2);
    if (!outside) {
        const double s = sweep < 0 ? -1 : 1;
        P[3] = V + R * u1;
        P[4] = V + R * u2;
        P[7] = V + R * Polar(a1 + s * delta);
        P[8] = V + R * Polar(a2 - s * delta);
    } else {
        mark.split = true;
        double theta = 0;
        if (R > 0) {
            // R is at least rmin, which already contains these five character widths, so with a
            // margin of zero or more the quotient is at most 1 and stays clear of the tangent's
            // pole at pi/2.
            theta = DeviceValue(Tan(SCReal(ModelLength(zoom, static_cast<int>(5.0 * c)) / R)));
        } else {
            R *= kCollapsedArcFactor;
            theta = (std::numbers::pi - sweep) / 2;
        }
        // The arc is split into two tails, P[3] to P[4] at the first arm and P[5] to P[6] at the
        // second. Only this case sets P[5] and P[6].
        P[3] = V + R * Rotated(u1, -theta);
        P[4] = V + R * u1;
        P[5] = V + R * u2;
        P[6] = V + R * Rotated(u2, theta);
        P[7] = V + R * Polar(a1 - delta);
        P[8] = V + R * Polar(a2 + delta);
    }
    // All geometry above is in model units; the conversion to device points happens once, here.
    for (int i = 0; i < 9; ++i)
        mark.P[i] = ToPoint(ToDevice(zoom, P[i]));
    return true;
}

void vnDirectionImage::DrawDirectionMark(const AngleMarkGeometry& mark, vqDC* dc, const vnDirection& item,
                                         int c) const
{
    if (item.GetKind() == vnDirection::kSlope) {
        dc->DrawFontArrow(mark.P[0], mark.P[1], vqDC::kArrowOpen);
        dc->DrawFontArrow(mark.P[1], mark.P[2], vqDC::kArrowOpen);
        return;
    }
    // A direction shows its arrowheads whatever the show-arrowheads switch.
    DrawArcMark(dc, mark, item.displayProperties.GetLineColour(item.GetDisplayKind()), true, c);
}

wxRect vnDirectionImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style)
{
    const auto direction = LockDirection(item);
    if (!direction || !dc || !zoom)
        return wxRect(0, 0, 0, 0);
    const vnResult value = direction->GetCurrentResult();
    const int c = ItemCharWidth(dc, zoom, *direction);
    // Size and margin must reach the item before ComputeAttachedPosition is asked for the label's
    // place. Measuring uses the same style and label kind as recording, so the stored size fits
    // what is drawn.
    TellLabelSize(*direction, *zoom, OutputLabelSize(dc, value, style, LabelKind()),
                  DirectionArcRadius(zoom, c) + MarginLength(zoom));
    dc->GetRecorder().SetTarget(2);
    return RecordOutputLabel(dc, value, zoom->ToDevice(direction->ComputeAttachedPosition(0)), style,
                             LabelKind());
}

// Selection of the part asked for overrides the item's own highlight kind. Any part other than 1
// or 2 sees only that highlight kind, even while the mark or label is selected.
bool vnDirectionImage::GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const
{
    const auto direction = LockDirection(item);
    if (!direction)
        return false;
    int kind = direction->highlightKind;
    if ((part == 1 && direction->IsPartSelected()) || (part == 2 && direction->GetOwnSelected()))
        kind = kSelectionKind;
    // Kind -1 means no highlight; extraWidth and colour are then left untouched, so callers must
    // check the result first.
    if (kind == -1)
        return false;
    KindHighlight(kind, extraWidth, colour);
    return true;
}

std::shared_ptr<vnItemTarget> vnDirectionImage::CreateTarget(const vnItemRef& item, const wxRect&, int part)
{
    if (!LockDirection(item))
        return nullptr;
    return std::make_shared<vnDirectionItemTarget>(item, part);
}

// ---- Concrete images ----

std::shared_ptr<vnItemTarget> vnDirectionAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                       const wxRect& box, int part)
{
    const auto annotation = std::dynamic_pointer_cast<vnDirectionAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = std::make_shared<vnEditRequestAnnotation>();
    request->item = item;
    request->box = box;
    request->text = annotation->GetFormulaText();
    // A slope is a plain number; only a direction is an angle.
    request->angleValue = annotation->GetKind() == vnDirection::kDirection;
    return std::make_shared<vnDirectionAnnotationTarget>(item, part, request);
}

wxRect vnDirectionAnnotationImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                             vqMath2DStyle& style)
{
    const auto annotation = std::dynamic_pointer_cast<vnDirectionAnnotation>(item.lock());
    if (!annotation || !dc || !zoom)
        return wxRect(0, 0, 0, 0);
    const MUIObjectRef layout = annotation->GetFormula();
    // Without a formula this returns before TellLabelSize, so the item keeps the label size and
    // margin it had.
    if (!layout)
        return wxRect(0, 0, 0, 0);
    const int c = ItemCharWidth(dc, zoom, *annotation);
    TellLabelSize(*annotation, *zoom, FormulaLabelSize(dc, layout, style),
                  DirectionArcRadius(zoom, c) + MarginLength(zoom));
    dc->GetRecorder().SetTarget(2);
    return DrawFormulaLabelAt(dc, layout, zoom->ToDevice(annotation->ComputeAttachedPosition(0)), style,
                              LabelKind());
}

std::shared_ptr<vnItemTarget> vnDirectionConstraintImage::CreateTarget(const vnItemRef& item,
                                                                       const wxRect& box, int part)
{
    const auto constraint = std::dynamic_pointer_cast<vnDirectionConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = constraint->GetValueText();
    request->angleValue = constraint->GetKind() == vnDirection::kDirection;
    return std::make_shared<vnDirectionConstraintTarget>(item, part, request);
}

int vnDirectionConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                              int flag)
{
    return ValidateAngleValue(doc, value, false, flag != 0);
}

void vnDirectionMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (dc && zoom)
        DrawDirection(dc, zoom, item);
}

// The part hit is ignored: mark and label lead to the same target, which carries a request for the
// output name.
std::shared_ptr<vnItemTarget> vnDirectionMeasureImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                    int)
{
    if (!std::dynamic_pointer_cast<vnDirectionMeasure>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}

// ---- Targets ----

bool vnDirectionItemTarget::IsSelected() const
{
    const auto direction = LockDirection(item);
    if (!direction)
        return false;
    if (part == 1)
        return direction->IsPartSelected();
    if (part == 2)
        return direction->GetOwnSelected();
    // For the whole item, one selected part is enough.
    return direction->IsPartSelected() || direction->GetOwnSelected();
}

// The tests are phrased as exclusions so that a part such as -1 passes both and sets mark and
// label together, while part 1 or part 2 changes only its own flag.
void vnDirectionItemTarget::SetSelected(bool selected)
{
    const auto direction = LockDirection(item);
    if (!direction)
        return;
    if (part != 2)
        direction->SetPartSelected(selected);
    if (part != 1)
        direction->SetOwnSelected(selected);
}

// The mark (part 1) gives no request. Repeated calls return the same shared request, so changes
// made to it are seen by its other holders.
std::shared_ptr<vnEditRequest> vnDirectionValueTarget::CreateEditRequest(vnDoc*)
{
    if ((part != 2 && part != -1) || item.expired())
        return nullptr;
    return m_request;
}
