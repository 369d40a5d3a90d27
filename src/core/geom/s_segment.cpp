/*
 * Clips segments to a box and finds how segments meet points, other segments, circles and conics.
 * The distance, relation and circle routines place points by a parameter that is 0 at one end and
 * 1 at the other; the conic routine intersects the whole line and filters the hits with IsBetween.
 * Clipping carries two end points and their outcodes from boundary to boundary, and a code must be
 * recomputed whenever its point moves.
 */
#include "geom/s_segment.h"

#include "geom/numeric_primitives.h"
#include "geom/quadratic_form.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_region.h"

namespace {

const SCReal kZeroTolerance(1e-12);
const SCReal kDegenerateSquare(1e-20);

// Moves the end `from` of the segment (from, other) along the segment onto
// the boundary coordinate `bound` of axis u (x or y); w is the other axis.
void MoveOntoBoundary(SCReal& fromU, SCReal& fromW, const SCReal& otherU, const SCReal& otherW,
                      const SCReal& bound)
{
    const SCReal du = otherU - fromU;
    // With almost no run along u, or a non-finite one, the quotient would be useless, so w is
    // kept.
    if (du.IsFinite() && Fabs(du) > kZeroTolerance)
        fromW = fromW + ((otherW - fromW) * (bound - fromU)) / du;
    // This comes last because the interpolation needs the old value.
    fromU = bound;
}

} // namespace

s_segment s_segment::ClipToRegion(const s_region& box, bool& accepted) const
{
    accepted = false;
    if (!p1.x.IsFinite() || !p1.y.IsFinite() || !p2.x.IsFinite() || !p2.y.IsFinite())
        return *this;

    SCReal x0 = p1.x, y0 = p1.y, x1 = p2.x, y1 = p2.y;
    int c0 = RegionOutcode(x0, y0, box);
    int c1 = RegionOutcode(x1, y1, box);

    // Passes 0..3 handle the left, right, bottom and top boundaries in turn;
    // pass 4 only decides.
    const int passBits[] = {8, 4, 2, 1, 0};
    // For the box 0..10 by 0..10 and the segment (-5, 5) to (15, 15), pass 0 moves the start to
    // (0, 7.5), pass 1 the end to (10, 12.5), pass 3 the end to (5, 10), and pass 4 accepts.
    for (int pass = 0; pass < 5; ++pass) {
        // Both ends lie beyond the same edge, so nothing between them can be inside.
        if ((c0 & c1) != 0)
            break;
        if (c0 == 0 && c1 == 0) {
            accepted = true;
            break;
        }
        const int bit = passBits[pass];
        const bool vertical = bit == 8 || bit == 4;
        const SCReal bound = bit == 8 ? box.minX : bit == 4 ? box.maxX : bit == 2 ? box.minY : box.maxY;
        // At most one end can carry this bit, since a shared bit has already ended the loop; one
        // move per pass is enough.
        if ((c0 & bit) != 0) {
            if (vertical)
                MoveOntoBoundary(x0, y0, x1, y1, bound);
            else
                MoveOntoBoundary(y0, x0, y1, x1, bound);
            c0 = RegionOutcode(x0, y0, box);
        } else if ((c1 & bit) != 0) {
            if (vertical)
                MoveOntoBoundary(x1, y1, x0, y0, bound);
            else
                MoveOntoBoundary(y1, x1, y0, x0, bound);
            c1 = RegionOutcode(x1, y1, box);
        }
    }
    // A rejected segment may come back with ends already moved, so the result has meaning only
    // when accepted is true.
    return s_segment(x0, y0, x1, y1);
}

SCReal PointSegmentDistance(const s_point& p, const s_point& a, const s_point& b)
{
    const SCReal ex = a.x - p.x;
    const SCReal ey = a.y - p.y;
    const SCReal dx = b.x - a.x;
    const SCReal dy = b.y - a.y;
    const SCReal len2 = dx * dx + dy * dy;
    if (len2 < kDegenerateSquare)
        return Sqrt(ex * ex + ey * ey);

    // Parameter of the foot of the perpendicular: 0 at a, 1 at b.
    SCReal t = -(ex * dx + ey * dy) * len2.Reciprocal();
    // A foot beyond an end makes that end the nearest point. With a (0, 0), b (4, 0) and p (6, 0),
    // t is 1.5, becomes 1, and the distance is 2.
    if (t < SCReal(0))
        t = SCReal(0);
    if (t > SCReal(1))
        t = SCReal(1);
    const SCReal vx = ex + t * dx;
    const SCReal vy = ey + t * dy;
    return Sqrt(vx * vx + vy * vy);
}

int SegmentRelation(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4)
{
    const s_vector d1 = p2 - p1;
    const s_vector d2 = p4 - p3;
    const s_vector w = p3 - p1;
    const SCReal den = d2.x * d1.y - d2.y * d1.x;

    if (Fabs(den) < kZeroTolerance) {
        // Parallel segments that touch have an end of one on the other. The ends of the second are
        // tried first, so 2 wins over 1 when both apply.
        if (PointSegmentDistance(p3, p1, p2) < kZeroTolerance)
            return 2;
        if (PointSegmentDistance(p4, p1, p2) < kZeroTolerance)
            return 2;
        if (PointSegmentDistance(p1, p3, p4) < kZeroTolerance)
            return 1;
        if (PointSegmentDistance(p2, p3, p4) < kZeroTolerance)
            return 1;
        return 0;
    }

    const SCReal inv = den.Reciprocal();
    const SCReal s = (d2.x * w.y - d2.y * w.x) * inv; // along the first segment
    const SCReal u = (d1.x * w.y - d1.y * w.x) * inv; // along the second segment
    if (s < SCReal(0) || s > SCReal(1) || u < SCReal(0) || u > SCReal(1))
        return 0;

    const s_point crossing(p1.x + d1.x * s, p1.y + d1.y * s);
    // An end of the second segment at the crossing must be told apart from a crossing in its
    // interior.
    if (s_vector::Distance(p3, crossing) < kZeroTolerance)
        return 2;
    if (s_vector::Distance(p4, crossing) < kZeroTolerance)
        return 2;
    return 1;
}

int SegmentCircleIntersection(const s_point& p, const s_point& q, const s_circle& circle, s_point& first,
                              s_point& second)
{
    const SCReal r = circle.radius;
    const s_vector d = q - p;
    const SCReal dd = d.x * d.x + d.y * d.y;
    const s_vector w = circle.centre - p;
    const SCReal cross = d.x * w.y - d.y * w.x;
    // dd times (r^2 - squared distance from the centre to the line pq).
    const SCReal disc = (r * r) * dd - cross * cross;
    // A slightly negative value is taken as rounding at a tangent line and goes on to the
    // single-contact case below.
    if (disc < -kDegenerateSquare)
        return 0;

    const SCReal proj = d.x * w.x + d.y * w.y;
    auto onSegment = [](const SCReal& t) { return t >= SCReal(0) && t <= SCReal(1); };
    auto pointAt = [&](const SCReal& t) { return s_point(p.x + d.x * t, p.y + d.y * t); };

    if (disc < kDegenerateSquare) {
        const SCReal t = proj * dd.Reciprocal();
        if (!onSegment(t))
            return 0;
        first = pointAt(t);
        return 1;
    }

    const SCReal s = Sqrt(disc);
    const SCReal f = SCReal(1) * dd.Reciprocal();
    // For p (0, 0), q (10, 0), centre (5, 0) and radius 3, dd is 100, proj 50 and s 30, giving 0.2
    // and 0.8, that is (2, 0) and (8, 0).
    const SCReal crossings[] = {(proj - s) * f, (proj + s) * f}; // entry, exit
    int count = 0;
    for (const SCReal& t : crossings) {
        // A segment starting inside the circle has a negative entry parameter, so its exit is
        // stored in first.
        if (!onSegment(t))
            continue;
        (count == 0 ? first : second) = pointAt(t);
        ++count;
    }
    return count;
}

int SegmentConicIntersections(s_point p, s_point q, const quadratic_form& form, s_point& first,
                              s_point& second)
{
    const s_line line = line_through_points(p, q, s_line(SCReal(1), SCReal(0), SCReal(0)));
    int degenerate = 0;
    const int count = form.IntersectLine(line.n.x, line.n.y, line.c, first, second, degenerate);
    if (degenerate != 0)
        return 0;
    if (count == 2) {
        // Both hits are tested before first can be overwritten. If only first is on the segment,
        // second still holds the other hit, so the count decides which outputs to read.
        const bool secondOn = IsBetween(second, p, q);
        const bool firstOn = IsBetween(first, p, q);
        if (secondOn && firstOn)
            return 2;
        if (secondOn) {
            first = second;
            return 1;
        }
        return firstOn ? 1 : 0;
    }
    if (count == 1)
        return IsBetween(first, p, q) ? 1 : 0;
    return count;
}
