/*
 * Checks the mark drawn for a tangency: the contact point, the tangent and normal lines, and two
 * mark points. Engine objects are made and resolved first, then a tangency is built directly on
 * their pointers and wrapped in an item that computes the mark. Circles, lines, conics and a
 * function graph take different routes to the contact, and the positions are chosen so that the
 * answer can be worked out by hand. The last test covers the links to other items, the default
 * style and the cases in which no mark is filled in.
 */
#include "doc/items/vnTangency.h"

#include "ConstraintFixture.h"
#include "doc/items/vnCircle.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gcurve_tangent.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"

class TangencyItem : public FigureFixture
{
protected:
    // The mark of a tangency between two objects made resolved first.
    vnTangencyMark MarkOf(const SCGObject& a, const SCGObject& b)
    {
        Resolve();
        vnTangencyMark mark;
        vnTangency(SCGObject(new gtangency(a.Get(), b.Get()))).GetMarkGeometry(mark);
        return mark;
    }
    // The second point lies r to the right of the centre, which makes the radius r.
    SCGObject CircleAt(double x, double y, double r) { return Circle(Point(x, y), Point(x + r, y)); }
};

TEST_F(TangencyItem, TwoCirclesTouchingOutsideAndInside)
{
    const SCGObject a = CircleAt(0, 0, 2);
    // The centres are 3 apart, which equals 2 + 1, so the circles touch from outside at (2, 0).
    // The tangent there is x - 2 = 0, hence the vector (1, 0) and the constant -2.
    vnTangencyMark mark = MarkOf(a, CircleAt(3, 0, 1));
    ExpectNear(mark.contactPoint, 2, 0);
    ExpectNear(mark.tangentLine.GetVector(), 1, 0);
    EXPECT_NEAR(mark.tangentLine.c.x, -2, 1e-9);
    ExpectNear(mark.firstMarkPoint, 0, 0);
    ExpectNear(mark.secondMarkPoint, 3, 0);
    EXPECT_NEAR(s_vector::Dot(mark.normalLine.GetVector(), mark.tangentLine.GetVector()).x, 0, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(mark.contactPoint, mark.normalLine).x, 0, 1e-9);

    // Now the centres are 1 apart, which equals 2 - 1, so the small circle touches from inside.
    // The second mark point is then the contact itself and not the small circle's centre (1, 0).
    mark = MarkOf(a, CircleAt(1, 0, 1));
    ExpectNear(mark.contactPoint, 2, 0);
    ExpectNear(mark.secondMarkPoint, 2, 0);

    // Equal radii: the second circle counts as the larger.
    mark = MarkOf(CircleAt(0, 0, 1), CircleAt(2, 0, 1));
    ExpectNear(mark.firstMarkPoint, 2, 0);
    ExpectNear(mark.contactPoint, 1, 0);
}

TEST_F(TangencyItem, CircleAndLineInEitherOrder)
{
    const SCGObject circle = CircleAt(0, 0, 1);
    const SCGObject line = Line(0, 1, -1); // y = 1
    for (bool circleFirst : {true, false}) {
        const vnTangencyMark mark = circleFirst ? MarkOf(circle, line) : MarkOf(line, circle);
        ExpectNear(mark.contactPoint, 0, 1);
        ExpectNear(mark.firstMarkPoint, 0, 0);
        ExpectNear(mark.secondMarkPoint, 0, 1);
        // The tangent is the given line itself, so its vector is compared exactly and not within a
        // tolerance.
        EXPECT_EQ(mark.tangentLine.GetVector(), line->as_line().GetVector());
    }
}

TEST_F(TangencyItem, ConicAndLineTouchAtTheFociPoint)
{
    const SCGObject f1 = Point(-3, 0);
    const SCGObject f2 = Point(3, 0);
    const SCGObject through = Point(5, 0);
    const SCGObject line = Line(1, 0, -5); // x = 5
    Resolve();
    // The distances from (5, 0) to the foci are 8 and 2, so the sum is 10 and the half axis is 5;
    // the ellipse ends at x = 5, where the line touches it.
    const SCGObject ellipse(new gcentral_conic(f1.Get(), f2.Get(), through.Get(), 0));
    vnTangencyMark mark;
    vnTangency(SCGObject(new gellipse_tangency(line.Get(), ellipse.Get()))).GetMarkGeometry(mark);
    ExpectNear(mark.contactPoint, 5, 0);
    ExpectNear(mark.secondMarkPoint, 5, 0);
    // One unit along the normal towards the origin's foot on it.
    ExpectNear(mark.firstMarkPoint, 4, 0);

    // A parabola: the mirror image of its focus lies on the directrix, right
    // below the contact.
    const SCGObject focus = Point(0, 1);
    const SCGObject vertex = Point(0, 0);
    const SCGObject slope = Line(1, -1, -1); // y = x - 1 touches y = x^2 / 4 at (2, 1)
    Resolve();
    // Focus (0, 1) and vertex (0, 0) put the directrix at y = -1. Mirroring the focus in y = x - 1
    // gives (2, -1), which is on the directrix, and the contact (2, 1) lies straight above it.
    const SCGObject parabola(new gcentral_conic(focus.Get(), vertex.Get()));
    vnTangency(SCGObject(new gellipse_tangency(slope.Get(), parabola.Get()))).GetMarkGeometry(mark);
    ExpectNear(mark.contactPoint, 2, 1);
}

TEST_F(TangencyItem, CurveTangentOfAFunctionGraph)
{
    const SCGObject graph(new CodedObject(18));
    const SCGObject point = Point(2, 1);
    const SCGObject line = Line(1, -1, -1); // y = x - 1
    Resolve();
    const SCGObject tangent(new gcurve_tangent(graph.Get(), point.Get(), static_cast<gline*>(line.Get())));
    const vnTangency item(tangent);
    EXPECT_EQ(item.GetFirstCurve(), graph);
    EXPECT_EQ(item.GetSecondCurve(), line);
    // This kind of tangency carries its own point object, and the contact below is that point's
    // position.
    EXPECT_EQ(item.GetTangentPointObject(), point);
    vnTangencyMark mark;
    item.GetMarkGeometry(mark);
    ExpectNear(mark.contactPoint, 2, 1);
    ExpectNear(mark.secondMarkPoint, 2, 1);
    // The mark point must lie one unit from the contact and on the normal; which side it takes is
    // left open here.
    EXPECT_NEAR(s_vector::Distance(mark.firstMarkPoint, mark.contactPoint).x, 1, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(mark.firstMarkPoint, mark.normalLine).x, 0, 1e-9);

    // Another tangency kind with a function graph fills nothing.
    vnTangencyMark untouched;
    vnTangency(SCGObject(new gtangency(graph.Get(), line.Get()))).GetMarkGeometry(untouched);
    ExpectNear(untouched.contactPoint, 0, 0);
    EXPECT_EQ(untouched.tangentLine.GetVector(), s_vector(0, 0));
}

TEST_F(TangencyItem, CurvesConnectionParentsAndStyle)
{
    const SCGObject a = CircleAt(0, 0, 2);
    const SCGObject b = CircleAt(3, 0, 1);
    const SCGObject line = Line(1, 0, 0);
    auto item = std::make_shared<vnTangency>(SCGObject(new gtangency(a.Get(), b.Get())));
    EXPECT_TRUE(item->Connects(a, b));
    EXPECT_TRUE(item->Connects(b, a));
    EXPECT_FALSE(item->Connects(a, line));
    EXPECT_EQ(item->GetTangentPointObject().Get(), nullptr);
    EXPECT_FALSE(item->IsAutoHidden());
    EXPECT_EQ(item->GetConstraintKind(), 1);
    EXPECT_EQ(item->GetTypeName(), "tangency");
    EXPECT_TRUE(item->displayProperties.HasProperty(PropertyMask(kLineStyleId)));
    EXPECT_EQ(item->displayProperties.GetLineStyle(3), 102);
    EXPECT_EQ(item->displayProperties.GetLineWidth(3), 1);

    MapLookup lookup;
    auto second = std::make_shared<vnCircle>(b);
    lookup.Add(second);
    const vnItemRefList parents = item->GetParentItems(lookup);
    ASSERT_EQ(parents.size(), 2u);
    // No item was registered for a, yet its place is kept as an empty reference, so the parents
    // stay in the order of the two curves.
    EXPECT_TRUE(parents[0].expired());
    EXPECT_EQ(parents[1].lock(), second);

    // An object of another kind or a removed tangency joins nothing.
    const vnTangency other(SCGObject(new gincidence(a.Get(), b.Get())));
    EXPECT_EQ(other.GetTangencyObject().Get(), nullptr);
    EXPECT_FALSE(other.Connects(a, b));
    // The engine object still exists and is merely marked as removed; the item has to check that
    // state before it connects curves or fills a mark.
    item->GetSCGObject()->set_list_state(gobject::kRemoved);
    EXPECT_FALSE(item->Connects(a, b));
    vnTangencyMark mark;
    item->GetMarkGeometry(mark);
    ExpectNear(mark.contactPoint, 0, 0);
}
