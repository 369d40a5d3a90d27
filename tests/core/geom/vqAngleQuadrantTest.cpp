/*
 * Checks how vqAngleQuadrant picks one of the four angles between two crossing lines with two
 * flags. Init derives the flags from a side of each line, and the getters turn them back into
 * sides, a base angle, side directions or oriented side ends. The meaning of the flags depends on
 * the order and orientation of the lines, so the same pair must be passed when storing and
 * reading.
 */
#include "geom/vqAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Normal angles: horizontal pi/2, diagonal 3 pi/4, so the orientation test is
// true for (diagonal, horizontal) and false for (horizontal, diagonal).
const s_line kHorizontal(s_vector(0.0, 1.0), SCReal(0.0));
const s_line kDiagonal(s_vector(-1.0, 1.0), SCReal(0.0));

// Compares only the stored doubles, not their kinds, so it suits finite coordinates.
void ExpectVector(const s_vector& v, double x, double y)
{
    EXPECT_NEAR(v.x.x, x, 1e-12);
    EXPECT_NEAR(v.y.x, y, 1e-12);
}

} // namespace

TEST(vqAngleQuadrant, LineSidesFollowTheLinesOrientation)
{
    ASSERT_TRUE(LinesCounterclockwise(kDiagonal, kHorizontal));
    ASSERT_FALSE(LinesCounterclockwise(kHorizontal, kDiagonal));
    EXPECT_FALSE(LinesCounterclockwise(kHorizontal, -kHorizontal)); // opposite
    EXPECT_TRUE(LinesCounterclockwise(kHorizontal, kHorizontal));

    struct Case
    {
        // The sides handed to Init, then the sides expected back. A side of 0 is not preserved:
        // (0, 0) reads back as (1, -1).
        int a, b;
        int s1, s2;
    };
    const Case cases[] = {{-1, 1, -1, 1}, {1, 1, 1, 1}, {-1, -1, -1, -1}, {0, 0, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        vqAngleQuadrant q;
        q.Init(kDiagonal, kHorizontal, c.a, c.b);
        int s1 = 0, s2 = 0;
        q.GetLineSides(kDiagonal, kHorizontal, s1, s2);
        EXPECT_EQ(std::make_pair(s1, s2), std::make_pair(c.s1, c.s2));
        // The first line turned over: both factors negated.
        q.GetLineSides(-kDiagonal, kHorizontal, s1, s2);
        EXPECT_EQ(std::make_pair(s1, s2), std::make_pair(-c.s1, -c.s2));
    }

    // With the orientation test false, Init stores the flags for the negated sides.
    vqAngleQuadrant q;
    q.Init(kHorizontal, kDiagonal, -1, 1);
    EXPECT_EQ(q, vqAngleQuadrant(false, false));
    int s1 = 0, s2 = 0;
    q.GetLineSides(kHorizontal, kDiagonal, s1, s2);
    EXPECT_EQ(std::make_pair(s1, s2), std::make_pair(-1, 1));
    // GetSides knows no lines and reports the bare flags, so it differs from the (-1, 1) that
    // GetLineSides recovers above.
    q.GetSides(s1, s2);
    EXPECT_EQ(std::make_pair(s1, s2), std::make_pair(-1, -1));
}

TEST(vqAngleQuadrant, BaseAngleAndSideDirections)
{
    EXPECT_EQ(vqAngleQuadrant(true, true).GetBaseAngle(kDiagonal, kHorizontal).x, 0.0);
    EXPECT_EQ(vqAngleQuadrant(false, false).GetBaseAngle(kDiagonal, kHorizontal).x, SCReal::kPi);
    const vqAngleQuadrant mixed(true, false);
    EXPECT_EQ(mixed.GetBaseAngle(kDiagonal, kHorizontal).x, SCReal::kHalfPi);
    // When the flags differ, swapping the lines changes the sign of the angle.
    EXPECT_EQ(mixed.GetBaseAngle(kHorizontal, kDiagonal).x, -SCReal::kHalfPi);
    EXPECT_EQ(vqAngleQuadrant(false, true).GetBaseAngle(kDiagonal, kHorizontal).x, -SCReal::kHalfPi);

    const double r = std::sqrt(0.5);
    s_vector d1, d2;
    // A line's direction is its unit normal turned clockwise by a quarter: (r, r) for the
    // diagonal, (1, 0) for the horizontal. A cleared flag reverses it, hence (-1, 0) for the
    // second.
    mixed.GetSideDirections(kDiagonal, kHorizontal, d1, d2);
    ExpectVector(d1, r, r);
    ExpectVector(d2, -1, 0);
    // Test true, toggled once by the cleared second flag: kept in order.
    mixed.GetOrderedSideDirections(kDiagonal, kHorizontal, d1, d2);
    ExpectVector(d1, r, r);
    ExpectVector(d2, -1, 0);
    // Test true, no reversal: swapped.
    vqAngleQuadrant(true, true).GetOrderedSideDirections(kDiagonal, kHorizontal, d1, d2);
    ExpectVector(d1, 1, 0);
    ExpectVector(d2, r, r);
}

TEST(vqAngleQuadrant, SideEndsAreOrientedByTheFlags)
{
    vqAngleSideEnd segment{s_vector(1.0, 0.0), s_point(2.0, 3.0), true, s_point(5.0, 3.0), true};
    // The last flag marks the second end as missing, so (9, 9) must not appear in any result.
    vqAngleSideEnd ray{s_vector(0.0, 1.0), s_point(7.0, 7.0), true, s_point(9.0, 9.0), false};
    vqAngleSideEnds ends;
    const vqAngleQuadrant q(true, false);
    // Both sides are required; a null on either one makes the call return false.
    EXPECT_FALSE(q.GetSideEnds(&segment, nullptr, ends));
    EXPECT_FALSE(q.GetSideEnds(nullptr, &ray, ends));
    ASSERT_TRUE(q.GetSideEnds(&segment, &ray, ends));

    ExpectVector(ends.first.direction, 1, 0);
    ExpectVector(ends.first.firstEnd, 2, 3);
    ExpectVector(ends.first.secondEnd, 5, 3);

    // The cleared second flag reverses this side: its direction is negated and its ends change
    // places, so (7, 7) becomes the second end.
    ExpectVector(ends.second.direction, 0, -1);
    EXPECT_FALSE(ends.second.hasFirstEnd); // the missing end moved to the front
    ExpectVector(ends.second.firstEnd, 0, 0);
    EXPECT_TRUE(ends.second.hasSecondEnd);
    ExpectVector(ends.second.secondEnd, 7, 7);
}
