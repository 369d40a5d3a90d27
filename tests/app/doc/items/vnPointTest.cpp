/*
 * Checks that a point item works through its engine point: position, movement and selection go by
 * the handle, so items on one point share their selection. Equivalence goes by place, so two
 * engine points on one spot match. Without a usable engine point, moving the item changes nothing.
 */
#include "doc/items/vnPoint.h"

#include "FigureFixture.h"
#include "TestItems.h"

using PointItem = FigureFixture;

TEST_F(PointItem, EquivalenceFollowsTheNumericLocation)
{
    const SCGObject a = Point(1, 2);
    const SCGObject sameSpot = Point(1, 2);
    const SCGObject elsewhere = Point(3, 2);
    Resolve();
    auto first = std::make_shared<vnPoint>(a);
    auto second = std::make_shared<vnPoint>(a);
    auto twin = std::make_shared<vnPoint>(sameSpot);
    auto other = std::make_shared<vnPoint>(elsewhere);
    // Carries the same engine object as first, so only its type can make it differ.
    auto notAPoint = std::make_shared<TestItem>();
    notAPoint->object = a;

    EXPECT_TRUE(first->IsEquivalent(second));
    EXPECT_TRUE(first->IsEquivalent(twin));
    EXPECT_FALSE(first->IsEquivalent(other));
    // An item does not count as its own equivalent.
    EXPECT_FALSE(first->IsEquivalent(first));
    EXPECT_FALSE(first->IsEquivalent(notAPoint));
    EXPECT_FALSE(first->IsEquivalent(vnItemRef()));
}

TEST_F(PointItem, SelectingOneItemSelectsEveryItemOnTheSamePoint)
{
    const SCGObject a = Point(0, 0);
    vnPoint first(a);
    vnPoint second(a);
    first.SetSelected(true);
    EXPECT_TRUE(second.IsSelected());
    second.SetSelected(false);
    EXPECT_FALSE(first.IsSelected());
}

TEST_F(PointItem, PositionReadsAndMovesTheEnginePoint)
{
    const SCGObject a = Point(1, 2);
    Resolve();
    vnPoint point(a);
    s_point position;
    ASSERT_TRUE(point.GetPosition(position));
    ExpectNear(position, 1, 2);
    point.SetPosition(s_point(-3, 4));
    ExpectNear(point.GetPosition(), -3, 4);
}

TEST_F(PointItem, WithoutEngineObjectThereIsNoPositionAndMovingDoesNothing)
{
    vnPoint point{SCGObject()};
    s_point position(7, 7);
    EXPECT_FALSE(point.GetPosition(position));
    ExpectNear(position, 7, 7);
    // This overload cannot report a failure and gives the origin instead.
    ExpectNear(point.GetPosition(), 0, 0);
    point.SetPosition(s_point(1, 1));

    // A handle that is no point is not moved either.
    const SCGObject segment = Segment(Point(0, 0), Point(2, 0));
    Resolve();
    vnPoint onSegment(segment);
    onSegment.SetPosition(s_point(5, 5));
    // The segment's reference point is its middle, (1, 0), which shows that the segment stayed
    // put.
    ExpectNear(segment->reference_point(), 1, 0);
}
