/*
 * Checks how a polygon item turns the sides of an engine polygon into a position and an outline.
 * Each live side adds its points without its last one, since the next side starts there. Straight
 * sides thus give one point each, while a side along an arc gives many once a visible region is
 * passed. PolygonGraphDrawTarget collects drawn segments as a list of points and is tested on its
 * own.
 */
#include "doc/items/vnPolygon.h"

#include <cmath>

#include "FigureFixture.h"
#include "engine/graph/gcurvilinear_polygon.h"

class PolygonItem : public FigureFixture
{
protected:
    // The polygon through the points, in order.
    static SCGObject PolygonThrough(const std::vector<SCGObject>& points)
    {
        auto* polygon = new gcurvilinear_polygon();
        const SCGObject handle(polygon);
        // The index wraps round, so the last side closes the polygon: with three points, i = 2
        // joins points[2] to points[0].
        for (std::size_t i = 0; i < points.size(); ++i)
            polygon->add_side(
                gcurvilinear_polygon::make_side(points[i].Get(), points[(i + 1) % points.size()].Get()));
        return handle;
    }
};

TEST_F(PolygonItem, TrianglePositionIsTheMeanOfItsVertices)
{
    const std::vector<SCGObject> points = {Point(0, 0), Point(6, 0), Point(0, 3)};
    Resolve();
    const vnPolygon triangle(PolygonThrough(points));
    s_point position;
    ASSERT_TRUE(triangle.GetPosition(position));
    // The mean of the vertices is ((0 + 6 + 0) / 3, (0 + 0 + 3) / 3) = (2, 1).
    ExpectNear(position, 2, 1);

    // The leftover point must be gone afterwards: GetOutline replaces the list and does not append
    // to it.
    std::vector<s_point> outline{s_point(9, 9)};
    triangle.GetOutline(outline, s_region());
    ASSERT_EQ(outline.size(), 3u);
    ExpectNear(outline[1], 6, 0);
    ExpectNear(outline[2], 0, 3);
    EXPECT_EQ(triangle.GetDisplayKind(), 2);
    EXPECT_EQ(triangle.GetCategory(), 10);
    EXPECT_EQ(triangle.GetTypeName(), "polygon");
    // A polygon item cannot be rebound, not even to a polygon through the same points.
    EXPECT_FALSE(const_cast<vnPolygon&>(triangle).SetSCGObject(PolygonThrough(points)));
}

TEST_F(PolygonItem, WithoutLiveSidesThereIsNoPositionAndNoOutline)
{
    const std::vector<SCGObject> points = {Point(0, 0), Point(6, 0), Point(0, 3)};
    const SCGObject polygon = PolygonThrough(points);
    // The sides stay in the polygon's list and are only marked as removed, so the item has to look
    // at their state.
    gob_list_iterator it(static_cast<gcurvilinear_polygon*>(polygon.Get())->sides());
    for (gobject* side = it.first_all(); side != nullptr; side = it.next_all())
        side->set_list_state(gobject::kRemoved);
    std::vector<s_point> outline;
    s_point position(5, 5);
    // Three ways to have no sides: all of them removed, no engine object, and an object that is no
    // polygon.
    for (const SCGObject& object : {polygon, SCGObject(), points[0]}) {
        const vnPolygon item(object);
        EXPECT_FALSE(item.GetPosition(position));
        item.GetOutline(outline, s_region());
        EXPECT_TRUE(outline.empty());
    }
    ExpectNear(position, 5, 5);
}

TEST_F(PolygonItem, ASideWhoseEndsAreGoneContributesNothing)
{
    const std::vector<SCGObject> points = {Point(0, 0), Point(6, 0), Point(0, 3)};
    Resolve();
    const vnPolygon item(PolygonThrough(points));
    points[1]->set_list_state(gobject::kRemoved);
    std::vector<s_point> outline;
    item.GetOutline(outline, s_region());
    // Two of the three sides end at the removed point (6, 0). Only the side from (0, 3) to (0, 0)
    // is left, and it adds its first end.
    ASSERT_EQ(outline.size(), 1u);
    ExpectNear(outline[0], 0, 3);
}

TEST(PolygonGraphDrawTarget, CollectsSharedEndsOnceAndAppendsEitherWay)
{
    PolygonGraphDrawTarget target;
    EXPECT_EQ(target.Resolution().x, 1);
    target.SetRegion(s_region(s_point(0, 0), s_point(4, 4)));
    EXPECT_EQ(target.VisibleRegion().maxX.x, 4);
    target.AddSegment(s_point(0, 0), s_point(1, 0), 0, 1);
    target.AddSegment(s_point(1, 0), s_point(2, 1), 1, 2);
    target.AddSegment(s_point(3, 1), s_point(4, 1), 2, 3);
    // The second segment starts where the first ended, so (1, 0) is kept once. The third starts at
    // (3, 1), away from (2, 1), so both of its ends are added: 2 + 1 + 2 = 5.
    ASSERT_EQ(target.GetPoints().size(), 5u);

    std::vector<s_point> out{s_point(9, 9)};
    target.AppendPoints(out, true);
    // The five points follow the one already there, in reverse order because of the true argument.
    ASSERT_EQ(out.size(), 6u);
    ExpectNear(out[0], 9, 9);
    ExpectNear(out[1], 4, 1);
    ExpectNear(out[5], 0, 0);
    out.clear();
    target.AppendPoints(out, false);
    ExpectNear(out[2], 2, 1);
    ExpectNear(out[3], 3, 1);
}

// A side along an arc is drawn along the circle in a visible region, from
// the side's first end to its second; without a visible region it is drawn
// straight.
TEST_F(PolygonItem, ASideAlongAnArcFollowsTheCircle)
{
    const SCGObject centre = Point(0, 0);
    const SCGObject p = Point(2, 0);
    const SCGObject circle = Circle(centre, p);
    const SCGObject q = Point(0, 2);
    engine.AddIncidence(q, circle);
    bool ok = false;
    const SCGObject arc = engine.AddArc(circle, &ok);
    ASSERT_TRUE(ok);
    // Parameters 0 and 1 make p and q the two ends of the arc.
    ASSERT_TRUE(engine.AddCurveApproximationPoint(p, arc, 0));
    ASSERT_TRUE(engine.AddCurveApproximationPoint(q, arc, 1));
    const SCGObject chord = Segment(p, q);
    Resolve();
    // The polygon is made from whatever is selected, so the selection is cleared first and then
    // holds just the two sides.
    engine.ClearSelection();
    engine.Select(arc);
    engine.Select(chord);
    const SCGObject polygon = engine.AddPolygonFromSelection(&ok);
    ASSERT_TRUE(ok && polygon);
    Resolve();
    const vnPolygon item(polygon);

    std::vector<s_point> straight;
    item.GetOutline(straight, s_region());
    EXPECT_EQ(straight.size(), 2u);

    std::vector<s_point> outline;
    item.GetOutline(outline, s_region(s_point(-5, -5), s_point(5, 5)));
    ASSERT_GT(outline.size(), 4u);
    int onCircle = 0;
    for (const s_point& point : outline)
        if (std::abs(std::hypot(point.x.x, point.y.x) - 2) < 1e-6)
            ++onCircle;
    EXPECT_GE(onCircle, static_cast<int>(outline.size()) - 1);
    // Going round, the only long step is the chord.
    int jumps = 0;
    // The index wraps round here too, so that the closing step is measured. The chord from (0, 2)
    // to (2, 0) is about 2.83 long, far above the limit of 0.5, while the steps along the arc have
    // to stay below it.
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (s_vector::Distance(outline[i], outline[(i + 1) % outline.size()]).x > 0.5)
            ++jumps;
    EXPECT_EQ(jumps, 1);
}
