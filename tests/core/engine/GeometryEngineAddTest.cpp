/*
 * Checks how GeometryEngine builds points, lines, circles and constraints, how it refuses bad or
 * duplicate requests, and how the solved figure comes out. Tests share no state: each builds its
 * own engine, adds points first because segments, circles and constraints are given existing
 * objects, then reads results back through the returned handles. Constraint adds report acceptance
 * through an ok flag as well as the handle. Where geometry is measured after constraints are
 * added, ResolveConstraints must run first and return 0, since the points only then sit where the
 * constraints put them. Removal is followed through a collector that records the objects reported
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

namespace {

// Records removals by raw object address, so a test can look up the pointer of a handle it still
// holds. A new key starts at zero in std::map, so the first report of an object stores 1.
struct CountingCollector : RemovedObjectCollector
{
    void Collect(const gobject_ptr& object) override { ++seen[object.Get()]; }
    std::map<const gobject*, int> seen;
};

// The cast is unchecked, so the handle must hold a non-null gpoint. The position is returned by
// value as it stands at the call; call again after ResolveConstraints to see where the point
// moved.
s_point At(const gobject_ptr& point)
{
    return static_cast<gpoint*>(point.Get())->as_point();
}

// Measures between the current positions, so the same pair can give different lengths before and
// after a solve. Both handles must hold points, as At requires.
double Length(const gobject_ptr& a, const gobject_ptr& b)
{
    return s_vector::Distance(At(a), At(b)).x;
}

} // namespace

TEST(GeometryEngineAdd, PointsAndSegmentsAreNamedOnRequest)
{
    GeometryEngine engine;
    // A second, empty engine supplies the expected first name, so asking for it cannot advance the
    // name sequence of the engine under test.
    GeometryEngine fresh;
    const std::wstring firstLineName =
        fresh.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kLines).GetText();
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0), true);
    gobject_ptr b = engine.AddPoint(SymScalar(3), SymScalar(4));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(engine.FindObjectByName(a->name().GetText()).Get(), a.Get());
    EXPECT_NEAR(At(b).x.x, 3, 1e-12);
    EXPECT_NEAR(At(b).y.x, 4, 1e-12);

    gobject_ptr named = engine.AddSegment(a, b, true);
    ASSERT_TRUE(named);
    // Segments draw their names from the kLines sequence, and this is the first line named, so it
    // must match the first name of an untouched generator.
    EXPECT_EQ(named->name().GetText(), firstLineName);
    EXPECT_EQ(engine.FindObjectByName(firstLineName).Get(), named.Get());
    // An object added without a name has empty text but is still held by the engine, hence the
    // index check below.
    gobject_ptr unnamed = engine.AddVector(a, b, false);
    ASSERT_TRUE(unnamed);
    EXPECT_TRUE(unnamed->name().GetText().empty());
    EXPECT_GE(engine.IndexOfObject(unnamed), 0);

    gobject_ptr line = engine.AddLine(SymScalar(1), SymScalar(1), SymScalar(-1), true);
    ASSERT_TRUE(line);
    EXPECT_GE(engine.IndexOfObject(line), 0);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
}

TEST(GeometryEngineAdd, BadArgumentsChangeNothing)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    // Taken after the one valid point is in, so the comparison at the end fails if a refused call
    // leaves anything behind.
    const int count = engine.objects().count_all();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(engine.AddPoint(SymScalar(SCReal(inf)), SymScalar(0), true));
    EXPECT_FALSE(engine.AddPoint(SymScalar(1), SymScalar(SCReal(nan))));

    // Set to true before each refused call, so that reading false proves the call itself wrote the
    // flag.
    bool ok = true;
    EXPECT_FALSE(engine.AddSegment(a, gobject_ptr(), true));
    EXPECT_FALSE(engine.AddDistance(gobject_ptr(), a, SymScalar(2), &ok));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(engine.AddAngle(a, gobject_ptr(), SymScalar(1), &ok, 1, 1));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(engine.AddIncidence(gobject_ptr(), a, &ok));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(engine.AddPerpendicularConstraint(a, gobject_ptr(), &ok));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(engine.AddRadius(gobject_ptr(), SymScalar(1), &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.objects().count_all(), count);
}

TEST(GeometryEngineAdd, SecondDistanceBetweenTheSamePointsIsRefused)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    // From (0,0) to (3,4) is already 5 long, so the first constraint holds as placed. Had the
    // later value 7 been taken too, the two could not both be met.
    gobject_ptr b = engine.AddPoint(SymScalar(3), SymScalar(4));
    bool ok = false;
    gobject_ptr first = engine.AddDistance(a, b, SymScalar(5), &ok);
    EXPECT_TRUE(ok);
    // The ends are swapped on purpose: a distance on (a, b) also blocks one on (b, a).
    EXPECT_FALSE(engine.CanAddDistance(b, a));
    // Tagged as a distance after the add between two points.
    EXPECT_EQ(static_cast<SymDistance*>(first.Get())->value_ref().GetNode()->GetQuantityTag(), 1u);
    // With an ok pointer, a refused distance still comes back as a non-null object, but it is not
    // in the engine, which the negative index shows. Callers must test ok here, not the handle;
    // the form without ok returns an empty handle instead.
    gobject_ptr second = engine.AddDistance(b, a, SymScalar(7), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(second);
    EXPECT_LT(engine.IndexOfObject(second), 0);
    EXPECT_FALSE(engine.AddDistance(b, a, SymScalar(7))); // the form without ok
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(Length(a, b), 5, 1e-9);
}

TEST(GeometryEngineAdd, AngleValues)
{
    // Nothing is resolved in this test. Only the stored values are checked, so the angles need not
    // fit the placed points: AB and CD start parallel yet are given 90 degrees.
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(0));
    gobject_ptr c = engine.AddPoint(SymScalar(0), SymScalar(2));
    gobject_ptr d = engine.AddPoint(SymScalar(2), SymScalar(2));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr ac = engine.AddSegment(a, c, false);
    gobject_ptr cd = engine.AddSegment(c, d, false);

    // A single variable is given the range of an angle.
    const SymScalar t(std::wstring(L"t"), SCReal(1.0));
    bool ok = false;
    gobject_ptr angle = engine.AddAngle(ab, ac, t, &ok, 1, 1);
    EXPECT_TRUE(ok);
    SCReal min, max;
    // Guards the cast on the next line. The range is read through the test's own t, so AddAngle
    // must have set it on the node that t refers to.
    ASSERT_TRUE(t.GetNode()->IsVariable());
    ASSERT_TRUE(static_cast<RVVariable*>(t.GetNode())->GetRange(min, max));
    EXPECT_DOUBLE_EQ(min.x, 0);
    EXPECT_DOUBLE_EQ(max.x, 2 * M_PI);
    EXPECT_EQ(static_cast<SymAngle*>(angle.Get())->value_ref().GetNode()->GetQuantityTag(), 3u);
    EXPECT_FALSE(engine.CanAddAngle(ac, ab));

    // Degrees become radians as pi times the value over 180.
    gobject_ptr degrees = engine.AddAngle(ab, cd, SymScalar(90), &ok, 1, 1, true);
    EXPECT_NEAR(static_cast<SymAngle*>(degrees.Get())->angle().value().GetValue().x, M_PI / 2, 1e-12);
    // Kept as the quotient (a product with the divisor's reciprocal), not
    // simplified to a multiple of pi.
    const SymScalar& radians = static_cast<SymAngle*>(degrees.Get())->angle().value();
    EXPECT_EQ(radians.GetNode()->Kind(), RValue::kProduct);
    EXPECT_NE(radians.GetText(6).find(L"180"), std::wstring::npos);

    // A perpendicular constraint is stored as a SymAngle with the value pi / 2, which is why the
    // result can be cast to that type.
    gobject_ptr perpendicular = engine.AddPerpendicularConstraint(ac, cd, &ok);
    EXPECT_TRUE(ok);
    const SymScalar& right = static_cast<SymAngle*>(perpendicular.Get())->angle().value();
    EXPECT_NEAR(right.GetValue().x, M_PI / 2, 1e-12);
    EXPECT_EQ(right.GetNode()->Kind(), RValue::kProduct);
    EXPECT_EQ(right.GetNode()->OperandCount(), 2);
}

// An incidence joins a point to a line or curve; a constraint at either
// end is refused, whichever order the ends come in, and nothing is added.
TEST(GeometryEngineAdd, IncidenceWithAConstraintAtAnEndIsRefused)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr m = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr p = engine.AddPoint(SymScalar(2), SymScalar(3));
    gobject_ptr focus = engine.AddPoint(SymScalar(0), SymScalar(2));
    gobject_ptr parabola = engine.AddParabola(focus, a, false);
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr midpoint = engine.AddMidpointConstraint(a, b, m);
    gobject_ptr distance = engine.AddDistance(p, focus, SymScalar(3));
    ASSERT_TRUE(parabola && ab && midpoint && distance);
    // Covers a midpoint and a distance constraint, each paired with a point and with a line or
    // curve, with several pairs in both orders.
    const std::pair<gobject_ptr, gobject_ptr> rows[] = {
        {midpoint, parabola}, {parabola, midpoint}, {midpoint, ab}, {p, midpoint}, {midpoint, p}, {distance, ab},
        {p, distance},
    };
    for (const auto& [first, second] : rows) {
        bool ok = true;
        // The streamed type codes tell which row failed, since all rows share this one
        // expectation.
        EXPECT_FALSE(engine.AddIncidence(first, second, &ok)) << first->type_code() << " on " << second->type_code();
        EXPECT_FALSE(ok);
    }
    // A point on the parabola is still taken.
    bool ok = false;
    EXPECT_TRUE(engine.AddIncidence(p, parabola, &ok));
    EXPECT_TRUE(ok);
}

TEST(GeometryEngineAdd, IncidenceTangencyAndRadius)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr p = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr q = engine.AddPoint(SymScalar(2), SymScalar(3));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    bool ok = true;
    // Two points are refused, as neither is a line or curve for the other to lie on.
    EXPECT_FALSE(engine.AddIncidence(p, q, &ok));
    EXPECT_FALSE(ok);
    // The arguments are exchanged when the second is the point.
    gobject_ptr on = engine.AddIncidence(ab, p, &ok);
    ASSERT_TRUE(on);
    EXPECT_TRUE(ok);
    // The segment was passed first, yet the point is stored as the first end, so code reading an
    // incidence can rely on that order.
    EXPECT_EQ(static_cast<edge*>(on.Get())->first(), p.Get());
    EXPECT_FALSE(engine.AddIncidence(p, ab, &ok)); // already there
    EXPECT_FALSE(ok);

    // A numeric circle stands in for the circle kinds.
    gobject_ptr circle(new gcircle(static_cast<gpoint*>(q.Get()), static_cast<gpoint*>(a.Get())));
    ASSERT_TRUE(engine.add_gobject(circle.Get()));
    EXPECT_TRUE(engine.CanAddRadius(circle));
    gobject_ptr radius = engine.AddRadius(circle, SymScalar(2), &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(engine.CanAddRadius(circle));
    // Removing the radius makes the circle eligible again, so the refusal depends on a radius
    // constraint being present. The collector may be null when the caller needs no report.
    engine.RemoveObject(radius, nullptr, false);
    EXPECT_TRUE(engine.CanAddRadius(circle));

    gobject_ptr tangent = engine.AddTangency(ab, circle, &ok);
    EXPECT_TRUE(tangent);
    EXPECT_TRUE(ok);
}

TEST(GeometryEngineAdd, TriangleEndToEnd)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0), true);
    // The starting figure meets none of the constraints: AB is sqrt(17), about 4.12, AC is
    // sqrt(10), about 3.16, and the angle between them is about 57.5 degrees. The solve therefore
    // has to move points.
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(1), true);
    gobject_ptr c = engine.AddPoint(SymScalar(1), SymScalar(3), true);
    gobject_ptr ab = engine.AddSegment(a, b, true);
    gobject_ptr ac = engine.AddSegment(a, c, true);
    gobject_ptr bc = engine.AddSegment(b, c, true);
    bool ok = false;
    engine.AddDistance(a, b, SymScalar(5), &ok);
    EXPECT_TRUE(ok);
    engine.AddDistance(a, c, SymScalar(3), &ok);
    EXPECT_TRUE(ok);
    engine.AddAngle(ab, ac, SymScalar(90), &ok, 1, 1, true);
    EXPECT_TRUE(ok);
    for (const gobject_ptr& object : {a, b, c, ab, ac, bc})
        EXPECT_EQ(engine.FindObjectByName(object->name().GetText()).Get(), object.Get());

    // Fatal on failure, because the lengths below mean nothing unless the solve succeeded.
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    for (const gobject_ptr& object : {a, b, c, ab, ac, bc})
        EXPECT_TRUE(object->is_valid());
    EXPECT_NEAR(Length(a, b), 5, 1e-9);
    EXPECT_NEAR(Length(a, c), 3, 1e-9);
    const s_vector u = At(b) - At(a);
    const s_vector v = At(c) - At(a);
    // A zero dot product proves the right angle whichever way round the solver turned the
    // triangle.
    EXPECT_NEAR((u.x * v.x + u.y * v.y).x, 0, 1e-9);
    // BC has no constraint of its own; its length follows from the right angle, as sqrt(5 * 5 + 3
    // * 3).
    EXPECT_NEAR(Length(b, c), std::sqrt(34.0), 1e-9);

    // Removing B takes its segments, its distance and the angle on AB.
    CountingCollector collector;
    engine.RemoveObject(b, &collector, true);
    EXPECT_EQ(collector.seen.count(ab.Get()), 1u);
    EXPECT_EQ(collector.seen.count(bc.Get()), 1u);
    EXPECT_LT(engine.IndexOfObject(b), 0);
    // AC does not use B, so it stays, and its distance of 3 must still hold after another solve.
    EXPECT_GE(engine.IndexOfObject(ac), 0);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(Length(a, c), 3, 1e-9);
}

TEST(GeometryEngineAdd, CirclesAreNamedResolvedAndTouch)
{
    GeometryEngine engine;
    GeometryEngine fresh;
    const std::wstring firstCircleName =
        fresh.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kCircles).GetText();
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(1), SymScalar(0));
    gobject_ptr c = engine.AddPoint(SymScalar(5), SymScalar(0));
    gobject_ptr d = engine.AddPoint(SymScalar(5), SymScalar(1));
    // This refused call asks for a name, yet the next circle must still get the first circle name,
    // so a failed add uses none up.
    EXPECT_FALSE(engine.AddCircle(a, gobject_ptr(), true));

    gobject_ptr first = engine.AddCircle(a, b, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type_code(), gobject::kCodeCircle);
    EXPECT_EQ(first->name().GetText(), firstCircleName);
    EXPECT_EQ(engine.FindObjectByName(firstCircleName).Get(), first.Get());
    // Starts with radius 1, from (5,0) to (5,1), so the radius constraint of 2 below must change
    // it.
    gobject_ptr second = engine.AddCircle(c, d, false);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->name().GetText().empty());

    // Radii 1 and 2 held by constraints, and the circles touching: the
    // centres end 3 apart.
    bool ok = false;
    engine.AddRadius(first, SymScalar(1), &ok);
    EXPECT_TRUE(ok);
    engine.AddRadius(second, SymScalar(2), &ok);
    EXPECT_TRUE(ok);
    gobject_ptr touch = engine.AddTangency(first, second, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    for (const gobject_ptr& object : {a, b, c, d, first, second})
        EXPECT_TRUE(object->is_valid());
    EXPECT_NEAR(first->as_circle().radius.x, 1, 1e-9);
    EXPECT_NEAR(second->as_circle().radius.x, 2, 1e-9);
    // The centres start 5 apart and must end at 1 + 2 = 3, the circles touching from outside;
    // touching from inside would give 2 - 1 = 1.
    EXPECT_NEAR(Length(a, c), 3, 1e-9);
    // D defines the second circle, so it must have moved out with the radius from 1 to 2.
    EXPECT_NEAR(Length(c, d), 2, 1e-9);

    // Removing the centre takes the circle with it.
    CountingCollector collector;
    engine.RemoveObject(a, &collector, true);
    EXPECT_EQ(collector.seen.count(first.Get()), 1u);
    EXPECT_LT(engine.IndexOfObject(first), 0);
    // The second circle and its radius remain, and must still solve once the first circle is gone.
    EXPECT_EQ(engine.ResolveConstraints(), 0);
}
