// The context's known quantities and directions on a figure engine's objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GeometryEngine.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/ExactCircle.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymIncidence.h"
#include "expr/core/RValue.h"
#include "geom/s_line.h"
#include "support/SymValueTestSupport.h"

namespace {

// The number travels with the name, so a formula built from these scalars can be checked both by
// its text and by its value.
SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The context is a reference into the engine, so the engine has to be declared first: it must
// exist when the reference is bound.
struct Figure
{
    GeometryEngine engine;
    SymbolicConstructionContext& context = engine.GetContext();

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p = engine.AddPoint(Real(x), Real(y));
        // Most tests here never resolve constraints, so the exact state that a solve would leave
        // is set by hand.
        p->set_state(gobject::kExactDone);
        return p;
    }
    gobject_ptr Circle(double x, double y, const SymScalar& r)
    {
        gobject_ptr c(new exact_circle(engine.GetFormulas(), x, y, r));
        // The circle comes ready made with its exact centre and radius. The engine is handed the
        // object itself, while c keeps it at hand for the caller.
        engine.add_gobject(c.Get());
        return c;
    }
};

} // namespace

// The known flag tells where the answer came from: true for a stated or already recorded distance,
// false when the call had to compute it.
TEST(SymbolicConstructionContextKnown, DistanceBetweenPrefersTheConstraintAndRecordsWhatItComputes)
{
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(3, 4);
    const gobject_ptr c = f.Point(6, 0);
    ASSERT_TRUE(f.engine.AddDistance(a, b, Var(L"k", 5)));

    bool known = false;
    // The coordinates would also give 5, so only the text k shows that the constraint was read
    // instead.
    EXPECT_EQ(f.context.DistanceBetween(a.Get(), b.Get(), known).GetText(15), L"k");
    EXPECT_TRUE(known);

    // No stated distance: computed, named once and recorded for either order.
    const SymScalar first = f.context.DistanceBetween(b.Get(), c.Get(), known);
    EXPECT_FALSE(known);
    ASSERT_EQ(first.GetNode()->Kind(), RValue::kIntermediateVariable);
    // From (3, 4) to (6, 0) the steps are 3 and -4, so the length is sqrt(9 + 16) = 5.
    EXPECT_DOUBLE_EQ(Fresh(first), 5.0);
    // The ends are swapped on purpose. The first call recorded its result, so this one finds it,
    // sets the flag and returns the same name without using up a new one.
    const SymScalar again = f.context.DistanceBetween(c.Get(), b.Get(), known);
    EXPECT_TRUE(known);
    EXPECT_EQ(again.GetText(15), first.GetText(15));
    // The next name is the one after d[0]: nothing else was used.
    EXPECT_EQ(f.context.NameAsDistance(Var(L"z", 1) + Var(L"w", 1)).GetText(15).substr(0, 4), L"d[1]");
}

// Each tangency or incidence is read as the distance between the centres, or from a centre to the
// line, which is what the expected column holds.
TEST(SymbolicConstructionContextKnown, DistanceValueTurnsIncidencesAndTangenciesIntoCentreDistances)
{
    Figure f;
    const SymScalar r = Var(L"r", 2);
    const gobject_ptr p = f.Point(2, 0);
    const gobject_ptr around = f.Circle(0, 0, r);
    // The coefficients 0, 1, 0 give y = 0, which both circles of radius 2 at (0, 2) and (0, -2)
    // touch from opposite sides.
    const gobject_ptr line = f.engine.AddLine(Real(0), Real(1), Real(0), false);
    const gobject_ptr above = f.Circle(0, 2, r);
    const gobject_ptr below = f.Circle(0, -2, r);
    const gobject_ptr big = f.Circle(0, 0, Real(5));
    const gobject_ptr small = f.Circle(2, 0, Real(3));

    struct Case
    {
        const char* name;
        edge_ptr e;
        // A line tangency keeps its sign: +2 for the centre at y = 2, -2 for the one at y = -2.
        // Internal tangency gives the larger radius less the smaller, 5 - 3 = 2, whichever circle
        // comes first.
        double expected;
    } cases[] = {
        {"point on circle", edge_ptr(new SymIncidence(p.Get(), around.Get())), 2},
        {"line under circle", edge_ptr(new SymTangency(line.Get(), above.Get())), 2},
        {"line over circle", edge_ptr(new SymTangency(line.Get(), below.Get())), -2},
        {"circle over line", edge_ptr(new SymTangency(above.Get(), line.Get())), 2},
        {"internal, big first", edge_ptr(new SymTangency(big.Get(), small.Get())), 2},
        {"internal, small first", edge_ptr(new SymTangency(small.Get(), big.Get())), 2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Fresh(f.context.DistanceValue(*c.e)), c.expected) << c.name;
    // The value must be built on the name r, not just on the number 2, or it would not follow the
    // radius when that changes.
    EXPECT_TRUE(f.context.DistanceValue(*cases[0].e).Contains(r));
}

// A recorded distance may carry either sign; what is read back follows the side of the line on
// which the point is drawn.
TEST(SymbolicConstructionContextKnown, KnownPointLineDistanceTakesThePointsSide)
{
    Figure f;
    const gobject_ptr p = f.Point(0, 3);
    const gobject_ptr line = f.engine.AddLine(Real(0), Real(1), Real(0), false);
    // The point (0, 3) lies at +3 from y = 0, but the edge is recorded with -3, so a plain read of
    // the edge would give the wrong sign.
    f.context.AddKnownEdge(new SymDistance(p.Get(), line.Get(), Real(-3), false));

    SymScalar value;
    ASSERT_TRUE(f.context.KnownDistance(p.Get(), line.Get(), value));
    EXPECT_DOUBLE_EQ(Fresh(value), 3.0);
    bool known = false;
    // DistanceToLine goes through the same record: the flag comes back true and the sign is again
    // that of the point's side.
    EXPECT_DOUBLE_EQ(Fresh(f.context.DistanceToLine(p.Get(), line.Get(), known)), 3.0);
    EXPECT_TRUE(known);
}

// An angle is stored for one order of its ends. Reading it the other way adds pi for a direction
// between points, and changes the sign for an angle between lines.
TEST(SymbolicConstructionContextDirections, KnownAngleReadsStoredEdgesFromEitherEnd)
{
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(1, 1);
    const SymScalar theta = Var(L"t", 5 * M_PI / 4);
    f.context.RecordAngle(b.Get(), a.Get(), theta);
    SymScalar out;
    ASSERT_TRUE(f.context.KnownAngle(a.Get(), b.Get(), out));
    // The stored direction from b to a is 5 pi / 4. Read from a it becomes 5 pi / 4 + pi = 9 pi /
    // 4, which is not brought back below 2 pi.
    EXPECT_NEAR(Fresh(out), 9 * M_PI / 4, 1e-12);

    const gobject_ptr l1 = f.engine.AddLine(Real(1), Real(0), Real(0), false);
    const gobject_ptr l2 = f.engine.AddLine(Real(1), Real(1), Real(0), false);
    // The normals (1, 0) and (1, 1) are pi / 4 apart, not 0.25, so the result can only come from
    // the record and not from the figure.
    f.context.RecordAngle(l2.Get(), l1.Get(), Var(L"s", 0.25));
    ASSERT_TRUE(f.context.KnownAngle(l1.Get(), l2.Get(), out));
    EXPECT_DOUBLE_EQ(Fresh(out), -0.25);
    // Nothing was recorded between a and l2, so the read reports failure instead of measuring the
    // figure.
    EXPECT_FALSE(f.context.KnownAngle(a.Get(), l2.Get(), out));
}

// A chord is perpendicular to the mean of the directions from the centre to its two ends.
// ChordDirection is tried with a given mean first, then AngleBetween has to find the mean from
// recorded directions.
TEST(SymbolicConstructionContextDirections, ChordOfTwoPointsOnACircle)
{
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(1, 1);
    // Mean 7 pi / 4, chord along mean + pi / 2: kept below 2 pi.
    const SymScalar mean = (SymScalar(7) * Pi()) / SymScalar(4);
    // 7 pi / 4 + pi / 2 = 9 pi / 4, less a full turn is pi / 4, the direction from (0, 0) to (1,
    // 1).
    EXPECT_NEAR(Fresh(f.context.ChordDirection(a.Get(), b.Get(), mean)), M_PI / 4, 1e-12);
    // With the ends swapped the other perpendicular is wanted: 7 pi / 4 - pi / 2 = 5 pi / 4.
    EXPECT_NEAR(Fresh(f.context.ChordDirection(b.Get(), a.Get(), mean)), 5 * M_PI / 4, 1e-12);

    // Two points on a circle with known directions from its centre.
    const gobject_ptr circle = f.Circle(0, 0, Real(1));
    const gobject_ptr p = f.Point(1, 0);
    const gobject_ptr q = f.Point(0, 1);
    ASSERT_TRUE(f.engine.AddIncidence(p, circle));
    ASSERT_TRUE(f.engine.AddIncidence(q, circle));
    f.context.RecordAngle(circle.Get(), p.Get(), Var(L"u", 0));
    f.context.RecordAngle(circle.Get(), q.Get(), Var(L"v", M_PI / 2));
    SymScalar out;
    // No direction between p and q was recorded. The directions from the centre are 0 and pi / 2,
    // their mean is pi / 4, and a quarter turn more gives 3 pi / 4, the way from (1, 0) to (0, 1).
    ASSERT_TRUE(f.context.AngleBetween(p.Get(), q.Get(), out));
    EXPECT_NEAR(Fresh(out), 3 * M_PI / 4, 1e-12);
}

// The angle at the common end q comes from the law of cosines, which needs all three side lengths
// of the triangle q, r, t.
TEST(SymbolicConstructionContextDirections, SegmentAnglesFromKnownSides)
{
    Figure f;
    const gobject_ptr q = f.Point(0, 0);
    const gobject_ptr r = f.Point(3, 0);
    const gobject_ptr t = f.Point(0, 4);
    const gobject_ptr s1 = f.engine.AddSegment(q, r, false);
    const gobject_ptr s2 = f.engine.AddSegment(q, t, false);
    SymScalar out;
    // The points have coordinates, yet the call fails while no side is stated: it does not compute
    // missing lengths by itself.
    EXPECT_FALSE(f.context.SegmentAngleByCosines(s1.Get(), s2.Get(), out));
    ASSERT_TRUE(f.engine.AddDistance(q, r, Var(L"h", 3)));
    ASSERT_TRUE(f.engine.AddDistance(q, t, Var(L"g", 4)));
    ASSERT_TRUE(f.engine.AddDistance(r, t, Var(L"l", 5)));
    ASSERT_TRUE(f.context.SegmentAngleByCosines(s1.Get(), s2.Get(), out));
    EXPECT_TRUE(out.ContainsType(RValue::kACos));
    // With sides 3, 4 and 5 the cosine is (9 + 16 - 25) / (2 * 3 * 4) = 0. Comparing cosines
    // leaves the sign of the angle open.
    EXPECT_NEAR(std::cos(Fresh(out)), 0.0, 1e-12);
}

TEST(SymbolicConstructionContextKnown, PointOnALineBeforeAnyOriginIsAProjectedFreePoint)
{
    Figure f;
    const SymLine line(Real(0), Real(1), Real(-1)); // y = 1
    const SymPoint p = f.context.PointOnLineFromOrigin(line, s_point(3, 5));
    // The drawn position (3, 5) is dropped onto y = 1, which keeps x = 3 and gives (3, 1).
    EXPECT_TRUE(AtPoint(p, 3, 1));
    // The probe carries the value 0 while the point's x reads 3, so the match goes by the name
    // u[0] and not by the number.
    EXPECT_TRUE(p.GetX().Contains(SymScalar(std::wstring(L"u[0]"), SCReal(0))));

    // The foot from the origin point (0, 0) when no origin is placed.
    EXPECT_TRUE(AtPoint(f.context.FootFromOrigin(line), 0, 1));
}

TEST(SymbolicConstructionContextKnown, CurveParameterOnAConicIsTheConicsParameterOfTheExactPoint)
{
    Figure f;
    // The ellipse is centred on (0, 0) and passes through (2, 0) and (0, 1), so the point (0, 1)
    // lies a quarter turn from the first of these.
    gobject_ptr ellipse(
        new gellipse(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), s_ellipse::kEllipse)));
    ASSERT_TRUE(f.engine.add_gobject(ellipse.Get()));
    // The x coordinate is 0 but has a name. Finding that name in the parameter shows that it was
    // derived from the exact coordinates.
    const SymScalar a = Var(L"a", 0);
    const gobject_ptr p = f.engine.AddPoint(a, Real(1));
    p->set_state(gobject::kExactDone);

    const SymScalar t = f.context.CurveParameterOf(p.Get(), ellipse.Get());
    EXPECT_TRUE(t.Contains(a));
    const double value = Fresh(t);
    // Either quarter turn is accepted, since the sense in which the conic's parameter runs is not
    // what is tested.
    EXPECT_TRUE(std::abs(value - M_PI / 2) < 1e-9 || std::abs(value - 3 * M_PI / 2) < 1e-9) << value;
}

TEST(SymbolicConstructionContextDirections, CongruenceOfTwoSidesGivesTheDirectionToItsOtherEnd)
{
    // |AB| = |AC| through a congruence standing for A; the directions C -> B
    // and A -> C are known, A -> B follows by reflection.
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(4, 0);
    const gobject_ptr c = f.Point(0, 4);
    const gobject_ptr k =
        f.engine.AddCongruence(f.engine.AddSegment(a, b, false), f.engine.AddSegment(a, c, false));
    ASSERT_TRUE(k);
    auto& congruence = static_cast<gcongruence3&>(*k);
    // No constraint run has given the congruence its apex, so the test sets the centre object and
    // its position itself.
    congruence.set_centre(a.Get());
    congruence.set_point(a->as_point());
    // These match the figure: C (0, 4) to B (4, 0) points along 7 pi / 4, and A to C along pi / 2.
    f.context.RecordAngle(c.Get(), b.Get(), Var(L"g", 7 * M_PI / 4));
    f.context.RecordAngle(a.Get(), c.Get(), Var(L"b", M_PI / 2));
    // A to B must be unknown at this point, or the later lookup would prove nothing about
    // RecordCongruenceDirections.
    ASSERT_EQ(f.context.FindKnownAngle(a.Get(), b.Get()), nullptr);

    f.context.RecordCongruenceDirections(k.Get());
    ASSERT_NE(f.context.FindKnownAngle(a.Get(), b.Get()), nullptr);
    SymScalar out;
    ASSERT_TRUE(f.context.KnownAngle(a.Get(), b.Get(), out));
    // The axis of symmetry is perpendicular to CB, along 5 pi / 4. Reflecting pi / 2 in it gives 2
    // * 5 pi / 4 - pi / 2 = 2 pi, so whole turns are removed before comparing with 0.
    EXPECT_NEAR(std::remainder(Fresh(out), 2 * M_PI), 0.0, 1e-12);
    EXPECT_TRUE(out.Contains(Var(L"g", 0)));

    // B and C seen through the congruence: the chord is perpendicular to the
    // mean of the directions from A.
    f.context.RecordAngle(a.Get(), b.Get(), Var(L"z", 0));
    ASSERT_TRUE(f.context.DirectionViaApex(b.Get(), c.Get(), out));
    // The mean of 0 and pi / 2 is pi / 4, and a quarter turn more is 3 pi / 4, the direction from
    // B (4, 0) to C (0, 4).
    EXPECT_NEAR(std::remainder(Fresh(out) - 3 * M_PI / 4, 2 * M_PI), 0.0, 1e-12);
}

// A run that leaves an object without a value builds it no formula: what its
// part holds is from an earlier run, whose names may stand for other objects
// now, and no read or measure takes it.
TEST(SymbolicConstructionContextKnown, AnObjectTheRunLeftWithoutAValueHasNoExactValue)
{
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.engine.AddPoint(Var(L"s", 3), Var(L"t", 4));
    b->set_state(gobject::kExactDone);
    const gobject_ptr c = f.Circle(1, 1, Var(L"r", 2));
    SymPoint p;
    // These reads must succeed first, so that the failures below can be put down to the changed
    // state alone.
    ASSERT_TRUE(f.context.ExactPoint(b.Get(), p));
    ASSERT_TRUE(f.context.ExactPoint(c.Get(), p));
    ASSERT_EQ(f.context.ExactRadius(c.Get()).GetText(15), L"r");
    ASSERT_EQ(f.engine.MeasureDistance(a, b).GetValue().x, 5.0);

    // Only the valid state is dropped. The point keeps kExactDone and its formula, so a check of
    // kExactDone alone would still give an answer.
    b->set_state(gobject::kValid, false);
    c->set_state(gobject::kValid, false);
    EXPECT_FALSE(f.context.ExactPoint(b.Get(), p)) << "a point left without a value read its kept formula";
    EXPECT_FALSE(f.context.ExactPoint(c.Get(), p)) << "a circle left without a value read its kept centre";
    // ExactRadius has no flag to report failure with; a zero radius takes that place.
    EXPECT_TRUE(f.context.ExactRadius(c.Get()).IsZero())
        << "a circle left without a value read its kept radius";
    EXPECT_FALSE(GeometryEngine::HasMeasuredValue(f.engine.MeasureDistance(a, b)))
        << "a measure of a point left without a value gave an answer";
}

// The distance from a point to a straight object, as the circle-line
// intersection reads it, is the signed distance to the object's line
// whichever kind carries that line and wherever the foot falls; recorded, it
// is what a later measurement of the distance reads.
TEST(SymbolicConstructionContextKnown, DistanceToTheLineOfASegmentOrVectorOnEitherSideOfItsEnds)
{
    struct Case
    {
        const char* what;
        bool vector;
        double px, py; // the point; the object runs from (1.243, 0.813) to (0.328, -1.949)
    };
    // Along the object, counted 0 at its start and 1 at its end, the feet fall at about 1.37 and
    // 0.77. Both points are about 3.52 from the line, but the first is about 3.68 from the nearer
    // end, so a distance to the end would show.
    const Case cases[] = {
        {"segment, foot past its end", false, -3.353, -1.858},
        {"segment, foot between its ends", false, -2.804, -0.201},
        {"vector, foot past its end", true, -3.353, -1.858},
        {"vector, foot between its ends", true, -2.804, -0.201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps a distance recorded in one from being read in the next.
        GeometryEngine engine;
        const gobject_ptr from = engine.AddPoint(SCReal(1.243), SCReal(0.813));
        const gobject_ptr to = engine.AddPoint(SCReal(0.328), SCReal(-1.949));
        const gobject_ptr p = engine.AddPoint(SCReal(c.px), SCReal(c.py));
        const gobject_ptr straight =
            c.vector ? engine.AddVector(from, to, false) : engine.AddSegment(from, to, false);
        ASSERT_TRUE(straight);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        s_line line = straight->as_line();
        // Evaluate gives a signed distance only for a normalised line; otherwise the result is
        // scaled by the length of the normal.
        line.Normalize();
        const double figure = s_line::Evaluate(p->as_point(), line).x;
        ASSERT_GT(std::fabs(figure), 1.0);

        // The flag starts as true, so finding it false shows that the call wrote it and computed
        // the distance.
        bool known = true;
        const SymScalar exact = engine.GetContext().DistanceToLine(p.Get(), straight.Get(), known);
        EXPECT_FALSE(known);
        EXPECT_NEAR(Fresh(exact), figure, 1e-9) << "the exact distance to the line missed the figure";
        // The order matters: DistanceToLine has just recorded its signed result, and the
        // measurement must agree with it in size, without the sign.
        EXPECT_NEAR(Fresh(engine.MeasureDistance(p, straight)), std::fabs(figure), 1e-9)
            << "the measured distance read a recorded distance that misses the figure";
    }
}
