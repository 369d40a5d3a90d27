/*
 * Checks lines stored as a normal and a constant, and the signed gaps between lines and circles.
 * Values such as Evaluate and the gaps are distances only when the normal has unit length, which
 * Normalize provides unless the normal is too short to divide by.
 */
#include "geom/s_circle.h"
#include "geom/s_line.h"

#include "geom/GeomTestSupport.h"

namespace {

const double kPi = SCReal::kPi;

} // namespace

TEST(s_line, NormalAndPointGiveThePassingLine)
{
    const s_line line(s_vector(0, 1), s_point(0, 5));
    EXPECT_EQ(line.n, s_vector(0, 1));
    // c is minus the dot product of normal and point, so the value at (3, 7) is 7 - 5 = 2, the
    // signed distance above the line.
    EXPECT_EQ(line.c, SCReal(-5));
    EXPECT_EQ(s_line::Evaluate(s_point(3, 7), line), SCReal(2));
    EXPECT_EQ(s_line().c, SCReal(0));
    EXPECT_EQ(s_line().n, s_vector(0, 0));

    const s_line flipped = -s_line(1, 2, 3);
    EXPECT_EQ(flipped.n, s_vector(-1, -2));
    EXPECT_EQ(flipped.c, SCReal(-3));
}

TEST(s_line, NormalizeLeavesDegenerateNormalsAlone)
{
    s_line line(3, 4, 10);
    line.Normalize();
    EXPECT_TRUE(NearPoint(line.n, 0.6, 0.8));
    EXPECT_TRUE(NearValue(line.c, 2));
    // Both normals are below 1e-8 in length (the second by the ordered test).
    for (const s_line& degenerate : {s_line(0, 0, 7), s_line(1e-9, 0, 1)}) {
        s_line copy = degenerate;
        copy.Normalize();
        EXPECT_EQ(copy.n, degenerate.n);
        EXPECT_EQ(copy.c, degenerate.c);
    }
    // Not normalised: the point nearest the origin is not on the line.
    EXPECT_EQ(s_line(0, 2, -4).GetPointNearestOrigin(), s_point(0, 8));
}

TEST(s_line, AnglesFollowTheNormal)
{
    EXPECT_TRUE(NearValue(s_line::Angle(s_line(0, 1, 0)), kPi / 2));
    // Angles run from 0 up to a full turn, so a normal pointing down gives 3 pi / 2 and not -pi /
    // 2. AngleBetween turns counterclockwise from the first normal to the second, so swapping its
    // arguments changes the result.
    EXPECT_TRUE(NearValue(s_line::Angle(s_line(0, -1, 0)), 3 * kPi / 2));
    EXPECT_TRUE(NearValue(AngleBetween(s_line(0, 1, 0), s_line(1, 0, 0)), 3 * kPi / 2));
    EXPECT_TRUE(NearValue(AngleBetween(s_line(1, 0, 0), s_line(0, 1, 0)), kPi / 2));
}

TEST(s_line, LineLineGapIsSignedForParallelLinesOnly)
{
    struct Case {
        s_line first, second;
        double gap;
    };
    // Rows one and two both place the second line at y = 3; only its normal is reversed, and that
    // flips the sign of the gap.
    const Case cases[] = {
        {{0, 1, 0}, {0, 1, -3}, -3},
        {{0, 1, 0}, {0, -1, 3}, 3},
        {{0, 1, -5}, {1, 0, 100}, 0}, // crossing, however far from the origin
        {{0, 1, -2}, {0, 1, -2}, 0},  // the same line
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearValue(LineLineGap(c.first, c.second), c.gap));
}

TEST(s_circle, GapsAreSignedClearancesBetweenOutlines)
{
    struct Case {
        s_circle first, second;
        double gap;
    };
    // Apart, the gap is the distance minus both radii: 5 - 1 - 1. Nested, it is the larger radius
    // minus distance and smaller radius, again 5 - 1 - 1, whichever circle comes first. Crossing
    // outlines give a negative value.
    const Case cases[] = {
        {{0, 0, 1}, {5, 0, 1}, 3},  // apart
        {{0, 0, 5}, {1, 0, 1}, 3},  // second inside first
        {{1, 0, 1}, {0, 0, 5}, 3},  // first inside second
        {{0, 0, 2}, {3, 0, 2}, -1}, // crossing
        {{0, 0, 1}, {2, 0, 1}, 0},  // touching outside
        {{2, 2, 1}, {2, 2, 1}, 0},  // equal circles
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearValue(CircleCircleGap(c.first, c.second), c.gap));

    EXPECT_TRUE(NearValue(LineCircleGap(s_line(0, 1, 0), s_circle(0, 3, 1)), 2));
    EXPECT_TRUE(NearValue(LineCircleGap(s_line(0, 1, 0), s_circle(0, 0.5, 1)), -0.5));
    EXPECT_EQ(s_circle().radius, SCReal(1));
    EXPECT_EQ(s_circle(s_point(1, 2), 3).GetCentre(), s_point(1, 2));
}
