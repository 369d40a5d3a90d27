/*
 * Answers whether rectangles meet segments, circles, discs and arcs, and computes the bounds of
 * arcs. Lines and circle outlines are tested against the closed box of pixel centres, circular
 * arcs by their crossings with the four border lines, and elliptical arcs as a chain of short
 * chords. Angles of circular arcs are in radians from ScreenAngle and go through AngleOnSweep,
 * while elliptical arcs take degrees. Bounds grow point by point through RectIncludePoint, for
 * which a 0 by 0 rectangle means that nothing has been gathered yet.
 */
#include "draw/RectGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double ReduceAngle(double a)
{
    // The result lies in [0, 2 pi): fmod keeps the sign, so -pi/2 becomes 3 pi/2. Adding 2 pi to a
    // tiny negative angle can round to 2 pi itself, which the last line turns into 0.
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

// sqrt rounded half up, the crossing offset of a border line with a circle.
int HalfChord(double r, double d)
{
    // With r = 5 and d = 3 the offset is 4; with d = 2 it is 4.58, rounded to 5. The maximum keeps
    // a difference below zero out of the square root.
    return static_cast<int>(std::floor(std::sqrt(std::max(0.0, r * r - d * d)) + 0.5));
}

// Points of an elliptical arc, one every few degrees, for its hit test.
std::vector<wxRealPoint> SampleEllipticalArc(const wxRect& e, double startAngle, double endAngle)
{
    constexpr double kStepDegrees = 2.0;
    const double cx = e.x + e.width / 2.0, cy = e.y + e.height / 2.0;
    const double a = e.width / 2.0, b = e.height / 2.0;
    // From 350 to 10 degrees the difference of -340 becomes a sweep of 20, sampled in 10 steps and
    // 11 points. Equal angles give 360, the whole ellipse.
    double sweep = std::fmod(endAngle - startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360.0;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kStepDegrees)));
    std::vector<wxRealPoint> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = (startAngle + sweep * i / steps) * std::numbers::pi / 180.0;
        // The sine is subtracted because rows grow downwards while angles run counterclockwise.
        points.emplace_back(cx + a * std::cos(t), cy - b * std::sin(t));
    }
    return points;
}

} // namespace

double ScreenAngle(double x, double y, double cx, double cy)
{
    return std::atan2(-(y - cy), x - cx);
}

bool AngleOnSweep(double angle, double a1, double a2)
{
    // Both angles are measured from a1, so a sweep across zero needs no special case. From 3 pi/2
    // to pi/2 the sweep is pi: angle 0 lies pi/2 along it and passes, angle pi lies 3 pi/2 along
    // it and does not.
    return ReduceAngle(angle - a1) <= ReduceAngle(a2 - a1);
}

bool BoxIntersectsSegment(double minX, double minY, double maxX, double maxY, double ax, double ay, double bx,
                          double by)
{
    // Liang-Barsky on the closed box.
    double t0 = 0, t1 = 1;
    // t0 and t1 bound the part of the segment still inside, as fractions of its length. For a box
    // from 0 to 10 both ways and a segment from (-5, 5) to (15, 5), the left side raises t0 to
    // 0.25 and the right side lowers t1 to 0.75, so they meet.
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - minX, maxX - ax, ay - minY, maxY - ay};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the segment misses if it lies outside it, otherwise the side sets
        // no limit. A segment of zero length takes this path for all four sides and is tested as a
        // point.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool BoxIntersectsCircle(double minX, double minY, double maxX, double maxY, double cx, double cy, double r)
{
    if (r < 0)
        return false;
    const double nx = std::clamp(cx, minX, maxX), ny = std::clamp(cy, minY, maxY);
    const double nearest = std::hypot(nx - cx, ny - cy);
    const double fx = std::max(std::abs(minX - cx), std::abs(maxX - cx));
    const double fy = std::max(std::abs(minY - cy), std::abs(maxY - cy));
    const double farthest = std::hypot(fx, fy);
    // The box is connected, so it holds every distance between its nearest and farthest point.
    // About the middle of a 10 by 10 box the farthest is 7.07, so a radius of 8 misses: the
    // outline runs around the box.
    return nearest <= r && r <= farthest;
}

bool RectIntersectsSegment(const wxRect& rect, int x1, int y1, int x2, int y2)
{
    if (rect.Contains(x1, y1) || rect.Contains(x2, y2))
        return true;
    // A cheap rejection by bounding rectangles. The two-point constructor puts the corners in
    // order and includes both, so a horizontal line still has a height of 1.
    const wxRect span(wxPoint(x1, y1), wxPoint(x2, y2));
    if (!span.Intersects(rect))
        return false;
    return BoxIntersectsSegment(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, x1, y1, x2,
                                y2);
}

bool RectIntersectsCircle(const wxRect& rect, int cx, int cy, int r)
{
    return BoxIntersectsCircle(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1, cx, cy, r);
}

bool RectIntersectsDisc(const wxRect& rect, int cx, int cy, int r)
{
    const wxRect square(cx - r, cy - r, 2 * r, 2 * r);
    if (RectContainsRect(rect, square))
        return true;
    if (!rect.Intersects(square))
        return false;
    // If the centre shares a column or row with the rectangle, the nearest pixel lies straight
    // across from it, and the overlap with the square already decides.
    const bool columnInside = cx >= rect.x && cx <= rect.x + rect.width - 1;
    const bool rowInside = cy >= rect.y && cy <= rect.y + rect.height - 1;
    if (columnInside || rowInside)
        return true;
    // Otherwise the nearest pixel is a corner. One that is 8 columns and 8 rows away is 11.3 from
    // the centre, so a radius of 10 misses it although the square may overlap.
    const double nx = cx < rect.x ? rect.x : rect.x + rect.width - 1;
    const double ny = cy < rect.y ? rect.y : rect.y + rect.height - 1;
    return std::hypot(nx - cx, ny - cy) <= r;
}

bool RectIntersectsArc(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre)
{
    // This also settles an arc lying wholly inside, so what remains has to cross the border.
    if (rect.Contains(start) || rect.Contains(end))
        return true;
    if (start == centre || end == centre)
        return false;
    // The radius comes from the start point alone; the end point contributes only its direction.
    const double r = std::hypot(start.x - centre.x, start.y - centre.y);
    const double a1 = ScreenAngle(start.x, start.y, centre.x, centre.y);
    const double a2 = ScreenAngle(end.x, end.y, centre.x, centre.y);
    const int left = rect.x, right = rect.x + rect.width - 1;
    const int top = rect.y, bottom = rect.y + rect.height - 1;
    auto onArc = [&](int x, int y) { return AngleOnSweep(ScreenAngle(x, y, centre.x, centre.y), a1, a2); };

    // Each border line can cut the circle at two pixels, one on either side of the centre. A
    // crossing counts only if it lies within the border's extent and on the sweep.
    for (int row : {top, bottom}) {
        const double d = std::abs(row - centre.y);
        if (d > r)
            continue;
        const int m = HalfChord(r, d);
        for (int x : {centre.x - m, centre.x + m})
            if (x >= left && x <= right && onArc(x, row))
                return true;
    }
    for (int column : {left, right}) {
        const double d = std::abs(column - centre.x);
        if (d > r)
            continue;
        const int m = HalfChord(r, d);
        for (int y : {centre.y - m, centre.y + m})
            if (y >= top && y <= bottom && onArc(column, y))
                return true;
    }
    return false;
}

bool RectIntersectsEllipticalArc(const wxRect& rect, const wxRect& ellipse, double startAngle,
                                 double endAngle)
{
    if (rect.width <= 0 || rect.height <= 0 || ellipse.height <= 0)
        return false;
    const std::vector<wxRealPoint> points = SampleEllipticalArc(ellipse, startAngle, endAngle);
    const double minX = rect.x, minY = rect.y;
    const double maxX = rect.x + rect.width - 1, maxY = rect.y + rect.height - 1;
    for (size_t i = 1; i < points.size(); ++i)
        if (BoxIntersectsSegment(minX, minY, maxX, maxY, points[i - 1].x, points[i - 1].y, points[i].x,
                                 points[i].y))
            return true;
    return false;
}

bool RectContainsRect(const wxRect& outer, const wxRect& inner)
{
    // Two opposite corner pixels are enough, since both rectangles are parallel to the axes.
    return outer.Contains(inner.x, inner.y) &&
           outer.Contains(inner.x + inner.width - 1, inner.y + inner.height - 1);
}

void RectIncludePoint(wxRect& rect, const wxPoint& p)
{
    if (rect.width == 0 && rect.height == 0) {
        rect = wxRect(p.x, p.y, 1, 1);
        return;
    }
    // The far edge must stay in place when the near one moves: columns 10 to 14 extended to 7 get
    // a width of 8, and a point at 20 would give a width of 11.
    if (p.x < rect.x) {
        rect.width += rect.x - p.x;
        rect.x = p.x;
    } else if (p.x > rect.x + rect.width - 1) {
        rect.width = p.x - rect.x + 1;
    }
    if (p.y < rect.y) {
        rect.height += rect.y - p.y;
        rect.y = p.y;
    } else if (p.y > rect.y + rect.height - 1) {
        rect.height = p.y - rect.y + 1;
    }
}

void RectUnion(wxRect& rect, const wxRect& added)
{
    // An empty rectangle has no last pixel; its computed corner would lie before its origin and
    // widen the result.
    if (added.width == 0 || added.height == 0)
        return;
    RectIncludePoint(rect, added.GetTopLeft());
    RectIncludePoint(rect, wxPoint(added.x + added.width - 1, added.y + added.height - 1));
}

wxRect RectGrow(const wxRect& rect, int margin)
{
    return wxRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin);
}

wxRect ArcBounds(const wxPoint& start, const wxPoint& end, const wxPoint& centre, int margin)
{
    wxRect bounds(start, end);
    // An arc reaches its extremes at its ends or where it crosses an axis through the centre, so
    // only axis points on the sweep are added. An end on the centre has no direction, and the box
    // of the two ends is used alone.
    if (start != centre && end != centre) {
        const int r = static_cast<int>(std::hypot(start.x - centre.x, start.y - centre.y));
        const double a1 = ScreenAngle(start.x, start.y, centre.x, centre.y);
        const double a2 = ScreenAngle(end.x, end.y, centre.x, centre.y);
        const struct
        {
            double angle;
            wxPoint point;
        } axes[] = {{0.0, {centre.x + r, centre.y}},
                    {std::numbers::pi / 2, {centre.x, centre.y - r}},
                    {std::numbers::pi, {centre.x - r, centre.y}},
                    {-std::numbers::pi / 2, {centre.x, centre.y + r}}};
        for (const auto& axis : axes)
            if (AngleOnSweep(axis.angle, a1, a2))
                RectIncludePoint(bounds, axis.point);
    }
    return RectGrow(bounds, margin);
}

wxRect EllipticalArcBounds(const wxRect& ellipse, double startAngle, double endAngle, int margin)
{
    // Returned without the margin, so RectUnion still sees it as empty.
    if (ellipse.height == 0)
        return wxRect(0, 0, 0, 0);
    const std::vector<wxRealPoint> points = SampleEllipticalArc(ellipse, startAngle, endAngle);
    wxRect bounds(0, 0, 0, 0);
    for (const wxRealPoint& p : points)
        RectIncludePoint(bounds,
                         wxPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
    return RectGrow(bounds, margin);
}
