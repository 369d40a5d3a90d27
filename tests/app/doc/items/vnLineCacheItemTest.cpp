/*
 * Tests the cache of line segments that curve items carry, the draw target that fills it, and the
 * arc, a curve item that uses both. The cache keeps its segments and a validity mark separately,
 * so a stale cache can still hand out its old segments. The target filters the pieces it is given,
 * and its Fill function runs a curve's graph through it into the cache. The arc takes its
 * parameter range from two point items on a circle and has no graph once an end is lost.
 */
#include "doc/items/vnLineCacheItem.h"

#include <cmath>

#include "FigureFixture.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"

namespace {

// A curve item whose graph is whatever the test asks for.
class TestCurve : public vnLineCacheItem
{
public:
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override { visitor.VisitItem(*this, self); }
    int GetDisplayKind() const override { return 4; }
    wxString GetTypeName() const override { return "test curve"; }
    // No graph is needed, because the cache test hands the segments over itself.
    std::unique_ptr<Graph> CreateGraph() const override { return nullptr; }
};

// The pieces join at (1, 1) with parameter 0.5, so the list is a connected run over 0 to 1.
PointList TwoSegments()
{
    return {CurveSegment{s_point(0, 0), s_point(1, 1), SCReal(0), SCReal(0.5)},
            CurveSegment{s_point(1, 1), s_point(2, 0), SCReal(0.5), SCReal(1)}};
}

} // namespace

TEST(LineCache, StartsInvalidFillsAndGoesStaleKeepingItsSegments)
{
    TestCurve curve;
    EXPECT_FALSE(curve.IsCacheValid());
    EXPECT_TRUE(curve.GetCachedSegments().empty());

    const PointList list = TwoSegments();
    curve.SetCachedSegments(list);
    EXPECT_TRUE(curve.IsCacheValid());
    EXPECT_EQ(curve.GetCachedSegments(), list);

    // Only the validity changes; the segments must survive, as the next expectations check.
    curve.InvalidateCache();
    EXPECT_FALSE(curve.IsCacheValid());
    EXPECT_EQ(curve.GetCachedSegments(), list);

    // Its own list given back keeps the segments and revalidates.
    curve.SetCachedSegments(curve.CachedSegments());
    EXPECT_TRUE(curve.IsCacheValid());
    EXPECT_EQ(curve.GetCachedSegments(), list);

    // A new list replaces the old one entirely.
    curve.SetCachedSegments(PointList{list.front()});
    EXPECT_EQ(curve.GetCachedSegments().size(), 1u);
    EXPECT_EQ(curve.GetCachedSegments().front(), list.front());
}

TEST(LineCache, TargetKeepsOnlyPiecesWithFiniteEndsWithinRange)
{
    vnLineCacheGraphDrawTarget target(s_region(-2, -2, 2, 2), SCReal(0.01));
    const SCReal infinite(SCReal::kPlusInfinity);
    struct Case
    {
        s_point a, b;
        bool kept;
    };
    // The limit on a coordinate lies between 1e7, which is kept, and 2e7, which is dropped. It
    // applies to either end and to negative values, and an infinite or NaN coordinate also drops
    // the piece.
    for (const Case& c :
         {Case{s_point(0, 0), s_point(1, 1), true}, Case{s_point(0, 0), s_point(1e7, 0), true},
          Case{s_point(0, 0), s_point(2e7, 0), false}, Case{s_point(-3e7, 0), s_point(0, 0), false},
          Case{s_point(0, 0), s_point(SCReal(0), infinite), false},
          Case{s_point(0, std::nan("")), s_point(0, 0), false}}) {
        // One target serves all cases, so each is judged by the growth it causes and not by the
        // total.
        const std::size_t before = target.Segments().size();
        target.AddSegment(c.a, c.b, SCReal(0), SCReal(1));
        EXPECT_EQ(target.Segments().size(), before + (c.kept ? 1 : 0)) << c.b.x.x;
    }
}

class ArcItem : public FigureFixture
{
protected:
    // The unit circle about the origin with points at the given angles.
    void Build(double firstAngle, double secondAngle)
    {
        const SCGObject centre = Point(0, 0);
        const SCGObject through = Point(1, 0);
        circleObject = Circle(centre, through);
        const SCGObject a = Point(std::cos(firstAngle), std::sin(firstAngle));
        const SCGObject b = Point(std::cos(secondAngle), std::sin(secondAngle));
        // The points and the circle need their resolved places before the items built on them are
        // asked for geometry.
        Resolve();
        circle = std::make_shared<vnCircle>(circleObject);
        first = std::make_shared<vnPoint>(a);
        second = std::make_shared<vnPoint>(b);
        arc = std::make_unique<vnArc>(circleObject, circle, first, second);
    }

    SCGObject circleObject;
    vnItemPtr circle, first, second;
    std::unique_ptr<vnArc> arc;
};

TEST_F(ArcItem, RunsTowardsIncreasingParameterAcrossTheWrap)
{
    struct Case
    {
        double first, second, t1, t2;
    };
    const double pi = SCReal::kPi;
    // From pi to pi / 2 the end lies behind the start, so a full turn is added: pi / 2 + 2 pi, a
    // run of 3 pi / 2. Equal angles give an empty range, not a full circle.
    for (const Case& c :
         {Case{pi / 2, pi, pi / 2, pi}, Case{pi, pi / 2, pi, pi / 2 + 2 * pi}, Case{1.0, 1.0, 1.0, 1.0}}) {
        Build(c.first, c.second);
        SCReal t1, t2;
        ASSERT_TRUE(arc->GetParameterRange(t1, t2));
        EXPECT_NEAR(t1.x, c.t1, 1e-9);
        EXPECT_NEAR(t2.x, c.t2, 1e-9);
        const std::unique_ptr<Graph> graph = arc->CreateGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_NEAR(graph->ParameterRange().max.x, c.t2, 1e-9);
    }
}

TEST_F(ArcItem, FillsItsCacheWithPointsOnTheCircleBetweenItsEnds)
{
    Build(0, SCReal::kPi / 2);
    ASSERT_TRUE(vnLineCacheGraphDrawTarget::Fill(*arc, s_region(-2, -2, 2, 2), SCReal(0.01)));
    EXPECT_TRUE(arc->IsCacheValid());
    const PointList segments = arc->GetCachedSegments();
    ASSERT_FALSE(segments.empty());
    for (const CurveSegment& s : segments) {
        EXPECT_NEAR(std::hypot(s.end.x.x, s.end.y.x), 1, 1e-6);
        // The arc covers the first quadrant, so no coordinate may be negative beyond rounding.
        EXPECT_GE(s.end.x.x, -1e-9);
        EXPECT_GE(s.end.y.x, -1e-9);
    }
    ExpectNear(segments.back().end, 0, 1, 1e-6);
}

TEST_F(ArcItem, LosingAnEndPointLeavesTheOtherEndAndNoGraph)
{
    Build(0, 1);
    // The arc does not own its ends, so releasing this handle removes the start point.
    first.reset();
    EXPECT_EQ(arc->CreateGraph(), nullptr);
    // A marker value: the failed call below must leave the output untouched.
    s_point p(7, 7);
    EXPECT_FALSE(arc->GetStartPoint(p));
    ExpectNear(p, 7, 7);
    ASSERT_TRUE(arc->GetEndPoint(p));
    ExpectNear(p, std::cos(1.0), std::sin(1.0));

    // An end that is not a point, and an arc without its own object.
    const vnArc onCircleEnd(circleObject, circle, circle, second);
    EXPECT_FALSE(onCircleEnd.GetStartPoint(p));
    EXPECT_EQ(onCircleEnd.CreateGraph(), nullptr);
    EXPECT_EQ(vnArc(SCGObject(), circle, second, second).CreateGraph(), nullptr);
}

TEST_F(ArcItem, FixedAnswers)
{
    Build(0, 1);
    EXPECT_EQ(arc->GetTypeName(), "arc");
    EXPECT_EQ(arc->GetDisplayKind(), 1);
    EXPECT_EQ(arc->GetCategory(), 5);
    // The arc answers with the circle's object that it was built from.
    EXPECT_EQ(arc->GetSCGObject().Get(), circleObject.Get());
    EXPECT_EQ(arc->GetCurve().lock(), circle);
}
