/*
 * Checks the conic form as a symmetric 3x3 matrix: evaluating it at a point, carrying it through a
 * transform, splitting it into two lines and cutting it with a line. The scale of a form matters
 * for comparison but not for the curve it describes. Line cuts report through a count, a
 * degenerate flag and two points, and the tests pin down which of these are written in each
 * outcome.
 */
#include "geom/quadratic_form.h"
#include "geom/transform.h"

#include "geom/GeomTestSupport.h"

namespace {

// The matrix is [[A, C, D], [C, B, E], [D, E, F]]; C is read from both of its places, D and E from
// the last column.
void ExpectForm(const quadratic_form& q, double A, double B, double C, double D, double E, double F)
{
    EXPECT_TRUE(NearValue(q.m[0][0], A));
    EXPECT_TRUE(NearValue(q.m[1][1], B));
    EXPECT_TRUE(NearValue(q.m[0][1], C));
    EXPECT_TRUE(NearValue(q.m[1][0], C));
    EXPECT_TRUE(NearValue(q.m[0][2], D));
    EXPECT_TRUE(NearValue(q.m[1][2], E));
    EXPECT_TRUE(NearValue(q.m[2][2], F));
}

} // namespace

TEST(quadratic_form, DefaultIsTheUnitCircle)
{
    const quadratic_form unit;
    EXPECT_EQ(unit.Evaluate(s_point(1, 0)), SCReal(0));
    EXPECT_EQ(unit.Evaluate(s_point(0, 1)), SCReal(0));
    EXPECT_EQ(unit.Evaluate(s_point(0, 0)), SCReal(-1));
    EXPECT_EQ(unit.Evaluate(s_point(1, 1)), SCReal(1));
    // The halved terms count twice.
    EXPECT_EQ(quadratic_form(0, 0, 1, 2, 3, 4).Evaluate(s_point(1, 1)), SCReal(2 + 4 + 6 + 4));

    // Not scaled: the same conic times 2 is another form.
    const quadratic_form twice(2, 2, 0, 0, 0, -2);
    // A, B and F differ by 1 here, so a tolerance of 0.999 rejects the pair and 1 accepts it: a
    // difference equal to the tolerance still counts as equal.
    EXPECT_FALSE(unit.IsEqual(twice, 0.999));
    EXPECT_TRUE(unit.IsEqual(twice, 1));
}

TEST(quadratic_form, TransformGivesTheFormOfTheImage)
{
    quadratic_form moved;
    moved.Transform(transform::Translation(s_vector(3, 4)));
    // (x - 3)^2 + (y - 4)^2 - 1 expands to x^2 + y^2 - 6x - 8y + 24; halving the linear terms
    // gives D = -3 and E = -4.
    ExpectForm(moved, 1, 1, 0, -3, -4, 24);

    quadratic_form stretched;
    stretched.Transform(transform::Scaling(2, 1));
    // A point (x, y) of the image comes from (x / 2, y), so x^2 turns into 0.25 x^2.
    ExpectForm(stretched, 0.25, 1, 0, 0, 0, -1);

    // Points map onto the image.
    quadratic_form turned(0.25, 1, 0, 0, 0, -1);
    const transform T = transform::RotationAbout(0.7, s_point(1, -2));
    turned.Transform(T);
    // (2, 0) and (0, -1) are axis ends of x^2 / 4 + y^2 = 1, so their images must make the turned
    // form zero.
    EXPECT_TRUE(NearValue(turned.Evaluate(transform::ApplyToPoint(T, s_point(2, 0))), 0));
    EXPECT_TRUE(NearValue(turned.Evaluate(transform::ApplyToPoint(T, s_point(0, -1))), 0));
}

TEST(quadratic_form, SplitIntoLinesFactorsLinePairs)
{
    struct Case
    {
        quadratic_form form;
        double l1[3], l2[3];
    };
    const Case cases[] = {
        {{1, -1, 0, 0, 0, 0}, {1, 1, 0}, {1, -1, 0}},     // x^2 - y^2
        {{1, 0, 0, 0.5, 0, -2}, {1, 0, -1}, {1, 0, 2}},   // (x - 1)(x + 2)
        {{1, 1, 1, 1, 1, 0}, {1, 1, 0}, {1, 1, 2}},       // (x + y)(x + y + 2)
        {{2, 0, 0.5, 1.5, 0.5, 1}, {2, 1, 1}, {1, 0, 1}}, // (2x + y + 1)(x + 1)
    };
    for (const Case& c : cases) {
        s_line first, second;
        c.form.SplitIntoLines(first, second);
        // The first line comes back with a unit normal while the table lists plain factors such as
        // (1, 1, 0), so SameLine has to match lines whatever their scale.
        EXPECT_TRUE(NearValue(first.n.Length(), 1));
        EXPECT_TRUE(SameLine(first, c.l1[0], c.l1[1], c.l1[2]));
        EXPECT_TRUE(SameLine(second, c.l2[0], c.l2[1], c.l2[2]));
    }

    // With A = 0 the conic is not factored: x y = 0 gives y = 0 and the zero line.
    s_line first, second;
    quadratic_form(0, 0, 0.5, 0, 0, 0).SplitIntoLines(first, second);
    EXPECT_TRUE(SameLine(first, 0, 1, 0));
    EXPECT_EQ(second.n, s_vector(0, 0));
    EXPECT_EQ(second.c, SCReal(0));

    // A real ellipse has no lines: square roots of negative values.
    quadratic_form().SplitIntoLines(first, second);
    // For the unit circle C^2 - AB is -1, which has no real root; the failure shows as an
    // indeterminate value in the line, not as a return code.
    EXPECT_TRUE(first.n.y.IsIndeterminate() || first.c.IsIndeterminate());
}

TEST(quadratic_form, IntersectLineReturnsCrossingsPlusRootFirst)
{
    const quadratic_form unit;
    struct Case
    {
        double a, b, c;
        int count;
        double p1[2], p2[2];
    };
    const double h = std::sqrt(0.5);
    // The plus root belongs to the coordinate left free. In the third row x = -y gives 2y^2 = 1,
    // so y = h comes first and the first point is (-h, h).
    const Case cases[] = {
        {0, 1, 0, 2, {1, 0}, {-1, 0}},              // y = 0: x is free
        {1, 0, 0, 2, {0, 1}, {0, -1}},              // x = 0: y is free
        {1, 1, 0, 2, {-h, h}, {h, -h}},             // equal coefficients: y is free
        {1, 1, -std::sqrt(2.0), 1, {h, h}, {0, 0}}, // tangent
        // Tangent with no linear term: the tolerance is relative to it, so
        // the zero discriminant gives two equal roots.
        {0, 1, -1, 2, {0, 1}, {0, 1}},
        {0, 1, -2, 0, {0, 0}, {0, 0}}, // misses
    };
    for (const Case& c : cases) {
        // The points start at (99, 99) so that a write to an unused output shows up; the flag
        // starts at 5 to prove it is reset to 0.
        s_point first(99, 99), second(99, 99);
        int degenerate = 5;
        ASSERT_EQ(unit.IntersectLine(c.a, c.b, c.c, first, second, degenerate), c.count);
        EXPECT_EQ(degenerate, 0);
        if (c.count >= 1) {
            EXPECT_TRUE(NearPoint(first, c.p1[0], c.p1[1]));
        }
        if (c.count == 2) {
            EXPECT_TRUE(NearPoint(second, c.p2[0], c.p2[1]));
        } else {
            EXPECT_EQ(second, s_point(99, 99));
        }
    }
}

TEST(quadratic_form, IntersectLineFlagsDegenerateSystems)
{
    struct Case
    {
        const char* name;
        quadratic_form form;
        double a, b, c;
    };
    const Case cases[] = {
        {"no line", {}, 1e-13, 1e-13, 1},
        {"line inside a line pair", {1, -1, 0, 0, 0, 0}, 1, -1, 0},
        {"line inside a parallel pair", {1, 0, 0, 0, 0, -1}, 1, 0, -1},
    };
    for (const Case& c : cases) {
        s_point first(99, 99), second(99, 99);
        int degenerate = 0;
        // A count of 0 is also what a plain miss returns, so the flag has to be read with it. On
        // the line x = y the form x^2 - y^2 vanishes everywhere, leaving no equation to solve.
        EXPECT_EQ(c.form.IntersectLine(c.a, c.b, c.c, first, second, degenerate), 0) << c.name;
        EXPECT_EQ(degenerate, 1) << c.name;
        EXPECT_EQ(first, s_point(99, 99)) << c.name;
        EXPECT_EQ(second, s_point(99, 99)) << c.name;
    }
}
