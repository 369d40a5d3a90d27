/*
 * Tests the placement of angle marks attached to two lines or to one. A mark's place is stored as
 * a radius and an angle offset from the bisector at the vertex, so most tests set a position, read
 * it back and look at the stored values between. The geometry is computed from the parent lines on
 * demand, which is why the lines are resolved before anything is placed. Further tests cover
 * quadrant changes, dragging, scaling and copying settings between the two kinds of placement.
 */
#include "doc/items/vnLineLineAngleAttachment.h"

#include <cmath>
#include <numbers>

#include "AttachedFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

class AngleAttachment : public AttachedFixture
{
protected:
    // Lines a x + b y + c = 0 as items.
    std::shared_ptr<vnLineInfinite> LineItem(double a, double b, double c)
    {
        // The signs of a and b choose the direction, which is (b, -a): (0, 1, 0) runs along (1,
        // 0), and (-1, 0, 0) along (0, 1). Negating all three gives the same line with the
        // opposite direction and so another angle.
        return std::make_shared<vnLineInfinite>(Line(a, b, c));
    }
};

TEST_F(AngleAttachment, RightAngleBisectorAndRoundTrip)
{
    auto xAxis = LineItem(0, 1, 0);  // direction (1, 0)
    auto yAxis = LineItem(-1, 0, 0); // direction (0, 1)
    Resolve();
    auto item =
        Attached({xAxis, yAxis}, std::make_shared<vnLineLineAngleAttachment>(vqAngleQuadrant(true, true)));
    auto& placement = BehaviorOf<vnLineLineAngleAttachment>(*item);

    AngleGeometry g;
    ASSERT_TRUE(placement.ComputeGeometry(*item, g));
    EXPECT_NEAR(g.bisectorAngle.x, kPi / 4, 1e-12);
    ExpectNear(g.vertex, 0, 0);

    item->SetAttachedPosition(s_point(1, 1), 0);
    EXPECT_NEAR(placement.angleOffset.x, 0, 1e-12);
    // The point (1, 1) is sqrt(2) from the vertex, and the stored radius is 0.0001 less. Reading
    // the position must make up for the difference to return to (1, 1).
    EXPECT_NEAR(placement.radius.x, std::sqrt(2.0) - 0.0001, 1e-12);
    ExpectNear(item->ComputeAttachedPosition(0), 1, 1);

    placement.SetArcFlag(false);
    ASSERT_TRUE(placement.ComputeGeometry(*item, g));
    // Clearing the flag turns the bisector by half a circle: pi / 4 - pi = -3 pi / 4.
    EXPECT_NEAR(g.bisectorAngle.x, -3 * kPi / 4, 1e-12);
}

TEST_F(AngleAttachment, ObtuseBisectorPointsIntoTheAngle)
{
    auto first = LineItem(0, 1, 0);        // direction (1, 0)
    auto second = LineItem(-0.6, -0.8, 0); // direction (-0.8, 0.6)
    Resolve();
    AngleGeometry g;
    ASSERT_TRUE(ComputeAngleGeometry(first, second, vqAngleQuadrant(true, true), true, g));
    const s_vector bisector(Cos(g.bisectorAngle), Sin(g.bisectorAngle));
    // Equal products mean equal angles to both arms. The opposite direction would pass that check
    // too, so the sign is tested as well.
    const double toFirst = s_vector::Dot(bisector, g.firstArm).x;
    const double toSecond = s_vector::Dot(bisector, g.secondArm).x;
    EXPECT_NEAR(toFirst, toSecond, 1e-12);
    EXPECT_GT(toFirst, 0);
    // The line directions (1, 0) and (-0.8, 0.6) have the dot product -0.8.
    EXPECT_LT(s_vector::Dot(g.firstArm, g.secondArm).x, 0); // the marked angle is obtuse
}

TEST_F(AngleAttachment, ParallelLinesOrMissingParentsLeaveTheMarkAtTheOrigin)
{
    auto first = LineItem(0, 1, 0);
    auto parallel = LineItem(0, 1, -3);
    Resolve();
    auto item =
        Attached({first, parallel}, std::make_shared<vnLineLineAngleAttachment>(vqAngleQuadrant(true, true)));
    // The lines y = 0 and y = 3 have no vertex, so the request is ignored: the radius stays 0 and
    // the position reads as the origin.
    item->SetAttachedPosition(s_point(1, 1), 0);
    ExpectNear(item->ComputeAttachedPosition(0), 0, 0);
    EXPECT_EQ(BehaviorOf<vnLineLineAngleAttachment>(*item).radius, SCReal(0));
}

TEST_F(AngleAttachment, BoxClearanceAlongASideAndThroughACorner)
{
    AngleGeometry g;
    g.bisectorAngle = 0;
    // The box is 2 by 2, so a side is 1 from the centre and a corner sqrt(2). An empty box needs
    // no clearance in any direction.
    EXPECT_NEAR(AngleBoxClearance(g, s_vector(2, 2), 0, 0).x, 1, 1e-12);
    EXPECT_NEAR(AngleBoxClearance(g, s_vector(2, 2), kPi / 4, 0).x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(AngleBoxClearance(g, s_vector(2, 2), kPi, 0).x, 1, 1e-12);
    EXPECT_NEAR(AngleBoxClearance(g, s_vector(0, 0), 0.3, 0).x, 0, 1e-12);
}

TEST_F(AngleAttachment, ConstantClearanceRoundTrip)
{
    auto xAxis = LineItem(0, 1, 0);
    auto yAxis = LineItem(-1, 0, 0);
    Resolve();
    auto item =
        Attached({xAxis, yAxis}, std::make_shared<vnLineLineAngleAttachment>(vqAngleQuadrant(true, true)), 1);
    // Set before the position, so that storing and reading back work with the same box.
    item->extent = s_vector(1, 0.5);
    item->SetAttachedPosition(s_point(3, 1), 0);
    ExpectNear(item->ComputeAttachedPosition(0), 3, 1);
}

TEST_F(AngleAttachment, QuadrantChangeKeepsOrTurnsTheMark)
{
    auto xAxis = LineItem(0, 1, 0);
    auto yAxis = LineItem(-1, 0, 0);
    Resolve();
    auto item =
        Attached({xAxis, yAxis}, std::make_shared<vnLineLineAngleAttachment>(vqAngleQuadrant(true, true)));
    auto& placement = BehaviorOf<vnLineLineAngleAttachment>(*item);
    item->SetAttachedPosition(s_point(2, 1), 0);

    for (const vqAngleQuadrant next :
         {vqAngleQuadrant(false, true), vqAngleQuadrant(false, false), vqAngleQuadrant(true, false)}) {
        auto kept = std::make_shared<TestAttachedItem>(*item);
        auto& keptPlacement = BehaviorOf<vnLineLineAngleAttachment>(*kept);
        AngleGeometry g;
        // Taken before the switch, because SetQuadrant needs the geometry of the old quadrant. The
        // second copy starts from the same state and reuses it.
        ASSERT_TRUE(keptPlacement.ComputeGeometry(*kept, g));
        // With true, the stored values are adapted so that the mark stays at (2, 1).
        keptPlacement.SetQuadrant(g, next, true);
        ExpectNear(kept->ComputeAttachedPosition(0), 2, 1);

        auto jumped = std::make_shared<TestAttachedItem>(*item);
        auto& jumpedPlacement = BehaviorOf<vnLineLineAngleAttachment>(*jumped);
        // With false, the offset is kept and the mark follows the bisector. A quarter turn about
        // the origin would take (2, 1) to (-1, 2), about 3.16 away.
        jumpedPlacement.SetQuadrant(g, next, false);
        const s_point moved = jumped->ComputeAttachedPosition(0);
        EXPECT_GT(s_vector::Distance(moved, s_point(2, 1)).x, 1);
        EXPECT_EQ(jumpedPlacement.angleOffset, placement.angleOffset);
    }
}

TEST_F(AngleAttachment, VertexMovesOnlyAlongTheLine)
{
    auto line = LineItem(-1, 1, 0); // y = x, direction (1, 1)
    Resolve();
    auto item = Attached({line}, std::make_shared<vnLineAngleAttachment>(1));
    auto& placement = BehaviorOf<vnLineAngleAttachment>(*item);
    // (1, -1) is perpendicular to the line, so its part along the line is 0. The next move, (1,
    // 1), lies wholly along it and adds its length, sqrt(2).
    placement.MoveVertex(*item, s_vector(1, -1));
    EXPECT_NEAR(placement.vertexOffset.x, 0, 1e-12);
    placement.MoveVertex(*item, s_vector(1, 1));
    EXPECT_NEAR(placement.vertexOffset.x, std::sqrt(2.0), 1e-12);
    AngleGeometry g;
    ASSERT_TRUE(placement.ComputeGeometry(*item, g));
    ExpectNear(g.vertex, 1, 1);
}

TEST_F(AngleAttachment, UpwardDragInHorizontalModeTurnsOppositeWaysForFallingAndRisingLines)
{
    auto rising = LineItem(-1, 1, 0); // direction (1, 1)
    auto falling = LineItem(1, 1, 0); // direction (1, -1)
    Resolve();
    double turned[2] = {};
    int i = 0;
    // The rising line comes first, so turned[0] belongs to it and turned[1] to the falling one.
    for (const auto& line : {rising, falling}) {
        auto item = Attached({line}, std::make_shared<vnLineAngleAttachment>(1));
        item->SetAttachedPosition(s_point(1, 0), 0);
        ExpectNear(item->ComputeAttachedPosition(0), 1, 0);
        const SCReal before = BehaviorOf<vnLineAngleAttachment>(*item).angleOffset;
        // Both marks move up from (1, 0) to (1, 0.5), yet the stored offset grows for one line and
        // shrinks for the other.
        item->DragBy(s_vector(0, 0.5), 1);
        turned[i++] = (BehaviorOf<vnLineAngleAttachment>(*item).angleOffset - before).x;
        ExpectNear(item->ComputeAttachedPosition(0), 1, 0.5);
    }
    EXPECT_GT(turned[0], 0);
    EXPECT_LT(turned[1], 0);
}

TEST_F(AngleAttachment, ScaleAndAssign)
{
    vnLineAngleAttachment source(0);
    source.radius = 1;
    source.margin = 0.5;
    source.vertexOffset = 2;
    source.angleOffset = 0.3;
    source.arcFlag = false;
    // Lengths double, while the angle offset of 0.3 must stay, as the copy below confirms.
    source.Scale(2);
    EXPECT_EQ(source.radius, SCReal(2));
    EXPECT_EQ(source.margin, SCReal(1));
    EXPECT_EQ(source.vertexOffset, SCReal(4));

    auto shared = std::make_shared<vnLineAngleAttachment>(source);
    vnLineLineAngleAttachment lineLine(vqAngleQuadrant(false, false));
    // Between different kinds only part is carried over: radius and angle offset are copied, while
    // the quadrant and the arc flag come out as true, whatever the target or the source held
    // before.
    lineLine.Assign(shared);
    EXPECT_EQ(lineLine.radius, SCReal(2));
    EXPECT_EQ(lineLine.angleOffset, SCReal(0.3));
    EXPECT_TRUE(lineLine.quadrant == vqAngleQuadrant(true, true));
    EXPECT_TRUE(lineLine.arcFlag);

    vnLineAngleAttachment target(1);
    // Within one kind the arc flag and the vertex offset are copied too, but the target keeps its
    // own angle mode of 1 although the source has 0.
    target.Assign(shared);
    EXPECT_FALSE(target.arcFlag);
    EXPECT_EQ(target.vertexOffset, SCReal(4));
    EXPECT_EQ(target.angleMode, 1);
}
