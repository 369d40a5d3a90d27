// Curve approximations as document items: vertex places along the curve, the
// user's end points as first and last vertices, a count that leaves no
// chain, and the chord added before a polygon.
#include <gtest/gtest.h>

#include <cmath>

#include "doc/DocTestFixture.h"
#include "doc/items/vnCurveApproximation.h"

namespace {

constexpr double kTolerance = 1e-9;

// Provides the circle about (0, 0) through (1, 0) as the curve that the chains approximate.
class CurveApproximationTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        centre = Point(0, 0);
        through = Point(1, 0);
        circle = Circle(centre, through);
    }

    // Asks the document for a chain over the parameters 0 to pi. Without build the tests use the
    // item just to compute places; with it they also find vertices and sides. The result is null
    // if the document gives back no chain, so it needs a check before use.
    std::shared_ptr<vnCurveApproximation> Approximation(const SymScalar& count, bool closed,
                                                        const vnItemRef& start = {},
                                                        const vnItemRef& end = {}, bool build = true)
    {
        const vnItemRef made = doc->AddCurveApproximation(
            circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(SCReal(M_PI))),
            vnValueRef(SymExpression(count), 0), closed, build, start, end);
        return std::dynamic_pointer_cast<vnCurveApproximation>(made.lock());
    }

    // An expired reference also answers false, so a test that expects false must first show that
    // the point still exists.
    static bool IsPermanent(const vnItemRef& ref)
    {
        const vnItemPtr item = ref.lock();
        return item && item->GetDisplayProperties()->IsPermanent(item->GetDisplayKind());
    }

    std::shared_ptr<vnPoint> centre;
    std::shared_ptr<vnPoint> through;
    std::shared_ptr<vnCircle> circle;
};

} // namespace

TEST_F(CurveApproximationTest, OpenChainOfFourStepsHasFivePlacesFromStartToEnd)
{
    // Four steps need five places when the chain is open; in a closed one the last step returns to
    // the first place, so four are enough.
    const auto chain = Approximation(SymScalar(4), false, {}, {}, false);
    ASSERT_TRUE(chain);
    std::vector<s_point> points;
    ASSERT_TRUE(chain->ComputeVertexPositions(points));
    ASSERT_EQ(points.size(), 5u);
    const s_point start = circle->GetSCGObject()->point_at(SCReal(0));
    const s_point end = circle->GetSCGObject()->point_at(SCReal(M_PI));
    EXPECT_NEAR(points.front().x.x, start.x.x, kTolerance);
    EXPECT_NEAR(points.back().x.x, end.x.x, kTolerance);
    EXPECT_NEAR(points.back().y.x, end.y.x, kTolerance);

    const auto closed = Approximation(SymScalar(4), true, {}, {}, false);
    // Emptied so that the count below holds for the closed chain alone.
    points.clear();
    ASSERT_TRUE(closed->ComputeVertexPositions(points));
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(closed->GetTypeName(), "Curve Approximate");
}

// The user's points become vertices as the items they are, not as new points at the same place, so
// the checks compare pointers. The closed chain has as many sides as vertices because its last
// side leads back to the start.
TEST_F(CurveApproximationTest, UserEndPointsBecomeTheEndVerticesOfAnOpenChain)
{
    const auto start = Point(1, 0);
    const auto end = Point(-1, 0);
    const auto open = Approximation(SymScalar(4), false, start, end);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->GetVertices().size(), 5u);
    EXPECT_EQ(open->GetSides().size(), 4u);
    EXPECT_EQ(open->GetVertices().front().lock(), start);
    EXPECT_EQ(open->GetVertices().back().lock(), end);

    // A closed chain never uses the end point.
    const auto closed = Approximation(SymScalar(4), true, start, end);
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->GetVertices().size(), 4u);
    EXPECT_EQ(closed->GetSides().size(), 4u);
    EXPECT_EQ(closed->GetVertices().front().lock(), start);
    for (const vnItemRef& vertex : closed->GetVertices())
        EXPECT_NE(vertex.lock(), end);
}

TEST_F(CurveApproximationTest, CountOfOneKeepsTheUsersPointsWithTheirOwnPermanence)
{
    const auto start = Point(1, 0);
    const auto end = Point(-1, 0);
    // The count is a named value, k = 4, which gives five vertices; index 2 below is then a middle
    // one that the chain made itself.
    const auto chain = Approximation(SymScalar(SCName(L"k"), SCReal(4)), false, start, end);
    ASSERT_TRUE(chain);
    ASSERT_TRUE(IsPermanent(start));
    const vnItemRef generated = chain->GetVertices()[2];

    // Two vertices for one step: the positions cannot be computed, so every
    // part goes but the user's two points, which are let go.
    ASSERT_TRUE(chain->Resize(doc, 2, chain));
    EXPECT_TRUE(chain->GetVertices().empty());
    EXPECT_TRUE(chain->GetSides().empty());
    EXPECT_TRUE(generated.expired());
    ASSERT_FALSE(vnItemRef(start).expired());
    ASSERT_FALSE(vnItemRef(end).expired());
    // Looks in the document's own items, since the test's pointers would keep both points alive
    // even after a removal.
    EXPECT_TRUE(Items().FindShared(start.get()));
    EXPECT_TRUE(Items().FindShared(end.get()));
    EXPECT_FALSE(IsPermanent(start));
    EXPECT_FALSE(IsPermanent(end));
}

TEST_F(CurveApproximationTest, PolygonOfAnOpenChainAddsTheChordFirst)
{
    const auto open = Approximation(SymScalar(4), false);
    ASSERT_TRUE(open);
    const vnItemPtr first = open->GetVertices().front().lock();
    const vnItemPtr last = open->GetVertices().back().lock();
    // The chord between the end vertices is not one of the chain's sides. It must be missing
    // before MakePolygon and present afterwards, because the polygon cannot close without it.
    ASSERT_TRUE(doc->FindEquivalentLineSegment(first->GetSCGObject(), last->GetSCGObject()).expired());
    EXPECT_FALSE(open->MakePolygon().expired());
    EXPECT_FALSE(doc->FindEquivalentLineSegment(first->GetSCGObject(), last->GetSCGObject()).expired());

    // Two vertices make no polygon; the old (empty) reference comes back.
    const auto single = Approximation(SymScalar(SCReal(1.5)), false);
    ASSERT_TRUE(single);
    // The fractional count of 1.5 is accepted and gives this open chain two vertices.
    EXPECT_EQ(single->GetVertices().size(), 2u);
    EXPECT_TRUE(single->MakePolygon().expired());
}

TEST_F(CurveApproximationTest, ParameterRangeFollowsTheEndVertices)
{
    const auto chain = Approximation(SymScalar(4), false);
    ASSERT_TRUE(chain);
    const auto last = std::dynamic_pointer_cast<vnPoint>(chain->GetVertices().back().lock());
    // The new place (0, 1) lies on the circle, so a parameter exists that meets it.
    // UpdateParameterRange then has to carry the moved vertex over into the end parameter, which
    // is checked through the curve point it yields.
    last->SetPosition(s_point(0, 1));
    chain->UpdateParameterRange();
    const s_point end = circle->GetSCGObject()->point_at(chain->GetEndParameter());
    EXPECT_NEAR(end.x.x, 0, 1e-6);
    EXPECT_NEAR(end.y.x, 1, 1e-6);
}
