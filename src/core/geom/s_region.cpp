/*
 * Builds and grows axis-aligned boxes and tests them against points, segments, lines, circles and
 * conics. The segment, circle and conic tests walk the four sides only when quicker checks on
 * ends, centre, corners or axes leave the answer open. ClipLine builds a chord and hands it to
 * s_segment::ClipToRegion, which in turn relies on RegionOutcode from here, so clipping uses the
 * same 1e-12 margin.
 */
#include "geom/s_region.h"

#include "geom/quadratic_form.h"
#include "geom/s_circle.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"

#include <algorithm>
#include <array>

namespace {

const SCReal kZeroTolerance(1e-12);
const SCReal kThinTolerance(1e-8);
const SCReal kMinimumExtent(0.1);

} // namespace

s_region::s_region(const s_point& a, const s_point& b) : valid(1)
{
    if (a.x <= b.x) {
        minX = a.x;
        maxX = b.x;
    } else {
        minX = b.x;
        maxX = a.x;
    }
    if (a.y >= b.y) {
        maxY = a.y;
        minY = b.y;
    } else {
        maxY = b.y;
        minY = a.y;
    }
}

s_region::s_region(const SCRealRange& xRange, const SCRealRange& yRange)
    : minX(xRange.min), maxX(xRange.max), maxY(yRange.max), minY(yRange.min), valid(1)
{
}

s_region::s_region(const SCReal& minX_, const SCReal& minY_, const SCReal& maxX_, const SCReal& maxY_)
    : minX(minX_), maxX(maxX_), maxY(maxY_), minY(minY_), valid(1)
{
}

void s_region::Extend(const s_point& p)
{
    // The bounds of an empty box are 0, and comparing with them would take in the origin as well:
    // a first point (5, 7) must give 5..5 by 7..7.
    if (valid == 0) {
        minX = maxX = p.x;
        maxY = minY = p.y;
        valid = 1;
        return;
    }
    if (p.x < minX)
        minX = p.x;
    if (p.x > maxX)
        maxX = p.x;
    if (p.y > maxY)
        maxY = p.y;
    if (p.y < minY)
        minY = p.y;
}

void s_region::EnsureMinimumExtent()
{
    // The minimum stays put and the maximum moves, so a box shrunk to the point (2, 3) becomes
    // 2..2.1 by 3..3.1.
    if (Fabs(maxX - minX) < kThinTolerance)
        maxX = minX + kMinimumExtent;
    if (Fabs(maxY - minY) < kThinTolerance)
        maxY = minY + kMinimumExtent;
}

bool s_region::Contains(const s_point& p) const
{
    return !(p.x < minX || p.x > maxX || p.y > maxY || p.y < minY);
}

bool s_region::Intersects(const s_region& other) const
{
    // A gap wider than the tolerance on a single axis is enough to separate the boxes.
    const bool apart = minX > other.maxX + kZeroTolerance || maxX < other.minX - kZeroTolerance ||
                       maxY < other.minY - kZeroTolerance || minY > other.maxY + kZeroTolerance;
    return !apart;
}

namespace {

// The four sides of a box, each from corner to corner: top, right, bottom, left.
std::array<std::pair<s_point, s_point>, 4> Sides(const s_region& box)
{
    const s_point topLeft(box.minX, box.maxY);
    const s_point topRight(box.maxX, box.maxY);
    const s_point bottomRight(box.maxX, box.minY);
    const s_point bottomLeft(box.minX, box.minY);
    return {{{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft}, {bottomLeft, topLeft}}};
}

} // namespace

bool s_region::IntersectsSegment(const s_point& a, const s_point& b) const
{
    // This also covers a segment lying wholly inside, which would cross no side.
    if (Contains(a) || Contains(b))
        return true;
    for (const auto& side : Sides(*this)) {
        const int relation = SegmentRelation(a, b, side.first, side.second);
        if (relation == 1 || relation == 2)
            return true;
    }
    return false;
}

bool s_region::IntersectsLine(const s_line& line) const
{
    // The line misses the box only if all corners share one nonzero sign. For the box 0..2 by 0..2
    // and x - 1 = 0, this corner gives -1 and the opposite one 1, so the line passes between them.
    const int s1 = SignWithTolerance(s_line::Evaluate(s_point(minX, maxY), line));
    if (s1 == 0)
        return true;
    const s_point others[] = {s_point(maxX, minY), s_point(maxX, maxY), s_point(minX, minY)};
    for (const s_point& corner : others) {
        if (SignWithTolerance(s_line::Evaluate(corner, line)) != s1)
            return true;
    }
    return false;
}

bool s_region::IntersectsCircle(const s_circle& circle) const
{
    const s_point& m = circle.centre;
    const SCReal& r = circle.radius;
    const s_point corners[] = {s_point(minX, maxY), s_point(maxX, maxY), s_point(maxX, minY),
                               s_point(minX, minY)};
    int outside = 0; // corners at r or farther
    for (const s_point& corner : corners) {
        if (s_vector::Distance(m, corner) >= r)
            ++outside;
    }

    // On the way from a centre inside the box to a corner at r or farther, the outline must be
    // reached before the box ends.
    if (Contains(m))
        return outside > 0; // otherwise the disc covers the whole box
    if (outside > 0 && outside < 4)
        return true;
    if (outside == 0)
        return false; // the box lies inside the disc

    // All corners outside: the outline may still cut a side.
    bool first = true;
    SCReal nearest;
    for (const auto& side : Sides(*this)) {
        const SCReal d = PointSegmentDistance(m, side.first, side.second);
        if (first || d < nearest)
            nearest = d;
        first = false;
    }
    // For the box 0..10 by 0..10, centre (12, 5) and radius 3, the nearest corners are about 5.4
    // away, but the right side is only 2 away, so the outline cuts it.
    return nearest <= r;
}

bool s_region::MeetsConic(const s_ellipse& conic) const
{
    const quadratic_form form = conic.GetQuadraticForm();
    const s_point corners[] = {s_point(minX, maxY), s_point(maxX, maxY), s_point(maxX, minY),
                               s_point(minX, minY)};
    int negative = 0;
    for (const s_point& corner : corners) {
        if (form.Evaluate(corner) < SCReal(0))
            ++negative;
    }

    const s_point c = conic.point1;
    // For an ellipse or hyperbola point1 is the centre, so this mirrors an axis end to the
    // opposite one: centre (3, 1) and end (5, 1) give (1, 1).
    const s_point axis2End = SCReal(2) * c - conic.point2;
    const s_point axis3End = SCReal(2) * c - conic.point3;
    // The axes reveal an ellipse lying wholly inside the box, which neither the corner signs nor
    // the side crossings would show.
    if (IntersectsSegment(conic.point2, axis2End) || IntersectsSegment(conic.point3, axis3End))
        return negative != 4;
    if (negative != 0)
        return negative != 4;

    // With no corner negative and no axis touched, the curve can still bulge through a side
    // between two corners.
    for (const auto& side : Sides(*this)) {
        s_point first, second;
        if (SegmentConicIntersections(side.first, side.second, form, first, second) > 0)
            return true;
    }
    return false;
}

s_segment s_region::ClipLine(const s_line& line, bool& accepted) const
{
    const SCReal& a = line.n.x;
    const SCReal& b = line.n.y;
    const SCReal& c = line.c;
    s_segment chord;
    // Dividing by the larger coefficient keeps a nearly vertical or nearly horizontal line from
    // being divided by its near-zero one.
    if (Fabs(a) > Fabs(b)) {
        // Closer to vertical: its points on the top and bottom edges.
        chord = s_segment(s_point((-(b * maxY + c)) * a.Reciprocal(), maxY),
                          s_point((-(b * minY + c)) * a.Reciprocal(), minY));
    } else {
        chord = s_segment(s_point(minX, (-(a * minX + c)) * b.Reciprocal()),
                          s_point(maxX, (-(a * maxX + c)) * b.Reciprocal()));
    }
    // The chord spans the box along one axis only and may overshoot on the other. In the box 0..10
    // by 0..10 the line y = x + 5 gives (0, 5) to (10, 15), which is cut back to (5, 10).
    return chord.ClipToRegion(*this, accepted);
}

int RegionOutcode(const SCReal& x, const SCReal& y, const s_region& box)
{
    int code = 0;
    // Each edge has its own bit, so the sums never collide: left and above gives 9. Two codes with
    // a common bit mean both points lie beyond the same edge.
    if (x < box.minX - kZeroTolerance)
        code += 8;
    if (x > box.maxX + kZeroTolerance)
        code += 4;
    if (y < box.minY - kZeroTolerance)
        code += 2;
    if (y > box.maxY + kZeroTolerance)
        code += 1;
    return code;
}

int SignWithTolerance(const SCReal& value)
{
    if (value > kZeroTolerance)
        return 1;
    if (value < -kZeroTolerance)
        return -1;
    return 0;
}
