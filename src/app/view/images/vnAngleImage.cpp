/*
 * Draws an angle as arm strokes, an arc and a value label, and supplies the targets that select
 * and edit these parts. DrawAngle leads: it refreshes the item's side flag, draws the label and
 * markup icon, then has ComputeMark turn the frame from GetAngleFrame into points for DrawMark.
 * Geometry stays in model units until the last step of ComputeMark, which converts it to device
 * coordinates. Mark and label set the recorder's target before they draw, which lets selection
 * tell them apart. The arc radius and split flag are kept in the item, so a draw can depend on the
 * draws before it.
 */
#include "view/images/vnAngleImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "doc/items/vnAngle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "geom/numeric_primitives.h"
#include "view/images/FormulaLabel.h"
#include "view/images/ImageGeometry.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnCongruenceImage.h"
#include "view/images/vnDistanceImage.h"
#include "view/modes/Validators.h"

namespace {

constexpr int kOutputKind = 4;
constexpr int kSelectionKind = 7;
// In radians. A pending rotation below this counts as none, both for the frame and for the
// decision to draw a second mark.
constexpr double kSmallRotation = 1e-8;
constexpr double kHeadHalfAngle = 15;
// Tics closer than this (radians) are spread evenly over the arc.
constexpr double kTicSpacing = 0.2;
// A mark whose side flag is clear is drawn a little inside the arc.
constexpr double kInnerArcFactor = 0.87;
constexpr double kCollapsedArcFactor = 1.125;

// Null both for an expired reference and for an item that is no angle, so callers need a single
// test.
std::shared_ptr<vnAngle> LockAngle(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnAngle>(item.lock());
}

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc && zoom;
}

double ModelLength(const vnZoom& zoom, int pixels)
{
    return DeviceValue(zoom.PixelLengthToModel(pixels));
}

Vec2 Polar(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// atan2 raised into [0, 2 pi).
double FullAngle(Vec2 v)
{
    const double a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

double SignedAngle(double a)
{
    return DeviceValue(NormalizeAngleSigned(SCReal(a)));
}

// The point on the line nearest its stored position.
bool LineAnchor(const vnLine* line, Vec2& anchor)
{
    // False when the line is missing, has no stored position or gives a foot that is not finite.
    // In the last case the anchor has already been overwritten, so callers must not use it after a
    // false answer.
    s_point position;
    if (!line || !line->GetPosition(position))
        return false;
    anchor = ToVec(foot_of_perpendicular(line->GetNumericLine(), position));
    return IsFinite(anchor);
}

bool LinesAnchorMidpoint(const vnAngle& angle, Vec2& midpoint)
{
    Vec2 a, b;
    if (!LineAnchor(angle.GetParentLine(0), a) || !LineAnchor(angle.GetParentLine(1), b))
        return false;
    midpoint = Midpoint(a, b);
    return true;
}

void Head(vqDC* dc, Vec2 tip, Vec2 from, int length)
{
    // A tip that coincides with the point it is aimed from has no direction; such a head is left
    // out, as is one with coordinates that are not finite.
    const Vec2 direction = Unit(tip - from);
    if (IsFinite(tip) && IsFinite(direction) && Length(direction) > 0)
        DrawFilledHead(*dc, tip, direction, kHeadHalfAngle, length);
}

void Arc(vqDC* dc, Vec2 start, Vec2 end, Vec2 centre)
{
    if (IsFinite(start) && IsFinite(end) && IsFinite(centre))
        dc->DrawArc(ToPoint(start), ToPoint(end), ToPoint(centre));
}

void Stroke(vqDC* dc, Vec2 a, Vec2 b)
{
    if (IsFinite(a) && IsFinite(b))
        DrawDeviceLine(*dc, a, b);
}

Vec2 At(const AngleMarkGeometry& mark, int i)
{
    return ToVec(mark.P[i]);
}

// Tic strokes across the arc, c pixels each side of it.
void DrawTicMarks(vqDC* dc, const AngleMarkGeometry& mark, int c, int t)
{
    const Vec2 P0 = At(mark, 0), P4 = At(mark, 4);
    // The opening is measured between the arm ends, then divided into t + 1 gaps. The caller
    // guarantees t of at least 1.
    const double phi = DeviceValue(AngleAtVertex(mark.P[1], mark.P[0], mark.P[2]));
    const double step = phi / (t + 1);
    double first = step, spacing = step;
    // Wide gaps are replaced by a fixed spacing and the group is centred. With phi = 1.2 and two
    // tics the gap would be 0.4, so first becomes (1.2 - 0.2) / 2 = 0.5 and the tics stand at 0.5
    // and 0.7. With phi = 0.6 and three tics the gap is 0.15, and they stay at 0.15, 0.30 and
    // 0.45.
    if (step > kTicSpacing) {
        first = (phi - kTicSpacing * (t - 1)) / 2;
        spacing = kTicSpacing;
    }
    // Turn P4 about P0 towards P3, the way the arc runs back.
    const Vec2 P3 = At(mark, 3);
    // The sign is taken from the device points themselves, so the tics fall between the arms
    // whichever way the arc runs on screen.
    const double turn = Cross(P4 - P0, P3 - P0) >= 0 ? 1 : -1;
    for (int k = 0; k < t; ++k) {
        const Vec2 Q = P0 + Rotated(P4 - P0, turn * (first + k * spacing));
        const Vec2 e = Unit(Q - P0);
        Stroke(dc, Q - double(c) * e, Q + double(c) * e);
    }
}

// Extra arcs alternately inside and outside the main one, c pixels apart.
void DrawExtraArcs(vqDC* dc, const AngleMarkGeometry& mark, const wxColour& colour, bool heads, int c, int t)
{
    const Vec2 P0 = At(mark, 0), P3 = At(mark, 3), P4 = At(mark, 4);
    const Vec2 e1 = Unit(P3 - P0), e2 = Unit(P4 - P0);
    // The main arc's arrowhead directions are reused for the extra arcs; only the tips move,
    // outwards or inwards along the arms.
    const Vec2 h1 = Unit(P3 - At(mark, 7)), h2 = Unit(P4 - At(mark, 8));
    const int length = static_cast<int>(1.5 * c);
    for (int k = 1; k <= t; ++k) {
        // Odd k steps towards the vertex and even k away from it: k = 1, 2, 3, 4 gives offsets of
        // -c, +c, -2c, +2c.
        const double j = k % 2 == 1 ? -((k + 1) / 2) * double(c) : (k / 2) * double(c);
        const Vec2 a = P3 + j * e1, b = P4 + j * e2;
        // The previous round may have left the solid arrowhead brush selected, so it is cleared
        // again before each arc.
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        Arc(dc, a, b, P0);
        if (heads) {
            dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            Head(dc, a, a - h1, length);
            Head(dc, b, b - h2, length);
        }
    }
}

} // namespace

// ---- Frame and anchor ----

bool GetAngleFrame(const vnAngle& angle, int frameMode, AngleFrame& frame)
{
    frame = AngleFrame();
    vnAngleArc arc;
    // When the arc can be computed, its arms and vertex already reflect the frame mode; the rest
    // of the function serves only angles for which this fails.
    if (angle.ComputeArc(arc, frameMode)) {
        frame.d1 = arc.firstArm;
        frame.d2 = arc.secondArm;
        frame.V = arc.vertex;
        return true;
    }
    // Lines that do not meet: the arms of the quadrant about the midpoint
    // of the lines' anchor points.
    const auto* attachment = dynamic_cast<const vnLineLineAngleAttachment*>(angle.GetBehavior().get());
    if (!attachment || !angle.GetParentLine(0) || !angle.GetParentLine(1))
        return false;
    vqAngleQuadrant quadrant = attachment->quadrant;
    // Mode 2 does not turn the arms. It selects the quadrant the pending rotation leads to, and
    // the arms are then computed for that quadrant.
    if (frameMode == 2) {
        SCReal turned = angle.GetDragRotation();
        quadrant = angle.ChooseQuadrant(turned);
    }
    AngleGeometry g;
    ComputeAngleGeometry(angle.GetParentItem(0), angle.GetParentItem(1), quadrant, attachment->GetArcFlag(),
                         g);
    Vec2 d1 = ToVec(g.firstArm), d2 = ToVec(g.secondArm), middle;
    if (!LinesAnchorMidpoint(angle, middle))
        return false;
    const double rotation = DeviceValue(angle.GetDragRotation());
    // Only mode 1 turns the arms. The negated comparison also lets a NaN rotation through, which
    // yields arms that ComputeMark rejects as not finite.
    if (frameMode == 1 && !(std::fabs(rotation) < kSmallRotation)) {
        d1 = Rotated(d1, rotation);
        d2 = Rotated(d2, rotation);
    }
    frame.d1 = ToVector(d1);
    frame.d2 = ToVector(d2);
    frame.V = ToPoint(middle);
    return true;
}

s_point AngleLabelAnchor(const vnAngle& angle)
{
    s_point vertex;
    Vec2 middle;
    // The midpoint is used only when there is no vertex and both lines have an anchor; in every
    // other case the attached position decides.
    if (!angle.GetVertex(vertex) && LinesAnchorMidpoint(angle, middle))
        return ToPoint(middle);
    return angle.ComputeAttachedPosition(0);
}

// ---- Base image ----

void vnAngleImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawAngle(dc, zoom, item, kOutputKind);
}

double vnAngleImage::MarginLength(const vnZoom* zoom) const
{
    return zoom ? ModelLength(*zoom, GetMargin()) : 0;
}

double vnAngleImage::ArcRadius(const vnZoom* zoom, int c, const vnItem& item) const
{
    if (!zoom)
        return 0;
    // The allowance for marks depends on the congruence style. With c = 8 and three marks the base
    // is 40 pixels; style 1 adds 8 * (1 + 3 / 2) = 16, because integer division counts the one
    // extra arc that lies outside the main one, and style 0 adds 8. Other styles add nothing. The
    // construction margin is not included; callers add it.
    const int kind = item.GetDisplayKind();
    const int t = std::min(item.displayProperties.GetTicCount(kind), kMaxMarkCount);
    const int style = item.displayProperties.GetAngleCongruenceStyle(kind);
    int n = static_cast<int>(5.0 * c);
    if (t > 0) {
        if (style == 1)
            n = static_cast<int>(c * (1 + t / 2) + n);
        else if (style == 0)
            n = c + n;
    }
    return ModelLength(*zoom, n);
}

void vnAngleImage::DrawAngle(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int penKind)
{
    const auto angle = LockAngle(item);
    if (!angle || !Usable(dc, zoom))
        return;
    // The side flag follows the edge before anything is computed from it.
    const bool side = !angle->QuadrantMatchesEdge();
    // This must come before ComputeMark, which reads the flag to choose between the full and the
    // reduced arc.
    if (angle->GetArcFlag() != side)
        angle->SetArcFlag(side);

    const int c = ItemCharWidth(dc, zoom, *angle);
    const double r0 = ArcRadius(zoom, c, *angle) + MarginLength(zoom);
    vqMath2DStyle style = MakeMath2DStyle(*angle, zoom);
    style.displayMode = angle->GetValueType();
    // The label and the icon come before the hide-symbol test, so hiding the symbol removes only
    // the mark. The icon is placed by the box the label answers, which may be all zero.
    wxRect labelBox = DrawLabel(dc, zoom, item, style);
    DrawMarkupIconInBox(dc, item, labelBox);

    const int kind = angle->GetDisplayKind();
    const vnDisplayProperties& props = angle->displayProperties;
    if (props.GetHideSymbol(kind))
        return;
    dc->GetRecorder().SetTarget(1);
    PenBrushScope tools(dc);
    const bool turning = !(std::fabs(DeviceValue(angle->GetDragRotation())) < kSmallRotation);
    AngleMarkGeometry mark;
    // While turning, ComputeMark runs twice in one draw. The second call starts from the radius
    // and split flag the first one left in the item, and its own split flag is what the next draw
    // starts from.
    if (ComputeMark(*angle, *zoom, c, r0, mark, turning ? 2 : 0)) {
        dc->SetPen(GetScaledPen(props, penKind, zoom));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        DrawMark(mark, dc, *angle, c);
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->SetPen(*wxTRANSPARENT_PEN);
    }
    if (turning) {
        // The target changes before the turned mark is drawn, so its shapes are recorded under
        // part 0 and not mixed with those of the target quadrant under part 1.
        dc->GetRecorder().SetTarget(0);
        if (ComputeMark(*angle, *zoom, c, r0, mark, 1)) {
            dc->SetPen(GetScaledPen(props, penKind, zoom));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            DrawMark(mark, dc, *angle, c);
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->SetPen(*wxTRANSPARENT_PEN);
        }
    }
}

bool vnAngleImage::ComputeMark(vnAngle& angle, const vnZoom& zoom, int c, double r, AngleMarkGeometry& mark,
                               int frameMode) const
{
    mark = AngleMarkGeometry();
    AngleFrame frame;
    if (!GetAngleFrame(angle, frameMode, frame))
        return false;
    const Vec2 d1 = ToVec(frame.d1), d2 = ToVec(frame.d2), V = ToVec(frame.V);
    if (!IsFinite(V) || !IsFinite(d1) || !IsFinite(d2) || Length(d1) == 0 || Length(d2) == 0)
        return false;
    // The smallest radius follows the zoom and ignores tics and extra arcs; the allowance for
    // those is only in r.
    const double rmin = ModelLength(zoom, static_cast<int>(5.0 * c)) + MarginLength(&zoom);
    const double ext = ModelLength(zoom, 4 * c);

    double R = r;
    // A cached radius wins over r. Otherwise a line-line attachment supplies its own radius, which
    // is cached only if finite so that a bad value is not kept. Angles with neither use r.
    if (angle.HasArcRadius()) {
        R = DeviceValue(angle.GetArcRadius());
    } else if (const auto* attachment =
                   dynamic_cast<const vnLineLineAngleAttachment*>(angle.GetBehavior().get())) {
        R = rmin + DeviceValue(attachment->radius + attachment->extraRadius);
        if (std::isfinite(R))
            angle.SetArcRadius(SCReal(R));
    }
    // The cached radius is a fixed model length while rmin changes with the zoom, so the limit is
    // applied at every draw. Written as a negation, the test also replaces a NaN radius. The
    // cached value itself is not changed.
    if (!(R >= rmin))
        R = rmin;

    // The arm strokes reach four character widths past the arc. They are computed before the
    // radius is reduced below, so their length does not depend on the side flag.
    const Vec2 A1 = V + (R + ext) * d1, A2 = V + (R + ext) * d2;
    const double chord = Length(A1 - A2);
    const double a1 = FullAngle(d1), a2 = FullAngle(d2);
    // The raw difference can wrap: arms at 350 and 10 degrees differ by -340, while the sweep
    // between them is 20.
    const double sweep = SignedAngle(a2 - a1);
    const double h = ModelLength(zoom, static_cast<int>(1.5 * c));
    // The turn from an arc end to the point its arrowhead aims from, scaled so that it covers
    // about h along the arc. A sweep of 1 radian over a chord of 100 with h = 12 gives 0.12
    // radians.
    const double delta = DeviceValue(SCReal(sweep) * SCReal(chord).Reciprocal() * SCReal(h));

    const int kind = angle.GetDisplayKind();
    const int tics = angle.displayProperties.GetTicCount(kind);
    // A reference into the item: the decision below is stored there and read back at the next
    // draw.
    bool& outside = angle.imageFlag;
    // The arc is split only with the side flag set, arms no more than a right angle apart and no
    // tics. The flag is cleared explicitly in the other cases so that an earlier split does not
    // linger.
    if (!angle.GetArcFlag()) {
        outside = false;
        R *= kInnerArcFactor;
    } else if (Dot(d1, d2) < 0) {
        outside = false;
    } else {
        // The limit is compared with the distance between the arm ends, not the arc ends. With c =
        // 8, h spans 12 pixels, so arm ends closer than 48 pixels split the arc. At exact equality
        // the earlier state is kept.
        const double w = 4 * h;
        if (!outside && w > chord)
            outside = true;
        else if (outside && w < chord)
            outside = false;
    }
    if (tics >= 1)
        outside = false;

    Vec2 P[9];
    P[0] = V;
    P[1] = A1;
    P[2] = A2;
    const Vec2 u1 = Polar(a1), u2 = Polar(a2);
    if (!outside) {
        P[3] = V + R * u1;
        P[4] = V + R * u2;
        const double s = sweep < 0 ? -1 : 1;
        // The aim points of an unsplit arc share its radius, so each arrowhead follows the curve
        // at its end of the arc.
        P[7] = V + R * Polar(a1 + s * delta);
        P[8] = V + R * Polar(a2 - s * delta);
    } else {
        mark.split = true;
        double theta = 0;
        if (R > 0) {
            theta = DeviceValue(Tan(SCReal(ModelLength(zoom, static_cast<int>(5.0 * c)) / R)));
        } else {
            R *= kCollapsedArcFactor;
            theta = (std::numbers::pi - sweep) / 2;
        }
        // The two short arcs lie outside the angle: the first ends on the first arm, the second
        // begins on the second arm. P7 and P8 also lie outside, which makes the arrowheads point
        // inwards at the arms.
        P[3] = V + R * Rotated(u1, -theta);
        P[4] = V + R * u1;
        P[5] = V + R * u2;
        P[6] = V + R * Rotated(u2, theta);
        P[7] = V + R * Polar(a1 - delta);
        P[8] = V + R * Polar(a2 + delta);
    }
    // P5 and P6 have no meaning without a split and are left at the default point; readers must
    // check split before using them.
    for (int i = 0; i < 9; ++i)
        mark.P[i] = (i >= 5 && i <= 6 && !mark.split) ? s_point() : ToPoint(ToDevice(zoom, P[i]));
    return true;
}

void vnAngleImage::DrawMark(const AngleMarkGeometry& mark, vqDC* dc, const vnAngle& angle, int c) const
{
    const int kind = angle.GetDisplayKind();
    const vnDisplayProperties& props = angle.displayProperties;
    const wxColour colour = props.GetLineColour(kind);
    const bool heads = props.GetShowArrowheads(kind);
    DrawArcMark(dc, mark, colour, heads, c);
    const int t = std::min(props.GetTicCount(kind), kMaxMarkCount);
    // Marks belong to a single arc, so a split mark gets none. The count is capped here as in
    // ArcRadius, which keeps the drawn arcs within the radius reserved for them.
    if (mark.split || t < 1)
        return;
    if (props.GetAngleCongruenceStyle(kind) == 1)
        DrawExtraArcs(dc, mark, colour, heads, c, t);
    else
        DrawTicMarks(dc, mark, c, t);
}

wxRect vnAngleImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style)
{
    const auto angle = LockAngle(item);
    if (!angle || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const vnResult value = angle->GetCurrentResult();
    const int c = ItemCharWidth(dc, zoom, *angle);
    // The attachment keeps the label this far out from the vertex.
    angle->SetLabelMargin(SCReal(ArcRadius(zoom, c, *angle) + MarginLength(zoom)));
    // Order matters: the label is measured and its margin and size are stored in the item before
    // AngleLabelAnchor asks for the attached position.
    const wxSize pixels = OutputLabelSize(dc, value, style, LabelKind());
    const s_vector model = zoom->DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    // Converting a device vector to the model may flip the sign of an axis; a size needs
    // magnitudes.
    angle->SetLabelSize(s_vector(Fabs(model.x), Fabs(model.y)));
    dc->GetRecorder().SetTarget(2);
    return RecordOutputLabel(dc, value, zoom->ToDevice(AngleLabelAnchor(*angle)), style, LabelKind());
}

bool vnAngleImage::GetColour(const vnItemRef& item, int part, int* extraWidth, wxColour* colour) const
{
    const auto angle = LockAngle(item);
    if (!angle)
        return false;
    int kind = angle->highlightKind;
    // Selection takes precedence over the highlight kind, but only for the part that is selected
    // itself. Parts other than 1 and 2 show just the highlight.
    if ((part == 1 && angle->IsArcSelected()) || (part == 2 && angle->GetOwnSelected()))
        kind = kSelectionKind;
    // No highlight: the caller's width and colour are left untouched.
    if (kind == -1)
        return false;
    KindHighlight(kind, extraWidth, colour);
    return true;
}

std::shared_ptr<vnItemTarget> vnAngleImage::CreateTarget(const vnItemRef& item, const wxRect&, int part)
{
    if (!LockAngle(item))
        return nullptr;
    return std::make_shared<vnAngleItemTarget>(item, part);
}

// ---- Concrete images ----

void vnAngleAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        DrawAngle(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnAngleAnnotationImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                   int part)
{
    const auto annotation = std::dynamic_pointer_cast<vnAngleAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    // The request is built for every part; the target decides in CreateEditRequest whether to hand
    // it out.
    auto request = std::make_shared<vnEditRequestAnnotation>();
    request->item = item;
    request->box = box;
    request->text = annotation->GetFormulaText();
    request->angleValue = true;
    return std::make_shared<vnAngleAnnotationTarget>(item, part, request);
}

wxRect vnAngleAnnotationImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style)
{
    const auto annotation = std::dynamic_pointer_cast<vnAngleAnnotation>(item.lock());
    if (!annotation || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    // Without a formula the function returns before the stored margin and size are updated and
    // before part 2 is selected in the recorder.
    const MUIObjectRef layout = annotation->GetFormula();
    if (!layout)
        return wxRect(0, 0, 0, 0);
    const int c = ItemCharWidth(dc, zoom, *annotation);
    annotation->SetLabelMargin(SCReal(ArcRadius(zoom, c, *annotation) + MarginLength(zoom)));
    const wxSize pixels = FormulaLabelSize(dc, layout, style);
    const s_vector model = zoom->DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    annotation->SetLabelSize(s_vector(Fabs(model.x), Fabs(model.y)));
    dc->GetRecorder().SetTarget(2);
    return DrawFormulaLabelAt(dc, layout, zoom->ToDevice(AngleLabelAnchor(*annotation)), style, LabelKind());
}

void vnAngleConstraintImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        DrawAngle(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnAngleConstraintImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                   int part)
{
    const auto constraint = std::dynamic_pointer_cast<vnAngleConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = constraint->GetValueText();
    request->angleValue = true;
    return std::make_shared<vnAngleConstraintTarget>(item, part, request);
}

int vnAngleConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value, int flag)
{
    // The flag only decides whether a failure is reported; the same validators, including the
    // scale check, run either way.
    return ValidateAngleValue(doc, value, true, flag != 0);
}

void vnAngleMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (Usable(dc, zoom))
        DrawAngle(dc, zoom, item, kOutputKind);
}

std::shared_ptr<vnItemTarget> vnAngleMeasureImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                int part)
{
    if (!std::dynamic_pointer_cast<vnAngleMeasure>(item.lock()))
        return nullptr;
    auto request = std::make_shared<vnEditRequestOutputName>();
    request->item = item;
    request->box = box;
    return std::make_shared<vnAngleMeasureTarget>(item, part, request);
}

// ---- Targets ----

bool vnAngleItemTarget::IsSelected() const
{
    const auto angle = LockAngle(item);
    if (!angle)
        return false;
    if (part == 1)
        return angle->IsArcSelected();
    if (part == 2)
        return angle->GetOwnSelected();
    // For the whole item either selected half is enough, although SetSelected changes both.
    // Deselecting just the label therefore leaves the item selected while its mark still is.
    return angle->IsArcSelected() || angle->GetOwnSelected();
}

void vnAngleItemTarget::SetSelected(bool selected)
{
    const auto angle = LockAngle(item);
    if (!angle)
        return;
    // Each test excludes the opposite part, so part 1 sets the mark, part 2 the label and any
    // other value both.
    if (part != 2)
        angle->SetArcSelected(selected);
    if (part != 1)
        angle->SetOwnSelected(selected);
}

std::shared_ptr<vnEditRequest> vnAngleValueTarget::CreateEditRequest(vnDoc*)
{
    // The mark refuses to edit, and so does a target whose item has gone. Repeated calls answer
    // the same request object.
    if ((part != 2 && part != -1) || item.expired())
        return nullptr;
    return m_request;
}

std::shared_ptr<vnEditRequest> vnAngleMeasureTarget::CreateEditRequest(vnDoc*)
{
    return item.expired() ? nullptr : m_request;
}

// ---- Helpers ----

void KindHighlight(int kind, int* extraWidth, wxColour* colour)
{
    // Built once, on the first call, and shared by later ones. Either output pointer may be null
    // when the caller does not need that value.
    static const vnDisplayProperties defaults; // every value from the kinds' defaults
    if (colour) {
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           TransparencyToAlpha(defaults.GetTransparency(kind)));
    }
    if (extraWidth)
        *extraWidth = defaults.GetLineWidth(kind);
}

void DrawArcMark(vqDC* dc, const AngleMarkGeometry& mark, const wxColour& brushColour, bool heads, int c)
{
    const Vec2 P0 = At(mark, 0);
    // The caller selects the pen and a transparent brush beforehand, because the arcs are drawn
    // before this function sets a brush.
    Stroke(dc, P0, At(mark, 1));
    Stroke(dc, P0, At(mark, 2));
    Arc(dc, At(mark, 3), At(mark, 4), P0);
    if (mark.split)
        Arc(dc, At(mark, 5), At(mark, 6), P0);
    // Set even when no arrowheads follow, so the solid brush is still selected on return and the
    // caller has to reset it.
    dc->SetBrush(wxBrush(brushColour, wxBRUSHSTYLE_SOLID));
    if (!heads)
        return;
    const int length = static_cast<int>(1.5 * c);
    if (mark.split) {
        Head(dc, At(mark, 4), At(mark, 7), length);
        Head(dc, At(mark, 5), At(mark, 8), length);
    } else {
        Head(dc, At(mark, 3), At(mark, 7), length);
        Head(dc, At(mark, 4), At(mark, 8), length);
    }
}

int ValidateAngleValue(vnDoc* doc, const SymExpression& value, bool withScale, bool report)
{
    IsScalarValidator scalar;
    IsANumberValidator number;
    ScaleValidator scale;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    // The manager is given pointers to the local validators, so they must stay alive until
    // Validate has returned.
    ValidatorManager manager(value);
    manager.Add(&scalar);
    manager.Add(&number);
    if (withScale)
        manager.Add(&scale);
    manager.Add(&contents);
    manager.Add(&notEquation);
    return manager.Validate(report);
}
