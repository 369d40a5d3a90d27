/*
 * Does the pixel geometry of rectangles, circles and arcs: bounding boxes, hit tests and the
 * pieces of an arc inside a rectangle. The hit tests take the last column of a rectangle as x +
 * width - 1, and likewise for rows. Angles count y upward although rows grow downward, so an arc
 * runs counterclockwise on the screen from its start to its end; the wrap and sweep functions
 * carry that rule for the arc code. Elliptic arcs are reduced to circular ones by stretching rows,
 * and results are stretched back.
 */
#include "draw/RectGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geom/s_circle.h"
#include "geom/s_region.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// Truncation toward zero into the int range; a NaN gives 0.
int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // The limits are compared before the cast, because converting a double outside the int range
    // is undefined behaviour.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Halves away from zero, into the int range.
int RoundToInt(double v)
{
    return TruncToInt(v > 0 ? v + 0.5 : v - 0.5);
}

// Edges are summed in 64 bits and brought back here, so a result too large for int stops at the
// limit and does not wrap.
int ClampToInt(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

bool IsEmpty(const wxRect& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

// Half the chord of a circle of radius r at distance e from its centre,
// rounded half up; false when the line misses the circle.
bool HalfChord(double r, double e, std::int64_t& m)
{
    // A tangent line has r equal to e and counts as a hit with m = 0. For r = 5 and e = 2 the root
    // is 4.58 and m is 5.
    if (r < e)
        return false;
    m = static_cast<std::int64_t>(std::sqrt(r * r - e * e) + 0.5);
    return true;
}

// The rows of the ellipse's box stretched about its middle by width / height
// (and back), so that the ellipse becomes the circle of radius width / 2.
class RowStretch
{
public:
    // The ellipse must not be empty, since its height divides here and the factor divides in
    // Unstretch. A box at y = 0, 20 wide and 10 high, has middle 5 and factor 2, so row 0
    // stretches to -5 and -5 goes back to 0.
    explicit RowStretch(const wxRect& ellipse)
        : m_middle(ellipse.y + ellipse.height / 2.0),
          m_factor(static_cast<double>(ellipse.width) / ellipse.height)
    {
    }
    int Stretch(int row) const { return RoundToInt(m_middle + (row - m_middle) * m_factor); }
    int Unstretch(int row) const { return RoundToInt(m_middle + (row - m_middle) / m_factor); }

private:
    double m_middle;
    double m_factor;
};

wxPoint EllipseMiddle(const wxRect& ellipse)
{
    return wxPoint(RoundToInt(ellipse.x + ellipse.width / 2.0), RoundToInt(ellipse.y + ellipse.height / 2.0));
}

// The rectangle whose first row and last row are given (in either order).
wxRect WithRows(const wxRect& rect, int first, int last)
{
    // Both rows belong to the result, hence the added one: rows 3 and 7 give height 5.
    const std::int64_t top = std::min(first, last), bottom = std::max(first, last);
    return wxRect(rect.x, static_cast<int>(top), rect.width, ClampToInt(bottom - top + 1));
}

} // namespace

// ---------------------------------------------------------------------------
// Integer rectangles

wxPoint GetCentre(const wxRect& rect)
{
    // This is the middle between the first and last pixel. For x = 10 and width 4 the columns are
    // 10 to 13 and 23 / 2 gives 11; the division truncates toward zero, so x = -10 gives -8.
    const std::int64_t x = (2 * std::int64_t(rect.x) + rect.width - 1) / 2;
    const std::int64_t y = (2 * std::int64_t(rect.y) + rect.height - 1) / 2;
    return wxPoint(ClampToInt(x), ClampToInt(y));
}

// The column is 64 bits wide because a computed circle crossing may lie outside the int range; a
// width of 0 spans nothing.
bool RectSpansX(const wxRect& rect, std::int64_t column)
{
    return rect.x <= column && column <= std::int64_t(rect.x) + rect.width - 1;
}

bool RectSpansY(const wxRect& rect, std::int64_t row)
{
    return rect.y <= row && row <= std::int64_t(rect.y) + rect.height - 1;
}

void RectIncludePoint(wxRect& rect, int px, int py)
{
    // A rectangle of 0 x 0 means no points yet, so the first point replaces it and its old
    // position does not count.
    if (rect.width == 0 && rect.height == 0) {
        rect = wxRect(px, py, 1, 1);
        return;
    }
    if (px < rect.x) {
        // The size is computed from the old x, so it must come before x moves. With x = 10 and
        // width 5, including column 7 gives width 8, and the last column stays 14.
        rect.width = ClampToInt(std::int64_t(rect.x) + rect.width - px);
        rect.x = px;
    } else if (px > std::int64_t(rect.x) + rect.width - 1) {
        rect.width = ClampToInt(std::int64_t(px) - rect.x + 1);
    }
    if (py < rect.y) {
        rect.height = ClampToInt(std::int64_t(rect.y) + rect.height - py);
        rect.y = py;
    } else if (py > std::int64_t(rect.y) + rect.height - 1) {
        rect.height = ClampToInt(std::int64_t(py) - rect.y + 1);
    }
}

void RectIncludeRect(wxRect& rect, const wxRect& added)
{
    // An empty rectangle has no last pixel; x + width - 1 would lie before x and stretch the
    // result wrongly.
    if (added.width == 0 || added.height == 0)
        return;
    RectIncludePoint(rect, added.x, added.y);
    RectIncludePoint(rect, added.x + added.width - 1, added.y + added.height - 1);
}

void RectScale(wxRect& rect, double sx, double sy)
{
    // Each field is truncated by itself, so the far edge can fall short of the scaled edge: x = 3
    // and width 3 times 1.5 give 4 and 4, ending at 8 where the old edge 6 scales to 9.
    rect.x = TruncToInt(rect.x * sx);
    rect.y = TruncToInt(rect.y * sy);
    rect.width = TruncToInt(rect.width * sx);
    rect.height = TruncToInt(rect.height * sy);
}

void RectScaleAboutCentre(wxRect& rect, double sx, double sy)
{
    const double w = rect.width * sx, h = rect.height * sy;
    // The position uses the old width and the untruncated new one, so it must be set before the
    // width. Position 10 and width 10 scaled by 2 give position 5 and width 20.
    rect.x = TruncToInt((rect.width - w) / 2 + rect.x);
    rect.y = TruncToInt((rect.height - h) / 2 + rect.y);
    rect.width = TruncToInt(w);
    rect.height = TruncToInt(h);
}

bool RectContainsRect(const wxRect& outer, const wxRect& inner)
{
    return outer.Contains(inner.x, inner.y) &&
           outer.Contains(inner.x + inner.width - 1, inner.y + inner.height - 1);
}

s_region RectToRegion(const wxRect& rect)
{
    // The region's sides run through the border pixels: x = 10 and width 5 become the range 10 to
    // 14.
    return s_region(SCReal(rect.x), SCReal(rect.y), SCReal(std::int64_t(rect.x) + rect.width - 1),
                    SCReal(std::int64_t(rect.y) + rect.height - 1));
}

wxRect RectGrow(const wxRect& rect, int margin)
{
    return wxRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin);
}

wxRect SegmentBoundingRect(int x1, int y1, int x2, int y2, int m)
{
    // The two-point wxRect takes the corners in either order and includes both, so a horizontal
    // segment has height 1 before the margin is added.
    return RectGrow(wxRect(wxPoint(x1, y1), wxPoint(x2, y2)), m);
}

wxRect SquareAroundPoint(int cx, int cy, int half, int m)
{
    return wxRect(cx - half - m, cy - half - m, 2 * half + 2 * m, 2 * half + 2 * m);
}

// ---------------------------------------------------------------------------
// Angles and distances

double WrapAngle(double a)
{
    // The remainder keeps the sign of a, so minus a quarter turn first comes out negative and then
    // becomes three quarters of a turn.
    double r = std::fmod(a, kTwoPi);
    if (r < 0)
        r += kTwoPi;
    // A tiny negative remainder plus 2 pi can round to 2 pi itself.
    return r >= kTwoPi ? 0.0 : r;
}

bool AngleInSweep(double a, double from, double to)
{
    // Both angles are measured counterclockwise from the start, so a sweep across zero needs no
    // special case: from 270 to 90 degrees the sweep is 180, and angle 0 lies 90 into it. Both
    // ends are inside, and equal ends make a sweep of zero, not a full turn.
    return WrapAngle(to - from) >= WrapAngle(a - from);
}

bool PointAngle(int px, int py, int cx, int cy, double& angle)
{
    // The centre has no direction; angle is then left untouched, so callers must check the result
    // before using it.
    if (px == cx && py == cy)
        return false;
    // The row difference is negated because rows grow downward: a point straight above the centre
    // gets a quarter turn.
    angle = std::atan2(-(double(py) - cy), double(px) - cx);
    return true;
}

double PointDistance(int x1, int y1, int x2, int y2)
{
    // Each difference fits in 33 bits and each square in 64 unsigned bits;
    // their sum needs one bit more.
    const std::int64_t dx = std::int64_t(x1) - x2, dy = std::int64_t(y1) - y2;
    const std::uint64_t ux = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const std::uint64_t uy = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    const unsigned __int128 sum =
        static_cast<unsigned __int128>(ux) * ux + static_cast<unsigned __int128>(uy) * uy;
    return static_cast<double>(std::sqrt(static_cast<long double>(sum)));
}

bool PointInSweep(int px, int py, int cx, int cy, double from, double to)
{
    double angle = 0;
    return PointAngle(px, py, cx, cy, angle) && AngleInSweep(angle, from, to);
}

bool CircleRowIntersections(int cx, int cy, double r, int row, std::int64_t& x1, std::int64_t& x2)
{
    std::int64_t m = 0;
    if (!HalfChord(r, std::fabs(double(cy) - row), m))
        return false;
    // The right crossing comes first, and a tangent row gives the same column twice. The sums are
    // 64-bit, so they may lie outside the int range.
    x1 = cx + m;
    x2 = cx - m;
    return true;
}

bool CircleColumnIntersections(int cx, int cy, double r, int column, std::int64_t& y1, std::int64_t& y2)
{
    std::int64_t m = 0;
    if (!HalfChord(r, std::fabs(double(cx) - column), m))
        return false;
    y1 = cy + m;
    y2 = cy - m;
    return true;
}

// Cuts the full circle at its crossings with the rectangle's border, tests the middle of each run
// between neighbours, and clips the runs inside to the arc. The parts come back in order along the
// arc, with angles that continue from the given start and are not wrapped.
std::vector<ArcPart> ArcPartsInRect(const wxRect& rect, double cx, double cy, double r, double from,
                                    double sweep)
{
    std::vector<ArcPart> parts;
    // The negated comparisons also reject a NaN radius or sweep. An infinite sweep passes and is
    // cut to one full turn below.
    if (rect.width <= 0 || rect.height <= 0 || !(r > 0) || !(sweep > 0) || !std::isfinite(cx) ||
        !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(from))
        return parts;
    sweep = std::min(sweep, kTwoPi);
    const double left = rect.x, right = static_cast<double>(rect.x) + rect.width - 1;
    const double top = rect.y, bottom = static_cast<double>(rect.y) + rect.height - 1;
    const auto inside = [&](double x, double y) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    // Rows grow downward: the angle of (x, y) counts y upward.
    const auto angleOf = [&](double x, double y) { return WrapAngle(std::atan2(cy - y, x - cx)); };
    std::vector<double> crossings;
    // Where the circle meets a border line d from its centre: half a chord
    // either side of the foot, each kept where the border holds it; at(s)
    // is the point s along the line from the foot.
    const auto cross = [&](double d, const auto& at) {
        // A tangent gives a gap of 0 and is no crossing, since the circle stays on one side of the
        // line. For r = 5 and d = 3 the gap is 16 and the points lie 4 either side of the foot.
        const double gap = r * r - d * d;
        if (!(gap > 0))
            return;
        const double half = std::sqrt(gap);
        for (const double s : {-half, half})
            if (const auto [x, y] = at(s); inside(x, y))
                crossings.push_back(angleOf(x, y));
    };
    // The border coordinate is handed through unchanged, so rounding cannot push a crossing off
    // its own line in the inside test.
    for (const double y : {top, bottom})
        cross(y - cy, [&](double s) { return std::pair{cx + s, y}; });
    for (const double x : {left, right})
        cross(x - cx, [&](double s) { return std::pair{x, cy + s}; });
    std::sort(crossings.begin(), crossings.end());
    // A corner of the rectangle is found on both a row line and a column line and can give the
    // same angle twice.
    crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
    if (crossings.size() < 2) {
        // The circle keeps to one side of the border: inside it or out.
        const double a = from + sweep / 2;
        if (inside(cx + r * std::cos(a), cy - r * std::sin(a)))
            parts.push_back({from, sweep});
        return parts;
    }
    // Between neighbouring crossings the circle runs wholly inside or
    // wholly outside; each run inside is cut to the arc.
    const double start = WrapAngle(from);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const double a = crossings[i];
        // The last run closes the circle through zero: crossings at 1 and 5 give the runs 1 to 5
        // and 5 to 7.28.
        const double b = i + 1 < crossings.size() ? crossings[i + 1] : crossings.front() + kTwoPi;
        // The ends of a run lie on the border and decide nothing, so its middle is tested.
        const double middle = (a + b) / 2;
        if (!inside(cx + r * std::cos(middle), cy - r * std::sin(middle)))
            continue;
        // The run [a, b] measured from the arc's start.
        const double low = WrapAngle(a - start);
        const double high = low + (b - a);
        const auto keep = [&](double lo, double hi) {
            lo = std::max(lo, 0.0);
            hi = std::min(hi, sweep);
            // Pieces clipped to nothing are dropped here, so each part kept has a positive sweep.
            if (hi > lo)
                parts.push_back({from + lo, hi - lo});
        };
        keep(low, high);
        // A run may pass the arc's start again and then needs a second piece. With start 0 and
        // sweep 6, the run from 5 to 7.28 keeps 5 to 6 above and 0 to 1 here.
        if (high > kTwoPi)
            keep(0.0, high - kTwoPi);
    }
    // The runs were visited from angle zero, not from the arc's start, so they can be out of
    // order.
    std::sort(parts.begin(), parts.end(), [](const ArcPart& p, const ArcPart& q) { return p.from < q.from; });
    return parts;
}

// ---------------------------------------------------------------------------
// Hit tests

bool SegmentTouchesRect(const wxRect& rect, int x1, int y1, int x2, int y2)
{
    // The tests go from cheap to exact: an end point inside, then the bounding boxes, and only
    // then the crossing of the segment with the region.
    if (rect.Contains(x1, y1) || rect.Contains(x2, y2))
        return true;
    if (!rect.Intersects(wxRect(wxPoint(x1, y1), wxPoint(x2, y2))))
        return false;
    return RectToRegion(rect).IntersectsSegment(s_point(x1, y1), s_point(x2, y2));
}

bool CircleTouchesRect(const wxRect& rect, int cx, int cy, int r)
{
    // A rectangle clear of the circle's square (by more than a pixel) cannot
    // touch it; most circles are far from a pick box.
    if (rect.width > 0 && rect.height > 0 && r >= 0) {
        // The sums are 64-bit because centre plus radius can pass the int range. For centre 50 and
        // radius 10, a rectangle ending at column 38 is rejected here, while one ending at 39 goes
        // to the exact test.
        const std::int64_t left = std::int64_t(cx) - r - 1, right = std::int64_t(cx) + r + 1;
        const std::int64_t top = std::int64_t(cy) - r - 1, bottom = std::int64_t(cy) + r + 1;
        if (std::int64_t(rect.x) + rect.width - 1 < left || rect.x > right ||
            std::int64_t(rect.y) + rect.height - 1 < top || rect.y > bottom)
            return false;
    }
    return RectToRegion(rect).IntersectsCircle(s_circle(SCReal(cx), SCReal(cy), SCReal(r)));
}

bool DiscTouchesRect(const wxRect& rect, int cx, int cy, int r)
{
    const wxRect square(cx - r, cy - r, 2 * r, 2 * r);
    if (RectContainsRect(rect, square))
        return true;
    if (!rect.Intersects(square))
        return false;
    const int right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
    // Finds the rectangle's pixel nearest the centre. If the centre lies within the columns or the
    // rows, the overlap with the square already settles it; otherwise a corner decides. With
    // columns and rows 0 to 9, centre (12, 13) and radius 5, corner (9, 9) is at distance 5 and
    // touches.
    int column = rect.x;
    if (cx > right)
        column = right;
    else if (cx >= rect.x)
        return true;
    int row = rect.y;
    if (cy > bottom)
        row = bottom;
    else if (cy >= rect.y)
        return true;
    return PointDistance(column, row, cx, cy) <= r;
}

bool ArcTouchesRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre)
{
    // A rectangle of no pixels is touched by nothing.
    if (IsEmpty(rect))
        return false;
    // With both ends outside, the arc can reach the rectangle only across its border, so the
    // border rows and columns are all that is left to test.
    if (rect.Contains(start) || rect.Contains(end))
        return true;
    double a1 = 0, a2 = 0;
    if (!PointAngle(start.x, start.y, centre.x, centre.y, a1) ||
        !PointAngle(end.x, end.y, centre.x, centre.y, a2))
        return false;
    // The radius comes from the start point alone; the end point contributes only its angle.
    const double r = PointDistance(start.x, start.y, centre.x, centre.y);
    const int rows[] = {rect.y, rect.y + rect.height - 1};
    const int columns[] = {rect.x, rect.x + rect.width - 1};
    for (int row : rows) {
        std::int64_t x[2];
        if (CircleRowIntersections(centre.x, centre.y, r, row, x[0], x[1]))
            for (std::int64_t column : x)
                if (RectSpansX(rect, column) && PointInSweep(int(column), row, centre.x, centre.y, a1, a2))
                    return true;
    }
    for (int column : columns) {
        std::int64_t y[2];
        if (CircleColumnIntersections(centre.x, centre.y, r, column, y[0], y[1]))
            for (std::int64_t row : y)
                if (RectSpansY(rect, row) && PointInSweep(column, int(row), centre.x, centre.y, a1, a2))
                    return true;
    }
    return false;
}

bool EllipticArcTouchesRect(const wxRect& rect, const wxPoint& start, const wxPoint& end,
                            const wxRect& ellipse)
{
    if (IsEmpty(rect) || IsEmpty(ellipse))
        return false;
    // Only the rows of the rectangle are stretched. The start and end are passed on unchanged, so
    // they count as points of the circle, not of the ellipse.
    const RowStretch stretch(ellipse);
    const wxRect stretched =
        WithRows(rect, stretch.Stretch(rect.y), stretch.Stretch(rect.y + rect.height - 1));
    return ArcTouchesRect(stretched, start, end, EllipseMiddle(ellipse));
}

wxRect ArcBoundingRect(const wxPoint& start, const wxPoint& end, const wxPoint& centre)
{
    wxRect bounds(start, end);
    double a1 = 0, a2 = 0;
    // When either end sits on the centre there is no sweep, and the rectangle spanned by the two
    // ends is the answer.
    if (!PointAngle(start.x, start.y, centre.x, centre.y, a1) ||
        !PointAngle(end.x, end.y, centre.x, centre.y, a2))
        return bounds;
    const double r = PointDistance(start.x, start.y, centre.x, centre.y);
    const int plus = TruncToInt(r), minus = TruncToInt(-r);
    // Between its ends an arc reaches furthest only at the four axis directions, so each one
    // inside the sweep is added. For centre (0, 0), start (10, 0) and end (-10, 0), the quarter
    // turn adds (0, -10) and the height becomes 11.
    if (AngleInSweep(0, a1, a2))
        RectIncludePoint(bounds, ClampToInt(std::int64_t(centre.x) + plus), centre.y);
    if (AngleInSweep(kHalfPi, a1, a2))
        RectIncludePoint(bounds, centre.x, ClampToInt(std::int64_t(centre.y) + minus));
    if (AngleInSweep(kPi, a1, a2))
        RectIncludePoint(bounds, ClampToInt(std::int64_t(centre.x) + minus), centre.y);
    // A negative angle is fine here, since AngleInSweep wraps the differences; this is the lowest
    // point on the screen.
    if (AngleInSweep(-kHalfPi, a1, a2))
        RectIncludePoint(bounds, centre.x, ClampToInt(std::int64_t(centre.y) + plus));
    return bounds;
}

wxRect ArcBoundingRectGrown(const wxPoint& start, const wxPoint& end, const wxPoint& centre, int m)
{
    return RectGrow(ArcBoundingRect(start, end, centre), m);
}

wxRect EllipticArcBoundingRect(const wxPoint& start, const wxPoint& end, const wxRect& ellipse)
{
    if (IsEmpty(ellipse))
        return wxRect(0, 0, 0, 0);
    const RowStretch stretch(ellipse);
    const wxRect circular = ArcBoundingRect(start, end, EllipseMiddle(ellipse));
    // The stretch leaves columns alone, so only the first and last rows go back. For the box at y
    // = 0, 20 wide and 10 high, circle rows -5 to 15 return to 0 to 10.
    return WithRows(circular, stretch.Unstretch(circular.y),
                    stretch.Unstretch(circular.y + circular.height - 1));
}
