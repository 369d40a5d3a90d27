/*
 * Tests the item for a point lying on a curve, which wraps an engine edge between the two. The
 * item works out from the edge which end is the point and which the curve, and its parents,
 * tangent line and visibility build on that. Two edge classes are accepted, and neither fixes the
 * order of the ends. A further item type carries a line of its own for curves whose tangent is not
 * computed, and a visitor collects point-on-curve pairs from items of many kinds.
 */
#include "doc/items/vnIncidence.h"

#include <utility>
#include <vector>

#include "AttachedFixture.h"
#include "ConstraintFixture.h"
#include "doc/items/vnPointProportional.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gon_curve.h"

using IncidenceItem = FigureFixture;

TEST_F(IncidenceItem, FindsPointAndCurveInEitherOrder)
{
    const SCGObject point = Point(1, 0);
    const SCGObject circle = Circle(Point(0, 0), Point(0, 1));
    // Both edge classes appear in both orders, so the ends must be told apart by their type and
    // not by their place.
    const SCGObject edges[] = {SCGObject(new gincidence(point.Get(), circle.Get())),
                               SCGObject(new gincidence(circle.Get(), point.Get())),
                               SCGObject(new gon_curve(point.Get(), circle.Get(), gon_curve::kDefaultMode)),
                               SCGObject(new gon_curve(circle.Get(), point.Get(), gon_curve::kDefaultMode))};
    for (const SCGObject& edge : edges) {
        const vnIncidence item(edge);
        EXPECT_EQ(item.GetPointObject(), point);
        EXPECT_EQ(item.GetCurve(), circle);
    }
    // Connects: incidence edges only, either order.
    const vnIncidence forward(edges[0]);
    const vnIncidence backward(edges[1]);
    const vnIncidence onCurve(edges[2]);
    EXPECT_TRUE(forward.Connects(point, circle));
    EXPECT_TRUE(forward.Connects(circle, point));
    EXPECT_TRUE(backward.Connects(point, circle));
    // Each end of the edge has to be matched by its own argument, so naming the point twice is not
    // enough.
    EXPECT_FALSE(forward.Connects(point, point));
    // This edge class gives its point and curve above, yet does not count as connecting them.
    EXPECT_FALSE(onCurve.Connects(point, circle));

    // Two curves: no point; another edge kind: neither.
    const SCGObject line = Line(1, 0, 0);
    const vnIncidence curves(SCGObject(new gincidence(line.Get(), circle.Get())));
    EXPECT_EQ(curves.GetPointObject().Get(), nullptr);
    // With two curves the one listed first is given, here the line.
    EXPECT_EQ(curves.GetCurve(), line);
    // A tangency also joins two curves, so it is the class of the edge and not its ends that rules
    // it out.
    const vnIncidence other(SCGObject(new gtangency(line.Get(), circle.Get())));
    EXPECT_EQ(other.GetPointObject().Get(), nullptr);
    EXPECT_EQ(other.GetCurve().Get(), nullptr);
    EXPECT_FALSE(other.Connects(line, circle));
}

TEST_F(IncidenceItem, CodesAndParents)
{
    const SCGObject point = Point(1, 0);
    const SCGObject line = Line(0, 1, 0);
    // The edge lists the line first, while the parents below start with the point.
    auto item = std::make_shared<vnIncidence>(SCGObject(new gincidence(line.Get(), point.Get())));
    EXPECT_TRUE(item->IsAutoHidden());
    EXPECT_EQ(item->GetDisplayKind(), 3);
    EXPECT_EQ(item->GetCategory(), 7);
    EXPECT_EQ(item->GetDrawLayer(), 7);
    EXPECT_EQ(item->GetConstraintKind(), 1);
    EXPECT_EQ(item->GetTypeName(), "incidence");

    MapLookup lookup;
    auto pointItem = std::make_shared<vnPoint>(point);
    lookup.Add(pointItem);
    // Parents come as the point and then the curve. The line has no item in the lookup, so its
    // place is kept by an expired reference and the list still has two entries.
    const vnItemRefList parents = item->GetParentItems(lookup);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0].lock(), pointItem);
    EXPECT_TRUE(parents[1].expired());

    // The default visit reaches VisitItem.
    struct Recorder : vnItemVisitor
    {
        void VisitItem(vnItem& visited, const vnItemRef&) override { seen = &visited; }
        vnItem* seen = nullptr;
    } recorder;
    // The recorder overrides only the general visit, so an incidence must end up there when no
    // special one is given.
    item->Accept(recorder, item);
    EXPECT_EQ(recorder.seen, item.get());
}

// An edge can be marked as removed while an item still holds it. The item then has to act as if it
// had no ends, although the objects themselves are still alive.
TEST_F(IncidenceItem, ARemovedEdgeJoinsNothingAndIsNotShown)
{
    const SCGObject point = Point(1, 0);
    const SCGObject line = Line(0, 1, 0);
    const SCGObject edge(new gincidence(point.Get(), line.Get()));
    auto item = std::make_shared<vnIncidence>(edge);
    MapLookup lookup;
    lookup.Add(std::make_shared<vnPoint>(point));
    // Only the state changes here; the handles keep the edge, the point and the line alive.
    edge->set_list_state(gobject::kRemoved);
    EXPECT_EQ(item->GetPointObject().Get(), nullptr);
    EXPECT_EQ(item->GetCurve().Get(), nullptr);
    EXPECT_FALSE(item->Connects(point, line));
    s_line tangent;
    EXPECT_FALSE(item->GetTangentLine(tangent));
    // Such items hide themselves by default, so this is suspended to rule it out as the reason for
    // the answer below.
    item->autoHideSuspended = true;
    EXPECT_FALSE(item->IsShown(lookup, true));
}

// How the tangent is found depends on the curve: a segment gives the line through it, a circle the
// perpendicular to the radius, and a conic its tangent at the point. Without a point or a
// direction the call fails.
TEST_F(IncidenceItem, TangentLineByCurveKind)
{
    const SCGObject centre = Point(0, 0);
    const SCGObject circle = Circle(centre, Point(2, 0));
    const SCGObject onCircle = Point(0, 2);
    const SCGObject a = Point(1, 1);
    const SCGObject b = Point(5, 1);
    const SCGObject segment = Segment(a, b);
    const SCGObject onSegment = Point(3, 1);
    const SCGObject f1 = Point(-3, 0);
    const SCGObject f2 = Point(3, 0);
    const SCGObject through = Point(5, 0);
    const SCGObject onConic = Point(5, 0);
    const SCGObject atCentre = Point(0, 0);
    // The points need their values before the conic is built from them below.
    Resolve();
    // The distances from (5, 0) to the foci are 8 and 2, so the long half-axis is 5 and (5, 0) is
    // a vertex with the vertical tangent x = 5.
    const SCGObject ellipse(new gcentral_conic(f1.Get(), f2.Get(), through.Get(), 0));

    s_line line;
    ASSERT_TRUE(vnIncidence(SCGObject(new gincidence(onSegment.Get(), segment.Get()))).GetTangentLine(line));
    // The segment runs from x = 1 to x = 5, so 0 and 9 lie beyond its ends and show that the whole
    // line y = 1 is meant.
    EXPECT_NEAR(s_line::Evaluate(s_point(0, 1), line).x, 0, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(9, 1), line).x, 0, 1e-9);

    ASSERT_TRUE(vnIncidence(SCGObject(new gincidence(circle.Get(), onCircle.Get()))).GetTangentLine(line));
    // The tangent at (0, 2) is y = 2, written with the normal (0, 1) and the constant -2.
    ExpectNear(line.GetVector(), 0, 1);
    EXPECT_NEAR(line.c.x, -2, 1e-9);

    ASSERT_TRUE(vnIncidence(SCGObject(new gon_curve(onConic.Get(), ellipse.Get(), 98))).GetTangentLine(line));
    EXPECT_NEAR(line.GetVector().Length().x, 1, 1e-9);
    // The sign of the normal is left open, since either direction describes the same line.
    EXPECT_NEAR(Fabs(line.GetVector().x).x, 1, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(5, 3), line).x, 0, 1e-9);

    // The point at the circle's centre has no tangent; nor has a curve of
    // another kind or an edge without a point.
    EXPECT_FALSE(vnIncidence(SCGObject(new gincidence(atCentre.Get(), circle.Get()))).GetTangentLine(line));
    const SCGObject locus(new CodedObject(22));
    EXPECT_FALSE(vnIncidence(SCGObject(new gon_curve(onCircle.Get(), locus.Get(), 98))).GetTangentLine(line));
    EXPECT_FALSE(vnIncidence(SCGObject(new gincidence(segment.Get(), circle.Get()))).GetTangentLine(line));
    EXPECT_FALSE(vnIncidence(SCGObject()).GetTangentLine(line));
}

// For certain curve types the temporary item answers the line it was constructed with, whatever
// the position of the point. For other curves it falls back on the ordinary tangent.
TEST_F(IncidenceItem, TemporaryIncidenceOnALocusAnswersItsOwnLine)
{
    const SCGObject point = Point(1, 1);
    const SCGObject circle = Circle(Point(0, 0), Point(0, 2));
    const SCGObject onCircle = Point(0, 2);
    Resolve();
    // The normal (3, 4) has length 5, so scaling the line to a unit normal would turn the constant
    // 5 into 1. The checks below thus show that it comes back unscaled.
    const s_line given(SCReal(3), SCReal(4), SCReal(5));
    for (int code : {18, 19, 22, 23, 24, 25, 26}) {
        const SCGObject curve(new CodedObject(code));
        s_line line;
        ASSERT_TRUE(vnTempIncidence(SCGObject(new gon_curve(point.Get(), curve.Get(), 98)), given)
                        .GetTangentLine(line));
        EXPECT_EQ(line.GetVector(), given.GetVector());
        EXPECT_EQ(line.c.x, 5);
    }
    // Other curves: the incidence's own tangent.
    s_line line;
    // The given line is passed over here: the result is the tangent of the circle at (0, 2) with
    // the normal (0, 1).
    ASSERT_TRUE(
        vnTempIncidence(SCGObject(new gincidence(onCircle.Get(), circle.Get())), given).GetTangentLine(line));
    ExpectNear(line.GetVector(), 0, 1);
}

using AllIncidenceVisitor = AttachedFixture;

// The visitor turns the different item kinds into uniform calls with a point and a curve. The
// order of the calls follows the items and, within an item, its end points.
TEST_F(AllIncidenceVisitor, ReportsThePointOnCurveRelationsOfEachItem)
{
    struct Recorder : vnItemAllIncidenceVisitor
    {
        void OnIncidence(const SCGObject& point, const SCGObject& curve) override
        {
            seen.emplace_back(point.Get(), curve.Get());
        }
        std::vector<std::pair<const gobject*, const gobject*>> seen;
    } recorder;

    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(2, 0);
    const SCGObject c = Point(0, 3);
    const SCGObject circle = Circle(a, b);
    const SCGObject segment = Segment(a, b);
    const SCGObject vector = Vector(b, c);
    const SCGObject edge(new gincidence(circle.Get(), c.Get()));
    Resolve();
    // A circle reports the point it passes through but not its centre, and a segment or vector
    // reports both ends. The incidence and the proportional point report one pair each, and a
    // plain point reports none.
    std::vector<vnItemPtr> items = {
        std::make_shared<vnCircle>(circle),
        std::make_shared<vnLineSegment>(segment),
        std::make_shared<vnVector>(vector),
        std::make_shared<vnIncidence>(edge),
        std::make_shared<vnPointProportional>(SCGObject(), vnItemRef(), c, segment, vnValueRef()),
        std::make_shared<vnPoint>(a)};
    for (const vnItemPtr& item : items)
        item->Accept(recorder, item);
    // The incidence edge was built with the circle first, yet its pair has the point c first like
    // the others.
    const std::vector<std::pair<const gobject*, const gobject*>> expected = {
        {b.Get(), circle.Get()}, {a.Get(), segment.Get()}, {b.Get(), segment.Get()}, {b.Get(), vector.Get()},
        {c.Get(), vector.Get()}, {c.Get(), circle.Get()},  {c.Get(), segment.Get()}};
    // Comparing the whole lists checks the order too, and that no additional pair was reported.
    EXPECT_EQ(recorder.seen, expected);
}
