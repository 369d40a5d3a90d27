// Regular polygons and curve approximations added through the engine, and the
// ties of their vertex points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GeometryEngine.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGNgon.h"
#include "support/SymValueTestSupport.h"

namespace {

// The engine gives a negative index for an object it does not hold, so zero, the first position,
// counts as present.
bool InGraph(GeometryEngine& engine, const gobject_ptr& object)
{
    return engine.IndexOfObject(object) >= 0;
}

// Walks the edge list of a and compares far ends by pointer, so b must be the very object, not an
// equal one. Edges that are no longer live can still be met on the walk and are left out of the
// count.
int CountEdges(const gobject_ptr& a, const gobject* b, int code)
{
    int n = 0;
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e))
        if (e->is_live() && e->type_code() == code && e->other_end(a.Get()) == b)
            ++n;
    return n;
}

// Members are initialised in the order they are declared: the engine has to come first because it
// makes the points, and both points must exist before the circle is drawn through them. The result
// is a circle of radius 1 about the origin.
struct Circle
{
    GeometryEngine engine;
    gobject_ptr centre = engine.AddPoint(Real(0), Real(0));
    gobject_ptr through = engine.AddPoint(Real(1), Real(0));
    gobject_ptr circle = engine.AddCircle(centre, through, false);
};

} // namespace

TEST(GeometryEngineNgons, AddNgonTiesTheCentreAndTakesTheFlooredCount)
{
    Circle f;
    bool ok = false;
    // 6.7 tells flooring from rounding: floored it gives 6 sides, rounded it would give 7.
    const gobject_ptr ngon = f.engine.AddNgon(f.centre, f.through, SymScalar(SCReal(6.7)), &ok);
    ASSERT_TRUE(ngon);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ngon->type_code(), 75);
    EXPECT_TRUE(InGraph(f.engine, ngon));
    EXPECT_EQ(static_cast<SymGNgon&>(*ngon).count(), 6);
    EXPECT_EQ(CountEdges(f.centre, ngon.Get(), 76), 1);
    EXPECT_TRUE(f.engine.VariablesChanged());
}

TEST(GeometryEngineNgons, CountsAndObjectsTheChainsCannotTakeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two sides are too few for a polygon. NaN needs its own case because each ordered comparison
    // with it is false, so a bare test for "less than three" would let it through.
    for (const double count : {2.0, -5.0, nan}) {
        Circle f;
        // Taken after the fixture has added its own objects, so an equal count afterwards shows
        // that a refused polygon leaves nothing behind in the engine.
        const int before = static_cast<int>(f.engine.objects().count_all());
        // Starts as true so that the false expected below can only have been written by the call.
        bool ok = true;
        EXPECT_FALSE(f.engine.AddNgon(f.centre, f.through, SymScalar(SCReal(count)), &ok)) << count;
        EXPECT_FALSE(ok);
        EXPECT_EQ(static_cast<int>(f.engine.objects().count_all()), before);
    }
    // The lower bound differs from the polygon's: a chain of 2 is accepted further down, while a
    // count below one is refused here.
    for (const double count : {0.5, -1.0, nan}) {
        Circle f;
        bool ok = true;
        EXPECT_FALSE(f.engine.AddCurveApproximation(f.circle, SymScalar(SCReal(count)), 0, &ok)) << count;
        EXPECT_FALSE(ok);
    }
    Circle f;
    bool ok = true;
    // Five is a count the engine accepts elsewhere, so the refusal comes from the empty object.
    EXPECT_FALSE(f.engine.AddNgon(gobject_ptr(), f.through, SymScalar(5), &ok));
    EXPECT_FALSE(f.engine.AddCurveApproximation(gobject_ptr(), SymScalar(5), 0, &ok));
    EXPECT_FALSE(ok);
}

TEST(GeometryEngineNgons, NgonPointIndexIsRenumberedOnlyWhereATieExists)
{
    Circle f;
    const gobject_ptr ngon = f.engine.AddNgon(f.centre, f.through, SymScalar(5), nullptr);
    const gobject_ptr p = f.engine.AddPoint(Real(0), Real(1));
    const gobject_ptr tie = f.engine.AddNgonPoint(p, ngon, 1);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->type_code(), 77);
    EXPECT_EQ(static_cast<gngon_point&>(*tie).vertex_index(), 1);

    // The tie fetched earlier is read again afterwards, so the index must change on that same
    // edge. A negative index is kept as given: -2 is not wrapped to 3 on a pentagon.
    f.engine.SetNgonPointIndex(p, ngon, -2);
    EXPECT_EQ(static_cast<gngon_point&>(*tie).vertex_index(), -2);

    // No tie between the centre and the polygon's vertex kind: nothing.
    const gobject_ptr q = f.engine.AddPoint(Real(3), Real(3));
    f.engine.SetNgonPointIndex(q, ngon, 4);
    EXPECT_EQ(CountEdges(q, ngon.Get(), 77), 0);
    EXPECT_FALSE(f.engine.AddNgonPoint(q, f.circle, 0));
}

TEST(GeometryEngineNgons, ApproximationPointIsPutOnTheCurveOnce)
{
    Circle f;
    bool ok = false;
    const gobject_ptr chain = f.engine.AddCurveApproximation(f.circle, SymScalar(4), 0, &ok);
    ASSERT_TRUE(chain);
    EXPECT_TRUE(ok);
    EXPECT_EQ(chain->type_code(), 28);
    EXPECT_FALSE(static_cast<SymGCurveApproximation&>(*chain).is_closed());

    const gobject_ptr p = f.engine.AddPoint(Real(0), Real(1));
    const gobject_ptr tie = f.engine.AddCurveApproximationPoint(p, chain, -1);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->type_code(), 88);
    EXPECT_EQ(CountEdges(p, f.circle.Get(), 39), 1);

    // A point already on the curve gets no second incidence.
    const gobject_ptr q = f.engine.AddPoint(Real(-1), Real(0));
    // With the incidence made first, the tie that follows must find it; adding another blindly
    // would make the count 2.
    f.engine.AddIncidence(q, f.circle);
    f.engine.AddCurveApproximationPoint(q, chain, 2);
    EXPECT_EQ(CountEdges(q, f.circle.Get(), 39), 1);

    // Renumbering works on the existing tie, whose node goes from -1 to 3.
    f.engine.SetCurveApproximationPointIndex(p, chain, 3);
    EXPECT_EQ(static_cast<gcurve_approximation_point&>(*tie).node(), 3);
}

TEST(GeometryEngineNgons, ClosedModeMakesAClosedChain)
{
    Circle f;
    const gobject_ptr closed =
        f.engine.AddCurveApproximation(f.circle, SymScalar(4), GeometryEngine::kApproximationClosed, nullptr);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(static_cast<SymGCurveApproximation&>(*closed).is_closed());
    const gobject_ptr arc =
        f.engine.AddCurveApproximation(f.circle, SymScalar(2), GeometryEngine::kApproximationArc, nullptr);
    EXPECT_TRUE(static_cast<SymGCurveApproximation&>(*arc).joins_any_nodes());
}

TEST(GeometryEngineNgons, SquareOnTiedVerticesResolves)
{
    Circle f;
    const gobject_ptr ngon = f.engine.AddNgon(f.centre, f.through, SymScalar(4), nullptr);
    f.engine.AddNgonPoint(f.through, ngon, 0);
    // The three points start at (1, 2), (2, 2) and (3, 2), on one line, which no three corners of
    // a square can be, so the figure as drawn does not yet meet its ties.
    for (int k = 1; k < 4; ++k)
        f.engine.AddNgonPoint(f.engine.AddPoint(Real(k), Real(2)), ngon, k);
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
}

// Two points with no line through them are joined by the chain they both
// belong to: a regular polygon, or a curve approximation of which they are
// neighbouring nodes.
TEST(GeometryEngineNgons, PointsOfOneChainAreJoinedByIt)
{
    Circle f;
    const gobject_ptr ngon = f.engine.AddNgon(f.centre, f.through, SymScalar(5), nullptr);
    gobject_ptr vertices[3];
    for (int k = 0; k < 3; ++k) {
        vertices[k] = f.engine.AddPoint(Real(k), Real(2));
        // Indices run from 1 to 3, so the first and last points are not adjacent corners, yet the
        // polygon is expected to join them.
        ASSERT_TRUE(f.engine.AddNgonPoint(vertices[k], ngon, k + 1));
    }
    const gobject_ptr chain =
        f.engine.AddCurveApproximation(f.circle, SymScalar(4), GeometryEngine::kApproximationOpen, nullptr);
    gobject_ptr nodes[3];
    for (int k = 0; k < 3; ++k) {
        nodes[k] = f.engine.AddPoint(Real(k), Real(-2));
        ASSERT_TRUE(f.engine.AddCurveApproximationPoint(nodes[k], chain, k + 1));
    }
    const gobject_ptr loose = f.engine.AddPoint(Real(5), Real(5));
    const auto joining = [](const gobject_ptr& a, const gobject_ptr& b) {
        return static_cast<const vertex&>(*a).line_through_with(b.Get());
    };
    EXPECT_EQ(joining(vertices[0], vertices[2]), ngon.Get());
    EXPECT_EQ(joining(nodes[0], nodes[1]), chain.Get());
    // Nodes 1 and 3 are two steps apart on an open chain; only a step of one, as between nodes 1
    // and 2, is joined.
    EXPECT_EQ(joining(nodes[0], nodes[2]), nullptr); // not neighbours
    EXPECT_EQ(joining(vertices[0], loose), nullptr);
    // A line through both still comes first.
    const gobject_ptr side = f.engine.AddSegment(vertices[0], vertices[1], false);
    EXPECT_EQ(joining(vertices[0], vertices[1]), side.Get());
}
