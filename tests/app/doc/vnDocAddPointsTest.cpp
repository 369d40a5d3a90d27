/*
 * Adds points and incidences through the document and checks the items, their history labels and
 * their numeric positions. Adding a point makes a point with its label, or shows a hidden point
 * that lies within the given tolerance. Snapping only computes a position from a click and up to
 * two objects. Adding an incidence ties a point to a curve, returns the existing item when the
 * same pair is given again, and supplies a tangent line at the point once the document has been
 * updated.
 */
#include <functional>

#include "doc/DocTestFixture.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocEquivalence.h"
#include "geom/s_region.h"

namespace {

class AddPointsTest : public DocTestFixture
{
protected:
    static void Hide(const vnItemPtr& item)
    {
        vnDisplayProperties properties = *item->GetDisplayProperties();
        properties.SetVisible(false);
        item->SetDisplayProperties(properties);
    }
};

TEST_F(AddPointsTest, NewPointHasNameAndLabelAndUndoesAsOneStep)
{
    AddPointStep(5, 5);
    const std::size_t before = Items().Size();
    const vnItemPtr point = doc->AddPoint(s_point(1, 2), SCReal(0.5)).lock();
    ASSERT_TRUE(point);
    EXPECT_FALSE(point->GetSCGObject().GetNameText().empty());
    const s_point at = GetPointLocation(point->GetSCGObject());
    EXPECT_DOUBLE_EQ(at.x.x, 1);
    EXPECT_DOUBLE_EQ(at.y.x, 2);
    // Two more items: the point and its label.
    ASSERT_EQ(Items().Size(), before + 2);

    // The label is a separate item whose parent is the point.
    std::shared_ptr<vnLabel> label;
    // The loop runs to the end, so the last label in draw order is kept; the parent check below
    // ties it to the new point.
    for (const auto& entry : Items().DrawOrder())
        if (auto candidate = std::dynamic_pointer_cast<vnLabel>(entry))
            label = candidate;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetParentItem(0).lock(), point);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Point");

    ASSERT_TRUE(History().Undo());
    // A single undo takes away both the point and its label, which shows they were stored as one
    // step.
    EXPECT_EQ(Items().Size(), before);
}

TEST_F(AddPointsTest, HiddenPointWithinToleranceIsShownInsteadOfAdded)
{
    auto first = AddPointStep(1, 1);
    // About 0.071 away from (1, 1), since 0.05 times the square root of 2 is 0.0707, so it falls
    // within the tolerance of 0.1 used below.
    auto second = Point(1.05, 1.05);
    Hide(first);
    Hide(second);
    const std::size_t items = Items().Size();

    // Tolerance 0 always makes a new point, even exactly on a hidden one.
    const vnItemPtr fresh = doc->AddPoint(s_point(1, 1), SCReal(0)).lock();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Items().Size(), items + 2);

    // Both hidden points lie within the tolerance: the last one visited wins.
    vnDoc::FindEquivalentHiddenPointVisitor order(s_point(1, 1), SCReal(0.1));
    // Has to run before AddPoint: that call shows one of the two points, which would then no
    // longer count as hidden. Using the document's own visitor keeps the test free of any
    // assumption about the visiting order.
    doc->Accept(order, false);
    const vnItemPtr expected = order.GetFoundItem().lock();
    ASSERT_TRUE(expected);
    const vnItemPtr shown = doc->AddPoint(s_point(1, 1), SCReal(0.1)).lock();
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(IsItemVisible(*shown));
    // Still the two items of the fresh point; showing a hidden point adds none.
    EXPECT_EQ(Items().Size(), items + 2);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Show Item");
}

TEST_F(AddPointsTest, SnapPosition)
{
    auto a = Point(0, 0), b = Point(2, 2), c = Point(0, 2), d = Point(2, 0), e = Point(0, 3), f = Point(2, 5);
    auto rising = Segment(a, b);
    // This is y = 2 - x and meets y = x at (1, 1), inside the wide region but outside the one that
    // starts at (5, 5).
    auto falling = Segment(c, d);
    auto parallel = Segment(e, f); // y = x + 3
    const s_point click(0.9, 1.2);
    const s_region wide(s_point(-10, -10), s_point(10, 10));
    const s_region away(s_point(5, 5), s_point(10, 10));
    struct Case
    {
        // Kind 4 looks for the crossing of two objects and kind 1 for the nearest point on the
        // first. Kinds 0 and 2 give back the click, as does kind 4 when it finds no usable
        // crossing. For kind 1 the click (0.9, 1.2) drops onto y = x at (0.9 + 1.2) / 2 = 1.05.
        int kind;
        vnItemPtr first, second;
        const s_region* region;
        double x, y;
    } cases[] = {
        {4, rising, falling, &wide, 1, 1},       // the crossing
        {4, rising, falling, &away, 0.9, 1.2},   // crossing outside the region
        {4, rising, parallel, &wide, 0.9, 1.2},  // distinct parallel lines
        {4, rising, nullptr, &wide, 0.9, 1.2},   // one object missing
        {1, rising, nullptr, &wide, 1.05, 1.05}, // nearest point on the line
        {0, rising, falling, &wide, 0.9, 1.2},   {2, rising, nullptr, &wide, 0.9, 1.2},
    };
    for (const Case& test : cases) {
        const s_point p = doc->SnapPointPosition(click, test.kind, test.first, test.second, *test.region);
        EXPECT_NEAR(p.x.x, test.x, 1e-9) << test.kind;
        EXPECT_NEAR(p.y.x, test.y, 1e-9) << test.kind;
    }
    // Neither building this figure nor snapping may store a step.
    EXPECT_EQ(History().GetCount(), 0u);
}

TEST_F(AddPointsTest, IncidenceIsFoundAgainAndPutsThePointFirst)
{
    auto a = Point(0, 0), b = Point(4, 0);
    auto line = Segment(a, b);
    auto p = AddPointStep(1, 1);

    // Given curve first: the point's object still goes first.
    const vnItemPtr incidence = doc->AddIncidence(line, p).lock();
    ASSERT_TRUE(incidence);
    const auto* record = dynamic_cast<vnIncidence*>(incidence.get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetPointObject(), p->GetSCGObject());
    EXPECT_EQ(record->GetCurve(), line->GetSCGObject());
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Incidence");
    const std::size_t entries = History().GetCount();

    // With the arguments swapped the same item comes back, so the order in which point and curve
    // are given does not matter.
    EXPECT_EQ(doc->AddIncidence(p, line).lock(), incidence);
    EXPECT_EQ(History().GetCount(), entries);

    // Gone references: nothing.
    EXPECT_TRUE(doc->AddIncidence(vnItemRef(), line).expired());
    EXPECT_EQ(History().GetCount(), entries);
}

// A point put on a parametric curve or on a locus: the incidence's tangent
// line passes through the point along the curve. Both curves are the
// parabola y = x^2, whose direction at x is (1, 2x); the locus's line is the
// engine's numeric one, so it is only close.
TEST_F(AddPointsTest, IncidenceOnACurveGivesTheTangentThroughItsPoint)
{
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    struct Case
    {
        const char* curve;
        // A function rather than a finished item: each curve is added only when its case runs, so
        // the traced point of the locus does not exist during the first case.
        std::function<vnItemRef()> add;
        double tolerance;
    };
    const Case cases[] = {
        {"parametric curve",
         [&] {
             return doc->AddFunction(t, t * t, t, vnFunction::kParametric, SymScalar(SCReal(-2)),
                                     SymScalar(SCReal(2)));
         },
         1e-9},
        {"locus",
         [&] {
             // Starts where t = 0.5 puts it, at (0.5, 0.25), before the engine ties its
             // coordinates to (t, t * t).
             auto traced = AddPointStep(0.5, 0.25);
             if (!Engine().AddCoordinates(traced->GetSCGObject(), t, t * t))
                 return vnItemRef();
             return doc->AddLocus(traced, t, SCReal(-2), SCReal(2), true);
         },
         1e-2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        const vnItemRef curve = c.add();
        ASSERT_FALSE(curve.expired());
        // Placed off the parabola on purpose: 1.2 squared is 1.44, not 1.1. The incidence and the
        // update that follows must bring it onto the curve.
        auto p = AddPointStep(1.2, 1.1);
        const auto incidence = std::dynamic_pointer_cast<vnIncidence>(doc->AddIncidence(p, curve).lock());
        ASSERT_TRUE(incidence);
        doc->UpdateAll(false);
        const s_point at = GetPointLocation(p->GetSCGObject());
        ASSERT_NEAR(at.y.x, at.x.x * at.x.x, 1e-6) << "the point lies on the curve";
        // Keeps the check away from the vertex, where the tangent is horizontal; beyond 0.5 the
        // slope 2x is greater than 1.
        ASSERT_GT(at.x.x, 0.5);

        s_line tangent;
        ASSERT_TRUE(incidence->GetTangentLine(tangent));
        // Dividing by the length of the normal turns the line's value at the point into a
        // distance, so the tolerance does not depend on how the line is scaled.
        const s_vector normal = tangent.GetVector();
        const s_vector along(1, 2 * at.x.x);
        EXPECT_NEAR(s_line::Evaluate(at, tangent).x / normal.Length().x, 0, c.tolerance);
        // The cosine of the angle between normal and curve direction, zero for a true tangent. At
        // x = 1 the direction is (1, 2), and a normal (2, -1) gives 2 - 2 = 0.
        EXPECT_NEAR((normal.x * along.x + normal.y * along.y).x / (normal.Length() * along.Length()).x, 0,
                    c.tolerance);
    }
}

} // namespace
