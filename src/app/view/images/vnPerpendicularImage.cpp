/*
 * Draws the right-angle mark of perpendiculars, annotations and tangencies. Draw calls the virtual
 * ComputeGeometry, which fills a RightAngleMarkGeometry in model coordinates, then converts the
 * points to device coordinates and strokes them. The shared steps are the corner, the quadrant,
 * one arm per line, the extensions and last BuildSquare, which relies on the corner and both arm
 * directions being set. Drawing can write to the item: when its quadrant is no longer usable, a
 * new one is stored through SetQuadrant. Annotations replace the source of the lines and the shape
 * of the square, while tangencies take the whole geometry from the item and use no quadrant.
 */
#include "view/images/vnPerpendicularImage.h"

#include <cmath>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTangency.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/ImageGeometry.h"

namespace {

constexpr int kLongDashed = 102;
// Below this a direction or a product of directions counts as zero.
constexpr double kTiny = 1e-12;

// How far the arm reaches past the corner: the distance to its far end when
// that lies ahead, -1 when it lies behind, 1 (a model unit) for a line
// without a far end. A reach that is not a finite number is unusable (-1).
double Reach(const RightAngleArm& arm, Vec2 corner, bool& unlimited)
{
    // The flag tells QuadrantMeasure not to subtract a screen-dependent length from the nominal
    // reach of 1, which is no measured distance.
    unlimited = !arm.hasFarEnd;
    if (unlimited)
        return 1.0;
    const Vec2 far = ToVec(arm.farEnd);
    // With the corner at (0, 0) and direction (1, 0), a far end at (5, 0) gives 5 and one at (-5,
    // 0) gives -1. A far end exactly on the corner has a zero product and also counts as behind.
    const double reach = Dot(far - corner, ToVec(arm.direction)) > 0 ? Length(far - corner) : -1;
    return std::isfinite(reach) ? reach : -1;
}

// The larger of the two reaches past a quarter of the side when both
// reach further than that; -1 otherwise.
double QuadrantMeasure(const RightAngleArm& first, const RightAngleArm& second, Vec2 corner, double t)
{
    bool open1 = false, open2 = false;
    const double L1 = Reach(first, corner, open1), L2 = Reach(second, corner, open2);
    // A line without a far end keeps its reach of 1 when t is taken off.
    const double m1 = open1 ? L1 : L1 - t, m2 = open2 ? L2 : L2 - t;
    // Every comparison must hold, so a NaN in t or in a reach also ends in -1. For t = 2, reaches
    // of 5 and 3 leave 3 and 1 and the result is 3; reaches of 5 and 2 leave 3 and 0, which is
    // refused.
    if (!(L1 > 0 && m1 > 0 && L2 > 0 && m2 > 0))
        return -1;
    return m1 > m2 ? m1 : m2;
}

// Bit 0 becomes the first argument and bit 1 the second, so counting from 0 to 3 visits each
// combination once; 2 gives (false, true).
vqAngleQuadrant QuadrantOf(int bits)
{
    return vqAngleQuadrant((bits & 1) != 0, (bits & 2) != 0);
}

Vec2 LineDirectionOf(const s_line& line)
{
    return Unit(ToVec(LineDirection(line)));
}

} // namespace

// For a segment from (0, 0) to (4, 0), a set flag gives direction (1, 0) with far end (4, 0), and
// a cleared flag gives (-1, 0) with far end (0, 0). The ends must swap together with the
// direction, because Reach and the extension test both measure along it. A line lacking one or
// both ends keeps the orientation GetDirection reports.
RightAngleArm MakeRightAngleArm(const vnLine& line, bool flag)
{
    RightAngleArm arm;
    Vec2 direction = Unit(ToVec(line.GetDirection()));
    s_point start, end;
    const bool hasStart = line.GetStartPoint(start), hasEnd = line.GetEndPoint(end);
    // The direction runs from the first end to the second.
    if (hasStart && hasEnd && Dot(direction, ToVec(end) - ToVec(start)) < 0)
        direction = -direction;
    if (flag) {
        arm.nearEnd = start;
        arm.hasNearEnd = hasStart;
        arm.farEnd = end;
        arm.hasFarEnd = hasEnd;
    } else {
        direction = -direction;
        arm.nearEnd = end;
        arm.hasNearEnd = hasEnd;
        arm.farEnd = start;
        arm.hasFarEnd = hasStart;
    }
    arm.direction = ToVector(direction);
    return arm;
}

// ---- Perpendiculars ----

double vnPerpendicularImage::MarkSide(vqDC* dc, const vnZoom* zoom, const vnItem* item) const
{
    if (!dc || !zoom || !item)
        return 0;
    return DeviceValue(zoom->PixelLengthToModel(2 * ItemCharWidth(dc, zoom, *item)));
}

// On false the pointers may be untouched or null, so callers must test the result before using
// either.
bool vnPerpendicularImage::GetLines(const vnItemRef& item, vnLine*& first, vnLine*& second) const
{
    const auto perpendicular = std::dynamic_pointer_cast<vnPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    first = perpendicular->GetFirstLineItem();
    second = perpendicular->GetSecondLineItem();
    return first && second;
}

bool vnPerpendicularImage::GetCorner(const vnItemRef& item, s_point& corner) const
{
    vnLine* first = nullptr;
    vnLine* second = nullptr;
    if (!GetLines(item, first, second))
        return false;
    const Vec2 n1 = ToVec(first->GetNumericLine().GetVector()),
               n2 = ToVec(second->GetNumericLine().GetVector());
    // The cross product of unit vectors is the sine of the angle between the lines, so the limit
    // does not depend on how long the line vectors are. The negated test also refuses NaN.
    if (!(std::fabs(Cross(Unit(n1), Unit(n2))) > kTiny))
        return false;
    return first->GetCommonPoint(*second, corner) && IsFinite(ToVec(corner));
}

bool vnPerpendicularImage::GetQuadrant(const vnItemRef& item, vqAngleQuadrant& quadrant) const
{
    const auto perpendicular = std::dynamic_pointer_cast<vnPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    quadrant = perpendicular->GetQuadrant();
    return true;
}

bool vnPerpendicularImage::SetQuadrant(const vnItemRef& item, const vqAngleQuadrant& quadrant) const
{
    const auto perpendicular = std::dynamic_pointer_cast<vnPerpendicular>(item.lock());
    if (!perpendicular)
        return false;
    perpendicular->SetQuadrant(quadrant);
    return true;
}

bool vnPerpendicularImage::ComputeGeometry(vqDC* dc, const vnZoom& zoom, const vnItemRef& item,
                                           RightAngleMarkGeometry& mark) const
{
    mark = RightAngleMarkGeometry();
    const vnItemPtr locked = item.lock();
    // A dead item gives side 0 here and is then turned away by GetCorner, whose cast fails.
    const double side = MarkSide(dc, &zoom, locked.get());
    if (!GetCorner(item, mark.corner))
        return false;
    vqAngleQuadrant stored;
    vnLine* first = nullptr;
    vnLine* second = nullptr;
    if (!GetQuadrant(item, stored) || !GetLines(item, first, second))
        return false;
    const Vec2 corner = ToVec(mark.corner);
    const double t = side * 0.25;
    mark.first = MakeRightAngleArm(*first, stored.GetFirstFlag());
    mark.second = MakeRightAngleArm(*second, stored.GetSecondFlag());
    // The stored quadrant is tried first and kept while usable, even if another reaches further;
    // otherwise the mark would jump between quadrants as the lines are dragged.
    if (!(QuadrantMeasure(mark.first, mark.second, corner, t) >= 0)) {
        double best = -1;
        int found = -1;
        for (int bits = 0; bits < 4; ++bits) {
            const vqAngleQuadrant q = QuadrantOf(bits);
            const double m = QuadrantMeasure(MakeRightAngleArm(*first, q.GetFirstFlag()),
                                             MakeRightAngleArm(*second, q.GetSecondFlag()), corner, t);
            // The strict comparison lets the lowest combination win a tie: measures of 3, 5, -1
            // and 5 select 1.
            if (m > best && m >= 0) {
                best = m;
                found = bits;
            }
        }
        if (found < 0 || !(best > 0))
            return false;
        const vqAngleQuadrant q = QuadrantOf(found);
        // Stored so that the next drawing starts from this quadrant; the arms must then be
        // rebuilt, since they still describe the rejected one.
        SetQuadrant(item, q);
        mark.first = MakeRightAngleArm(*first, q.GetFirstFlag());
        mark.second = MakeRightAngleArm(*second, q.GetSecondFlag());
    }
    const RightAngleArm* arms[2] = {&mark.first, &mark.second};
    for (int i = 0; i < 2; ++i) {
        // A negative product means the segment starts beyond the corner. With the corner at 0 and
        // the arm running from 2 to 10, the product is -2 and the gap from 0 to 2 gets an
        // extension.
        if (arms[i]->hasNearEnd && Dot(corner - ToVec(arms[i]->nearEnd), ToVec(arms[i]->direction)) < 0) {
            mark.extension[i] = true;
            mark.extensionFrom[i] = mark.corner;
            mark.extensionTo[i] = arms[i]->nearEnd;
        }
    }
    BuildSquare(zoom, side, mark);
    return true;
}

void vnPerpendicularImage::BuildSquare(const vnZoom&, double side, RightAngleMarkGeometry& mark) const
{
    // Only the first line sets the slant; the second merely chooses the side of the normal, so the
    // mark is a true square even if the lines are slightly off. For u1 = (1, 0), a second
    // direction of (0, -1), side 10 and the corner at the origin, A is (10, 0), D is (10, -10) and
    // B is (0, -10).
    const Vec2 u1 = ToVec(mark.first.direction);
    Vec2 u2 = UnitNormal(u1);
    if (Dot(u2, ToVec(mark.second.direction)) < 0)
        u2 = -u2;
    const Vec2 c = ToVec(mark.corner);
    mark.A = ToPoint(c + side * u1);
    mark.D = ToPoint(c + side * u1 + side * u2);
    mark.B = ToPoint(c + side * u2);
}

void vnPerpendicularImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!dc || !zoom || !locked)
        return;
    RightAngleMarkGeometry mark;
    if (!ComputeGeometry(dc, *zoom, item, mark))
        return;
    const Vec2 A = ToDevice(*zoom, ToVec(mark.A)), D = ToDevice(*zoom, ToVec(mark.D)),
               B = ToDevice(*zoom, ToVec(mark.B));
    // Checked before the recorder or any pen is touched, so an unusable mark leaves nothing
    // behind.
    if (!IsFinite(A) || !IsFinite(D) || !IsFinite(B))
        return;
    dc->GetRecorder().SetTarget(0);
    PenBrushScope tools(dc);
    const int kind = locked->GetDisplayKind();
    const vnDisplayProperties& props = locked->displayProperties;
    dc->SetPen(GetScaledPen(props, kind, zoom));
    DrawDeviceLine(*dc, A, D);
    DrawDeviceLine(*dc, D, B);
    dc->SetPen(*wxTRANSPARENT_PEN);
    if (mark.extension[0] || mark.extension[1]) {
        wxPen pen = GetScaledPen(props, kind, zoom);
        vnPropertyMask lineStyle;
        lineStyle.set(kLineStyleId);
        if (!props.HasProperty(lineStyle))
            ApplyPenDashStyle(pen, kLongDashed);
        dc->SetPen(pen);
        for (int i = 0; i < 2; ++i) {
            const Vec2 from = ToDevice(*zoom, ToVec(mark.extensionFrom[i]));
            const Vec2 to = ToDevice(*zoom, ToVec(mark.extensionTo[i]));
            // Each extension is tested by itself, so one that cannot be converted does not
            // suppress the other.
            if (mark.extension[i] && IsFinite(from) && IsFinite(to))
                DrawDeviceLine(*dc, from, to);
        }
        dc->SetPen(*wxTRANSPARENT_PEN);
    }
    // The icon is anchored at D, the square's corner farthest from the vertex.
    DrawMarkupIcon(dc, item, wxPoint(DeviceRound(D.x), DeviceRound(D.y)));
}

// ---- Annotations ----

void vnPerpendicularAnnotationImage::BuildSquare(const vnZoom&, double side,
                                                 RightAngleMarkGeometry& mark) const
{
    const Vec2 u1 = ToVec(mark.first.direction);
    Vec2 u2 = ToVec(mark.second.direction);
    if (Dot(u2, u1) < 0)
        u2 = -u2;
    // Both sides keep the same length, so lines that are not perpendicular get a rhombus: u1 = (1,
    // 0), u2 = (0.6, 0.8) and side 10 give A (10, 0), D (16, 8) and B (6, 8), measured from the
    // corner.
    const Vec2 c = ToVec(mark.corner);
    mark.A = ToPoint(c + side * u1);
    mark.D = ToPoint(c + side * u1 + side * u2);
    mark.B = ToPoint(c + side * u2);
}

bool vnPerpendicularAnnotationImage::GetLines(const vnItemRef& item, vnLine*& first, vnLine*& second) const
{
    const auto annotation = std::dynamic_pointer_cast<vnPerpendicularAnnotation>(item.lock());
    if (!annotation)
        return false;
    first = annotation->GetFirstLineItem();
    second = annotation->GetSecondLineItem();
    return first && second;
}

// ---- Tangencies ----

bool vnTangencyImage::GetCorner(const vnItemRef& item, s_point& corner) const
{
    const auto tangency = std::dynamic_pointer_cast<vnTangency>(item.lock());
    if (!tangency)
        return false;
    vnTangencyMark geometry;
    tangency->GetMarkGeometry(geometry);
    corner = geometry.contactPoint;
    return IsFinite(ToVec(corner));
}

bool vnTangencyImage::ComputeGeometry(vqDC* dc, const vnZoom& zoom, const vnItemRef& item,
                                      RightAngleMarkGeometry& mark) const
{
    mark = RightAngleMarkGeometry();
    const auto tangency = std::dynamic_pointer_cast<vnTangency>(item.lock());
    if (!tangency)
        return false;
    vnTangencyMark geometry;
    tangency->GetMarkGeometry(geometry);
    const Vec2 C = ToVec(geometry.contactPoint), R2 = ToVec(geometry.firstMarkPoint),
               R3 = ToVec(geometry.secondMarkPoint);
    const Vec2 along0 = LineDirectionOf(geometry.tangentLine), along1 = LineDirectionOf(geometry.normalLine);
    // A tangency that could not place its mark leaves zero lines.
    if (!IsFinite(C) || !IsFinite(R2) || !IsFinite(R3) || !(Length(along0) > kTiny) ||
        !(Length(along1) > kTiny))
        return false;
    mark.corner = geometry.contactPoint;
    mark.extension[0] = true;
    mark.extensionFrom[0] = geometry.firstMarkPoint;
    mark.extensionTo[0] = geometry.secondMarkPoint;
    // Half the distance between the mark points, so the piece along the tangent is as long as the
    // one between them and is centred on the contact. Mark points 6 apart give r = 3.
    const double r = Length(R2 - R3) / 2;
    mark.extension[1] = true;
    mark.extensionFrom[1] = ToPoint(C - r * along0);
    mark.extensionTo[1] = ToPoint(C + r * along0);
    int bits = 0;
    // Picks the sign of along1 that points from the second mark point to the first. Bit 1 plays no
    // part in the test, so the loop normally stops at 0 or 1 and the second arm becomes -along0.
    // If the mark points coincide, every product is zero and it ends at 3, which takes both
    // directions unreversed.
    for (; bits < 3; ++bits)
        if (Dot((bits & 1) ? along1 : -along1, R2 - R3) > 0)
            break;
    mark.first.direction = ToVector((bits & 1) ? along1 : -along1);
    mark.second.direction = ToVector((bits & 2) ? along0 : -along0);
    // The arms carry directions only, without ends, which is all BuildSquare reads.
    BuildSquare(zoom, MarkSide(dc, &zoom, tangency.get()), mark);
    return true;
}
