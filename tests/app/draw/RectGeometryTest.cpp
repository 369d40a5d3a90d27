/*
 * Pins down the pixel arithmetic of the rectangle, angle, circle and arc helpers. Rectangles cover
 * whole pixels, so the last column is x + width - 1, and many expected values turn on that one
 * pixel. Angles are in radians and grow counter-clockwise on the screen, where y runs down. An arc
 * runs that way from its start to its end, so swapping the two gives the rest of the circle. The
 * elliptic cases build on the circular ones.
 */
#include "draw/RectGeometry.h"

#include <climits>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "geom/s_region.h"

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(RectGeometry, CentreIsTheMiddlePixelRoundedUpLeft)
{
    // The first and last pixels are averaged in whole numbers: (0 + 9) / 2 = 4 for an even width,
    // (0 + 10) / 2 = 5 for an odd one.
    EXPECT_EQ(GetCentre(wxRect(0, 0, 10, 10)), wxPoint(4, 4));
    EXPECT_EQ(GetCentre(wxRect(0, 0, 11, 11)), wxPoint(5, 5));
    EXPECT_EQ(GetCentre(wxRect(-10, 20, 4, 3)), wxPoint(-8, 21)); // -17 / 2 truncates to -8
}

TEST(RectGeometry, IncludingPointsAndRectangles)
{
    // An empty rectangle has no pixels to keep, so the point replaces it and the corner (0, 0) is
    // not joined in.
    wxRect r(0, 0, 0, 0);
    RectIncludePoint(r, 7, -3);
    EXPECT_EQ(r, wxRect(7, -3, 1, 1));
    r = wxRect(10, 10, 5, 5);
    RectIncludePoint(r, 15, 10); // one column past the last
    EXPECT_EQ(r, wxRect(10, 10, 6, 5));
    RectIncludePoint(r, 8, 20);
    EXPECT_EQ(r, wxRect(8, 10, 8, 11));

    wxRect u(0, 0, 2, 2);
    RectIncludeRect(u, wxRect(100, 100, 0, 5)); // empty: ignored
    EXPECT_EQ(u, wxRect(0, 0, 2, 2));
    RectIncludeRect(u, wxRect(10, 20, 5, 5));
    EXPECT_EQ(u, wxRect(0, 0, 15, 25));
}

TEST(RectGeometry, ScalingTruncates)
{
    wxRect r(10, 10, 11, 7);
    // Position and size are scaled and cut separately: 11 * 0.5 = 5.5 gives 5, and 7 * 1.5 = 10.5
    // gives 10.
    RectScale(r, 0.5, 1.5);
    EXPECT_EQ(r, wxRect(5, 15, 5, 10));
    wxRect c(0, 0, 10, 10);
    RectScaleAboutCentre(c, 0.5, 2);
    EXPECT_EQ(c, wxRect(2, -5, 5, 20));
}

TEST(RectGeometry, ContainmentAndRegionUseTheLastPixel)
{
    EXPECT_TRUE(RectContainsRect(wxRect(0, 0, 10, 10), wxRect(0, 0, 10, 10)));
    EXPECT_FALSE(RectContainsRect(wxRect(0, 0, 10, 10), wxRect(1, 0, 10, 10)));
    const s_region box = RectToRegion(wxRect(2, 3, 4, 5));
    EXPECT_EQ(box.minX.x, 2);
    EXPECT_EQ(box.minY.x, 3);
    EXPECT_EQ(box.maxX.x, 5);
    EXPECT_EQ(box.maxY.x, 7);
    // Columns 4 to 10 and rows 20 to 22, grown by 2 on each side, become 2 to 12 and 18 to 24.
    EXPECT_EQ(SegmentBoundingRect(10, 20, 4, 22, 2), wxRect(2, 18, 11, 7));
    // The side is twice the sum of both sizes, 2 * (10 + 2) = 24, with no extra pixel for the
    // middle.
    EXPECT_EQ(SquareAroundPoint(50, 50, 10, 2), wxRect(38, 38, 24, 24));
}

TEST(RectGeometry, AnglesInScreenOrientation)
{
    EXPECT_DOUBLE_EQ(WrapAngle(-kPi / 2), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(WrapAngle(5 * kPi), kPi);
    // Adding 2 pi to so small a negative number rounds to 2 pi itself in a double, so the wrapped
    // result needs care to stay below the upper end.
    EXPECT_GE(WrapAngle(-1e-17), 0.0);
    EXPECT_LT(WrapAngle(-1e-17), 2 * kPi);

    // A sweep goes upwards in angle from its start and may pass 0, so from can be larger than to.
    // Equal ends mean one direction and not a full turn.
    const struct
    {
        double a, from, to;
        bool in;
    } sweeps[] = {
        {0, 3 * kPi / 2, kPi / 2, true}, // through 0
        {kPi, 3 * kPi / 2, kPi / 2, false},
        {kPi / 2, 3 * kPi / 2, kPi / 2, true}, // ends included
        {1, 1, 1, true},                       // a sweep of one direction
        {1.1, 1, 1, false},
    };
    for (const auto& s : sweeps)
        EXPECT_EQ(AngleInSweep(s.a, s.from, s.to), s.in) << s.a << " " << s.from << " " << s.to;

    double angle = -1;
    ASSERT_TRUE(PointAngle(10, 0, 0, 0, angle));
    EXPECT_DOUBLE_EQ(angle, 0);
    ASSERT_TRUE(PointAngle(0, -10, 0, 0, angle)); // above on the screen
    EXPECT_DOUBLE_EQ(angle, kPi / 2);
    // A point on the centre has no direction, so PointAngle fails and PointInSweep counts it as
    // outside.
    EXPECT_FALSE(PointAngle(3, 4, 3, 4, angle));
    EXPECT_FALSE(PointInSweep(3, 4, 3, 4, 0, kPi));
}

TEST(RectGeometry, PointDistanceNeitherOverflowsNorWraps)
{
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5);
    // This difference is too large for a 32-bit int, so it has to be taken in a wider type; the
    // diagonal case needs that on both axes.
    const double span = 4294967295.0; // INT_MAX - INT_MIN
    EXPECT_DOUBLE_EQ(PointDistance(INT_MIN, 0, INT_MAX, 0), span);
    EXPECT_DOUBLE_EQ(PointDistance(INT_MIN, INT_MIN, INT_MAX, INT_MAX), span * std::sqrt(2.0));
}

TEST(RectGeometry, CircleCrossingsOfRowsAndColumns)
{
    std::int64_t a = 0, b = 0;
    ASSERT_TRUE(CircleRowIntersections(0, 0, 5, 3, a, b));
    // The larger crossing comes first: sqrt(25 - 9) = 4 on either side of the centre. Row 6 lies
    // beyond the radius of 5 and gives none.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -4);
    EXPECT_FALSE(CircleRowIntersections(0, 0, 5, 6, a, b));
    ASSERT_TRUE(CircleColumnIntersections(10, 20, 5, 6, a, b));
    EXPECT_EQ(a, 23);
    EXPECT_EQ(b, 17);
}

TEST(RectGeometry, ArcBoundsTakeTheAxisPointsOnTheSweep)
{
    EXPECT_EQ(ArcBoundingRect(wxPoint(10, 0), wxPoint(0, -10), wxPoint(0, 0)), wxRect(0, -10, 11, 11));
    // Three quarters from twelve o'clock round to three o'clock.
    EXPECT_EQ(ArcBoundingRect(wxPoint(0, -10), wxPoint(10, 0), wxPoint(0, 0)), wxRect(-10, -10, 21, 21));
    // A start on the centre has no angle: only the ends count.
    EXPECT_EQ(ArcBoundingRect(wxPoint(0, 0), wxPoint(5, 5), wxPoint(0, 0)), wxRect(0, 0, 6, 6));
    EXPECT_EQ(ArcBoundingRectGrown(wxPoint(10, 0), wxPoint(0, -10), wxPoint(0, 0), 2),
              wxRect(-2, -12, 15, 15));
}

TEST(RectGeometry, ShapesAgainstAPickRectangle)
{
    // The calls run while the table is being built, so the loop below only compares results and
    // prints the name of a failing case. In the arc rows, (42, 56) is 8 left of and 6 below the
    // centre: on the circle of radius 10, but outside the quarter.
    const struct
    {
        const char* name;
        bool touched;
        bool expected;
    } cases[] = {
        {"segment through the rectangle, ends outside",
         SegmentTouchesRect(wxRect(10, 10, 5, 5), 0, 0, 30, 30), true},
        {"segment beside the rectangle", SegmentTouchesRect(wxRect(10, 10, 5, 5), 0, 20, 30, 50), false},
        {"segment end on the last pixel", SegmentTouchesRect(wxRect(10, 10, 5, 5), 14, 14, 40, 14), true},
        {"segment end one past the last pixel", SegmentTouchesRect(wxRect(10, 10, 5, 5), 15, 15, 40, 15),
         false},
        {"circle line through the rectangle", CircleTouchesRect(wxRect(19, -1, 3, 3), 0, 0, 20), true},
        {"rectangle inside the circle, clear of its line", CircleTouchesRect(wxRect(-2, -2, 4, 4), 0, 0, 20),
         false},
        // Pixels on the circle's outermost column or row, and one beyond.
        {"circle reaching the rectangle's right pixel", CircleTouchesRect(wxRect(-22, -1, 3, 3), 0, 0, 20), true},
        {"circle two pixels short of the right pixel", CircleTouchesRect(wxRect(-23, -1, 2, 3), 0, 0, 20), false},
        {"circle reaching the rectangle's left pixel", CircleTouchesRect(wxRect(20, -1, 1, 3), 0, 0, 20), true},
        {"circle a pixel short of the left pixel", CircleTouchesRect(wxRect(21, -1, 5, 3), 0, 0, 20), false},
        {"circle reaching the rectangle's bottom pixel", CircleTouchesRect(wxRect(-1, -21, 3, 2), 0, 0, 20),
         true},
        {"circle a pixel short of the top pixel", CircleTouchesRect(wxRect(-1, 21, 3, 4), 0, 0, 20), false},
        {"circle far from the rectangle", CircleTouchesRect(wxRect(500, 500, 10, 10), 0, 0, 20), false},
        {"disc holding the rectangle", DiscTouchesRect(wxRect(-2, -2, 4, 4), 0, 0, 20), true},
        // The centre three columns left of the rectangle, on one of its rows.
        {"disc of radius 4 reaching the rectangle", DiscTouchesRect(wxRect(3, -2, 5, 5), 0, 0, 4), true},
        {"disc of radius 3 ending a column short", DiscTouchesRect(wxRect(3, -2, 5, 5), 0, 0, 3), false},
        {"disc reaching the nearest corner", DiscTouchesRect(wxRect(3, 4, 5, 5), 0, 0, 5), true},
        {"disc missing the nearest corner", DiscTouchesRect(wxRect(4, 4, 5, 5), 0, 0, 5), false},
        // The quarter from three o'clock to twelve about (50, 50), radius 10.
        {"arc crossing the top row on its sweep",
         ArcTouchesRect(wxRect(56, 42, 3, 3), wxPoint(60, 50), wxPoint(50, 40), wxPoint(50, 50)), true},
        {"arc's circle crossing off the sweep",
         ArcTouchesRect(wxRect(42, 56, 3, 3), wxPoint(60, 50), wxPoint(50, 40), wxPoint(50, 50)), false},
        {"arc end inside the rectangle",
         ArcTouchesRect(wxRect(49, 39, 2, 2), wxPoint(60, 50), wxPoint(50, 40), wxPoint(50, 50)), true},
        {"rectangle inside the circle, clear of the arc",
         ArcTouchesRect(wxRect(48, 48, 4, 4), wxPoint(60, 50), wxPoint(50, 40), wxPoint(50, 50)), false},
        {"arc whose start is its centre",
         ArcTouchesRect(wxRect(55, 35, 10, 10), wxPoint(50, 50), wxPoint(50, 40), wxPoint(50, 50)), false},
        {"arc against a rectangle of no width",
         ArcTouchesRect(wxRect(60, 45, 0, 10), wxPoint(60, 50), wxPoint(50, 40), wxPoint(50, 50)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.touched, c.expected) << c.name;
}

// The quarter of the ellipse in (0, 0, 80, 40) from three o'clock to twelve;
// its ends as recorded lie on the circle of radius 40 about (40, 20).
TEST(RectGeometry, EllipticArcsAreCircularArcsWithStretchedRows)
{
    // Recorded rows are scaled about the centre row by height / width = 0.5: row -20 is 40 above
    // row 20 and becomes 20 - 20 = 0.
    const wxRect ellipse(0, 0, 80, 40);
    const wxPoint start(80, 20), end(40, -20);
    EXPECT_EQ(EllipticArcBoundingRect(start, end, ellipse), wxRect(40, 0, 41, 21));

    // At 45 degrees the ellipse passes (68.3, 5.9), its circle (68.3, -8.3).
    EXPECT_TRUE(EllipticArcTouchesRect(wxRect(67, 5, 3, 3), start, end, ellipse));
    // This rectangle holds the circle's point and not the ellipse's, so a check without the row
    // scaling would report a touch.
    EXPECT_FALSE(EllipticArcTouchesRect(wxRect(67, -9, 3, 3), start, end, ellipse));
    EXPECT_FALSE(EllipticArcTouchesRect(wxRect(50, 12, 3, 3), start, end, ellipse)); // inside, clear of it
    // At 225 degrees the ellipse passes (11.7, 34.1): off this sweep, on the
    // sweep that runs the other way round.
    EXPECT_FALSE(EllipticArcTouchesRect(wxRect(10, 33, 3, 3), start, end, ellipse));
    EXPECT_TRUE(EllipticArcTouchesRect(wxRect(10, 33, 3, 3), end, start, ellipse));

    // A square box is the circular case itself.
    const wxRect square(0, 0, 40, 40);
    EXPECT_EQ(EllipticArcBoundingRect(wxPoint(40, 20), wxPoint(20, 0), square),
              ArcBoundingRect(wxPoint(40, 20), wxPoint(20, 0), wxPoint(20, 20)));

    // A box without height has no ellipse: the bounds are empty, and even a very large pick
    // rectangle touches nothing.
    EXPECT_EQ(EllipticArcBoundingRect(start, end, wxRect(0, 0, 80, 0)), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(EllipticArcTouchesRect(wxRect(-100, -100, 300, 300), start, end, wxRect(0, 0, 80, 0)));
}
