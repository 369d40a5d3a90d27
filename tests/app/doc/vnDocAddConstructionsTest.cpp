// Midpoints, perpendicular bisectors, parallel lines, loci and arcs added
// through the document: one undo step each, and nothing left behind when the
// construction cannot be made.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "algebra/Graph.h"
#include "algebra/GraphDrawTarget.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnVariableContainer.h"

namespace {

// Gives the tests short ways to read the history and the numeric geometry. Positions and lines are
// taken from the engine's results, so they have to be read after the call that moves them.
class AddConstructionsTest : public DocTestFixture
{
protected:
    std::size_t Entries() { return History().GetCount(); }
    wxString CurrentLabel() { return History().GetCurrentCommand()->GetName(); }
    static s_point At(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }
    // The signed distance of p from the item's line.
    static double Off(const vnItemPtr& line, const s_point& p)
    {
        // Normalizing works on a local copy. It makes the normal of unit length, so that
        // evaluating the line at a point gives a distance and one tolerance suits lines of
        // different scale.
        s_line numeric = std::dynamic_pointer_cast<vnLine>(line)->GetNumericLine();
        numeric.Normalize();
        return s_line::Evaluate(p, numeric).x;
    }
};

using Composite = std::function<vnItemRef(vnDoc&, const vnItemRef&, const vnItemRef&)>;

TEST_F(AddConstructionsTest, MidpointAndBisectorAreOneStepReturningTheirConstraint)
{
    struct Case
    {
        const char* label;
        Composite add;
        bool expectPoint;
    };
    // The small functions give both calls one signature, so the same loop can check the steps they
    // share.
    const Case cases[] = {
        {"Add Midpoint", [](vnDoc& d, const vnItemRef& a, const vnItemRef& b) { return d.AddMidpoint(a, b); },
         true},
        {"Add Perpendicular Bisector",
         [](vnDoc& d, const vnItemRef& a, const vnItemRef& b) { return d.AddPerpendicularBisector(a, b); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rebuilds the fixture so that each case starts from a fresh document. Items from the
        // first case would otherwise upset the counts in the second.
        TearDown();
        SetUp();
        auto a = AddPointStep(0, 0);
        auto b = AddPointStep(4, 2);
        const std::size_t entries = Entries();
        const std::size_t points = ItemsOf<vnPoint>().size();
        const vnItemPtr constraint = c.add(*doc, a, b).lock();
        ASSERT_TRUE(constraint);
        // The returned item is the constraint, not the new point or line, which therefore has to
        // be looked up in the document.
        EXPECT_EQ(constraint->GetConstraintKind(), kConstraintWithoutValue);
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentLabel(), c.label);
        // The call must leave updates running, as they were before it.
        EXPECT_FALSE(doc->AreUpdatesSuspended());
        if (c.expectPoint) {
            // The point added at the origin is placed halfway by the planner.
            ASSERT_EQ(ItemsOf<vnPoint>().size(), points + 1);
            const s_point m = At(ItemsOf<vnPoint>().back());
            EXPECT_NEAR(m.x.x, 2, 1e-9);
            EXPECT_NEAR(m.y.x, 1, 1e-9);
        } else {
            const auto lines = ItemsOf<vnLineInfinite>();
            ASSERT_EQ(lines.size(), 1u);
            // The ends (0, 0) and (4, 2) have their midpoint at (2, 1). The second point, (1, 3),
            // lies (-1, 2) away from it, and -1 * 4 + 2 * 2 = 0, so that direction is
            // perpendicular. Two points on the line fix it completely.
            EXPECT_NEAR(Off(lines[0], s_point(2, 1)), 0, 1e-9);
            EXPECT_NEAR(Off(lines[0], s_point(1, 3)), 0, 1e-9);
        }
        // One undo must also take away the added point, since the point and its constraint belong
        // to the same step.
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
    }
}

TEST_F(AddConstructionsTest, CompositeWhoseConstraintFailsLeavesNothing)
{
    // A segment is no point: the constraint cannot be made, so the point or
    // line added first goes again, and the flag is what it was, set or not.
    const Composite adds[] = {
        [](vnDoc& d, const vnItemRef& a, const vnItemRef& b) { return d.AddMidpoint(a, b); },
        [](vnDoc& d, const vnItemRef& a, const vnItemRef& b) { return d.AddPerpendicularBisector(a, b); },
    };
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 2);
    auto segment = Segment(a, b);
    for (const Composite& add : adds)
        for (const bool suspended : {false, true}) {
            // The counts and the text are taken again on each pass, so a remnant is blamed on the
            // call that left it.
            const std::size_t entries = Entries();
            const std::string before = Text();
            // Both starting states are tried, because a call that simply switched updates on at
            // its end would pass with false and fail with true.
            doc->SetUpdatesSuspended(suspended);
            EXPECT_TRUE(add(*doc, segment, a).expired());
            EXPECT_EQ(doc->AreUpdatesSuspended(), suspended);
            // Puts the flag back by hand, so that the next pass and the checks after the loop
            // start with updates running.
            doc->SetUpdatesSuspended(false);
            EXPECT_EQ(Entries(), entries);
            EXPECT_EQ(ItemsOf<vnPoint>().size(), 2u);
            EXPECT_TRUE(ItemsOf<vnLineInfinite>().empty());
            EXPECT_EQ(Text(), before);
        }

    // A removed input adds nothing at all.
    const std::size_t entries = Entries();
    vnItemRef gone;
    {
        // The point is never added to the document, so its single owner goes at the closing brace
        // and the reference expires.
        auto temporary = std::make_shared<vnPoint>(SCGObject());
        gone = temporary;
    }
    EXPECT_TRUE(doc->AddMidpoint(gone, a).expired());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 2u);
}

TEST_F(AddConstructionsTest, ParallelLineThroughThePoint)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 1);
    auto p = AddPointStep(1, 3);
    auto segment = Segment(a, b);
    auto infinite = InfiniteLine(1, -1, 0);
    for (const vnItemPtr& line : {vnItemPtr(segment), vnItemPtr(infinite)}) {
        SCOPED_TRACE(line->GetTypeName().ToStdString());
        // Counted inside the loop, because the first line has already added an entry by the time
        // the second is tried.
        const std::size_t entries = Entries();
        const vnItemPtr added = doc->AddParallelLine(line, p).lock();
        ASSERT_TRUE(std::dynamic_pointer_cast<vnLineInfinite>(added));
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentLabel(), "Add Parallel Line");
        EXPECT_NEAR(Off(added, At(p)), 0, 1e-9);
        const s_line own = std::dynamic_pointer_cast<vnLine>(line)->GetNumericLine();
        const s_line made = std::dynamic_pointer_cast<vnLine>(added)->GetNumericLine();
        // This is the cross product of the two normals, which is 0 when the lines are parallel
        // whatever the length or sign of the normals.
        EXPECT_NEAR(own.n.x.x * made.n.y.x - own.n.y.x * made.n.x.x, 0, 1e-9);
    }

    // A point whose incidence cannot be made still gets its line.
    auto loose = std::make_shared<vnPoint>(SCGObject());
    Items().Add(loose);
    const std::size_t incidences = ItemsOf<vnIncidence>().size();
    EXPECT_TRUE(std::dynamic_pointer_cast<vnLineInfinite>(doc->AddParallelLine(segment, loose).lock()));
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), incidences);

    // Wrong kinds, or a line without its engine object: nothing, no step.
    const std::size_t lines = ItemsOf<vnLineInfinite>().size();
    auto broken = std::make_shared<vnLineInfinite>(SCGObject());
    Items().Add(broken);
    const std::size_t entries = Entries();
    // The arguments are swapped here, so a point stands where the line belongs.
    EXPECT_TRUE(doc->AddParallelLine(p, segment).expired());
    EXPECT_TRUE(doc->AddParallelLine(broken, p).expired());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(ItemsOf<vnLineInfinite>().size(), lines + 1);
}

TEST_F(AddConstructionsTest, LocusOfAPointSetsTheRangeAndReusesAnExistingLocus)
{
    // The point runs along y = 1 with t.
    auto p = AddPointStep(1, 1);
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    // Ties the point to (t, 1), so that it moves when the parameter changes and there is something
    // to trace.
    Engine().AddCoordinates(p->GetSCGObject(), t, SymScalar(1));
    const std::size_t entries = Entries();

    // Start 5 and end 1: the parameter's limits come out ordered.
    const vnItemPtr locus = doc->AddLocus(p, t, SCReal(5), SCReal(1), true).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vnLocus>(locus));
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentLabel(), "Add Locus");
    vnVariable variable;
    ASSERT_TRUE(doc->GetVariableContainer()->Find(L"t", variable));
    EXPECT_EQ(variable.minimum.x, 1);
    EXPECT_EQ(variable.maximum.x, 5);
    // The figure's update gives the locus its equations, x = t and y = 1.
    doc->ResolveAndUpdate();
    const auto traced = std::dynamic_pointer_cast<vnLocus>(locus);
    ASSERT_TRUE(traced->HasParametricForm());
    SymScalar parameter;
    ASSERT_TRUE(traced->GetFormulaParameter(parameter));
    // The x equation must still contain the parameter. A form without it would describe a fixed
    // point instead of a curve.
    EXPECT_TRUE(traced->GetParametricX().Contains(parameter, true));
    EXPECT_FALSE(traced->IsConstant());

    // The same point and parameter again: the locus found takes the new range
    // in a step of its own.
    EXPECT_EQ(doc->AddLocus(p, t, SCReal(0), SCReal(2), false).lock(), locus);
    EXPECT_EQ(ItemsOf<vnLocus>().size(), 1u);
    EXPECT_EQ(CurrentLabel(), "Set Curve Parameters");

    // Objects that cannot be traced give nothing.
    auto centre = AddPointStep(2, 1);
    auto far = AddPointStep(3, 3);
    auto circle = Circle(p, centre);
    auto conic =
        std::make_shared<TestDocItem>(10, Engine().AddCentralConic(p->GetSCGObject(), centre->GetSCGObject(),
                                                                   far->GetSCGObject(), 0, false));
    Items().Add(conic);
    EXPECT_TRUE(doc->AddLocus(conic, t, SCReal(0), SCReal(1), false).expired());
    // This overload takes a position before the limits. A circle with -1 is refused, and so is a
    // point with 0.
    EXPECT_TRUE(doc->AddLocus(circle, t, -1, SCReal(0), SCReal(1), false).expired());
    EXPECT_TRUE(doc->AddLocus(p, t, 0, SCReal(0), SCReal(1), false).expired());
}

// Collects the sampled pieces of a curve over a wide region.
class CollectingTarget : public GraphDrawTarget
{
public:
    // The two numbers after the points are ignored, because the checks need only positions. Points
    // shared by neighbouring pieces are stored twice, which does no harm to a check of distances
    // and extremes.
    void AddSegment(const s_point& a, const s_point& b, SCReal, SCReal) override
    {
        points.push_back(a);
        points.push_back(b);
    }
    SCReal Resolution() const override { return SCReal(0.01); }
    // The region is much larger than the circle traced below, so that no part of the curve falls
    // outside it.
    s_region VisibleRegion() const override { return s_region(SCReal(-50), SCReal(-50), SCReal(50), SCReal(50)); }

    std::vector<s_point> points;
};

TEST_F(AddConstructionsTest, LocusOfARotatedPointIsTheCircleAboutTheCentre)
{
    // The rotation's angle is a variable typed by name, as in the rotation
    // dialog; the locus runs it over a whole turn.
    for (const wchar_t* name : {L"theta", L"\u03b8"}) {
        // The trace text stays in plain letters, so the Greek name is described instead of
        // printed.
        SCOPED_TRACE(name[0] == L't' ? "theta" : "greek theta");
        TearDown();
        SetUp();
        auto a = AddPointStep(0, 0);
        auto b = Point(3, 1);
        Segment(a, b);
        auto c = Point(5, 2);
        // C = (5, 2) turns about B = (3, 1), so its image stays at distance sqrt(2^2 + 1^2), about
        // 2.236, from B.
        const auto rotation =
            std::dynamic_pointer_cast<vnRotation>(doc->AddRotation({c}, b, vnValueRef(name, 0)).lock());
        ASSERT_TRUE(rotation);
        ASSERT_EQ(rotation->GetTransformedItems().size(), 1u);
        const vnItemPtr image = rotation->GetTransformedItems().front().item.lock();
        ASSERT_TRUE(image);
        doc->ResolveAndUpdate();

        const SymScalar parameter(std::wstring(name), SCReal(1));
        const auto locus = std::dynamic_pointer_cast<vnLocus>(
            doc->AddLocus(image, parameter, SCReal(0), SCReal(6.2832), true).lock());
        ASSERT_TRUE(locus);
        doc->ResolveAndUpdate();
        // Refreshes the parametric form of the loci after the figure has been resolved. The checks
        // below and the graph depend on that form.
        vnDoc::UpdateLocusParametricVisitor parametric(doc);
        doc->Accept(parametric, false);
        ASSERT_TRUE(locus->HasParametricForm());
        EXPECT_FALSE(locus->IsConstant());
        EXPECT_TRUE(locus->IsShown(*doc->CreateItemLookup(), false));

        // The sampled curve is the circle about B through C, all the way round.
        const std::unique_ptr<Graph> graph = locus->CreateGraph();
        ASSERT_TRUE(graph);
        CollectingTarget target;
        graph->Draw(target);
        // Guards the loop below, which would prove nothing about an empty or nearly empty curve.
        ASSERT_GT(target.points.size(), 20u);
        const double radius = std::hypot(2.0, 1.0);
        // The starting values lie outside the expected heights, about -1.236 to 3.236, so the
        // first sampled point replaces both.
        double lowest = 10;
        double highest = -10;
        for (const s_point& p : target.points) {
            ASSERT_NEAR(std::hypot(p.x.x - 3, p.y.x - 1), radius, 1e-6);
            lowest = std::min(lowest, p.y.x);
            highest = std::max(highest, p.y.x);
        }
        // The tolerance is wider than for the radius because a sample need not fall exactly on the
        // lowest or highest point. An arc short of the full turn could pass the radius check but
        // miss one of these.
        EXPECT_NEAR(lowest, 1 - radius, 0.05);
        EXPECT_NEAR(highest, 1 + radius, 0.05);
    }
}

TEST_F(AddConstructionsTest, LocusOfACircleMakesBothEnvelopeBranches)
{
    auto circle = Circle(AddPointStep(0, 0), AddPointStep(1, 0));
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    const std::size_t entries = Entries();
    const auto result =
        std::dynamic_pointer_cast<vnLocus>(doc->AddLocus(circle, t, SCReal(0), SCReal(1), false).lock());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetCircleEnvelopePosition(), 1);
    const auto loci = ItemsOf<vnLocus>();
    ASSERT_EQ(loci.size(), 2u);
    // The returned locus has position 1, so a sum of 1 leaves position 0 for the other. The order
    // of the list does not matter.
    EXPECT_EQ(loci[0]->GetCircleEnvelopePosition() + loci[1]->GetCircleEnvelopePosition(), 1);
    // Two loci are added, but they share a single undo step.
    EXPECT_EQ(Entries(), entries + 1);

    // Asked again, both are found and nothing is added.
    EXPECT_EQ(doc->AddLocus(circle, t, SCReal(0), SCReal(1), false).lock(), result);
    EXPECT_EQ(ItemsOf<vnLocus>().size(), 2u);
}

TEST_F(AddConstructionsTest, ArcMakesMissingEndPointsOnItsCircle)
{
    auto centre = AddPointStep(0, 0);
    auto circle = Circle(centre, AddPointStep(2, 0));
    // The circle is hidden first, to show that putting points and an arc on it does not make it
    // visible again.
    Hide(circle);
    const std::size_t entries = Entries();
    const std::size_t incidences = ItemsOf<vnIncidence>().size();

    // Both references start empty, and the call fills them with the points it makes.
    vnItemRef start;
    vnItemRef end;
    const auto arc = std::dynamic_pointer_cast<vnArc>(
        doc->AddArc(circle, SCReal(0), SCReal(M_PI / 2), false, start, end).lock());
    ASSERT_TRUE(arc);
    ASSERT_FALSE(start.expired());
    ASSERT_FALSE(end.expired());
    EXPECT_EQ(arc->GetFirstPoint().lock(), start.lock());
    EXPECT_EQ(arc->GetSecondPoint().lock(), end.lock());
    EXPECT_EQ(arc->GetCurve().lock(), circle);
    // On a circle of radius 2 about the origin, angle 0 gives (2, 0) and angle pi/2 gives (0, 2).
    EXPECT_NEAR(At(start.lock()).x.x, 2, 1e-9);
    EXPECT_NEAR(At(end.lock()).y.x, 2, 1e-9);
    // Each of the two new points needs an incidence to hold it on the circle.
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), incidences + 2);
    EXPECT_EQ(ItemsOf<vnArc>().size(), 1u);
    EXPECT_FALSE(IsItemVisible(*circle));
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentLabel(), "Add Arc");
    SCReal length;
    ASSERT_TRUE(Engine().MeasureArcLengthValue(arc->GetSCGObject(), length));
    // Radius 2 times angle pi/2 gives pi. The other way round the circle would measure 3 pi, so
    // this also fixes the direction of the arc.
    EXPECT_NEAR(length.x, M_PI, 1e-9);

    // A given start point is used as it is; only the end is made.
    vnItemRef other;
    const std::size_t points = ItemsOf<vnPoint>().size();
    // A copy is passed because the call may write to its argument. The start reference then
    // remains for comparison.
    vnItemRef onCircle = start;
    ASSERT_FALSE(doc->AddArc(circle, SCReal(0), SCReal(M_PI), false, onCircle, other).expired());
    EXPECT_EQ(onCircle.lock(), start.lock());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1);

    // Not a circle, or an end that is no point: nothing, no step.
    const std::size_t before = Entries();
    vnItemRef none;
    vnItemRef bad = circle;
    // The first call has a point where the circle belongs, and the second has the circle as its
    // start point.
    EXPECT_TRUE(doc->AddArc(centre, SCReal(0), SCReal(1), false, none, other).expired());
    EXPECT_TRUE(doc->AddArc(circle, SCReal(0), SCReal(1), false, bad, none).expired());
    // This reference was the empty end in the second refused call, so no end point may have been
    // left in it.
    EXPECT_TRUE(none.expired());
    EXPECT_EQ(Entries(), before);
}

} // namespace
