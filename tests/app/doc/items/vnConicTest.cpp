/*
 * Checks conic items over an engine conic made from two foci and a curve point, or from a focus
 * and a vertex. GetConicType tells ellipse (0), hyperbola (1) and parabola (2) from a conic with
 * no placed curve (4) and an object that is no conic (5). Position, axes, pick point and extent
 * depend on that type.
 */
#include "doc/items/vnConic.h"

#include "FigureFixture.h"
#include "engine/graph/gcentral_conic.h"

class ConicItem : public FigureFixture
{
protected:
    // The points are resolved first because the tests read the conic without a later Resolve. The
    // first two points are the foci and the third lies on the curve; kind 0 asks for an ellipse, 1
    // for a hyperbola.
    SCGObject Conic(double x1, double y1, double x2, double y2, double x3, double y3, int kind)
    {
        const SCGObject a = Point(x1, y1);
        const SCGObject b = Point(x2, y2);
        const SCGObject c = Point(x3, y3);
        Resolve();
        return SCGObject(new gcentral_conic(a.Get(), b.Get(), c.Get(), kind));
    }
    SCGObject Parabola(double fx, double fy, double vx, double vy)
    {
        const SCGObject focus = Point(fx, fy);
        const SCGObject vertex = Point(vx, vy);
        Resolve();
        return SCGObject(new gcentral_conic(focus.Get(), vertex.Get()));
    }
};

TEST_F(ConicItem, EllipseFromFociAndPerimeterPoint)
{
    // The distances from (5, 0) to the foci add up to 8 + 2 = 10, so the half axes are 5 and
    // sqrt(25 - 9) = 4.
    vnConic ellipse(Conic(-3, 0, 3, 0, 5, 0, 0));
    ASSERT_EQ(ellipse.GetConicType(), 0);
    EXPECT_EQ(ellipse.GetStoredConicType(), 0);
    EXPECT_EQ(ellipse.GetDisplayKind(), 26);

    s_point p;
    ASSERT_TRUE(ellipse.GetPosition(p));
    ExpectNear(p, 0, 0);
    s_point c;
    s_vector first;
    s_vector second;
    ASSERT_TRUE(ellipse.GetAxes(c, first, second));
    EXPECT_NEAR(first.Length().x, 5, 1e-9);
    EXPECT_NEAR(second.Length().x, 4, 1e-9);
    ASSERT_TRUE(ellipse.GetPickPoint(p));
    ExpectNear(p, (c - second).x.x, (c - second).y.x);

    const s_region box = ellipse.GetExtent();
    EXPECT_NEAR(box.minX.x, -5, 1e-9);
    EXPECT_NEAR(box.maxX.x, 5, 1e-9);
    EXPECT_NEAR(box.minY.x, -4, 1e-9);
    EXPECT_NEAR(box.maxY.x, 4, 1e-9);

    const SCGObject engineConic = ellipse.GetSCGObject();
    EXPECT_TRUE(ellipse.IsDefinedBy(engineConic->part(0), engineConic->part(1), engineConic->part(2)));
    // Swapping the foci gives the same curve but not the same definition, so the order is part of
    // the match.
    EXPECT_FALSE(ellipse.IsDefinedBy(engineConic->part(1), engineConic->part(0), engineConic->part(2)));
    EXPECT_FALSE(ellipse.IsParabolaDefinedBy(engineConic->part(1), engineConic->part(0)));
}

TEST_F(ConicItem, HyperbolaAndParabolaHaveNoExtent)
{
    vnConic hyperbola(Conic(-5, 0, 5, 0, 3, 0, 1));
    ASSERT_EQ(hyperbola.GetConicType(), 1);
    EXPECT_EQ(hyperbola.GetDisplayKind(), 28);
    // The curve is unbounded, so the extent is flagged as not valid and its limit reads 0.
    EXPECT_EQ(hyperbola.GetExtent().valid, 0);
    EXPECT_EQ(hyperbola.GetExtent().maxX, SCReal(0));

    vnConic parabola(Parabola(0, 1, 0, 0));
    ASSERT_EQ(parabola.GetConicType(), 2);
    EXPECT_EQ(parabola.GetDisplayKind(), 27);
    EXPECT_EQ(parabola.GetExtent().maxY, SCReal(0));
}

TEST_F(ConicItem, ParabolaPositionAxesAndDefiningPoints)
{
    const SCGObject focus = Point(2, 3);
    const SCGObject vertex = Point(2, 1);
    Resolve();
    vnConic parabola(SCGObject(new gcentral_conic(focus.Get(), vertex.Get())));
    s_point p;
    ASSERT_TRUE(parabola.GetPosition(p));
    ExpectNear(p, 2, 2); // halfway between focus and vertex
    s_point c;
    s_vector first;
    s_vector second;
    ASSERT_TRUE(parabola.GetAxes(c, first, second));
    ExpectNear(c, 2, 1);
    // The second axis runs from vertex to focus; the first has the same length and is that vector
    // turned a quarter right.
    ExpectNear(second, 0, 2);
    ExpectNear(first, 2, 0);
    ASSERT_TRUE(parabola.GetPickPoint(p));
    ExpectNear(p, 2, 1);
    EXPECT_TRUE(parabola.IsParabolaDefinedBy(focus.Get(), vertex.Get()));
    EXPECT_FALSE(parabola.IsParabolaDefinedBy(vertex.Get(), focus.Get()));
    EXPECT_FALSE(parabola.IsDefinedBy(vertex.Get(), focus.Get(), focus.Get()));
}

TEST_F(ConicItem, UnplacedConicHasNothingUntilAClickStoresAPickPoint)
{
    const SCGObject object = Conic(-3, 0, 3, 0, 5, 0, 0);
    // The object is still a conic, but its curve is marked as none, which gives type 4 rather than
    // 5.
    s_ellipse unplaced;
    unplaced.kind = s_ellipse::kNotAConic;
    dynamic_cast<gellipse*>(object.Get())->set_conic(unplaced);
    vnConic conic(object);
    EXPECT_EQ(conic.GetConicType(), 4);
    EXPECT_EQ(conic.GetDisplayKind(), 1);
    s_point p;
    s_point c;
    s_vector first;
    s_vector second;
    EXPECT_FALSE(conic.GetPosition(p));
    EXPECT_FALSE(conic.GetAxes(c, first, second));
    EXPECT_FALSE(conic.GetPickPoint(p));
    conic.SetPickPoint(s_point(1, 2));
    ASSERT_TRUE(conic.GetPickPoint(p));
    ExpectNear(p, 1, 2);

    vnConic none(Point(0, 0));
    EXPECT_EQ(none.GetConicType(), 5);
    EXPECT_EQ(none.GetDisplayKind(), 1);
    EXPECT_EQ(none.GetFirstDefiningObject(), nullptr);
    EXPECT_FALSE(none.GetPosition(p));
}
