/*
 * Evaluates the closed formulas that constructions place their targets with: lines, bisectors,
 * mirror images, and crossings of lines and circles. Several builders first put a line through a
 * point and then shift it with offset_line. Near-degenerate input is compared with 1e-12 and
 * answered with a fallback line, a foot or a point near the first centre, reported through status
 * or flag where the function has one. No state is kept between calls.
 */
#include "engine/construct/numeric_primitives.h"

#include "engine/graph/gobject.h"
#include "geom/quadratic_form.h"

namespace {

const SCReal kZeroTolerance(1e-12);

// Unit length, or the vector unchanged when it is not longer than 1e-12.
s_vector NormalizedOrSame(const s_vector& v)
{
    const SCReal length = v.Length();
    if (!(length > kZeroTolerance))
        return v;
    return v * length.Reciprocal();
}

bool IsFinitePoint(const s_vector& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// The left normal (-y, x), normalised as above.
s_vector LeftNormal(const s_vector& v)
{
    return NormalizedOrSame(s_vector(-v.y, v.x));
}

bool IsRound(int kind)
{
    return kind == 5 || kind == 6;
}

bool IsStraight(int kind)
{
    return kind == 7 || kind == 11;
}

enum EdgeCode { kIncidence = 39, kTangency = 40, kDistance = 41 };

} // namespace

s_line line_through_points_oriented(const s_point& p1, const s_point& p2, int orientation,
                                    const s_line& fallback)
{
    const s_vector v = orientation > 0 ? p2 - p1 : p1 - p2;
    const s_vector n = v.MaxAbsComponent() < kZeroTolerance ? fallback.GetVector() : LeftNormal(v);
    return s_line(n, p1);
}

s_line offset_line(const s_line& line, const SCReal& t)
{
    return s_line(line.n, line.c - t);
}

s_line line_with_normal_at_value(const s_point& p, const SCReal& d, const s_line& line)
{
    // s_line(line.n, p) gives p the value 0, and the shift by -d adds d to the constant. With n =
    // (0, 1), p = (3, 2) and d = 5 the constant goes from -2 to 3, so p evaluates to 5.
    return offset_line(s_line(line.n, p), -d);
}

s_line line_with_direction_at_value(const s_vector& direction, const s_point& p, const SCReal& d)
{
    return offset_line(s_line(LeftNormal(direction), p), -d);
}

s_line line_at_angle_at_value(const s_line& line, const SCReal& angle, const s_point& p, const SCReal& d)
{
    const SCReal c = Cos(angle);
    const SCReal s = Sin(angle);
    const s_vector n(line.n.x * c - line.n.y * s, line.n.x * s + line.n.y * c);
    return offset_line(s_line(n, p), -d);
}

bool distance_centres_meet(const s_point& p1, const s_point& p2)
{
    const s_vector v = p2 - p1;
    // The squared length is compared, so points count as meeting below a separation of about 1e-6,
    // much wider than the 1e-12 per coordinate used by line_through_points_oriented.
    return Fabs(s_vector::Dot(v, v)) < kZeroTolerance;
}

s_line line_at_distances(const s_point& p1, const s_point& p2, const SCReal& d1, const SCReal& d2,
                         int orientation, int& status, const s_line& current)
{
    status = 0;
    // Two zero distances mean the line through both points. They are handled before the wider
    // distance_centres_meet test, so that points 1e-7 apart still give a direction.
    if (Fabs(d1) < kZeroTolerance && Fabs(d2) < kZeroTolerance)
        return line_through_points_oriented(p1, p2, orientation, current);
    const s_vector v = orientation == 1 ? p2 - p1 : p1 - p2;
    const SCReal delta = orientation == 1 ? d1 - d2 : d2 - d1;
    const SCReal q = s_vector::Dot(v, v);
    if (distance_centres_meet(p1, p2)) {
        if (Fabs(delta) < kZeroTolerance)
            return line_with_normal_at_value(p1, d1, current);
        status = 1;
        return current;
    }
    // The normal must satisfy n . v = -delta and have unit length: -a v is its part along v, and k
    // times the left normal of v supplies the rest. For p1 = (0, 0), p2 = (5, 0), d1 = 4, d2 = 1
    // and orientation 1, delta = 3, q = 25, a = 0.12, disc = 16 and k = 0.16, so n = (-0.6, 0.8),
    // c = 4, and p2 evaluates to 1.
    const SCReal a = delta * q.Reciprocal();
    const SCReal disc = q - delta * delta;
    if (disc < -kZeroTolerance) {
        status = 1;
        return current;
    }
    // Rounding can leave disc slightly below zero when the line is perpendicular to v; such values
    // become 0 before a root is taken.
    const SCReal k = Fabs(disc) < kZeroTolerance ? SCReal(0) : Sqrt(disc) * q.Reciprocal();
    const s_vector n(-a * v.x - k * v.y, -a * v.y + k * v.x);
    const SCReal c = Fabs(d2) < kZeroTolerance ? -s_vector::Dot(n, p2) : d1 - s_vector::Dot(n, p1);
    return s_line(n, c);
}

s_line perpendicular_bisector_line(const s_point& a, const s_point& b, const s_line& fallback)
{
    if (bisector_points_meet(a, b))
        return s_line(fallback.GetVector(), a);
    return s_line(NormalizedOrSame(b - a), Midpoint(a, b));
}

bool bisector_points_meet(const s_point& a, const s_point& b)
{
    return (b - a).MaxAbsComponent() < kZeroTolerance;
}

s_point reflect_point_in_line(const s_line& line, const s_point& p)
{
    const s_point foot = foot_of_perpendicular(line, p);
    return p + SCReal(2) * (foot - p);
}

s_vector bisector_direction(const s_vector& u, const s_vector& v)
{
    const s_vector s = u + v;
    if (s.MaxAbsComponent() < kZeroTolerance)
        return u;
    return NormalizedOrSame(s);
}

s_line angle_bisector_line(const s_line& first, int firstOrientation, const s_line& second,
                           int secondOrientation)
{
    const s_vector n1 = firstOrientation == -1 ? -first.n : first.n;
    const s_vector n2 = secondOrientation == -1 ? -second.n : second.n;
    // Points of equal value have a fixed product with n1 - n2, which for unit normals is
    // perpendicular to n1 + n2, hence the left normal of the sum. Normals (0, 1) and (1, 0)
    // through the origin give the line y = x.
    const s_vector m = LeftNormal(bisector_direction(n1, n2));
    int parallel = 0;
    s_point crossing = intersect_lines(first, second, parallel, s_point::Origin());
    if (parallel != 0) {
        crossing = Midpoint(foot_of_perpendicular(first, s_point::Origin()),
                            foot_of_perpendicular(second, s_point::Origin()));
    }
    return s_line(m, crossing);
}

SCReal constraint_offset(const edge& constraint, int a)
{
    const gobject* p = constraint.first();
    const gobject* q = constraint.second();
    if (p == nullptr || q == nullptr)
        return SCReal(0);
    const int code = constraint.type_code();
    const int kindP = p->effective_kind();
    const int kindQ = q->effective_kind();
    if ((IsRound(kindP) && IsStraight(kindQ)) || (IsStraight(kindP) && IsRound(kindQ))) {
        const SCReal radius = IsRound(kindP) ? p->radius_value() : q->radius_value();
        SCReal offset;
        if (code == kTangency)
            offset = radius;
        else if (code == kDistance)
            offset = constraint.edge_value() + radius;
        else
            return constraint.edge_value();
        return a > 0 ? -offset : offset;
    }
    if (IsRound(kindP) && IsRound(kindQ)) {
        const SCReal r1 = p->radius_value();
        const SCReal r2 = q->radius_value();
        switch (code) {
        case kIncidence:
            return kindP == 5 ? r1 : r2;
        case kTangency:
            // A positive a nests one circle in the other, any other a sets them side by side:
            // radii 3 and 1 give centre distances 2 and 4.
            return a <= 0 ? Fabs(r1 + r2) : Fabs(r1 - r2);
        case kDistance: {
            const SCReal d = constraint.edge_value();
            return a <= 0 ? Fabs(r1 + r2) + d : Fabs(r1 - r2) - d;
        }
        default:
            return SCReal(0);
        }
    }
    if (IsStraight(kindP) && IsStraight(kindQ))
        return a != 0 ? -constraint.edge_value() : constraint.edge_value();
    return SCReal(0);
}

SCReal quadratic_form_coefficient(const quadratic_form& form, int index)
{
    switch (index) {
    case 0:
        return form.m[0][0];
    case 1:
        return form.m[1][1];
    case 2:
        return form.m[0][1];
    case 3:
        return form.m[0][2];
    case 4:
        return form.m[1][2];
    case 5:
        return form.m[2][2];
    default:
        return SCReal(SCReal::kIndeterminate);
    }
}

SCReal parallel_offset(const s_line& first, const s_line& second)
{
    return LineLineGap(first, second);
}

transform motion_between_lines(const s_line& from, const s_line& to)
{
    return transform::LineOntoLine(from, to);
}

s_point intersect_line_circle(const s_point& centre, const SCReal& radius, const s_line& line, int branch,
                              int& flag)
{
    if (!IsFinitePoint(centre) || !radius.IsFinite()) {
        flag = 2;
        return centre;
    }
    const s_point foot = foot_of_perpendicular(line, centre);
    const SCReal e = Fabs(s_line::Evaluate(centre, line));
    // Touching is decided before the miss test, so a line outside the circle by less than 1e-12
    // gives the foot without setting flag to -1.
    if (!(Fabs(e - radius) > kZeroTolerance))
        return foot;
    if (Fabs(e) > Fabs(radius)) {
        flag = -1;
        return foot;
    }
    // h is half the chord. Radius 5 about the origin and the line y = 3 give h = 4; with normal
    // (0, 1) the direction is (-1, 0), so branch +1 gives (-4, 3).
    const SCReal h = Sqrt(radius * radius - e * e);
    const s_vector along = LeftNormal(line.n);
    return foot + (SCReal(branch) * h) * along;
}

s_point intersect_circles(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb, int branch,
                          int& flag, const s_point& reference)
{
    flag = 0;
    if (!IsFinitePoint(a) || !IsFinitePoint(b) || !ra.IsFinite() || !rb.IsFinite()) {
        flag = 2;
        return a;
    }
    const SCReal D = s_vector::Distance(a, b);
    const s_vector u = NormalizedOrSame(b - a);
    if (D < kZeroTolerance) {
        if (Fabs(ra - rb) > kZeroTolerance)
            flag = -1;
        return a + ra * NormalizedOrSame(reference - a);
    }
    // Both touching tests must precede the chord formula, where h2 would be near zero and be
    // reported as a miss.
    if (Fabs(D - ra - rb) < kZeroTolerance)
        return a + ra * u;
    if (Fabs(D - Fabs(ra - rb)) < kZeroTolerance)
        return ra > rb ? a + ra * u : a - ra * u;
    // x is the distance from a along u to the common chord, h2 the squared half chord. Radii 3 and
    // 4 with D = 5 give x = (5 - 1.4) / 2 = 1.8, h2 = 5.76 and crossings 2.4 to either side.
    const SCReal x = (D + (ra * ra - rb * rb) * D.Reciprocal()) * SCReal(0.5);
    const SCReal h2 = ra * ra - x * x;
    if (h2 < kZeroTolerance) {
        flag = -1;
        return a + x * u;
    }
    const s_vector n = line_through_points(a, b, s_line(SCReal(1), SCReal(0), SCReal(0))).GetVector();
    return a + x * u + (SCReal(branch) * Sqrt(h2)) * n;
}
