/*
 * Checks how attachment behaviours place an item beside its parents. An absolute position goes in
 * through SetAttachedPosition, is stored relative to the parents as a distance, offset, angle or
 * axis coordinates, and comes back through ComputeAttachedPosition. The second argument of both
 * calls selects the box centre (0) or the anchor without the box (1). Parent points are resolved
 * before items are placed against them, and the test's own pointers keep them alive.
 */
#include "doc/items/vnAttachedItemBehavior.h"

#include <functional>
#include <limits>
#include <numbers>

#include "AttachedFixture.h"

using Behavior = AttachedFixture;

// Distance is measured across the segment and along from its midpoint (2, 0), so (1, 3) gives 3
// and 1 - 2 = -1. In these cases the distance is not negative and positiveSide tells the two sides
// apart.
TEST_F(Behavior, TwoPointPlacementInConstantDistanceMode)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    const auto& placement = BehaviorOf<vnTwoPointAttachment>(*item);

    struct Case
    {
        double x, y;
        bool side;
        double distance, along;
    } const cases[] = {{1, 3, true, 3, -1}, {1, -3, false, 3, -1}, {2, 0, true, 0, 0}};
    // One item serves the three cases, so the last one, on the segment itself, must turn the side
    // left at false back to true.
    for (const Case& c : cases) {
        item->SetAttachedPosition(s_point(c.x, c.y), 0);
        EXPECT_EQ(placement.positiveSide, c.side);
        EXPECT_NEAR(placement.distance.x, c.distance, 1e-12);
        EXPECT_NEAR(placement.along.x, c.along, 1e-12);
        ExpectNear(item->ComputeAttachedPosition(0), c.x, c.y);
    }
}

// Here distance is the gap from the segment to the near edge of the box. The box is 1 high, so a
// centre at height 3 stores 3 - 0.5 = 2.5.
TEST_F(Behavior, ConstantClearanceBoxComesToRestOnTheSegment)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>(), 1);
    item->extent = s_vector(2, 1);
    const auto& placement = BehaviorOf<vnTwoPointAttachment>(*item);

    item->SetAttachedPosition(s_point(2, 3), 0);
    EXPECT_NEAR(placement.distance.x, 2.5, 1e-12);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 3);

    item->DragBy(s_vector(0, -3), 1); // the box's centre onto the segment
    EXPECT_NEAR(placement.distance.x, -0.5, 1e-12);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 0); // still overlapping while dragged
    // The gap of -0.5 is kept during the drag; ending the drag raises it to exactly 0.
    item->OnDragEnd(1);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 0.5); // lower edge on the segment
    EXPECT_EQ(placement.distance, SCReal(0));
}

TEST_F(Behavior, FileRoundTripRestoresTheAnchorWithoutTheBox)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    auto centre = PointItem(1, 1);
    auto through = PointItem(3, 1);
    auto line = std::make_shared<vnLineInfinite>(Line(0, 1, -2));
    Resolve();
    auto circle = std::make_shared<vnCircle>(Circle(centre->GetSCGObject(), through->GetSCGObject()));
    Resolve();

    struct Case
    {
        const char* name;
        // A factory, because the written and the read item need separate behaviours; a shared one
        // would carry the placement over without the stored position.
        std::function<std::shared_ptr<TestAttachedItem>()> make;
    } const cases[] = {
        {"two points",
         [&] {
             return Attached({a, b}, std::make_shared<vnTwoPointAttachment>(), 1);
         }},
        {"point and line",
         [&] {
             return Attached({a, line}, std::make_shared<vnPointLineAttachment>(), 1);
         }},
        {"point", [&] { return Attached({a}, std::make_shared<vnPointAttachment>(), 1); }},
        {"circle", [&] { return Attached({circle}, std::make_shared<vnCircleAttachment>(), 1); }},
        {"circle axes", [&] { return Attached({circle}, std::make_shared<vnThreePointAttachment>(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto written = c.make();
        written->extent = s_vector(2, 1);
        written->SetAttachedPosition(s_point(2.5, 3.5), 0);
        const s_point stored = written->GetPositionForMode(written->GetAttachMode(), 1);

        auto read = c.make();
        read->extent = s_vector(2, 1);
        read->SetAttachedPosition(stored, 1);
        ExpectNear(read->ComputeAttachedPosition(1), stored.x.x, stored.y.x);
        ExpectNear(read->ComputeAttachedPosition(0), 2.5, 3.5);
    }
}

// The behaviours are called directly and take just the parents from the item, hence the null
// behaviour. End indexes follow the order of the parents: with the line first, end 0 is the foot
// (1, 0) of the point on y = 0 and end 1 the point (1, 2).
TEST_F(Behavior, EndPointsOfPointLineAndLineLine)
{
    auto p = PointItem(1, 2);
    auto horizontal = std::make_shared<vnLineInfinite>(Line(0, 1, 0));
    auto upright = std::make_shared<vnLineInfinite>(Line(1, 0, -4));
    Resolve();
    vnPointLineAttachment pointLine;
    auto onLine = Attached({horizontal, p}, nullptr);
    s_point end;
    ASSERT_TRUE(pointLine.GetEndPoint(*onLine, end, 0));
    ExpectNear(end, 1, 0);
    ASSERT_TRUE(pointLine.GetEndPoint(*onLine, end, 1));
    ExpectNear(end, 1, 2);

    vnLineLineAttachment lineLine;
    auto between = Attached({horizontal, upright}, nullptr);
    // Positions (0, 0) and (4, 0); their midpoint (2, 0) projects on each line.
    ASSERT_TRUE(lineLine.GetEndPoint(*between, end, 0));
    ExpectNear(end, 2, 0);
    ASSERT_TRUE(lineLine.GetEndPoint(*between, end, 1));
    ExpectNear(end, 4, 0);
    // The second parent here is a point, so no end is given, not even for index 0, whose parent is
    // a line.
    EXPECT_FALSE(lineLine.GetEndPoint(*onLine, end, 0));
}

TEST_F(Behavior, PointAttachmentFollowsItsParentAndAnswersTheOriginWithoutIt)
{
    auto p = PointItem(1, 2);
    Resolve();
    auto item = Attached({p}, std::make_shared<vnPointAttachment>(s_vector(1, 1)));
    ExpectNear(item->ComputeAttachedPosition(0), 2, 3);
    p->SetPosition(s_point(5, 5));
    ExpectNear(item->ComputeAttachedPosition(0), 6, 6);
    // The item does not keep its parent alive, so this destroys the point. The position then falls
    // back to the origin and a new one is ignored, leaving the offset at (1, 1).
    p.reset();
    ExpectNear(item->ComputeAttachedPosition(0), 0, 0);
    item->SetAttachedPosition(s_point(9, 9), 0);
    ExpectNear(BehaviorOf<vnPointAttachment>(*item).offset, 1, 1);
}

// The radius is 2, so the axes are (2, 0) and (0, 2) and a placement counts multiples of them: (3,
// 1) is the centre plus one first axis.
TEST_F(Behavior, CircleAxesAndCentreRadiusPlacement)
{
    auto centre = PointItem(1, 1);
    auto through = PointItem(3, 1);
    Resolve();
    auto circle = std::make_shared<vnCircle>(Circle(centre->GetSCGObject(), through->GetSCGObject()));
    Resolve();

    auto item = Attached({circle}, std::make_shared<vnCircleCenterRadiusAttachment>());
    auto& placement = BehaviorOf<vnCircleCenterRadiusAttachment>(*item);
    item->SetAttachedPosition(s_point(3, 1), 0);
    EXPECT_NEAR(placement.first.x, 1, 1e-12);
    EXPECT_NEAR(placement.second.x, 0, 1e-12);
    item->SetAttachedPosition(s_point(3, 5), 0);
    // Up to here (3, 5) stands for the axis coordinates (1, 2). Finishing halves them to (0.5, 1),
    // which puts the item at (2, 3), midway between the centre and the placed point.
    item->FinishPlacement();
    EXPECT_NEAR(placement.first.x, 0.5, 1e-12);
    EXPECT_NEAR(placement.second.x, 1, 1e-12);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 3);

    s_point end;
    ASSERT_TRUE(placement.GetEndPoint(*item, end, 0));
    ExpectNear(end, 1, 1);
    ASSERT_TRUE(placement.GetEndPoint(*item, end, 1));
    ExpectNear(end, 3, 1);
    EXPECT_FALSE(placement.GetEndPoint(*item, end, 2));
}

// The position is split into a circle point and a rest: (0, 3) lies in direction pi / 2, where the
// circle of radius 2 has (0, 2), leaving the offset (0, 1).
TEST_F(Behavior, CircleAttachmentStoresAngleAndOffset)
{
    auto centre = PointItem(0, 0);
    auto through = PointItem(2, 0);
    Resolve();
    auto circle = std::make_shared<vnCircle>(Circle(centre->GetSCGObject(), through->GetSCGObject()));
    Resolve();
    auto item = Attached({circle}, std::make_shared<vnCircleAttachment>());
    const auto& placement = BehaviorOf<vnCircleAttachment>(*item);
    item->SetAttachedPosition(s_point(0, 3), 0);
    EXPECT_NEAR(placement.angle.x, std::numbers::pi / 2, 1e-12);
    ExpectNear(placement.offset, 0, 1);
    ExpectNear(item->ComputeAttachedPosition(0), 0, 3);

    // A parent that is no circle leaves the placement.
    auto notACircle = Attached({centre}, std::make_shared<vnCircleAttachment>());
    notACircle->SetAttachedPosition(s_point(4, 4), 0);
    ExpectNear(BehaviorOf<vnCircleAttachment>(*notACircle).offset, 0, 0);
}

// Distances, offsets and the margin are lengths and double. The axis coordinates are multiples of
// the circle's axes, which grow with the circle, so scaling them as well would apply the factor
// twice.
TEST_F(Behavior, ScalingScalesLengthsButNotAxisCoordinatesOrAngles)
{
    vnTwoPointAttachment twoPoint;
    twoPoint.distance = 1;
    twoPoint.along = -2;
    twoPoint.margin = 0.5;
    vnPointAttachment point(s_vector(1, 2));
    vnCircleAttachment circle;
    circle.offset = s_vector(3, 0);
    circle.angle = 1;
    vnThreePointAttachment axes;
    axes.first = 0.5;
    axes.second = 0.25;
    vnPointProportionalAttachment proportional;
    proportional.distance = 2;

    for (vnAttachedItemBehavior* b :
         std::initializer_list<vnAttachedItemBehavior*>{&twoPoint, &point, &circle, &axes, &proportional})
        b->Scale(2);
    EXPECT_EQ(twoPoint.distance, SCReal(2));
    EXPECT_EQ(twoPoint.along, SCReal(-4));
    EXPECT_EQ(twoPoint.margin, SCReal(1));
    ExpectNear(point.offset, 2, 4);
    ExpectNear(circle.offset, 6, 0);
    EXPECT_EQ(circle.angle, SCReal(1));
    EXPECT_EQ(axes.first, SCReal(0.5));
    EXPECT_EQ(axes.second, SCReal(0.25));
    EXPECT_EQ(proportional.distance, SCReal(4));
}

// A point-line placement fits a two-point one because both store side, distance and along. The
// margin is not taken over: the target keeps its 0 instead of the source's 7. A point attachment
// stores an offset and so takes nothing.
TEST_F(Behavior, AssignTakesOnlyAPlacementOfTheSameKind)
{
    auto source = std::make_shared<vnPointLineAttachment>();
    source->positiveSide = false;
    source->distance = 2;
    source->along = 3;
    source->margin = 7;
    vnTwoPointAttachment target;
    target.Assign(source);
    EXPECT_FALSE(target.positiveSide);
    EXPECT_EQ(target.distance, SCReal(2));
    EXPECT_EQ(target.along, SCReal(3));
    EXPECT_EQ(target.margin, SCReal(0));

    vnPointAttachment point;
    point.Assign(source);
    ExpectNear(point.offset, 0, 0);
}

// Covers a NaN in the position itself and a parent at infinity. Neither may overwrite the
// placement made from (1, 3), which shows again once b is back at a finite place.
TEST_F(Behavior, NonFinitePlacementsAreNotStored)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    item->SetAttachedPosition(s_point(1, 3), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    item->SetAttachedPosition(s_point(nan, 1), 0);
    b->SetPosition(s_point(std::numeric_limits<double>::infinity(), 0));
    item->SetAttachedPosition(s_point(1, 1), 0);
    b->SetPosition(s_point(4, 0));
    ExpectNear(item->ComputeAttachedPosition(0), 1, 3);
}

// With both points at (1, 1) the segment has no direction to measure (3, 4) against. The placement
// becomes exactly zero and the position is the midpoint, with no half box height added despite the
// clearance mode.
TEST_F(Behavior, CoincidentEndPointsGiveTheMidpointAndAZeroPlacement)
{
    auto a = PointItem(1, 1);
    auto b = PointItem(1, 1);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>(), 1);
    item->extent = s_vector(2, 1);
    item->SetAttachedPosition(s_point(3, 4), 0);
    const auto& placement = BehaviorOf<vnTwoPointAttachment>(*item);
    EXPECT_EQ(placement.distance, SCReal(0));
    EXPECT_EQ(placement.along, SCReal(0));
    ExpectNear(item->ComputeAttachedPosition(0), 1, 1);
}
