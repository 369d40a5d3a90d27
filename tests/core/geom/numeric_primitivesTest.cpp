/*
 * Checks the free functions that build a line from two points, intersect two lines, multiply two
 * lines into a conic and cut a conic with a line. Lines are held as n.x * x + n.y * y + c = 0 and
 * conics as A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0, so mixed and linear coefficients are
 * passed halved. The two halves meet in the last tests, where values from s_line and
 * quadratic_form have to agree.
 */
#include "geom/numeric_primitives.h"
#include "geom/quadratic_form.h"

#include "geom/GeomTestSupport.h"

TEST(numeric_primitives, LineThroughPointsHasTheLeftNormal)
{
    const s_line fallback(0, 1, 0);
    const s_line line = line_through_points(s_point(1, 1), s_point(3, 1), fallback);
    EXPECT_TRUE(NearPoint(line.n, 0, 1));
    EXPECT_TRUE(NearValue(line.c, -1));

    // Coincident points: parallel to the fallback, through the point.
    const s_line through = line_through_points(s_point(2, 5), s_point(2, 5 + 1e-13), s_line(1, 0, 7));
    // Only the normal of the fallback counts: its c of 7 is dropped, and c = -(1 * 2 + 0 * 5) =
    // -2.
    EXPECT_EQ(through.n, s_vector(1, 0));
    EXPECT_TRUE(NearValue(through.c, -2));
}

TEST(numeric_primitives, IntersectLinesFlagsOnlyDistinctParallels)
{
    // Starts at a value that is neither flag, so the 0 below proves the function writes it.
    int parallel = 7;
    EXPECT_TRUE(
        NearPoint(intersect_lines(s_line(1, 0, -2), s_line(0, 1, -3), parallel, s_point(9, 9)), 2, 3));
    EXPECT_EQ(parallel, 0);

    // Distinct parallels: the foot of the reference point on the first line.
    const s_point foot = intersect_lines(s_line(0, 1, -1), s_line(0, 1, -4), parallel, s_point(5, 7));
    EXPECT_EQ(parallel, 1);
    EXPECT_TRUE(NearPoint(foot, 5, 1));

    // The constants are compared on the same side: (1, 0, -1) and (-1, 0, -1)
    // are x = 1 and x = -1, while (0, 1, -1) and (0, -1, 1) are both y = 1.
    struct Case
    {
        s_line first, second;
        int parallel;
    };
    const Case cases[] = {
        {s_line(0, 1, -1), s_line(0, 1, -1), 0},
        {s_line(0, 1, -1), s_line(0, -1, 1), 0},
        {s_line(1, 0, -1), s_line(-1, 0, -1), 1},
        {s_line(1, 0, -1), s_line(1, 0, 1), 1},
    };
    for (const Case& c : cases) {
        // Coincident lines report 0 like crossing ones but have no single crossing, so the point
        // is again the foot of the reference on the first line.
        const s_point p = intersect_lines(c.first, c.second, parallel, s_point(5, 7));
        EXPECT_EQ(parallel, c.parallel);
        EXPECT_TRUE(NearPoint(p, foot_of_perpendicular(c.first, s_point(5, 7)).x.x,
                              foot_of_perpendicular(c.first, s_point(5, 7)).y.x));
    }

    EXPECT_TRUE(NearPoint(foot_of_perpendicular(s_line(1, 0, -2), s_point(5, 7)), 2, 7));
}

TEST(numeric_primitives, LinePairFormIsTheProductOfTheLines)
{
    const s_line first(1, -2, 3), second(-4, 5, 0.5);
    SCReal A, B, C, D, E, F;
    line_pair_form(first, second, A, B, C, D, E, F);
    const quadratic_form form(A, B, C, D, E, F);
    for (const s_point& p : {s_point(0, 0), s_point(1, -2), s_point(3.5, 0.25)}) {
        // At (1, -2) the lines give 8 and -13.5, so the form must give -108.
        const double product = s_line::Evaluate(p, first).x * s_line::Evaluate(p, second).x;
        EXPECT_TRUE(NearValue(form.Evaluate(p), product));
    }
}

TEST(numeric_primitives, SolveWithQuadraticFormCutsTheConicWithTheLine)
{
    // Parabola y = x^2 and the line y = 2x + 3, written 2x - y + 3 = 0.
    const quadratic_form parabola(1, 0, 0, 0, -0.5, 0);
    s_point first, second;
    int degenerate = 9;
    // Substituting y gives x^2 - 2x - 3 = 0 with roots 3 and -1, and the larger root comes first.
    ASSERT_EQ(solve_with_quadratic_form(parabola, 2, -1, 3, degenerate, first, second), 2);
    EXPECT_EQ(degenerate, 0);
    EXPECT_TRUE(NearPoint(first, 3, 9));
    EXPECT_TRUE(NearPoint(second, -1, 1));
}
