#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DocTestFixture.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnVariableContainer.h"

namespace {

class AddCurvesTest : public DocTestFixture
{
protected:
    // The history's length and the item count, to see that nothing happened.
    struct Trace
    {
        std::size_t entries;
        std::size_t items;
        bool operator==(const Trace&) const = default;
    };
    Trace Now() { return {History().GetCount(), Items().Size()}; }
};

TEST_F(AddCurvesTest, SegmentBetweenJoinedPointsReturnsTheExistingItemAndShowsIt)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 0);
    const vnItemRef first = doc->AddLineSegment(a, b);
    ASSERT_TRUE(first.lock());
    EXPECT_EQ(CurrentStepName(), "Add Line Segment");

    // Hidden, then asked for again from the other end: shown, nothing new.
    ASSERT_TRUE(doc->ShowItem(first, true));
    const std::size_t items = Items().Size();
    EXPECT_EQ(doc->AddLineSegment(b, a).lock(), first.lock());
    EXPECT_EQ(Items().Size(), items);
    EXPECT_EQ(CurrentStepName(), "Show Item");
    EXPECT_TRUE(IsItemVisible(*first.lock()));

    // A vector between the same points is an object of its own, made once;
    // the vector the other way round is another one.
    const vnItemPtr vector = doc->AddVector(a, b).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vnVector>(vector)) << "the segment stood in for the vector";
    EXPECT_EQ(CurrentStepName(), "Add Vector");
    EXPECT_EQ(doc->AddVector(a, b).lock(), vector);
    const vnItemPtr back = doc->AddVector(b, a).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vnVector>(back));
    EXPECT_NE(back, vector);
    EXPECT_EQ(Items().Size(), items + 2);
}

// A circle asked for again on the same centre and point returns the hidden
// item and shows it; centre and point swapped make another circle.
TEST_F(AddCurvesTest, CircleOnTheSameCentreAndPointReturnsTheExistingItem)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 0);
    const vnItemRef first = doc->AddCircle(a, b);
    ASSERT_TRUE(first.lock());
    ASSERT_TRUE(doc->ShowItem(first, true));
    const std::size_t items = Items().Size();
    EXPECT_EQ(doc->AddCircle(a, b).lock(), first.lock());
    EXPECT_EQ(Items().Size(), items);
    EXPECT_TRUE(IsItemVisible(*first.lock()));

    const vnItemPtr swapped = doc->AddCircle(b, a).lock();
    ASSERT_TRUE(swapped);
    EXPECT_NE(swapped, first.lock());
    EXPECT_EQ(Items().Size(), items + 1);
}

TEST_F(AddCurvesTest, NewCurvesAreDrawnBeneathTheirPointsUnderTheirLabels)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto c = AddPointStep(1, 2);
    struct Case
    {
        const char* label;
        std::function<vnItemRef()> add;
    };
    const Case cases[] = {
        {"Add Vector", [&] { return doc->AddVector(a, c); }},
        {"Add Circle", [&] { return doc->AddCircle(a, b); }},
        {"Add Ellipse", [&] { return doc->AddEllipse(a, b, c); }},
        {"Add Hyperbola", [&] { return doc->AddHyperbola(a, b, c); }},
        {"Add Parabola", [&] { return doc->AddParabola(b, c); }},
    };
    for (const Case& test : cases) {
        const vnItemPtr item = test.add().lock();
        ASSERT_TRUE(item) << test.label;
        EXPECT_EQ(CurrentStepName(), test.label);
        EXPECT_TRUE(item->GetSCGObject());
        // Beneath the first of its parents in the drawing order.
        const auto& order = Items().DrawOrder();
        const auto at = std::find(order.begin(), order.end(), item);
        ASSERT_NE(at, order.end());
        EXPECT_TRUE(std::find(std::next(at), order.end(), a) != order.end() ||
                    std::find(std::next(at), order.end(), b) != order.end())
            << test.label;
    }
}

TEST_F(AddCurvesTest, WrongKindsOfArgumentsAddNothingAndRecordNothing)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(2, 0);
    auto c = AddPointStep(1, 3);
    auto circle = Circle(a, b);
    auto segment = Segment(a, c);
    vnItemRef gone;
    {
        auto temporary = Point(5, 5);
        gone = temporary;
        Items().Remove(temporary);
    }
    struct Case
    {
        const char* what;
        std::function<vnItemRef()> add;
    };
    const Case cases[] = {
        {"segment to a circle", [&] { return doc->AddLineSegment(a, circle); }},
        {"vector to a circle", [&] { return doc->AddVector(a, circle); }},
        {"circle about a point through a segment", [&] { return doc->AddCircle(a, segment); }},
        {"segment to an expired point", [&] { return doc->AddLineSegment(a, gone); }},
        {"central conic of kind 2", [&] { return doc->AddCentralConic(a, b, c, 2); }},
        {"central conic of kind -1", [&] { return doc->AddCentralConic(a, b, c, -1); }},
        {"parabola with a circle", [&] { return doc->AddParabola(a, circle); }},
    };
    const Trace before = Now();
    for (const Case& test : cases) {
        EXPECT_TRUE(test.add().expired()) << test.what;
        EXPECT_EQ(Now(), before) << test.what;
    }
}

TEST_F(AddCurvesTest, TraceSetsTheVariableRangeInEitherOrder)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(1, 0);
    // A variable of the engine: the value of a distance.
    const SymScalar t(std::wstring(L"t"), SCReal(1));
    ASSERT_TRUE(Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), t));
    Variables().UpdateFromEngine();
    vnVariable known;
    ASSERT_TRUE(Variables().Find(L"t", known));
    struct Case
    {
        double start;
        double end;
        double minimum;
        double maximum;
    };
    const Case cases[] = {{5, 2, 2, 5}, {-1, 4, -1, 4}, {3, 3, 3, 3}};
    for (const Case& test : cases) {
        vnItemRef trace = doc->AddTrace(t, SCReal(test.start), SCReal(test.end), SCReal(10), {a}, true);
        ASSERT_TRUE(trace.lock()) << test.start;
        EXPECT_EQ(CurrentStepName(), "Add Trace");
        vnVariable record;
        ASSERT_TRUE(Variables().Find(L"t", record));
        EXPECT_DOUBLE_EQ(record.minimum.x, test.minimum) << test.start;
        EXPECT_DOUBLE_EQ(record.maximum.x, test.maximum) << test.start;
        Items().Remove(trace.lock());
    }

    // Without the range flag, as a file load adds it, the limits stay.
    Variables().Get(L"t").minimum = SCReal(-7);
    ASSERT_TRUE(doc->AddTrace(t, SCReal(0), SCReal(1), SCReal(10), {a}, false).lock());
    EXPECT_DOUBLE_EQ(Variables().Get(L"t").minimum.x, -7);
}

TEST_F(AddCurvesTest, TraceOfAnEmptySelectionOpensNoStep)
{
    AddPointStep(0, 0);
    doc->ClearSelection();
    const Trace before = Now();
    EXPECT_TRUE(doc->AddTraceOfSelection(SymScalar(std::wstring(L"t"), SCReal(0)), SCReal(0), SCReal(1),
                                         SCReal(10), true)
                    .expired());
    EXPECT_EQ(Now(), before);
}

TEST_F(AddCurvesTest, TangentToACircleStartsPerpendicularToTheRadius)
{
    auto centre = AddPointStep(0, 0);
    auto through = AddPointStep(0, 2);
    auto circle = doc->AddCircle(centre, through);
    auto p = AddPointStep(2, 0);
    vnItemRef point = p;
    const vnItemPtr tangent = doc->AddTangentToCurve(circle, point).lock();
    ASSERT_TRUE(tangent);
    EXPECT_EQ(point.lock(), p);
    EXPECT_EQ(CurrentStepName(), "Add Tangent to Curve");
    s_line line = std::static_pointer_cast<vnLine>(tangent)->GetNumericLine();
    line.Normalize();
    // The normal lies along the radius through P: the line x = 2.
    EXPECT_NEAR(std::abs(line.n.x.x), 1, 1e-9);
    EXPECT_NEAR(line.n.y.x, 0, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(2, 7), line).x, 0, 1e-9);
}

// No line through a point inside a circle or conic (the side its focus is on)
// touches it: such a tangent is refused and leaves no trace, where the solver
// once moved the curve to make one. A point outside has its tangent.
TEST_F(AddCurvesTest, TangentThroughAPointInsideTheCurveIsRefused)
{
    struct Case {
        const char* curve;
        double insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {"circle", 0, 0, 5, 0},     {"circle", 1, 1, 0, 3},   {"ellipse", 0, 0, 0, 4},
        {"hyperbola", 4, 0, 0, 2},  {"parabola", 0, 2, 0, -2},
    };
    // (0, 2) and not the hyperbola's centre: from the centre no line touches
    // it (the asymptotes only at infinity), and a tangent there is refused.
    // Each figure stands apart from the others, 20 units to the right.
    double x0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        x0 += 20;
        const auto at = [&](double x, double y) { return AddPointStep(x0 + x, y); };
        vnItemRef curve;
        const std::string kind = c.curve;
        if (kind == "circle") {
            curve = doc->AddCircle(at(0, 0), at(2, 0));
        } else if (kind == "parabola") {
            curve = doc->AddParabola(at(0, 1), at(0, 0));
        } else {
            // Foci (-2, 0) and (2, 0); the ellipse through (0, 3), the
            // hyperbola through (1, 0).
            const auto f1 = at(-2, 0);
            const auto f2 = at(2, 0);
            curve = kind == "ellipse" ? doc->AddEllipse(f1, f2, at(0, 3)) : doc->AddHyperbola(f1, f2, at(1, 0));
        }
        ASSERT_FALSE(curve.expired());
        vnItemRef inside = at(c.insideX, c.insideY);
        const Trace before = Now();
        EXPECT_TRUE(doc->AddTangentToCurve(curve, inside).expired());
        EXPECT_EQ(Now(), before);
        vnItemRef outside = at(c.outsideX, c.outsideY);
        EXPECT_FALSE(doc->AddTangentToCurve(curve, outside).expired());
    }
}

TEST_F(AddCurvesTest, TangentToAFunctionStartsHorizontalThroughThePoint)
{
    AddPointStep(0, 0);
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto function =
        std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(-5), SCReal(5));
    ASSERT_TRUE(function->GetSCGObject());
    Items().Add(function);
    auto p = AddPointStep(1, 1);
    vnItemRef point = p;
    const vnItemPtr tangent = doc->AddTangentToCurve(function, point).lock();
    ASSERT_TRUE(tangent);
    s_line line = std::static_pointer_cast<vnLine>(tangent)->GetNumericLine();
    line.Normalize();
    EXPECT_NEAR(line.n.x.x, 0, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(GetPointLocation(p->GetSCGObject()), line).x, 0, 1e-9);
}

TEST_F(AddCurvesTest, TangentToAnUnsupportedCurveLeavesNoTrace)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 1);
    auto segment = doc->AddLineSegment(a, b);
    const Trace before = Now();
    // The second argument is no point: a point is added on the segment and,
    // as no tangent results, taken away again with its label and incidence.
    vnItemRef notAPoint = segment;
    EXPECT_TRUE(doc->AddTangentToCurve(segment, notAPoint).expired());
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(doc->AreUpdatesSuspended());

    vnItemRef point = a;
    vnItemRef expired;
    EXPECT_TRUE(doc->AddTangentToCurve(expired, point).expired());
    EXPECT_EQ(Now(), before);
}

TEST_F(AddCurvesTest, AngleBisectorStartsOnTheChosenBisector)
{
    AddPointStep(0, 0);
    auto l1 = Line(0, 1, 0);
    auto l2 = Line(1, 0, 0);
    const std::size_t items = Items().Size();
    ASSERT_TRUE(doc->AddAngleBisector(l1, l2, 3).lock());
    EXPECT_EQ(CurrentStepName(), "Add Angle Bisector");
    EXPECT_EQ(Items().Size(), items + 2);
    EXPECT_FALSE(doc->AreUpdatesSuspended());
    class NewLines : public vnItemVisitor
    {
    public:
        void VisitLineInfinite(vnLineInfinite& item, const vnItemRef&) override { lines.push_back(&item); }
        std::vector<vnLineInfinite*> lines;
    } visitor;
    doc->Accept(visitor, false);
    ASSERT_EQ(visitor.lines.size(), 3u);
    for (vnLineInfinite* line : visitor.lines) {
        if (line == l1.get() || line == l2.get())
            continue;
        s_line bisector = line->GetNumericLine();
        bisector.Normalize();
        EXPECT_NEAR(std::abs(bisector.n.x.x), std::abs(bisector.n.y.x), 1e-9);
        EXPECT_NEAR(bisector.c.x, 0, 1e-9);
    }
}

TEST_F(AddCurvesTest, RefusedAngleBisectorTakesItsLineAwayAgain)
{
    AddPointStep(0, 0);
    // Parallel lines: the bisector starts as the line x = 0.
    auto l1 = Line(0, 1, 0);
    auto l2 = Line(0, 1, -2);
    const Trace before = Now();
    const vnItemRef bisector = doc->AddAngleBisector(l1, l2, 3);
    if (bisector.expired()) {
        EXPECT_EQ(Now(), before);
    } else {
        EXPECT_EQ(CurrentStepName(), "Add Angle Bisector");
    }
    EXPECT_FALSE(doc->AreUpdatesSuspended());
}

TEST_F(AddCurvesTest, TangentsFromAPointAreTheTwoLinesNeverOneTwiceAndEachMeetsTheCircleOnce)
{
    auto centre = AddPointStep(0, 0);
    auto through = AddPointStep(2, 0);
    auto circle = doc->AddCircle(centre, through);
    const auto tangentFrom = [&](const vnItemPtr& p) {
        vnItemRef point = p;
        return doc->AddTangentToCurve(circle, point);
    };
    const auto numeric = [](const vnItemRef& line) {
        s_line l = std::static_pointer_cast<vnLine>(line.lock())->GetNumericLine();
        l.Normalize();
        return l;
    };

    // From a point outside: two different lines, both through the point and
    // both touching the circle; the same tangent never comes twice.
    auto outside = AddPointStep(6, 2);
    const vnItemRef first = tangentFrom(outside);
    const vnItemRef second = tangentFrom(outside);
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    ASSERT_NE(first.lock(), second.lock());
    const s_point p(SCReal(6), SCReal(2));
    for (const vnItemRef& line : {first, second}) {
        EXPECT_NEAR(s_line::Evaluate(p, numeric(line)).x, 0, 1e-7);
        EXPECT_NEAR(std::abs(s_line::Evaluate(s_point(0, 0), numeric(line)).x), 2, 1e-7);
    }
    const s_line a = numeric(first);
    const s_line b = numeric(second);
    EXPECT_GT(std::abs(a.n.x.x * b.n.y.x - a.n.y.x * b.n.x.x), 0.1) << "not the same direction";
    // Both exist: a third is refused and adds nothing.
    const Trace both = Now();
    EXPECT_TRUE(tangentFrom(outside).expired());
    EXPECT_EQ(Now(), both);

    // A tangent meets its circle once: one point, where it touches, and no
    // second one on a second request.
    const std::size_t points = ItemsOf<vnPoint>().size();
    const vnItemRef touching = doc->AddIntersection(first, circle);
    ASSERT_FALSE(touching.expired());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1);
    EXPECT_NEAR(s_vector::Distance(GetPointLocation(touching.lock()->GetSCGObject()), s_point(0, 0)).x, 2,
                1e-7);
    EXPECT_TRUE(doc->AddIntersection(circle, first).expired());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1);

    // On the circle there is one tangent: asked for again, it is the same.
    auto on = AddPointStep(0, -2);
    const vnItemRef at = tangentFrom(on);
    ASSERT_FALSE(at.expired());
    const std::size_t items = Items().Size();
    EXPECT_EQ(tangentFrom(on).lock(), at.lock());
    EXPECT_EQ(Items().Size(), items);
}

} // namespace
