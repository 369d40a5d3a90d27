/*
 * Tests the items for graphs, polar functions and parametric curves, which pair an engine object
 * with a start and an end value. The object supplies the formula, while the item holds the domain
 * and from the two derives its position, its extrema and the graph to draw. The position of an
 * unrestricted graph and the drawn segments are cached, so some tests change the formula or the
 * cache between two queries. The last test covers the path by which a domain change in the engine
 * reaches the item through a lookup.
 */
#include "doc/items/vnFunction.h"

#include <cmath>
#include <limits>

#include "FigureFixture.h"
#include "TestItems.h"
#include "engine/symbolic/SymDraggableCurve.h"

class FunctionItem : public FigureFixture
{
protected:
    SymScalar x{std::wstring(L"x"), SCReal(0)};
    SymScalar t{std::wstring(L"t"), SCReal(0)};
    static constexpr double pi = SCReal::kPi;
};

// The x of the position is searched for once and then kept, while y is computed from the current
// formula at each query. A formula change thus moves the point straight up or down until the
// position is invalidated.
TEST_F(FunctionItem, UnrestrictedGraphFollowsItsFormulaVerticallyUntilInvalidated)
{
    const SCGObject object = engine.AddFunction(x * x - SymScalar(1), x);
    ASSERT_NE(object.Get(), nullptr);
    const vnCartesianFunction function(object, SCReal(0), SCReal(0));
    s_point p;
    ASSERT_TRUE(function.GetPosition(p));
    // The point nearest to the origin of y = x^2 - 1 lies at x^2 = 1/2.
    EXPECT_NEAR(std::fabs(p.x.x), std::sqrt(0.5), 1e-2);
    // The search finds x only roughly, but y is computed from that x, hence the much tighter
    // tolerance.
    EXPECT_NEAR(p.y.x, p.x.x * p.x.x - 1, 1e-9);
    const double firstX = p.x.x;

    dynamic_cast<SymGFunction*>(object.Get())->set_function(x * x + SymScalar(1));
    ASSERT_TRUE(function.GetPosition(p));
    // The comparison is exact because x must be the stored value and not the result of a new
    // search.
    EXPECT_EQ(p.x.x, firstX);
    EXPECT_NEAR(p.y.x, firstX * firstX + 1, 1e-9);

    const_cast<vnCartesianFunction&>(function).InvalidatePosition();
    // With the stored x gone the search runs again, and the point of y = x^2 + 1 nearest to the
    // origin is (0, 1).
    ASSERT_TRUE(function.GetPosition(p));
    ExpectNear(p, 0, 1, 1e-2);
}

TEST_F(FunctionItem, PositionsByKind)
{
    // y = 1/x on (0, 1) sits just inside its defined part.
    const vnCartesianFunction reciprocal(engine.AddFunction(SymScalar(1) / x, x), SCReal(0), SCReal(1));
    s_point p;
    // The formula has no value at the start of the domain, 0, so the start itself cannot serve as
    // the position.
    ASSERT_TRUE(reciprocal.GetPosition(p));
    // Just inside the defined part: its found start plus 0.0005.
    EXPECT_GT(p.x.x, 0.0005);
    EXPECT_LT(p.x.x, 0.0015);
    EXPECT_NEAR(p.y.x, 1 / p.x.x, 1e-6);

    // A circle r = 2 over (0, 2 pi) sits at theta = pi.
    const vnPolarFunction polar(engine.AddPolarFunction(SymScalar(2), t, SCReal(0), SCReal(2 * pi)),
                                SCReal(0), SCReal(2 * pi));
    ASSERT_TRUE(polar.GetPosition(p));
    // At theta = pi the cosine is -1 and the sine is 0, so radius 2 gives (-2, 0).
    ExpectNear(p, -2, 0, 1e-9);

    // A parametric curve sits at its start.
    const vnParametricCurve curve(engine.AddParametricCurve(t, t * t, t, SCReal(1), SCReal(3)), SCReal(1),
                                  SCReal(3));
    ASSERT_TRUE(curve.GetPosition(p));
    // The start value is 1, and (t, t^2) at 1 is (1, 1).
    ExpectNear(p, 1, 1);

    EXPECT_EQ(reciprocal.GetFunctionKind(), 0);
    EXPECT_EQ(polar.GetFunctionKind(), 1);
    EXPECT_EQ(curve.GetFunctionKind(), 2);
    EXPECT_EQ(polar.GetTypeName(), "polar function");
    EXPECT_EQ(curve.GetDisplayKind(), 18);
    EXPECT_EQ(curve.GetCategory(), 6);
    // Only the polar item fills in a radius; the parametric one reports failure.
    SymScalar r;
    EXPECT_TRUE(polar.GetPolarRadius(r));
    EXPECT_FALSE(curve.GetPolarRadius(r));
}

TEST_F(FunctionItem, ExtremaAndDomains)
{
    const vnCartesianFunction parabola(engine.AddFunction((x - SymScalar(2)) * (x - SymScalar(2)), x),
                                       SCReal(3), SCReal(3));
    s_point p;
    // The last argument selects the kind of extremum: true asks for a minimum, false for a
    // maximum.
    ASSERT_TRUE(parabola.FindExtremum(p, SCRealRange(SCReal(0), SCReal(5)), true));
    EXPECT_NEAR(p.x.x, 2, 5e-3);
    EXPECT_NEAR(p.y.x, 0, 1e-4);
    // No interior maximum of an upward parabola.
    EXPECT_FALSE(parabola.FindExtremum(p, SCRealRange(SCReal(0), SCReal(5)), false));

    // Start and end are both 3, which counts as unrestricted. The domain is then reported as 0 to
    // 0, while the stored start stays 3.
    EXPECT_EQ(parabola.GetDomain().min.x, 0);
    EXPECT_EQ(parabola.GetDomain().max.x, 0);
    EXPECT_EQ(parabola.GetStart().x, 3);

    // Graph kinds: a simple graph when unrestricted or when a variable is
    // bound, a parametric one over a restricted domain.
    EXPECT_TRUE(parabola.CreateGraph()->IsFunctionGraph());
    // Both items share one engine object, so the restriction belongs to the item and not to the
    // function.
    const vnCartesianFunction restricted(parabola.GetSCGObject(), SCReal(0), SCReal(1));
    EXPECT_FALSE(restricted.CreateGraph()->IsFunctionGraph());
    const std::unique_ptr<Graph> bound = restricted.CreateGraphWithValue(x, SCReal(1));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->IsFunctionGraph());
    // Only a plain variable can be bound to a value, so the sum x + 1 yields no graph.
    EXPECT_EQ(restricted.CreateGraphWithValue(x + SymScalar(1), SCReal(1)), nullptr);
}

TEST_F(FunctionItem, BadDomainsAndMissingObjectsDrawNothingAndHaveNoPosition)
{
    const SCGObject object = engine.AddFunction(x * x, x);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The pairs cover a bad start, a bad end and both. NaN is not equal to itself, so the last
    // pair must not pass for the equal bounds of an unrestricted graph.
    for (const auto& [start, end] : {std::pair{nan, 1.0}, std::pair{0.0, inf}, std::pair{nan, nan}}) {
        const vnCartesianFunction cartesian(object, SCReal(start), SCReal(end));
        const vnParametricCurve parametric(object, SCReal(start), SCReal(end));
        // The point starts at (5, 5) so that the check below can tell whether a failed query wrote
        // to it.
        s_point p(5, 5);
        EXPECT_FALSE(cartesian.GetPosition(p));
        EXPECT_FALSE(parametric.GetPosition(p));
        ExpectNear(p, 5, 5);
        EXPECT_EQ(cartesian.CreateGraph(), nullptr);
        EXPECT_EQ(parametric.CreateGraph(), nullptr);
    }

    // Without an engine object: the accessors fail, the graph is of 0.
    const vnParametricCurve empty(SCGObject(), SCReal(0), SCReal(1));
    SymScalar e(5);
    EXPECT_FALSE(empty.GetXExpression(e));
    EXPECT_FALSE(empty.ContainsFunctionApplication());
    // A missing object still gives a graph as long as the bounds are finite, unlike the bad bounds
    // above.
    EXPECT_NE(empty.CreateGraph(), nullptr);
}

// An empty list that has been set as the cache means there is nothing to draw, which differs from
// having no cache yet. It hides the item even when the visibility setting is ignored.
TEST_F(FunctionItem, ValidEmptyCacheIsNotShown)
{
    vnCartesianFunction function(engine.AddFunction(x, x), SCReal(0), SCReal(0));
    const NoLookup lookup;
    EXPECT_TRUE(function.IsShown(lookup, true));
    function.SetCachedSegments(PointList());
    EXPECT_FALSE(function.IsShown(lookup, true));
    EXPECT_FALSE(function.IsShown(lookup, false));
}

namespace {

// Finds the one item it was given for its object.
class OneItemLookup : public vnItem::ItemLookup
{
public:
    OneItemLookup(const SCGObject& object, const vnItemRef& item) : object(object), item(item) {}
    vnItemRef FindItem(const SCGObject& o) const override
    {
        // The engine objects are compared by address, and an object other than the stored one gets
        // an empty reference.
        return o.Get() == object.Get() ? item : vnItemRef();
    }

    SCGObject object;
    vnItemRef item;
};

} // namespace

TEST_F(FunctionItem, DomainUpdatesReachParametricItemsOnly)
{
    const SCGObject curveObject = engine.AddParametricCurve(t, t * t, t, SCReal(1), SCReal(3));
    // The item starts with 5 to 6 while the engine curve has 1 to 3, so an update is visible in
    // both values.
    const auto curve = std::make_shared<vnParametricCurve>(curveObject, SCReal(5), SCReal(6));
    CurveDomainUpdatedNotificationHandler handler(std::make_shared<OneItemLookup>(curveObject, curve));
    // The update goes in through the collecting call here; the cases below call the notification
    // directly.
    handler.collect(curveObject, SCGObject(), 1);
    EXPECT_EQ(curve->GetStart().x, 1);
    EXPECT_EQ(curve->GetEnd().x, 3);

    // A graph's item keeps its domain; objects without an item and empty
    // handles change nothing.
    const SCGObject graphObject = engine.AddFunction(x * x, x);
    const auto graph = std::make_shared<vnCartesianFunction>(graphObject, SCReal(5), SCReal(6));
    CurveDomainUpdatedNotificationHandler graphs(std::make_shared<OneItemLookup>(graphObject, graph));
    graphs.Notify(graphObject);
    // This lookup knows only the graph, so no item is found for the curve.
    graphs.Notify(curveObject);
    graphs.Notify(SCGObject());
    EXPECT_EQ(graph->GetStart().x, 5);
    // A handler without a lookup must get through a notification too, so the pointer has to be
    // tested before use.
    CurveDomainUpdatedNotificationHandler none(nullptr);
    none.Notify(curveObject);
}
