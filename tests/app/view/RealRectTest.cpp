/*
 * Checks the rectangle's arithmetic on small literal cases, comparing position and size through
 * one helper that allows only floating-point rounding.
 */
#include "draw/RealRect.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const RealRect& r, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, w);
    EXPECT_DOUBLE_EQ(r.height, h);
}

} // namespace

TEST(RealRect, TwoCornersInEitherOrder)
{
    ExpectRect(RealRect(wxRealPoint(5, 1), wxRealPoint(2, 7)), 2, 1, 3, 6);
    ExpectRect(RealRect(wxRealPoint(2, 7), wxRealPoint(5, 1)), 2, 1, 3, 6);
}

TEST(RealRect, LeftAndTopEdgesInsideRightAndBottomOutside)
{
    // The far edges lie at 1 + 4 = 5 and 2 + 3 = 5, so 4.9 is inside while exactly 5 is not.
    const RealRect r(1, 2, 4, 3);
    const struct
    {
        double x, y;
        bool inside;
    } cases[] = {
        {1, 2, true}, {1, 4.9, true}, {4.9, 2, true}, {5, 3, false}, {3, 5, false}, {0.99, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(RealRect, IncludeAndUnion)
{
    RealRect r(1, 1, 2, 2);
    r.Include(0, 5);
    ExpectRect(r, 0, 1, 3, 4);
    r.Include(2, 2); // inside: unchanged
    ExpectRect(r, 0, 1, 3, 4);
    ExpectRect(RealRect::Union(RealRect(0, 0, 1, 1), RealRect(5, -2, 1, 1)), 0, -2, 6, 3);
    RealRect u(0, 0, 1, 1);
    u.Union(RealRect(-1, 0, 0.5, 4));
    ExpectRect(u, -1, 0, 2, 4);
}

TEST(RealRect, CentreScalingAndResolution)
{
    EXPECT_EQ(RealRect(0, 0, 5, 3).GetCentre(), wxRealPoint(2, 1));
    EXPECT_EQ(RealRect(-3, -3, 3, 3).GetCentre(), wxRealPoint(-1, -1)); // truncated toward zero
    RealRect r(10, 10, 4, 2);
    // The centre (12, 11) stays put while 4 by 2 becomes 8 by 4, so the corner moves to (8, 9).
    r.ScaleAboutCentre(2);
    ExpectRect(r, 8, 9, 8, 4);

    // Only whole steps count at resolution 1: 10.2 and 10.9 agree, while 11.0 below falls in the
    // next step.
    EXPECT_TRUE(RealRect(10.2, 20.9, 5.5, 1).SameAtResolution(RealRect(10.9, 20.1, 5.1, 1.9), 1));
    EXPECT_FALSE(RealRect(10.2, 20.9, 5.5, 1).SameAtResolution(RealRect(11.0, 20.1, 5.1, 1.9), 1));
}
