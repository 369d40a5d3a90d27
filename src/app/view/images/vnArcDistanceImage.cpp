/*
 * Draws the length of an arc as a dimension set out around the arc's own circle. The two concrete
 * images check the dc and zoom in Draw and pass on to the inherited DrawDistance, while the
 * overrides here supply the ends, the dimension and the label. ArcCircle decides the form: with a
 * circle the geometry below is used, without one the base class draws a straight distance.
 * Positions are worked out in model coordinates and turned into device coordinates when drawn. The
 * label's box has to be known before the dimension arc, because the arc is broken where it crosses
 * that box.
 */
#include "view/images/vnArcDistanceImage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnLineCacheItem.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/graph/gcircle.h"
#include "geom/s_region.h"
#include "view/images/FormulaLabel.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kOutputKind = 4;
constexpr int kAnnotationKind = 25;
constexpr int kArcClearancePixels = 28;
// Radians, so a stub's length grows with the dimension radius: at radius 50 it is 5 model units.
constexpr double kStubAngle = 0.1;
constexpr double kHeadHalfAngle = 30;
constexpr double kSameAngle = 0.001;

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc && zoom && dc->GetDC();
}

// The crossings of the circle with the segment from a to b whose segment
// parameter lies in [0, 1].
void CrossCircleWithSegment(Vec2 centre, double radius, Vec2 a, Vec2 b, std::vector<Vec2>& out)
{
    const Vec2 d = b - a, f = a - centre;
    const double A = Dot(d, d);
    // Written as a negation so that a NaN length is turned away along with a segment of no length;
    // both would spoil the division by 2 * A.
    if (!(A > 0))
        return;
    const double B = 2 * Dot(f, d), C = Dot(f, f) - radius * radius;
    const double discriminant = B * B - 4 * A * C;
    if (discriminant < 0)
        return;
    const double root = std::sqrt(discriminant);
    const double t1 = (-B - root) / (2 * A), t2 = (-B + root) / (2 * A);
    for (double t : {t1, t2})
        if (t >= 0 && t <= 1)
            out.push_back(a + t * d);
    // A tangent side gives the same root twice; one copy is dropped so that it counts as a single
    // crossing.
    if (discriminant == 0 && out.size() >= 2 && out[out.size() - 1] == out[out.size() - 2])
        out.pop_back();
}

// The closed box with a little room for the rounding of crossings computed
// on its sides.
bool RegionHolds(const s_region& region, Vec2 p)
{
    const double minX = DeviceValue(region.minX), maxX = DeviceValue(region.maxX);
    const double minY = DeviceValue(region.minY), maxY = DeviceValue(region.maxY);
    // The slack grows with the largest coordinate, as rounding error does: a side at 2000 allows
    // 2e-6, and a box near the origin still gets 1e-9.
    const double slack =
        1e-9 * std::max({1.0, std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    return p.x >= minX - slack && p.x <= maxX + slack && p.y >= minY - slack && p.y <= maxY + slack;
}

void DrawModelArc(vqDC& dc, const vnZoom& zoom, Vec2 from, Vec2 to, Vec2 centre)
{
    dc.DrawArc(ToPoint(ToDevice(zoom, from)), ToPoint(ToDevice(zoom, to)), ToPoint(ToDevice(zoom, centre)));
}

} // namespace

// ---- Helpers ----

std::shared_ptr<vnArc> MeasuredArc(const vnItem& item)
{
    const auto* distance = dynamic_cast<const vnArcDistance*>(&item);
    if (!distance)
        return nullptr;
    return std::dynamic_pointer_cast<vnArc>(distance->GetArc().lock());
}

// The result is a bare pointer into the curve's engine object. The locks taken here end on return,
// so it keeps nothing alive and should be used at once, not stored.
const gcircle* ArcCircle(const vnItem& item)
{
    const std::shared_ptr<vnArc> arc = MeasuredArc(item);
    if (!arc)
        return nullptr;
    const vnItemPtr curve = arc->GetCurve().lock();
    if (!curve)
        return nullptr;
    return dynamic_cast<const gcircle*>(curve->GetSCGObject().Get());
}

double AngleOnCircle(Vec2 centre, Vec2 point)
{
    // atan2 gives a negative angle below the centre, so one turn is added: a point straight below
    // goes from -pi/2 to 3 pi/2.
    double angle = std::atan2(point.y - centre.y, point.x - centre.x);
    if (angle < 0)
        angle += kTwoPi;
    else if (angle > kTwoPi)
        angle -= kTwoPi;
    return angle;
}

Vec2 PointOnCircleAtAngle(Vec2 centre, double radius, double angle)
{
    return centre + Rotated(Vec2{radius, 0}, angle);
}

// Collects where the circle crosses the four sides of the label box, sorts the crossings by angle
// and draws the pieces of arc between them. dc must not be null. On false the caller still has to
// draw the whole arc.
bool DrawArcWithLabelGap(vqDC* dc, const vnZoom& zoom, const s_region& label, Vec2 centre, double radius,
                         Vec2 from, Vec2 to, double startAngle, double endAngle, double labelAngle)
{
    const Vec2 low{DeviceValue(label.minX), DeviceValue(label.minY)};
    const Vec2 high{DeviceValue(label.maxX), DeviceValue(label.maxY)};
    const Vec2 corners[] = {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}};
    std::vector<Vec2> crossings;
    for (int side = 0; side < 4; ++side)
        CrossCircleWithSegment(centre, radius, corners[side], corners[(side + 1) % 4], crossings);

    // Ordered by angle along the span; a span through angle 0 counts the
    // angles below its start one turn later.
    const bool wraps = startAngle > endAngle;
    // The map sorts the crossings and merges those with exactly equal angles. For a span from 5.5
    // to 1.0, a crossing at 0.3 is stored as 6.58 and the end becomes 7.28, so plain comparisons
    // work across angle 0.
    std::map<double, Vec2> byAngle;
    for (const Vec2& crossing : crossings) {
        double theta = AngleOnCircle(centre, crossing);
        if (wraps && theta < startAngle)
            theta += kTwoPi;
        byAngle[theta] = crossing;
    }
    if (wraps)
        endAngle += kTwoPi;

    std::vector<Vec2> kept;
    // Larger than an angle can be here (under two turns, about 12.6), so the first crossing is
    // never taken for a repeat.
    double previous = 100;
    for (const auto& [theta, crossing] : byAngle) {
        if (!((startAngle < theta && theta < labelAngle) || (labelAngle < theta && theta < endAngle)))
            continue;
        // A circle through a corner of the box meets two sides at nearly the same angle; counting
        // both would upset the pairing of crossings below.
        if (RegionHolds(label, crossing) && std::fabs(previous - theta) > kSameAngle)
            kept.push_back(crossing);
        previous = theta;
    }
    if (kept.size() < 2)
        return false;
    DrawModelArc(*dc, zoom, from, kept.front(), centre);
    // Crossings alternate between entering and leaving the box. With four, the arc is drawn from
    // the start to the first, from the second to the third and from the fourth to the end; with
    // two, this loop draws nothing.
    for (std::size_t i = 1; i + 1 < kept.size(); i += 2)
        DrawModelArc(*dc, zoom, kept[i], kept[i + 1], centre);
    DrawModelArc(*dc, zoom, kept.back(), to, centre);
    return true;
}

// ---- Base image ----

void vnArcDistanceImage::GetEnds(const vnDistance& item, Vec2& first, Vec2& second) const
{
    const std::shared_ptr<vnArc> arc = MeasuredArc(item);
    // Read into locals first, so the outputs are not half set when only one end is available.
    s_point start, end;
    if (arc && arc->GetStartPoint(start) && arc->GetEndPoint(end)) {
        first = ToVec(start);
        second = ToVec(end);
        return;
    }
    vnDistanceImage::GetEnds(item, first, second);
}

bool vnArcDistanceImage::DrawDimensionInside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                             const wxRect& labelBox)
{
    const gcircle* circle = ArcCircle(item);
    const std::shared_ptr<vnArc> arc = MeasuredArc(item);
    s_point start, end;
    if (!circle || !arc || !circle->centre() || !circle->through() || !arc->GetStartPoint(start) ||
        !arc->GetEndPoint(end))
        return vnDistanceImage::DrawDimensionInside(dc, item, zoom, label, labelBox);

    const int k = ItemCharWidth(dc, zoom, item);
    const Vec2 C = ToVec(circle->centre()->as_point());
    const Vec2 S = ToVec(start), E = ToVec(end), L = ToVec(label);
    const Vec2 us = Unit(S - C), ue = Unit(E - C);

    SCReal parameter;
    const Vec2 P = ToVec(circle->nearest_point(label, parameter));
    double dist = Length(P - L);
    // P - L points away from the centre when the label lies inside the circle. With centre (0, 0)
    // and radius 5, a label at (3, 0) gives P = (5, 0) and a dot product of 1; a label at (8, 0)
    // gives -1, a distance of 3 and a dimension radius of 8.
    const bool labelInside = Dot(Unit(P - L), Unit(P - C)) > 0;
    if (labelInside || zoom->ModelLengthToPixels(SCReal(dist)) < kArcClearancePixels)
        dist = DeviceValue(zoom->PixelLengthToModel(kArcClearancePixels));
    const double r = Length(ToVec(circle->through()->as_point()) - C);
    const double Rd = r + dist;
    if (!std::isfinite(Rd) || !IsFinite(C))
        return false;
    const s_region region = zoom->DeviceRectToRegion(labelBox);

    const double aS = AngleOnCircle(C, S), aE = AngleOnCircle(C, E), aL = AngleOnCircle(C, L);
    // When the start angle exceeds the end angle the span runs through 0, so the label is tested
    // against its two parts. With a span from 5.5 to 1.0, a label at 0.3 is within it and one at 3
    // is outside.
    const bool outside =
        aS <= aE ? !(aS <= aL && aL <= aE) : !((0 < aL && aL < aE) || (aS < aL && aL < kTwoPi));
    const Vec2 A1 = C + Rd * us, E1 = C + Rd * ue;
    {
        PenBrushScope tools(dc);
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        if (outside) {
            // The stubs lie beyond the span, one before its start and one after its end, leaving
            // the span itself empty.
            DrawModelArc(*dc, *zoom, C + Rotated(A1 - C, -kStubAngle), A1, C);
            DrawModelArc(*dc, *zoom, E1, C + Rotated(E1 - C, kStubAngle), C);
        } else if (!DrawArcWithLabelGap(dc, *zoom, region, C, Rd, A1, E1, aS, aE, aL)) {
            DrawModelArc(*dc, *zoom, A1, E1, C);
        }
    }

    // One length serves both as the gap between the arc and its extension line and as the line's
    // overrun past the dimension arc. It is k times the diagonal of a pixel: k = 8 with pixels of
    // 0.1 by 0.1 gives about 1.13 model units.
    const double kModel = k * Length(ToVec(zoom->PixelSize()));
    DrawDeviceLine(*dc, ToDevice(*zoom, S + kModel * us), ToDevice(*zoom, A1 + kModel * us));
    DrawDeviceLine(*dc, ToDevice(*zoom, E + kModel * ue), ToDevice(*zoom, E1 + kModel * ue));

    // The normal to a radial line is the tangent of the dimension arc at that end. It is taken in
    // model space and made a unit vector again after conversion, since the zoom changes its
    // length. The two ends use opposite signs, and the outside form reverses both.
    const Vec2 ts = Unit(ToDeviceVector(*zoom, UnitNormal(S - A1)));
    const Vec2 te = Unit(ToDeviceVector(*zoom, UnitNormal(E - E1)));
    const Vec2 dA = ToDevice(*zoom, A1), dE = ToDevice(*zoom, E1);
    if (outside) {
        DrawFilledHead(*dc, dA, -ts, kHeadHalfAngle, k);
        DrawFilledHead(*dc, dE, te, kHeadHalfAngle, k);
    } else {
        DrawFilledHead(*dc, dA, ts, kHeadHalfAngle, k);
        DrawFilledHead(*dc, dE, -te, kHeadHalfAngle, k);
    }
    // False means that the outside form has already been drawn here, which is why
    // DrawDimensionOutside adds nothing for an arc on a circle.
    return !outside;
}

void vnArcDistanceImage::DrawDimensionOutside(vqDC* dc, vnDistance& item, vnZoom* zoom, const s_point& label,
                                              const wxRect& labelBox)
{
    if (ArcCircle(item))
        return;
    vnDistanceImage::DrawDimensionOutside(dc, item, zoom, label, labelBox);
}

// ---- Concrete images ----

void vnArcDistanceAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (Usable(dc, zoom))
        DrawDistance(dc, zoom, item, kAnnotationKind);
}

std::shared_ptr<vnItemTarget> vnArcDistanceAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                         const wxRect& box, int part)
{
    const auto annotation = std::dynamic_pointer_cast<vnArcDistanceAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = std::make_shared<vnEditRequestAnnotation>();
    request->item = item;
    request->box = box;
    request->text = annotation->GetFormulaText();
    return std::make_shared<vnArcDistanceAnnotationTarget>(item, part, request);
}

wxRect vnArcDistanceAnnotationImage::DrawLabel(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                               vqMath2DStyle& style)
{
    const auto annotation = std::dynamic_pointer_cast<vnArcDistanceAnnotation>(item.lock());
    if (!annotation || !Usable(dc, zoom))
        return wxRect(0, 0, 0, 0);
    const MUIObjectRef formula = annotation->GetFormula();
    if (!formula)
        return wxRect(0, 0, 0, 0);
    const wxSize pixels = FormulaLabelSize(dc, formula, style);
    const s_vector model = zoom->DeviceToModelVector(s_vector(SCReal(pixels.x), SCReal(pixels.y)));
    // Stored before ComputeAttachedPosition is called, so the item already holds the size of the
    // label being drawn. Fabs is needed because device y runs down and the converted height can be
    // negative.
    annotation->SetLabelSize(s_vector(Fabs(model.x), Fabs(model.y)));
    // The same number as GetValuePart returns, which ties the recorded label to the value part.
    dc->GetRecorder().SetTarget(1);
    return DrawFormulaLabelAt(dc, formula, zoom->ToDevice(annotation->ComputeAttachedPosition(0)), style,
                              LabelKind());
}

void vnArcDistanceMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    if (Usable(dc, zoom))
        DrawDistance(dc, zoom, item, kOutputKind);
}

std::shared_ptr<vnItemTarget> vnArcDistanceMeasureImage::CreateTarget(const vnItemRef& item,
                                                                      const wxRect& box, int)
{
    if (!std::dynamic_pointer_cast<vnArcDistanceMeasure>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}
