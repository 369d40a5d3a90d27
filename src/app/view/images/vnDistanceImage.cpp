/*
 * Draws a distance as a dimension: a value label, arrowheads, and extension lines back to the
 * measured ends. DrawDistance has the virtual DrawLabel place the label first, then tries the
 * dimension with its line broken around the label, and falls back to arrows pointing in from
 * outside when there is no room. The label is recorded under part 1 and the dimension under part
 * 0, which decides whether a click can open an editor. The free functions at the end measure and
 * record labels, compute the gap around them, extend parent lines, check constraint values and
 * build output name targets; direction measures use the last of these too.
 */
#include "view/images/vnDistanceImage.h"

#include <cmath>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/FormulaLabel.h"
#include "view/images/OutputLabel.h"
#include "view/modes/Validators.h"

namespace {

// The display kind whose line colour fills the arrowheads of the base and measure images;
// annotations and constraints pass their own display kind instead.
constexpr int kOutputKind = 4;
constexpr double kHeadHalfAngle = 30;

std::shared_ptr<vnDistance> LockDistance(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnDistance>(item.lock());
}

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc && zoom && dc->GetDC();
}

// The model length of about k pixels: k times the length of one pixel's
// model width and height.
double CharsToModel(const vnZoom& zoom, int k)
{
    // The pixel's diagonal is used, so the result exceeds a plain horizontal length: with square
    // pixels of 0.5 model units, k = 8 gives about 5.66, not 4.
    return k * Length(ToVec(zoom.PixelSize()));
}

} // namespace

// ---- Base image ----

void vnDistanceImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawDistance(dc, zoom, item, kOutputKind);
}

void vnDistanceImage::GetEnds(const vnDistance& item, Vec2& first, Vec2& second) const
{
    first = ToVec(item.GetEndPosition(0));
    second = ToVec(item.GetEndPosition(1));
}

void vnDistanceImage::DrawDistance(vqDC* dc, vnZoom* zoom, const vnItemRef& item, int colourKind)
{
    const auto distance = LockDistance(item);
    if (!distance || !Usable(dc, zoom))
        return;
    vqMath2DStyle style = MakeMath2DStyle(*distance, zoom);
    style.displayMode = distance->GetValueType();
    wxRect labelBox = DrawLabel(dc, zoom, item, style);
    DrawMarkupIconInBox(dc, item, labelBox);

    const int kind = distance->GetDisplayKind();
    const vnDisplayProperties& props = distance->displayProperties;
    if (props.GetHideSymbol(kind))
        return;
    // Read only after DrawLabel, which may have just given the item a new label size and margin.
    const s_point label = distance->ComputeAttachedPosition(0);
    if (!IsFinite(ToVec(label)))
        return;
    dc->SetFont(style.font);
    dc->GetRecorder().SetTarget(0);
    PenBrushScope tools(dc);
    dc->SetPen(GetScaledPen(props, kind, zoom));
    dc->SetBrush(wxBrush(props.GetLineColour(colourKind), wxBRUSHSTYLE_SOLID));
    // The inside form refuses before it has drawn anything, so the fallback never paints over half
    // a dimension.
    if (!DrawDimensionInside(dc, *distance, zoom, label, labelBox))
        DrawDimensionOutside(dc, *distance, zoom, label, labelBox);
    dc->SetPen(*wxTRANSPARENT_PEN);
}

wxRect vnDistanceImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle& style)
{
    const auto distance = LockDistance(item);
    if (!distance || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const vnResult result = distance->GetCurrentResult();
    s_vector size;
    SCReal margin;
    // Measure, store, then record: the position used for recording is asked of the item, which
    // should know the current size and margin by then.
    MeasureResultLabel(dc, *zoom, *distance, result, style, LabelKind(), size, margin);
    distance->SetLabelMargin(margin);
    distance->SetLabelSize(size);
    return RecordResultLabel(dc, *zoom, *distance, result, style, LabelKind());
}

// Moves the measured segment sideways by the label's distance and draws it there with a gap for
// the label. Ends (0, 0) and (10, 0) with the label at (5, 3) give h = 3 and a dimension line from
// (0, 3) to (10, 3).
bool vnDistanceImage::DrawDimensionInside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                          const wxRect& labelBox)
{
    const int k = ItemCharWidth(dc, zoom, item);
    const int k15 = static_cast<int>(1.5 * k);
    Vec2 p0, p1;
    GetEnds(item, p0, p1);
    const Vec2 L = ToVec(label);
    const Vec2 u = Unit(p1 - p0);
    Vec2 n = UnitNormal(u);
    // Turns the normal towards the label's side, so that adding h * n moves the line to the label
    // and not away from it.
    if (Dot(n, Unit(L - Midpoint(p0, p1))) < 0)
        n = -n;
    const double h = DistanceToSegment(L, p0, p1);
    const Vec2 a = p0 + h * n, b = p1 + h * n;
    const Vec2 dA = ToDevice(*zoom, a), dB = ToDevice(*zoom, b);
    // Ends that coincide on the device leave no direction for the line, and non-finite ones cannot
    // be drawn.
    if (dA == dB || !IsFinite(dA) || !IsFinite(dB))
        return false;

    const Vec2 off = LabelClearance(item, dA, dB, labelBox, k);
    const Vec2 middle = Midpoint(dA, dB);
    const Vec2 e = Unit(dA - dB);
    // The label's offset from the middle, projected on the line, so the gap follows a label that
    // was moved along the dimension.
    const Vec2 q = Dot(ToDevice(*zoom, L) - middle, e) * e;
    const Vec2 foot = middle + q;
    // The gap's far edge plus 1.5 character widths for the head must fit into half the line. On a
    // 200 pixel line with k = 8, an offset of 30 and a clearance of 40 need 82 of 100 and fit; an
    // offset of 50 needs 102 and does not.
    if (Length(q) + Length(off) + k15 > Length(dA - dB) / 2)
        return false;
    // e points from dB to dA, so adding off leads to the gap's edge on dA's side and subtracting
    // it to the edge on dB's side.
    DrawDeviceLine(*dc, dA, foot + off);
    DrawDeviceLine(*dc, dB, foot - off);

    const double kModel = CharsToModel(*zoom, k);
    const std::shared_ptr<vnLine> line0 = ParentLine(item, 0), line1 = ParentLine(item, 1);
    // An end on a line extends that line itself; any other end gets an extension line that starts
    // kModel off the point and runs kModel past the dimension. With kModel = 1 and h = 5 it spans
    // 1 to 6.
    if (line0)
        DrawLineExtension(dc, *zoom, *line0, a, kModel);
    else
        DrawDeviceLine(*dc, ToDevice(*zoom, p0 + kModel * n), ToDevice(*zoom, p0 + (h + kModel) * n));
    if (line1)
        DrawLineExtension(dc, *zoom, *line1, b, kModel);
    else
        DrawDeviceLine(*dc, ToDevice(*zoom, p1 + kModel * n), ToDevice(*zoom, p1 + (h + kModel) * n));

    // Taken anew in device space because the conversion can reverse an axis. The heads point
    // outwards here, away from each other.
    const Vec2 ud = Unit(ToDeviceVector(*zoom, u));
    DrawFilledHead(*dc, dA, -ud, kHeadHalfAngle, k);
    DrawFilledHead(*dc, dB, ud, kHeadHalfAngle, k);
    return true;
}

// Draws two short arrows pointing inwards at the extension lines, with no line between them.
void vnDistanceImage::DrawDimensionOutside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                           const wxRect&)
{
    const int k = ItemCharWidth(dc, zoom, item);
    Vec2 p0, p1;
    GetEnds(item, p0, p1);
    const Vec2 L = ToVec(label);
    const Vec2 u = Unit(p1 - p0);
    Vec2 n = UnitNormal(u);
    if (Dot(n, Unit(L - Midpoint(p0, p1))) < 0)
        n = -n;
    const double h = DistanceToSegment(L, p0, p1);
    // With two character widths or less between segment and label there is no room for the arrows,
    // and only the label stays. The negated form also stops on NaN.
    if (!(Length(ToDeviceVector(*zoom, h * n)) > 2.0 * k))
        return;

    const double kModel = CharsToModel(*zoom, k);
    // The arrows sit 2 kModel short of the label's distance, so they run between the label and the
    // measured ends. With kModel = 1 and h = 5 they lie at 3, and the extension lines below span 1
    // to 4.
    const Vec2 a = p0 + h * n - 2 * kModel * n, b = p1 + h * n - 2 * kModel * n;
    const std::shared_ptr<vnLine> line0 = ParentLine(item, 0), line1 = ParentLine(item, 1);
    if (line0)
        DrawLineExtension(dc, *zoom, *line0, a, kModel);
    else
        DrawDeviceLine(*dc, ToDevice(*zoom, p0 + kModel * n), ToDevice(*zoom, p0 + (h - kModel) * n));
    if (line1)
        DrawLineExtension(dc, *zoom, *line1, b, kModel);
    else
        DrawDeviceLine(*dc, ToDevice(*zoom, p1 + kModel * n), ToDevice(*zoom, p1 + (h - kModel) * n));

    const Vec2 ud = Unit(ToDeviceVector(*zoom, u));
    const Vec2 dA = ToDevice(*zoom, a), dB = ToDevice(*zoom, b);
    if (!IsFinite(dA) || !IsFinite(dB))
        return;
    // Each tail is two character widths long and lies beyond its end, so the arrows need no space
    // between the ends.
    DrawDeviceLine(*dc, dA - 2.0 * k * ud, dA);
    DrawFilledHead(*dc, dA, ud, kHeadHalfAngle, k);
    DrawDeviceLine(*dc, dB, dB + 2.0 * k * ud);
    DrawFilledHead(*dc, dB, -ud, kHeadHalfAngle, k);
}

// ---- Concrete images ----

void vnDistanceAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        DrawDistance(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnDistanceAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                      const wxRect& box, int part)
{
    if (!std::dynamic_pointer_cast<vnDistanceAnnotation>(item.lock()))
        return nullptr;
    auto request = std::make_shared<vnEditRequestAnnotation>();
    request->item = item;
    request->box = box;
    return std::make_shared<vnDistanceAnnotationTarget>(item, part, request);
}

wxRect vnDistanceAnnotationImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vqMath2DStyle&)
{
    const auto annotation = std::dynamic_pointer_cast<vnDistanceAnnotation>(item.lock());
    if (!annotation || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const MUIObjectRef formula = annotation->GetFormula();
    if (!formula)
        return wxRect(0, 0, 0, 0);
    const s_point anchor = annotation->ComputeAttachedPosition(0);
    // Tested in device coordinates, before the anchor is turned into a pixel position.
    if (!IsFinite(ToVec(zoom->ToDevice(anchor))))
        return wxRect(0, 0, 0, 0);
    dc->GetRecorder().SetTarget(1);
    // The caller's style is not used, so the value type that DrawDistance put into its display
    // mode has no effect on a formula.
    vqMath2DStyle fresh = MakeMath2DStyle(*annotation, zoom);
    return DrawFormulaLabel(dc, formula, zoom->ToPixel(anchor), fresh, LabelKind());
}

void vnDistanceConstraintImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        DrawDistance(dc, zoom, item, locked->GetDisplayKind());
}

std::shared_ptr<vnItemTarget> vnDistanceConstraintImage::CreateTarget(const vnItemRef& item,
                                                                      const wxRect& box, int part)
{
    const auto constraint = std::dynamic_pointer_cast<vnDistanceConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = constraint->GetValueText();
    return std::make_shared<vnDistanceConstraintTarget>(item, part, request);
}

int vnDistanceConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                             int flag)
{
    return ValidateConstraintValue(doc, value, flag != 0);
}

void vnDistanceMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (Usable(dc, zoom))
        DrawDistance(dc, zoom, item, kOutputKind);
}

std::shared_ptr<vnItemTarget> vnDistanceMeasureImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                   int)
{
    if (!std::dynamic_pointer_cast<vnDistanceMeasure>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}

// Only part 0, the dimension, gives no request; the label and the whole item (-1) both return the
// stored one.
std::shared_ptr<vnEditRequest> vnLabelRequestTarget::CreateEditRequest(vnDoc*)
{
    if (part == 0 || item.expired())
        return nullptr;
    return m_request;
}

// ---- Helpers ----

Vec2 MatchSigns(Vec2 a, Vec2 b)
{
    // Gives a the signs of b, component by component, with zero counting as positive: (3, 4)
    // matched to (-1, 0) becomes (-3, 4).
    if ((a.x >= 0) != (b.x >= 0))
        a.x = -a.x;
    if ((a.y >= 0) != (b.y >= 0))
        a.y = -a.y;
    return a;
}

// Answers the vector from the label's centre, along the direction from b to a, to the edge of the
// label box grown by a gap. The gap is half a character width plus the line width, cut to whole
// pixels. An empty box still yields a vector of the gap's length, so the line stays broken there.
Vec2 LabelClearance(const vnItem& item, Vec2 a, Vec2 b, const wxRect& labelBox, int charWidth)
{
    const int lineWidth = item.displayProperties.GetLineWidth(item.GetDisplayKind());
    const double gap = std::trunc(charWidth / 2.0 + lineWidth);
    const double W = labelBox.width / 2.0, H = labelBox.height / 2.0;
    const Vec2 e = Unit(a - b);
    // True when the line is steeper than the box's diagonal. With W = 20, H = 10, gap = 5 and e =
    // (0.6, 0.8), 16 exceeds 6 here and 9 in the next test, so the line leaves through the flat
    // top at (11.25, 15).
    const bool leavesTopOrBottom = std::fabs(W * e.y) > std::fabs(H * e.x);
    if (leavesTopOrBottom && std::fabs(W * e.y) > std::fabs((H + gap) * e.x)) {
        if (std::fabs(e.y) < 1e-8)
            return Vec2{};
        // The quotient may have either sign; MatchSigns then points the result along e.
        return MatchSigns(Vec2{(H + gap) * e.x / e.y, H + gap}, e);
    }
    if (!leavesTopOrBottom && std::fabs((W + gap) * e.y) < std::fabs(H * e.x)) {
        if (std::fabs(e.x) < 1e-8)
            return Vec2{};
        return MatchSigns(Vec2{W + gap, (W + gap) * e.y / e.x}, e);
    }
    // Near a corner the grown box is rounded with the gap as radius.
    const Vec2 corner = MatchSigns(Vec2{W, H}, e);
    // The corner's distance from the line. A line straight through the corner (20, 10) has d = 0,
    // so a gap of 5 gives a length of about 22.4 + 5 = 27.4.
    const double d = std::fabs(Cross(corner, e));
    if (d < gap)
        return (std::fabs(Dot(corner, e)) + std::sqrt(gap * gap - d * d)) * e;
    return Vec2{};
}

// Prolongs a line from its nearer end to a point length past x. For a segment from (0, 0) to (10,
// 0), x = (13, 0) and length 1, it draws from 10 to 14. A line without ends already reaches
// everywhere and needs nothing.
void DrawLineExtension(vqDC* dc, const vnZoom& zoom, const vnLine& line, Vec2 x, double length)
{
    s_point start, end;
    const bool hasStart = line.GetStartPoint(start), hasEnd = line.GetEndPoint(end);
    if (!hasStart && !hasEnd)
        return;
    const Vec2 S = ToVec(start), E = ToVec(end);
    Vec2 direction = Unit(ToVec(line.GetDirection()));
    // The direction runs from the start to the end.
    if (hasStart && hasEnd && Dot(direction, E - S) < 0)
        direction = -direction;
    // d must point out of the line at the chosen end: along the direction at the end point,
    // against it at the start. A line with only a start is therefore taken to run away from it.
    Vec2 nearer = E, d = direction;
    if (hasStart && (!hasEnd || Length(x - S) <= Length(x - E))) {
        nearer = S;
        d = -direction;
    }
    const Vec2 T = x + length * d;
    // Draws only when the target lies beyond the end. With x = (7, 0) in the example above the
    // target is (8, 0), still on the segment, and nothing is added.
    if (Dot(T - nearer, d) > 0)
        DrawDeviceLine(*dc, ToDevice(zoom, nearer), ToDevice(zoom, T));
}

// Null when the parent is gone or is not a line; callers then draw a plain extension line from the
// end point.
std::shared_ptr<vnLine> ParentLine(const vnAttachedItem& item, int index)
{
    return std::dynamic_pointer_cast<vnLine>(item.GetParentItem(index).lock());
}

void MeasureResultLabel(vqDC* dc, const vnZoom& zoom, const vnItem& item, const vnResult& result,
                        vqMath2DStyle& style, int kind, s_vector& size, SCReal& margin)
{
    const wxSize pixels = OutputLabelSize(dc, result, style, kind);
    const s_vector model = zoom.DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    size = s_vector(Fabs(model.x), Fabs(model.y));
    const int k = ItemCharWidth(dc, &zoom, item);
    // Half a character width, cut to whole pixels before conversion: k = 9 gives 4 pixels.
    margin = zoom.PixelLengthToModel(static_cast<int>(k * 0.5));
}

wxRect RecordResultLabel(vqDC* dc, const vnZoom& zoom, const vnAttachedItem& item, const vnResult& result,
                         vqMath2DStyle& style, int kind)
{
    dc->GetRecorder().SetTarget(1);
    return RecordOutputLabel(dc, result, zoom.ToDevice(item.ComputeAttachedPosition(0)), style, kind);
}

int ValidateConstraintValue(vnDoc* doc, const SymExpression& value, bool report)
{
    IsScalarValidator scalar;
    IsPositiveValidator positive;
    IsANumberValidator number;
    PositiveScaleValidator scale;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    // The manager receives the addresses of the local validators, so they must outlive it;
    // declaring it last makes it the first to be destroyed.
    ValidatorManager manager(value);
    manager.Add(&scalar);
    manager.Add(&positive);
    manager.Add(&number);
    manager.Add(&scale);
    manager.Add(&contents);
    manager.Add(&notEquation);
    return manager.Validate(report);
}

// The target is built without a part, so it stands for the whole item wherever the click fell.
std::shared_ptr<vnItemTarget> MakeOutputNameTarget(const vnItemRef& item, const wxRect& box)
{
    auto request = std::make_shared<vnEditRequestOutputName>();
    request->item = item;
    request->box = box;
    return std::make_shared<vnOutputNameTarget>(item, request);
}
