/*
 * Checks the geometry a circle item reads from its engine circle, built on a centre and a point on
 * the circle. Until a click stores a pick point, GetPickPoint answers with the item's position.
 */
#include "doc/items/vnCircle.h"

#include "FigureFixture.h"

using CircleItem = FigureFixture;

TEST_F(CircleItem, PositionAxesAndPickPoint)
{
    const SCGObject centre = Point(0, 0);
    const SCGObject through = Point(1, 0);
    vnCircle circle(Circle(centre, through));
    Resolve();

    s_point p;
    ASSERT_TRUE(circle.GetPosition(p));
    ExpectNear(p, -1, 0);
    s_point c;
    s_vector first;
    s_vector second;
    ASSERT_TRUE(circle.GetAxes(c, first, second));
    ExpectNear(c, 0, 0);
    // The first axis runs from the centre to the defining point; the second is that vector turned
    // a quarter left.
    ExpectNear(first, 1, 0);
    ExpectNear(second, 0, 1);
    ASSERT_TRUE(circle.GetPickPoint(p));
    ExpectNear(p, -1, 0);
    circle.SetPickPoint(s_point(0, 1));
    ASSERT_TRUE(circle.GetPickPoint(p));
    ExpectNear(p, 0, 1);
}

TEST_F(CircleItem, DefinedByCentreThenCirclePoint)
{
    const SCGObject centre = Point(0, 0);
    const SCGObject through = Point(1, 0);
    vnCircle circle(Circle(centre, through));
    EXPECT_TRUE(circle.IsDefinedBy(centre.Get(), through.Get()));
    EXPECT_FALSE(circle.IsDefinedBy(through.Get(), centre.Get()));
}

TEST_F(CircleItem, WithoutEngineCircleNothingIsDefined)
{
    // A point object stands where a circle is expected, so the getters that report success return
    // false.
    vnCircle circle(Point(2, 2));
    s_point p;
    s_point c;
    s_vector first;
    s_vector second;
    EXPECT_EQ(circle.GetFirstDefiningObject(), nullptr);
    ExpectNear(circle.GetSecondDefiningPoint(), 0, 0);
    EXPECT_FALSE(circle.GetPosition(p));
    EXPECT_FALSE(circle.GetAxes(c, first, second));
    EXPECT_FALSE(circle.GetPickPoint(p));
}
