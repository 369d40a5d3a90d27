#include "engine/construct/central_conic_routines.h"
#include "geom/numeric_primitives.h"

#include "ConicTestSupport.h"

namespace {

s_line Through(double x1, double y1, double x2, double y2)
{
    return line_through_points(s_point(x1, y1), s_point(x2, y2), s_line(1, 0, 0));
}

} // namespace

TEST(central_conic_routines, ConicsFromFociAndAPoint)
{
    struct Case
    {
        const char* what;
        double f1x, f2x, px, py;
        int kind;
        double a, s;
    };
    const Case cases[] = {
        {"ellipse", -3, 3, 0, 4, 0, 5, 4},
        {"hyperbola", -5, 5, 3, 0, 1, 3, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const s_ellipse c = central_conic_from_foci_and_point(s_point(k.f1x, 0), s_point(k.f2x, 0),
                                                              s_point(k.px, k.py), k.kind);
        EXPECT_TRUE(ConicPoints(c, 0, 0, k.a, 0, k.kind));
        EXPECT_TRUE(NearPoint(c.point3, 0, k.s));
        EXPECT_TRUE(OnConic(c, k.px, k.py));
        EXPECT_TRUE(is_usable_conic(c));
    }

    // Degenerate input gives nothing that may be stored: coincident foci, a
    // point on the axis between the foci (a flat ellipse), a point on the
    // axis beyond them (a flat hyperbola), and a hyperbola whose semi-axis
    // exceeds the focal half-distance.
    EXPECT_FALSE(
        is_usable_conic(central_conic_from_foci_and_point(s_point(1, 1), s_point(1, 1), s_point(3, 1), 0)));
    EXPECT_FALSE(
        is_usable_conic(central_conic_from_foci_and_point(s_point(-3, 0), s_point(3, 0), s_point(1, 0), 0)));
    EXPECT_FALSE(
        is_usable_conic(central_conic_from_foci_and_point(s_point(-3, 0), s_point(3, 0), s_point(5, 0), 1)));
    EXPECT_FALSE(
        is_usable_conic(central_conic_from_foci_and_axis(s_point(-1, 0), s_point(1, 0), SCReal(2), 1)));
}

TEST(central_conic_routines, ConicThroughFivePoints)
{
    const s_point p[] = {{3, 0}, {0, 2}, {-3, 0.5}, {-1, -2}, {2, -1.5}};
    const s_ellipse c = conic_through_five_points(p[0], p[1], p[2], p[3], p[4]);
    for (const s_point& q : p)
        EXPECT_TRUE(OnConic(c, q.x.x, q.y.x));
    // Another order of the same points: the same conic up to a factor.
    EXPECT_TRUE(SameConic(conic_through_five_points(p[3], p[0], p[4], p[2], p[1]), c));

    // P5 on P2P3 (and on P4P1): the line pair P1P2, P3P4.
    const s_ellipse pair =
        conic_through_five_points(s_point(0, 0), s_point(2, 0), s_point(2, 2), s_point(0, 3), s_point(2, 1));
    const s_ellipse expected(line_pair_conic(Through(0, 0, 2, 0), Through(2, 2, 0, 3)));
    EXPECT_TRUE(SameConic(pair, expected));
    EXPECT_EQ(pair.kind, s_ellipse::kLinePair);
}

TEST(central_conic_routines, PencilMemberNearestToAReference)
{
    // Four points on a reference conic give the reference back.
    const s_ellipse reference(s_point(1, 1), s_point(4, 1), s_point(1, 3), s_ellipse::kEllipse);
    const s_point p1 = reference.PointAt(SCReal(0.3));
    const s_point p2 = reference.PointAt(SCReal(1.9));
    const s_point p3 = reference.PointAt(SCReal(3.5));
    const s_point p4 = reference.PointAt(SCReal(5.1));
    EXPECT_TRUE(
        SameConic(conic_through_four_points(p1, p2, p3, p4, reference.GetQuadraticForm()), reference, 1e-8));

    // A reference proportional to the second pair: the system is singular.
    const quadratic_form q1 = line_pair_conic(Through(0, 0, 1, 0), Through(0, 1, 1, 1));
    const quadratic_form q2 = line_pair_conic(Through(0, 0, 0, 1), Through(1, 0, 1, 1));
    quadratic_form r = q2;
    for (auto& row : r.m)
        for (SCReal& v : row)
            v = v * SCReal(3);
    EXPECT_TRUE(NearValue(nearest_pencil_parameter(q1, q2, r), 1));
}

TEST(central_conic_routines, CentralConicsThroughPointsAboutACentre)
{
    const s_ellipse current(s_point(0, 0), s_point(3, 0), s_point(0, 2), s_ellipse::kEllipse);
    const s_point o(1, 1);

    // Two points that are mirror images through the centre: the foci keep
    // their offset from the centre, and both points lie on the result.
    const s_ellipse two = central_conic_through_two_points(o, s_point(2, 3), s_point(0, -1), current);
    ASSERT_TRUE(is_usable_conic(two));
    s_point f1, f2;
    two.GetFoci(f1, f2);
    EXPECT_TRUE(NearPoint(f1, 1 - std::sqrt(5.0), 1));
    EXPECT_TRUE(NearPoint(f2, 1 + std::sqrt(5.0), 1));
    EXPECT_TRUE(OnConic(two, 2, 3));
    EXPECT_TRUE(OnConic(two, 0, -1));

    // Three points, two of them mirror images: the fourth point is the mirror
    // image of the third, and the centre is kept.
    const s_ellipse three =
        central_conic_through_three_points(o, s_point(3, 1), s_point(1, 2.5), s_point(-1, 1), current);
    ASSERT_TRUE(is_usable_conic(three));
    EXPECT_TRUE(OnConic(three, 3, 1));
    EXPECT_TRUE(OnConic(three, 1, 2.5));
    EXPECT_TRUE(OnConic(three, 1, -0.5));
    EXPECT_TRUE(NearPoint(three.GetCentre(), 1, 1));

    // Three points in general position: the five-point route through two of
    // their mirror images gives the conic about the centre, which passes
    // through the third mirror image too.
    const s_ellipse general =
        central_conic_through_three_points(o, s_point(3, 1.5), s_point(1, 2.5), s_point(-0.5, 0), current);
    EXPECT_TRUE(OnConic(general, 2.5, 2));
    EXPECT_TRUE(NearPoint(general.GetCentre(), 1, 1));
}
