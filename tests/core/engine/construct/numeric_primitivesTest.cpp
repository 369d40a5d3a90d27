/*
 * Checks the plain geometry functions that take points, lines and numbers and return results
 * without changing a graph. Most expected values rest on the signed value of a point on a line,
 * n.x * x + n.y * y + c, whose sign depends on the direction of the normal. Functions that can
 * fail report it through a status or flag argument, which the tests read before trusting the
 * result. Degenerate input, such as coincident points or parallel lines, has its own expected
 * answer.
 */
#include "engine/construct/numeric_primitives.h"
#include "geom/quadratic_form.h"

#include "ConstructTestSupport.h"
#include "geom/GeomTestSupport.h"

#include <cmath>

namespace {

// The value of p on the line must be d.
::testing::AssertionResult HasValue(const s_line& line, const s_point& p, double d)
{
    return NearValue(s_line::Evaluate(p, line), d);
}

} // namespace

TEST(numeric_primitives, LinesAtGivenValues)
{
    const s_point p(2, 3);
    const s_line xAxis(0, 1, 0);

    // The offset moves the line along its normal, to y = 2, so points of the old line now have
    // value -2.
    const s_line offset = offset_line(xAxis, 2);
    EXPECT_TRUE(HasValue(offset, s_point(7, 0), -2));

    const s_line withNormal = line_with_normal_at_value(p, 1.5, xAxis);
    // Exact equality, because the normal is to be taken over unchanged; only the constant is
    // solved for, here 1.5 - 3 = -1.5.
    EXPECT_EQ(withNormal.n, xAxis.n);
    EXPECT_TRUE(HasValue(withNormal, p, 1.5));

    const s_line withDirection = line_with_direction_at_value(s_vector(3, 0), p, -1);
    // The direction's length 3 drops out, and the normal is the direction turned a quarter to the
    // left.
    EXPECT_TRUE(NearPoint(withDirection.n, 0, 1));
    EXPECT_TRUE(HasValue(withDirection, p, -1));

    const s_line turned = line_at_angle_at_value(xAxis, SCReal::kHalfPi, p, 0.5);
    // A positive angle turns the normal (0, 1) anticlockwise to (-1, 0). At (2, 3) that gives -2 +
    // c = 0.5, so c = 2.5.
    EXPECT_TRUE(NearPoint(turned.n, -1, 0));
    EXPECT_TRUE(HasValue(turned, p, 0.5));

    // The orientation flips the normal only.
    const s_line forward = line_through_points_oriented(s_point(0, 0), s_point(2, 0), 1, xAxis);
    const s_line backward = line_through_points_oriented(s_point(0, 0), s_point(2, 0), -1, xAxis);
    EXPECT_TRUE(NearPoint(forward.n, 0, 1));
    EXPECT_TRUE(NearPoint(backward.n, 0, -1));
    // Equal points give no direction, so the normal comes from the last argument.
    EXPECT_EQ(line_through_points_oriented(p, p, 1, s_line(1, 0, 0)).n, s_vector(1, 0));
}

// With u the unit vector from p1 to p2, the normal must satisfy n . u = (d2 - d1) / |P1P2|. That
// leaves two normals, mirrored in the line through the points, and the orientation picks one. If
// the quotient exceeds 1 in size, no line exists.
TEST(numeric_primitives, LineAtDistancesFromTwoPoints)
{
    struct Case
    {
        s_point p1, p2;
        double d1, d2;
        int orientation;
        int status;
        double a, b, c; // expected line when status is 0
    };
    const s_line current(0.6, 0.8, -9);
    const Case cases[] = {
        {{0, 0}, {2, 0}, 1, 1, 1, 0, 0, 1, 1},       // y = -1
        {{0, 0}, {2, 0}, 1, 1, -1, 0, 0, -1, 1},     // y = 1
        {{0, 0}, {2, 0}, 0, 0, 1, 0, 0, 1, 0},       // through both points
        {{0, 0}, {2, 0}, 3, 0, 1, 1, 0, 0, 0},       // |d1 - d2| beyond |P1P2|
        {{1, 1}, {1, 1}, 2, 2, 1, 0, 0.6, 0.8, 0.6}, // one point: current direction
        {{1, 1}, {1, 1}, 2, 3, 1, 1, 0, 0, 0},       // one point, two distances
        {{0, 0}, {2, 0}, 0, 2, 1, 0, 0, 0, 0},       // tangent: d2 - d1 = |P1P2|
    };
    for (const Case& k : cases) {
        // Neither 0 nor 1, so the function has to write the status itself.
        int status = 7;
        const s_line line = line_at_distances(k.p1, k.p2, k.d1, k.d2, k.orientation, status, current);
        EXPECT_EQ(status, k.status);
        if (status != 0) {
            // On failure the current line comes back exactly, so a caller can store the result
            // without moving anything.
            EXPECT_EQ(line.n, current.n);
            EXPECT_EQ(line.c, current.c);
            continue;
        }
        EXPECT_TRUE(NearValue(line.n.Length(), 1));
        EXPECT_TRUE(HasValue(line, k.p1, k.d1));
        EXPECT_TRUE(HasValue(line, k.p2, k.d2));
        // The last row leaves a and b at 0, meaning that no line is given and the two distances
        // are the whole check.
        if (k.a != 0 || k.b != 0) {
            EXPECT_TRUE(NearPoint(line.n, k.a, k.b));
            EXPECT_TRUE(NearValue(line.c, k.c));
        }
    }
}

TEST(numeric_primitives, BisectorsAndReflections)
{
    const s_line bisector = perpendicular_bisector_line(s_point(0, 0), s_point(4, 0), s_line(0, 1, 0));
    EXPECT_TRUE(NearPoint(bisector.n, 1, 0));
    EXPECT_TRUE(NearValue(bisector.c, -2));
    // The normal points from the first point towards the second, so the second has a positive
    // value.
    EXPECT_TRUE(s_line::Evaluate(s_point(4, 0), bisector) > SCReal(0));
    // Coincident points have no bisector of their own, and the normal of the given line is
    // returned.
    EXPECT_EQ(perpendicular_bisector_line(s_point(1, 1), s_point(1, 1), s_line(0, 1, 0)).n, s_vector(0, 1));

    EXPECT_TRUE(NearPoint(reflect_point_in_line(s_line(1, 0, -2), s_point(5, 7)), -1, 7));

    // Opposite unit vectors give the first one.
    EXPECT_EQ(bisector_direction(s_vector(1, 0), s_vector(-1, 0)), s_vector(1, 0));
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(NearPoint(bisector_direction(s_vector(1, 0), s_vector(0, 1)), h, h));

    // x axis and y axis: the line y = x, normal (-1/sqrt 2, 1/sqrt 2).
    const s_line diagonal = angle_bisector_line(s_line(0, 1, 0), 1, s_line(1, 0, 0), 1);
    EXPECT_TRUE(NearPoint(diagonal.n, -h, h));
    EXPECT_TRUE(NearValue(diagonal.c, 0));
    // Parallels y = 1 and y = 3: perpendicular through the feet's midpoint.
    const s_line between = angle_bisector_line(s_line(0, 1, -1), 1, s_line(0, 1, -3), 1);
    EXPECT_TRUE(NearValue(s_line::Evaluate(s_point(0, 2), between), 0));
    EXPECT_TRUE(NearValue(Fabs(between.n.x), 1));
}

TEST(numeric_primitives, ParallelOffsetAndMotionBetweenLines)
{
    // With equal normals the offset is the difference of the constants, -4 - (-1) = -3. Lines that
    // cross give 0, and so does the same line with its normal reversed.
    EXPECT_TRUE(NearValue(parallel_offset(s_line(0, 1, -1), s_line(0, 1, -4)), -3));
    EXPECT_TRUE(NearValue(parallel_offset(s_line(0, 1, -1), s_line(1, 0, -4)), 0));
    EXPECT_TRUE(NearValue(parallel_offset(s_line(0, 1, -1), s_line(0, -1, 1)), 0));

    struct Case
    {
        s_line from, to;
        s_point p, image;
    };
    // In each row the point's value on from equals its image's value on to. In the last, (5, 2)
    // has 2 - 1 = 1 on the first line and (5, 3) has -3 + 4 = 1 on the second.
    const Case cases[] = {
        // Meeting at the origin, turned a quarter: a rotation.
        {s_line(0, 1, 0), s_line(-1, 0, 0), {2, 0}, {0, 2}},
        // Same orientation, y = 1 to y = 4: a translation.
        {s_line(0, 1, -1), s_line(0, 1, -4), {5, 2}, {5, 5}},
        // Opposite orientation: the reflection in y = 2.5.
        {s_line(0, 1, -1), s_line(0, -1, 4), {5, 2}, {5, 3}},
    };
    for (const Case& c : cases) {
        const s_point image = transform::ApplyToPoint(motion_between_lines(c.from, c.to), c.p);
        EXPECT_TRUE(NearPoint(image, c.image.x.x, c.image.y.x));
    }
}

TEST(numeric_primitives, IntersectionsWithCircles)
{
    struct LineCase
    {
        double radius;
        int branch;
        int flag;
        double x, y;
    };
    // Circles about the origin and the line y = 3.
    const s_line y3(0, 1, -3);
    // Radius 5 cuts y = 3 at x = -4 and 4, and branch 1 means the left one. Radius 3 touches,
    // which still counts as a hit with flag 0. Radius 2 misses: the flag is -1 and the point is
    // the foot of the centre on the line.
    const LineCase lineCases[] = {
        {5, 1, 0, -4, 3},
        {5, -1, 0, 4, 3},
        {3, 1, 0, 0, 3},
        {2, 1, -1, 0, 3},
    };
    for (const LineCase& c : lineCases) {
        int flag = 0;
        EXPECT_TRUE(NearPoint(intersect_line_circle(s_point(0, 0), c.radius, y3, c.branch, flag), c.x, c.y));
        EXPECT_EQ(flag, c.flag);
    }

    struct CircleCase
    {
        s_point b;
        double ra, rb;
        int branch;
        int flag;
        double x, y;
    };
    // For radii 3 and 4 with centres 5 apart, x = (9 - 16 + 25) / 10 = 1.8 and y = 2.4 or -2.4,
    // with branch 1 to the left of the way from the first centre to the second. Equal circles
    // share infinitely many points, so the last argument, (0, 5), gives the direction and (0, 2)
    // results.
    const CircleCase circleCases[] = {
        {{5, 0}, 3, 4, 1, 0, 1.8, 2.4}, {{5, 0}, 3, 4, -1, 0, 1.8, -2.4}, // two crossings
        {{5, 0}, 2, 3, 1, 0, 2, 0},     {{5, 0}, 2, 3, -1, 0, 2, 0},      // touching outside
        {{1, 0}, 3, 2, 1, 0, 3, 0},     {{1, 0}, 2, 3, 1, 0, -2, 0},      // touching inside
        {{9, 0}, 3, 4, 1, -1, 4.5, 0},                                    // apart
        {{0, 0}, 2, 2, 1, 0, 0, 2},     {{0, 0}, 2, 3, 1, -1, 0, 2},      // one centre
    };
    for (const CircleCase& c : circleCases) {
        int flag = 7;
        const s_point p = intersect_circles(s_point(0, 0), c.ra, c.b, c.rb, c.branch, flag, s_point(0, 5));
        EXPECT_EQ(flag, c.flag);
        // After a miss only the flag is checked, and the x and y in those rows are not compared.
        if (c.flag == 0) {
            EXPECT_TRUE(NearPoint(p, c.x, c.y));
        }
    }

    int flag = 0;
    intersect_circles(s_point(0, 0), PlusInfinity(), s_point(1, 0), 1, 1, flag, s_point(0, 0));
    EXPECT_EQ(flag, 2);
    // Cleared so that the second 2 has to come from its own call. Flag 2 marks input that is not
    // finite, as distinct from -1 for figures that do not meet.
    flag = 0;
    intersect_line_circle(s_point(0, 0), Indeterminate(), y3, 1, flag);
    EXPECT_EQ(flag, 2);
}

TEST(numeric_primitives, QuadraticFormCoefficientsByIndex)
{
    const quadratic_form form(1, 2, 3, 4, 5, 6);
    // Six different values in constructor order, so two swapped coefficients would show. An index
    // past the last gives an indeterminate value instead of an error.
    const double expected[] = {1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(NearValue(quadratic_form_coefficient(form, k), expected[k]));
    EXPECT_TRUE(quadratic_form_coefficient(form, 6).IsIndeterminate());
}

// The offset is made of radii and edge distances, not of where the objects lie now: c2 and c3 are
// far from touching, yet their tangency gives 3 - 2 = 1 inside and 3 + 2 = 5 outside. For circles
// only a = 1 counts as inside, so a = -1 matches a = 0.
TEST(numeric_primitives, ConstraintOffsetByEdgeAndEnds)
{
    TestFigure f;
    gbasic_circle* c2 = f.BasicCircle(0, 0, 2);
    gbasic_circle* c3 = f.BasicCircle(9, 9, 3);
    gline* line = f.Line(0, 1, -5);
    gline* other = f.Line(0, 1, -8);
    gpoint* p = f.Point(1, 1);
    struct Case
    {
        const char* what;
        edge* e;
        double inside, outside, minusOne; // a = 1, a = 0, a = -1
    };
    const Case cases[] = {
        {"circle tangent to a line", f.Tangency(c2, line), -2, 2, 2},
        {"circle at a distance from a line", f.Distance(line, c2, 1.5), -3.5, 3.5, 3.5},
        {"point on a line", f.Incidence(p, line), 0, 0, 0},
        {"tangent circles", f.Tangency(c2, c3), 1, 5, 5},
        {"circles at a distance", f.Distance(c2, c3, 1), 0, 6, 6},
        {"point on a circle", f.Incidence(p, c3), 3, 3, 3},
        // Two lines: negated for any a but 0.
        {"parallel lines", f.Distance(line, other, 3), -3, 3, -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(NearValue(constraint_offset(*k.e, 1), k.inside));
        EXPECT_TRUE(NearValue(constraint_offset(*k.e, 0), k.outside));
        EXPECT_TRUE(NearValue(constraint_offset(*k.e, -1), k.minusOne));
    }
}
