// Exact distance terms, the placement formulas and the constructions that
// place points and circles at distances from one or two objects, and lines at
// distances, angles and directions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExactCircle.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gimage.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymConstructCConcentric.h"
#include "engine/symbolic/SymConstructCD.h"
#include "engine/symbolic/SymConstructCDD.h"
#include "engine/symbolic/SymConstructLA.h"
#include "engine/symbolic/SymConstructLD.h"
#include "engine/symbolic/SymConstructLDir.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "geom/SymBaseVector.h"
#include "geom/SymEllipse.h"
#include "support/SymValueTestSupport.h"

namespace {

const SymBasicGeomObj& Part(const gobject_ptr& object)
{
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

// The target's numeric position equals the value of its exact one.
::testing::AssertionResult ExactMatchesNumeric(const gobject_ptr& target, double tol = 1e-9)
{
    const SymPoint exact = Part(target).SymbolicPoint();
    const s_point numeric = target->as_point();
    return AtPoint(exact, numeric.x.x, numeric.y.x, tol);
}

// Objects with exact values standing on their own, and a construction
// that reads them.
struct Figure
{
    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        return p;
    }
    gobject_ptr Circle(double x, double y, double r)
    {
        return gobject_ptr(new exact_circle(formulas, x, y, Real(r)));
    }
    // A circle of the engine's own kind (type code 5), through its centre
    // and a point of its line.
    gobject_ptr EngineCircle(double x, double y, double r)
    {
        const gobject_ptr centre = Point(x, y);
        const gobject_ptr through = Point(x + r, y);
        keep.push_back(centre);
        keep.push_back(through);
        gobject_ptr c(new SymGCircle(formulas, centre.Get(), through.Get()));
        dynamic_cast<SymBasicGeomObj&>(*c).SetSymbolicCircle(SymCircle(SymPoint(Real(x), Real(y)), Real(r)));
        return c;
    }
    std::vector<gobject_ptr> keep;
    gobject_ptr Line(double a, double b, double c)
    {
        return gobject_ptr(new SymGLine(formulas, SymLine(Real(a), Real(b), Real(c))));
    }
    static gcirc* Target(const gobject_ptr& p) { return dynamic_cast<gcirc*>(p.Get()); }
};

// A construction only to reach the distance-term operations.
class term_probe : public SymConstruction
{
public:
    explicit term_probe(SymConstructionFormulas* formulas) : SymConstruction(formulas) {}
};

} // namespace

TEST(SymDistanceTerms, TermsByKindsEdgeAndSide)
{
    Figure f;
    term_probe probe(f.formulas);
    const gobject_ptr point = f.Point(0, 0);
    const gobject_ptr other = f.Point(5, 0);
    const gobject_ptr line = f.Line(0, 1, -2);
    const gobject_ptr line2 = f.Line(0, 1, 2);
    const gobject_ptr big = f.Circle(0, 0, 3);
    const gobject_ptr small = f.Circle(4, 0, 1);
    const gobject_ptr equal = f.Circle(9, 0, 3);
    const SymScalar d = Real(2.5);
    struct Case
    {
        const char* what;
        edge_ptr e;
        int side;
        double expected;
    } cases[] = {
        {"point on line", edge_ptr(new SymIncidence(point.Get(), line.Get())), 1, 0},
        {"point on line, other side", edge_ptr(new SymIncidence(line.Get(), point.Get())), -1, 0},
        {"point at d from line, side -1", edge_ptr(new SymDistance(point.Get(), line.Get(), d, true)), -1,
         2.5},
        {"point at d from line, side +1", edge_ptr(new SymDistance(line.Get(), point.Get(), d, true)), 1,
         -2.5},
        {"circle tangent to line", edge_ptr(new SymTangency(line.Get(), big.Get())), -1, 3},
        {"circle at d from line, side +1", edge_ptr(new SymDistance(big.Get(), line.Get(), d, true)), 1,
         -5.5},
        {"two lines, side +1", edge_ptr(new SymDistance(line.Get(), line2.Get(), d, true)), 1, -2.5},
        {"two lines, side -1", edge_ptr(new SymDistance(line.Get(), line2.Get(), d, true)), -1, -2.5},
        {"two lines, side 0", edge_ptr(new SymDistance(line.Get(), line2.Get(), d, true)), 0, 2.5},
        {"tangent circles apart", edge_ptr(new SymTangency(big.Get(), small.Get())), -1, 4},
        {"tangent circles apart, swapped", edge_ptr(new SymTangency(small.Get(), big.Get())), -1, 4},
        {"tangent circles inside", edge_ptr(new SymTangency(big.Get(), small.Get())), 1, 2},
        {"tangent circles inside, swapped", edge_ptr(new SymTangency(small.Get(), big.Get())), 1, 2},
        {"circles at d apart", edge_ptr(new SymDistance(big.Get(), small.Get(), d, true)), -1, 6.5},
        {"circles at d inside", edge_ptr(new SymDistance(big.Get(), small.Get(), d, true)), 1, -0.5},
        {"point on circle", edge_ptr(new SymIncidence(point.Get(), big.Get())), -1, 3},
        {"point on circle, circle first", edge_ptr(new SymIncidence(big.Get(), point.Get())), 1, 3},
        {"two points incident", edge_ptr(new SymIncidence(point.Get(), other.Get())), -1, 0},
        {"two points at d", edge_ptr(new SymDistance(point.Get(), other.Get(), d, true)), -1, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Fresh(probe.EdgeDistanceTerm(*c.e, c.side)), c.expected) << c.what;

    // Equal radii inside: the first radius minus the second.
    const SymScalar r1 = SymScalar(std::wstring(L"p"), SCReal(3));
    const SymScalar r2 = SymScalar(std::wstring(L"q"), SCReal(3));
    gobject_ptr c1(new exact_circle(f.formulas, 0, 0, r1));
    gobject_ptr c2(new exact_circle(f.formulas, 1, 0, r2));
    const edge_ptr touch(new SymTangency(c1.Get(), c2.Get()));
    EXPECT_EQ(probe.EdgeDistanceTerm(*touch, 1).GetText(15), (r1 - r2).GetText(15));
    (void)equal;
}

TEST(SymDistanceTerms, InputTermsAndPointIncidence)
{
    Figure f;
    term_probe probe(f.formulas);
    const gobject_ptr target = f.EngineCircle(0, 0, 1);
    const gobject_ptr input = f.EngineCircle(5, 0, 2);
    const gobject_ptr point = f.Point(1, 1);
    const gobject_ptr line = f.Line(1, 0, 0);
    const edge_ptr apart(new SymDistance(target.Get(), input.Get(), Real(1.5), true));
    // Side 0 negates the edge value, side -1 does not; the input's radius is added.
    EXPECT_DOUBLE_EQ(Fresh(probe.CircleInputTerm(*apart, *input, Real(1), 0)), 0.5);
    EXPECT_DOUBLE_EQ(Fresh(probe.CircleInputTerm(*apart, *input, Real(1), -1)), 3.5);
    EXPECT_DOUBLE_EQ(Fresh(probe.InputTerm(*apart, *target, *input, -1)), 3.5);
    // A circle on a circle is no usable radius: the edge value as it stands.
    const edge_ptr onCircle(new SymIncidence(target.Get(), input.Get()));
    EXPECT_DOUBLE_EQ(Fresh(probe.CircleInputTerm(*onCircle, *input, Real(1), 1)), 0.0);
    const edge_ptr atLine(new SymDistance(target.Get(), line.Get(), Real(2), true));
    EXPECT_DOUBLE_EQ(Fresh(probe.InputTerm(*atLine, *target, *line, 1)), 2.0);

    EXPECT_TRUE(SymConstruction::IsPointIncidence(SymIncidence(point.Get(), input.Get()), *input));
    EXPECT_TRUE(SymConstruction::IsPointIncidence(SymIncidence(input.Get(), point.Get()), *input));
    EXPECT_FALSE(SymConstruction::IsPointIncidence(*onCircle, *input));
    EXPECT_FALSE(SymConstruction::IsPointIncidence(SymTangency(point.Get(), input.Get()), *input));
}

TEST(SymPlacementFormulas, LineCircleIntersection)
{
    GeometryEngine engine;
    SymConstructionFormulas& f = *engine.GetFormulas();
    const SymScalar k = SymScalar(std::wstring(L"k"), SCReal(2));
    const SymLine line(Real(0), k, Real(-4)); // y = 2, normal (0, k)
    int flag = 7;
    // Centre on the line: C ± (d / |n|) perp(n), no root and no name.
    const SymPoint onLine =
        f.LineCircleIntersection(SymPoint(Real(1), Real(2)), Real(3), line, SymScalar(0), 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(AtPoint(onLine, -2, 2));
    EXPECT_NE(onLine.GetX().GetText(15).find(L"k"), std::wstring::npos);
    EXPECT_EQ(onLine.GetX().GetText(15).find(L"d"), std::wstring::npos);
    EXPECT_TRUE(AtPoint(
        f.LineCircleIntersection(SymPoint(Real(1), Real(2)), Real(3), line, SymScalar(0), -1, flag), 4, 2));
    // Centre at signed distance -1 (below the line), radius 5: the two
    // crossings differ by the branch; radius 1 touches.
    const SymPoint c(Real(0), Real(1));
    EXPECT_TRUE(AtPoint(f.LineCircleIntersection(c, Real(5), line, Real(-1), 1, flag), -std::sqrt(24.0), 2));
    EXPECT_TRUE(AtPoint(f.LineCircleIntersection(c, Real(5), line, Real(-1), -1, flag), std::sqrt(24.0), 2));
    EXPECT_TRUE(AtPoint(f.LineCircleIntersection(c, Real(1), line, Real(-1), -1, flag), 0, 2));
}

TEST(SymPlacementFormulas, CircleCircleIntersection)
{
    GeometryEngine engine;
    SymConstructionFormulas& f = *engine.GetFormulas();
    const SymPoint c1(Real(0), Real(0));
    const SymPoint c2(Real(4), Real(0));
    int flag = 3;
    // Radii 3 and sqrt(13)... general form: both branches mirror in y = 0.
    const SymScalar t2 = Sqrt(SymScalar(13));
    const SymPoint up = f.CircleCircleIntersection(c1, Real(3), c2, t2, Real(4), 1, flag, s_point());
    const SymPoint down = f.CircleCircleIntersection(c1, Real(3), c2, t2, Real(4), -1, flag, s_point());
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(Fresh(up.GetX()), 1.5, 1e-12);
    EXPECT_NEAR(Fresh(up.GetY()), std::sqrt(9 - 2.25), 1e-12);
    EXPECT_NEAR(Fresh(down.GetX()), 1.5, 1e-12);
    EXPECT_NEAR(Fresh(down.GetY()), -std::sqrt(9 - 2.25), 1e-12);

    // Equal radius expressions: the midpoint form, x is exactly (c1 + c2) / 2.
    const SymScalar t = SymScalar(std::wstring(L"t"), SCReal(5));
    const SymPoint mid = f.CircleCircleIntersection(c1, t, c2, t, Real(4), 1, flag, s_point());
    EXPECT_TRUE(AtPoint(mid, 2, std::sqrt(21.0)));
    EXPECT_FALSE(mid.GetX().Contains(t, true));
    // Equal only in value: the general form, which brings the radii into x.
    const SymScalar u = SymScalar(std::wstring(L"u"), SCReal(5));
    const SymPoint general = f.CircleCircleIntersection(c1, t, c2, u, Real(4), 1, flag, s_point());
    EXPECT_TRUE(general.GetX().Contains(t, true));
    EXPECT_NEAR(Fresh(general.GetX()), 2, 1e-12);
    EXPECT_NEAR(Fresh(general.GetY()), std::sqrt(21.0), 1e-12);

    // Coincident circles: a point at a new free angle, started at Pnum.
    const SymPoint free =
        f.CircleCircleIntersection(c1, Real(2), c1, Real(2), Real(0), 1, flag, s_point(SCReal(0), SCReal(7)));
    EXPECT_NEAR(Fresh(free.GetX()), 0, 1e-12);
    EXPECT_NEAR(Fresh(free.GetY()), 2, 1e-12);
}

TEST(SymPlacementFormulas, TouchingPointsFreePointsAndTangentCircle)
{
    GeometryEngine engine;
    SymConstructionFormulas& f = *engine.GetFormulas();
    const SymCircle a(SymPoint(Real(0), Real(0)), Real(3));
    const SymCircle b(SymPoint(Real(5), Real(0)), Real(2));
    const SymCircle inner(SymPoint(Real(1), Real(0)), Real(2));
    EXPECT_TRUE(AtPoint(f.TouchingPointOfCircles(a, b), 3, 0));
    EXPECT_TRUE(AtPoint(f.TouchingPointOfCircles(b, a), 3, 0));
    EXPECT_TRUE(AtPoint(f.TouchingPointOfCircles(inner, a), 3, 0));

    // A point already on the line is reproduced at the parameter's start.
    const SymLine line(Real(1), Real(2), Real(-5)); // x + 2y = 5
    const SymPoint p = f.PointOnLineAtFreeParameter(line, s_point(SCReal(1), SCReal(2)));
    EXPECT_NEAR(Fresh(p.GetX()), 1, 1e-12);
    EXPECT_NEAR(Fresh(p.GetY()), 2, 1e-12);

    // Two offset lines: distances 1 and 2 from x = 0 and y = 0.
    const SymPoint q = f.PointAtDistancesFromLines(SymLine(Real(1), Real(0), Real(0)), Real(1),
                                                   SymLine(Real(0), Real(1), Real(0)), Real(-2), SymPoint());
    EXPECT_NEAR(Fresh(q.GetX()), 1, 1e-12);
    EXPECT_NEAR(Fresh(q.GetY()), -2, 1e-12);

    // The circle touching y = 0 at the origin and passing through (0, 4).
    int flag = 5;
    const SymCircle touching = f.CircleTangentToLineAtPoint(
        SymPoint(Real(0), Real(0)), SymPoint(Real(0), Real(4)), SymLine(Real(0), Real(1), Real(0)), flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(AtPoint(touching.Centre(), 0, 2));
    EXPECT_NEAR(Fresh(touching.Radius()), 2, 1e-12);
}

// Free points, and a point at two distances from them, resolved by the
// engine: the exact point evaluates to the numeric one, also after the
// figure moved.
TEST(SymConstructAtDistances, PointAtTwoDistancesFromTwoFreePoints)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(5), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(1), Real(3));
    ASSERT_TRUE(engine.AddDistance(a, p, SymScalar(3)));
    ASSERT_TRUE(engine.AddDistance(b, p, SymScalar(4)));
    const auto check = [&](const char* when) {
        ASSERT_EQ(engine.ResolveConstraints(), 0) << when;
        for (const gobject_ptr& o : {a, b, p}) {
            ASSERT_TRUE(o->has_state(gobject::kExactDone)) << when;
            EXPECT_TRUE(ExactMatchesNumeric(o)) << when;
        }
        const s_point pa = a->as_point(), pb = b->as_point(), pp = p->as_point();
        EXPECT_NEAR(std::hypot((pp - pa).x.x, (pp - pa).y.x), 3, 1e-9) << when;
        EXPECT_NEAR(std::hypot((pp - pb).x.x, (pp - pb).y.x), 4, 1e-9) << when;
    };
    check("as drawn");
    // Whichever point the plan placed at the two distances, its exact
    // coordinates are named intermediate values.
    int named = 0;
    for (const gobject_ptr& o : {a, b, p})
        if (Part(o).SymbolicPoint().GetX().GetNode()->Kind() == RValue::kIntermediateVariable &&
            Part(o).SymbolicPoint().GetX().GetText(15).substr(0, 1) == L"u")
            ++named;
    EXPECT_EQ(named, 1);

    // Move the points and flip the drawing: the roots follow the drawing.
    static_cast<SymGPoint&>(*b).set_position(s_point(SCReal(4), SCReal(1)));
    static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(2), SCReal(-3)));
    check("after the move");
}

TEST(SymConstructAtDistances, PointAtOneDistanceTakesOneParameter)
{
    Figure f;
    SymbolicConstructionContext& context = f.engine.GetContext();
    const gobject_ptr circle = f.Circle(1, 1, 5);
    const gobject_ptr line = f.Line(1, 2, -5); // x + 2y = 5

    // On a circle: centre + polar(radius, θ), θ starting at the drawn angle.
    const gobject_ptr onCircle = f.Point(4, 5);
    const edge_ptr incidence(new SymIncidence(onCircle.Get(), circle.Get()));
    SymConstructCD c1(f.formulas, Figure::Target(onCircle), incidence.Get());
    c1.refresh();
    c1.construct();
    ASSERT_TRUE(onCircle->has_state(gobject::kExactDone));
    EXPECT_TRUE(ExactMatchesNumeric(onCircle));
    EXPECT_TRUE(AtPoint(Part(onCircle).SymbolicPoint(), 4, 5));
    ASSERT_EQ(context.AngleParameters().GetCount(), 1);
    EXPECT_NEAR(Value(*context.AngleParameters().GetFirst()), std::atan2(4.0, 3.0), 1e-12);
    EXPECT_GE(context.KnownEdges().GetCount(), 1); // the direction centre -> point

    // On a line: the foot of the drawn point, running with a distance parameter.
    const gobject_ptr onLine = f.Point(3, 3);
    const edge_ptr online(new SymIncidence(line.Get(), onLine.Get()));
    SymConstructCD c2(f.formulas, Figure::Target(onLine), online.Get());
    c2.refresh();
    c2.construct();
    EXPECT_TRUE(ExactMatchesNumeric(onLine));
    EXPECT_TRUE(AtPoint(Part(onLine).SymbolicPoint(), 2.2, 1.4, 1e-12));

    // At distance 1 from the line, on the drawn side (below it).
    const gobject_ptr below = f.Point(0, 0);
    const edge_ptr atOne(new SymDistance(below.Get(), line.Get(), Real(1), true));
    SymConstructCD c3(f.formulas, Figure::Target(below), atOne.Get());
    c3.refresh();
    c3.construct();
    EXPECT_TRUE(ExactMatchesNumeric(below));
    const SymPoint p = Part(below).SymbolicPoint();
    EXPECT_NEAR((Value(p.GetX()) + 2 * Value(p.GetY()) - 5) / std::sqrt(5.0), -1, 1e-12);
}

TEST(SymConstructAtDistances, CircleWithFreeRadiusTangentToLine)
{
    Figure f;
    const gobject_ptr line = f.Line(0, 1, 0); // y = 0
    const gobject_ptr circle = f.EngineCircle(2, 3, 1);
    ASSERT_FALSE(circle->has_display(gobject::kGivenRadius));
    const edge_ptr tangent(new SymTangency(circle.Get(), line.Get()));
    SymConstructCD c(f.formulas, Figure::Target(circle), tangent.Get());
    c.refresh();
    c.construct();
    ASSERT_TRUE(circle->has_state(gobject::kExactDone));
    const SymCircle exact = Part(circle).SymbolicCircle();
    // The radius is a new parameter and the centre lies at that radius from
    // the line whatever value the parameter takes.
    ASSERT_EQ(exact.Radius().GetNode()->Kind(), RValue::kVariable);
    EXPECT_TRUE(exact.Centre().GetY().Contains(exact.Radius(), true));
    const s_circle numeric = circle->as_circle();
    EXPECT_NEAR(Value(exact.Radius()), numeric.radius.x, 1e-12);
    EXPECT_NEAR(Fresh(exact.Centre().GetY()), Value(exact.Radius()), 1e-12);
    EXPECT_NEAR(exact.Centre().GetY().ValueAt(exact.Radius(), SCReal(7)).x, 7, 1e-12);
    EXPECT_TRUE(ExactMatchesNumeric(circle));
}

TEST(SymConstructAtDistances, ConcentricCircleTangentToLineOnEitherSide)
{
    for (const double y : {4.0, -2.0}) {
        Figure f;
        const gobject_ptr centre = f.Point(0, y);
        const gobject_ptr line = f.Line(0, 1, -1); // y = 1
        const gobject_ptr circle = f.EngineCircle(0, y, 2);
        const edge_ptr concentric(new SymIncidence(circle.Get(), centre.Get()));
        const edge_ptr tangent(new SymTangency(line.Get(), circle.Get()));
        SymConstructCConcentricD c(f.formulas, Figure::Target(circle), concentric.Get(), tangent.Get());
        c.refresh();
        c.construct();
        ASSERT_TRUE(circle->has_state(gobject::kExactDone)) << y;
        const SymCircle exact = Part(circle).SymbolicCircle();
        EXPECT_NEAR(Fresh(exact.Radius()), 3, 1e-12) << y;
        EXPECT_NEAR(circle->as_circle().radius.x, 3, 1e-12) << y;
        EXPECT_TRUE(AtPoint(exact.Centre(), 0, y));
    }
}

TEST(SymConstructAtDistances, FreeCirclesAndCirclesByRadius)
{
    Figure f;
    SymbolicConstructionContext& context = f.engine.GetContext();
    const gobject_ptr free = f.EngineCircle(1, 2, 3);
    SymNullPointConstruction n(f.formulas, free.Get());
    n.construct();
    const SymCircle exact = Part(free).SymbolicCircle();
    for (const SymScalar& s : {exact.Centre().GetX(), exact.Centre().GetY(), exact.Radius()})
        EXPECT_EQ(s.GetNode()->Kind(), RValue::kVariable);
    EXPECT_NEAR(Value(exact.Centre().GetX()), 1, 1e-12);
    EXPECT_NEAR(Value(exact.Centre().GetY()), 2, 1e-12);
    EXPECT_NEAR(Value(exact.Radius()), 3, 1e-12);
    EXPECT_EQ(exact.Radius().GetText(15), L"r[0]");

    // Only a radius: free centre, the constraint's exact radius, and one
    // radius name consumed on the way.
    const SymScalar given = SymScalar(std::wstring(L"q"), SCReal(4));
    const gobject_ptr byRadius = f.EngineCircle(5, 5, 1);
    const edge_ptr radius(new SymRadius(byRadius.Get(), given));
    SymConstructCRadius r(f.formulas, Figure::Target(byRadius), radius.Get());
    r.construct();
    ASSERT_TRUE(byRadius->has_state(gobject::kExactDone));
    EXPECT_EQ(Part(byRadius).SymbolicCircle().Radius().GetText(15), L"q");
    EXPECT_NEAR(byRadius->as_circle().radius.x, 4, 1e-12);
    EXPECT_EQ(context.NewRadiusParameter(SCReal(1)).GetText(15), L"r[2]");

    // A radius that evaluates to infinity: the two-distance kind invalidates.
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(4, 0);
    const gobject_ptr target = f.EngineCircle(2, 1, 1);
    const edge_ptr e1(new SymTangency(target.Get(), a.Get()));
    const edge_ptr e2(new SymTangency(target.Get(), b.Get()));
    const edge_ptr infinite(new SymRadius(target.Get(), SymScalar(1) / SymScalar(0)));
    SymConstructCDDRadius bad(f.formulas, Figure::Target(target), e1.Get(), e2.Get(), infinite.Get());
    bad.refresh();
    bad.construct();
    EXPECT_FALSE(bad.is_valid());
    EXPECT_FALSE(target->has_state(gobject::kExactDone));
}

TEST(SymConstructAtDistances, TwoDistancesFollowTheDrawnSideAndBranch)
{
    struct Case
    {
        const char* what;
        bool lines; // two lines, else a circle and a line
        double x, y;
    } cases[] = {
        {"circle and line, right", false, 4, 3},
        {"circle and line, left", false, -4, 3},
        {"two lines, right below", true, 1, -2},
        {"two lines, left above", true, -1, 2},
    };
    for (const Case& c : cases) {
        Figure f;
        const gobject_ptr first = c.lines ? f.Line(1, 0, 0) : f.Circle(0, 0, 5);
        const gobject_ptr second = c.lines ? f.Line(0, 1, 0) : f.Line(0, 1, -3);
        const gobject_ptr target = f.Point(c.x + 0.1, c.y - 0.1);
        const edge_ptr e1 = c.lines ? edge_ptr(new SymDistance(target.Get(), first.Get(), Real(1), true))
                                    : edge_ptr(new SymIncidence(target.Get(), first.Get()));
        const edge_ptr e2 = c.lines ? edge_ptr(new SymDistance(target.Get(), second.Get(), Real(2), true))
                                    : edge_ptr(new SymIncidence(second.Get(), target.Get()));
        SymConstructCDD cdd(f.formulas, Figure::Target(target), e1.Get(), e2.Get(), nullptr);
        cdd.refresh();
        cdd.construct();
        ASSERT_TRUE(target->has_state(gobject::kExactDone)) << c.what;
        EXPECT_TRUE(ExactMatchesNumeric(target)) << c.what;
        EXPECT_TRUE(AtPoint(Part(target).SymbolicPoint(), c.x, c.y)) << c.what;
    }
}

TEST(SymConstructLinesAtDistances, ThroughPointAndParallelAtDistance)
{
    Figure f;
    SymbolicConstructionContext& context = f.engine.GetContext();
    // A line through a point: a new θ and c = -(cos θ x + sin θ y).
    const gobject_ptr point = f.Point(1, 2);
    const gobject_ptr through = f.Line(1, 1, -3);
    const edge_ptr incidence(new SymIncidence(through.Get(), point.Get()));
    SymConstructLD ld(f.formulas, dynamic_cast<gline*>(through.Get()), incidence.Get());
    ld.refresh();
    ld.construct();
    ASSERT_TRUE(through->has_state(gobject::kExactDone));
    const SymLine exact = Part(through).SymbolicLine();
    ASSERT_EQ(context.AngleParameters().GetCount(), 1);
    EXPECT_NEAR(Value(*context.AngleParameters().GetFirst()), M_PI / 4, 1e-12);
    EXPECT_NEAR(Fresh(exact.GetConstant()), -3 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(exact.GetConstant().ValueAt(*context.AngleParameters().GetFirst(), SCReal(0)).x, -1, 1e-12);

    // Parallel to y = 0 at distance 2 on the drawn side, then drawn the other
    // way round: -n and -(c + |n| d).
    for (const double sign : {1.0, -1.0}) {
        const gobject_ptr base = f.Line(0, 1, 0);
        const gobject_ptr parallel = f.Line(0, sign, -2 * sign); // y = 2
        const edge_ptr distance(new SymDistance(parallel.Get(), base.Get(), Real(2), true));
        SymConstructLParallelD pd(f.formulas, dynamic_cast<gline*>(parallel.Get()), distance.Get());
        pd.refresh();
        pd.construct();
        ASSERT_TRUE(parallel->has_state(gobject::kExactDone)) << sign;
        const SymLine line = Part(parallel).SymbolicLine();
        const s_line numeric = parallel->as_line();
        EXPECT_NEAR(Fresh(line.GetB()), numeric.n.y.x, 1e-12) << sign;
        EXPECT_NEAR(Fresh(line.GetConstant()), numeric.c.x, 1e-12) << sign;
        EXPECT_NEAR(Fresh(line.GetConstant()) / Fresh(line.GetB()), -2, 1e-12) << sign;
    }
}

// ---- Lines at two distances, at angles and with directions -----------------

namespace {

// The exact line, evaluated and scaled to a unit normal, is the numeric one
// with the same orientation.
::testing::AssertionResult SameLine(const SymLine& exact, s_line numeric, double tol = 1e-9)
{
    const double a = Fresh(exact.GetA()), b = Fresh(exact.GetB()), c = Fresh(exact.GetConstant());
    const double n = std::hypot(a, b);
    numeric.Normalize();
    if (std::fabs(a / n - numeric.n.x.x) < tol && std::fabs(b / n - numeric.n.y.x) < tol &&
        std::fabs(c / n - numeric.c.x) < tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "exact (" << a / n << ", " << b / n << ", " << c / n << ") numeric (" << numeric.n.x.x << ", "
           << numeric.n.y.x << ", " << numeric.c.x << ")";
}

double At(const SymLine& line, double x, double y)
{
    return Fresh(line.GetA()) * x + Fresh(line.GetB()) * y + Fresh(line.GetConstant());
}

gline* AsLine(const gobject_ptr& p)
{
    return dynamic_cast<gline*>(p.Get());
}

// Edges entered in their ends' edge lists, where the context's lookups find
// them, for as long as the holder lives (declare it after their ends).
struct Attached
{
    explicit Attached(std::initializer_list<edge_ptr> list) : edges(list)
    {
        for (const edge_ptr& e : edges)
            if (e)
                e->attach_to_endpoints();
    }
    ~Attached()
    {
        for (const edge_ptr& e : edges)
            if (e)
                e->detach();
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    std::vector<edge_ptr> edges;
};

} // namespace

TEST(SymLineFormulas, LineAtDistancesFromTwoPoints)
{
    GeometryEngine engine;
    SymConstructionFormulas& f = *engine.GetFormulas();
    const SymPoint p1(Real(0), Real(0));
    const SymPoint p2(Real(4), Real(3));
    const struct
    {
        double d1, d2;
    } cases[] = {{2, 2}, {0.5, 2}, {1.5, 0}, {-1, 2}};
    for (const auto& c : cases) {
        double normals[2][2];
        for (const int branch : {1, -1}) {
            int flag = 9;
            const SymLine line = f.LineAtDistancesFromTwoPoints(p1, Real(c.d1), p2, Real(c.d2), branch, flag);
            EXPECT_EQ(flag, 0);
            const double a = Fresh(line.GetA()), b = Fresh(line.GetB());
            EXPECT_NEAR(std::hypot(a, b), 1, 1e-12) << c.d1 << " " << c.d2;
            EXPECT_NEAR(At(line, 0, 0), c.d1, 1e-12) << c.d1 << " " << c.d2 << " " << branch;
            EXPECT_NEAR(At(line, 4, 3), c.d2, 1e-12) << c.d1 << " " << c.d2 << " " << branch;
            if (c.d1 == c.d2) { // parallel to the line through the points
                EXPECT_NEAR(4 * a + 3 * b, 0, 1e-12);
            }
            normals[branch == 1 ? 0 : 1][0] = a;
            normals[branch == 1 ? 0 : 1][1] = b;
        }
        // The branch picks the other of the two lines.
        EXPECT_GT(std::hypot(normals[0][0] - normals[1][0], normals[0][1] - normals[1][1]), 0.1);
    }
}

TEST(SymLineFormulas, LineThroughTwoPoints)
{
    GeometryEngine engine;
    SymConstructionFormulas& f = *engine.GetFormulas();
    const SymPoint p1(Real(0), Real(0));
    const SymPoint p2(Real(4), Real(3));
    const SymScalar t = Real(std::atan2(3.0, 4.0));
    const struct
    {
        int o;
        bool distanceKnown, angleKnown;
        double nx, ny;
    } cases[] = {
        {1, false, false, -3, 4},    {-1, false, false, 3, -4},    {1, true, false, -0.6, 0.8},
        {1, false, true, -0.6, 0.8}, {-1, false, true, 0.6, -0.8},
    };
    for (const auto& c : cases) {
        const SymLine line = f.LineThroughTwoPoints(p1, p2, c.o, Real(5), c.distanceKnown, t, c.angleKnown);
        EXPECT_NEAR(Fresh(line.GetA()), c.nx, 1e-12) << c.o << c.distanceKnown << c.angleKnown;
        EXPECT_NEAR(Fresh(line.GetB()), c.ny, 1e-12) << c.o << c.distanceKnown << c.angleKnown;
        EXPECT_NEAR(At(line, 0, 0), 0, 1e-12);
        EXPECT_NEAR(At(line, 4, 3), 0, 1e-12);
    }
}

TEST(SymConstructLinesAtDistances, LineAtTwoDistances)
{
    Figure f;
    const gobject_ptr a = f.Point(0, 0);
    const gobject_ptr b = f.Point(4, 3);
    const auto run = [&](const gobject_ptr& target, const edge_ptr& e1, const edge_ptr& e2) {
        SymConstructLDD ldd(f.formulas, AsLine(target), e1.Get(), e2.Get());
        ldd.refresh();
        ldd.construct();
        EXPECT_TRUE(target->has_state(gobject::kExactDone));
        EXPECT_TRUE(SameLine(Part(target).SymbolicLine(), target->as_line()));
        return Part(target).SymbolicLine();
    };

    // Through both points; with their distance known the normal is a unit one.
    for (const bool known : {false, true}) {
        const gobject_ptr through = f.Line(3, -4, 0.1);
        const edge_ptr ab(known ? new SymDistance(a.Get(), b.Get(), Real(5), true) : nullptr);
        const Attached held{ab};
        const SymLine line = run(through, edge_ptr(new SymIncidence(through.Get(), a.Get())),
                                 edge_ptr(new SymIncidence(b.Get(), through.Get())));
        EXPECT_NEAR(std::hypot(Fresh(line.GetA()), Fresh(line.GetB())), known ? 1 : 5, 1e-12) << known;
    }

    // Equal distances 2 from both points, on either side: a parallel to AB.
    for (const double side : {1.0, -1.0}) {
        const gobject_ptr parallel = f.Line(-3 * side, 4 * side, -10 * side);
        const SymLine line = run(parallel, edge_ptr(new SymDistance(parallel.Get(), a.Get(), Real(2), true)),
                                 edge_ptr(new SymDistance(b.Get(), parallel.Get(), Real(2), true)));
        EXPECT_NEAR(std::fabs(At(line, 0, 0)), 2, 1e-12) << side;
        EXPECT_NEAR(At(line, 4, 3), At(line, 0, 0), 1e-12) << side;
    }

    // A point on a circle, and the line through it touching the circle: the
    // tangent at the point, oriented like the drawn line whichever way it is
    // drawn.
    const gobject_ptr circle = f.EngineCircle(0, 0, 5);
    const edge_ptr onCircle(new SymIncidence(b.Get(), circle.Get()));
    for (const double sign : {1.0, -1.0}) {
        const gobject_ptr tangent = f.Line(4 * sign, 3 * sign, -25.5 * sign);
        const edge_ptr touches(new SymTangency(tangent.Get(), circle.Get()));
        const Attached held{onCircle, touches};
        const SymLine line = run(tangent, edge_ptr(new SymIncidence(tangent.Get(), b.Get())), touches);
        EXPECT_NEAR(At(line, 4, 3), 0, 1e-12) << sign;
        EXPECT_LT(At(line, 0, 0) * sign, 0) << sign;
        // The normal is B - centre itself, not the unit normal of the
        // general two-distance formula.
        EXPECT_NEAR(Fresh(line.GetA()) * 3 - Fresh(line.GetB()) * 4, 0, 1e-12) << sign;
        EXPECT_NEAR(std::hypot(Fresh(line.GetA()), Fresh(line.GetB())), 5, 1e-12) << sign;
    }
}

// The line through two points that an earlier construction recorded as
// determined by them (the chord of contact of two tangents) takes that
// line's exact form, turned to the drawn line's orientation; a record for
// another pair is not used.
TEST(SymConstructLinesAtDistances, LineThroughTwoPointsTakesARecordedLine)
{
    enum class record { same_sense, opposite_sense, other_pair, none };
    for (const record kind : {record::same_sense, record::opposite_sense, record::other_pair, record::none}) {
        Figure f;
        const gobject_ptr a = f.Point(0, 0);
        const gobject_ptr b = f.Point(4, 3);
        const gobject_ptr c = f.Point(1, 7);
        const SymScalar w(std::wstring(L"w"), SCReal(1));
        const double sense = kind == record::opposite_sense ? -1 : 1;
        const gobject_ptr known(new SymGLine(
            f.formulas, SymLine(Real(-3 * sense) * w, Real(4 * sense) * w, SymScalar(0))));
        SymbolicConstructionContext& context = f.engine.GetContext();
        if (kind == record::same_sense || kind == record::opposite_sense)
            context.AddIntersectionEdge(b.Get(), a.Get(), known.Get());
        else if (kind == record::other_pair)
            context.AddIntersectionEdge(a.Get(), c.Get(), known.Get());

        const gobject_ptr through = f.Line(-3, 4, 0.1);
        SymConstructLDD ldd(f.formulas, AsLine(through), edge_ptr(new SymIncidence(through.Get(), a.Get())).Get(),
                            edge_ptr(new SymIncidence(b.Get(), through.Get())).Get());
        ldd.refresh();
        ldd.construct();
        ASSERT_TRUE(through->has_state(gobject::kExactDone));
        const SymLine line = Part(through).SymbolicLine();
        EXPECT_TRUE(SameLine(line, through->as_line())) << static_cast<int>(kind);
        const bool taken = kind == record::same_sense || kind == record::opposite_sense;
        EXPECT_EQ(line.GetA().Contains(w), taken) << static_cast<int>(kind);
        if (taken) {
            // Drawn with normal (-3, 4): the recorded line keeps or turns its sign.
            EXPECT_NEAR(Fresh(line.GetA()), -3, 1e-12) << static_cast<int>(kind);
            EXPECT_NEAR(Fresh(line.GetB()), 4, 1e-12) << static_cast<int>(kind);
        }
    }
}

// Through two points that meet the line keeps its drawn direction, as the
// numeric step keeps it: the exact line turns about the point with a new
// angle, where the normal of the two points would be zero.
TEST(SymConstructLinesAtDistances, LineThroughTwoPointsThatMeetKeepsItsDrawnDirection)
{
    Figure f;
    const gobject_ptr a = f.Point(2, 1);
    const gobject_ptr b = f.Point(2, 1);
    const gobject_ptr through = f.Line(-3, 4, 2); // through (2, 1)
    const edge_ptr e1(new SymIncidence(through.Get(), a.Get()));
    const edge_ptr e2(new SymIncidence(b.Get(), through.Get()));
    SymConstructLDD ldd(f.formulas, AsLine(through), e1.Get(), e2.Get());
    ldd.refresh();
    ldd.construct();
    ASSERT_TRUE(through->has_state(gobject::kExactDone));
    EXPECT_TRUE(SameLine(Part(through).SymbolicLine(), s_line(SCReal(-3), SCReal(4), SCReal(2))));
    EXPECT_EQ(f.engine.GetContext().AngleParameters().GetCount(), 1);
}

// A line at distances from two centres that meet keeps its drawn direction,
// as the numeric step keeps it: the exact line turns about the point with a
// new angle at the first distance, where the two-point formula would divide
// by the squared distance between the centres. The centres are a point and
// a circle about it: a line 3 from the point touching the circle of radius
// 3 (a tangent made perpendicular to the centre's segment at its end), and
// a line through the point touching a circle shrunk onto it (a centre put
// on its tangent).
TEST(SymConstructLinesAtDistances, LineAtDistancesFromCentresThatMeetKeepsItsDrawnDirection)
{
    const struct
    {
        const char* name;
        double distance; // from the point; 0 for an incidence
        double radius;
    } cases[] = {{"at the radius", 3, 3}, {"through the centre of a point circle", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f;
        const gobject_ptr point = f.Point(2, 1);
        const gobject_ptr circle = f.EngineCircle(2, 1, c.radius);
        // Normal (0.6, 0.8), and the point (2, 1) at the distance on it.
        const gobject_ptr target = f.Line(0.6, 0.8, c.distance - 2);
        const edge_ptr fromPoint(c.distance == 0
                                     ? static_cast<edge*>(new SymIncidence(target.Get(), point.Get()))
                                     : new SymDistance(target.Get(), point.Get(), Real(c.distance), true));
        const edge_ptr touches(new SymTangency(target.Get(), circle.Get()));
        SymConstructLDD ldd(f.formulas, AsLine(target), fromPoint.Get(), touches.Get());
        ldd.refresh();
        ldd.construct();
        ASSERT_TRUE(target->has_state(gobject::kExactDone));
        EXPECT_TRUE(
            SameLine(Part(target).SymbolicLine(), s_line(SCReal(0.6), SCReal(0.8), SCReal(c.distance - 2))));
        EXPECT_EQ(f.engine.GetContext().AngleParameters().GetCount(), 1);
    }
}

// A line at two distances that cannot be built (an input that is neither a
// point nor a circle, or two nested circles without a common tangent)
// invalidates: the target keeps its symbolic bit clear and its previous
// exact line, and nothing is thrown.
TEST(SymConstructLinesAtDistances, LineAtTwoDistancesThatCannotBeBuiltInvalidates)
{
    for (const bool nested : {false, true}) {
        Figure f;
        const gobject_ptr first = nested ? f.EngineCircle(0, 0, 5) : f.Point(0, 0);
        const gobject_ptr second = nested ? f.EngineCircle(1, 0, 1) : f.Line(1, 0, -4);
        const gobject_ptr target = f.Line(0, 1, -1);
        const edge_ptr e1 = nested ? edge_ptr(new SymTangency(target.Get(), first.Get()))
                                   : edge_ptr(new SymDistance(target.Get(), first.Get(), Real(1), true));
        const edge_ptr e2 = nested ? edge_ptr(new SymTangency(target.Get(), second.Get()))
                                   : edge_ptr(new SymDistance(target.Get(), second.Get(), Real(1), true));
        SymConstructLDD ldd(f.formulas, AsLine(target), e1.Get(), e2.Get());
        ldd.refresh();
        EXPECT_NO_THROW(ldd.construct()) << nested;
        EXPECT_FALSE(ldd.is_valid()) << nested;
        EXPECT_FALSE(target->has_state(gobject::kExactDone)) << nested;
        EXPECT_NEAR(Fresh(Part(target).SymbolicLine().GetConstant()), -1, 1e-12) << nested;
    }
}

TEST(SymConstructLinesAtAngles, AngleAloneAndWithDistance)
{
    Figure f;
    const gobject_ptr reference = f.Line(0, 1, 0); // y = 0
    const SymAngleValue quarter(Pi() / SymScalar(4), false, false);

    // At 45 degrees, free offset: a new distance parameter at the drawn constant.
    const gobject_ptr free = f.Line(-1, 1, -1);
    const edge_ptr angle(new SymAngle(free.Get(), reference.Get(), quarter));
    SymConstructLA la(f.formulas, AsLine(free), angle.Get());
    la.refresh();
    la.construct();
    ASSERT_TRUE(free->has_state(gobject::kExactDone));
    const SymLine line = Part(free).SymbolicLine();
    EXPECT_TRUE(SameLine(line, free->as_line()));
    EXPECT_EQ(line.GetConstant().GetNode()->Kind(), RValue::kVariable);
    EXPECT_NEAR(std::fabs(Fresh(line.GetB())) / std::hypot(Fresh(line.GetA()), Fresh(line.GetB())),
                std::sqrt(0.5), 1e-12);

    // An angle that evaluates to infinity: nothing is stored.
    const gobject_ptr bad = f.Line(-1, 1, -1);
    const edge_ptr infinite(
        new SymAngle(bad.Get(), reference.Get(), SymAngleValue(SymScalar(1) / SymScalar(0), false, false)));
    SymConstructLA lb(f.formulas, AsLine(bad), infinite.Get());
    lb.refresh();
    lb.construct();
    EXPECT_FALSE(bad->has_state(gobject::kExactDone));

    // At 45 degrees and at distance 2 from a point.
    const gobject_ptr p = f.Point(3, 0);
    const gobject_ptr atDistance = f.Line(-1, 1, -1);
    const edge_ptr angle2(new SymAngle(atDistance.Get(), reference.Get(), quarter));
    const edge_ptr two(new SymDistance(atDistance.Get(), p.Get(), Real(2), true));
    SymConstructLAD lad(f.formulas, AsLine(atDistance), angle2.Get(), two.Get());
    lad.refresh();
    lad.construct();
    ASSERT_TRUE(atDistance->has_state(gobject::kExactDone));
    EXPECT_TRUE(SameLine(Part(atDistance).SymbolicLine(), atDistance->as_line()));
    EXPECT_NEAR(std::fabs(At(Part(atDistance).SymbolicLine(), 3, 0)) /
                    std::hypot(Fresh(Part(atDistance).SymbolicLine().GetA()),
                               Fresh(Part(atDistance).SymbolicLine().GetB())),
                2, 1e-12);
}

// A line through a segment's end at an angle to the segment records the
// signed distance of the far end, |PQ| sin(angle), on the far end's side,
// only when the far end has its exact value.
TEST(SymConstructLinesAtAngles, FarEndpointDistance)
{
    for (const bool farDone : {true, false}) {
        Figure f;
        SymbolicConstructionContext& context = f.engine.GetContext();
        const gobject_ptr p = f.Point(0, 0);
        const gobject_ptr q = f.Point(4, 0);
        const gobject_ptr segment(new SymGSegment(f.formulas, p.Get(), q.Get()));
        const edge_ptr pq(new SymDistance(p.Get(), q.Get(), Real(4), true));
        const Attached held{pq};
        if (farDone)
            q->set_state(gobject::kExactDone);
        const gobject_ptr target = f.Line(-std::sqrt(3.0), 1, 0); // through P at 60 degrees
        const edge_ptr angle(
            new SymAngle(target.Get(), segment.Get(), SymAngleValue(Pi() / SymScalar(3), false, false)));
        const edge_ptr through(new SymIncidence(p.Get(), target.Get()));
        SymConstructLAD lad(f.formulas, AsLine(target), angle.Get(), through.Get());
        lad.refresh();
        lad.construct();
        ASSERT_TRUE(target->has_state(gobject::kExactDone)) << farDone;
        EXPECT_TRUE(SameLine(Part(target).SymbolicLine(), target->as_line())) << farDone;
        EXPECT_NEAR(At(Part(target).SymbolicLine(), 0, 0), 0, 1e-12);
        const edge* recorded = context.FindKnownDistance(q.Get(), target.Get());
        if (!farDone) {
            EXPECT_EQ(recorded, nullptr);
            continue;
        }
        ASSERT_NE(recorded, nullptr);
        const double side = s_line::Evaluate(q->as_point(), target->as_line()).x;
        EXPECT_NEAR(std::fabs(side), 4 * std::sin(M_PI / 3), 1e-9);
        EXPECT_NEAR(Fresh(context.EdgeValue(*recorded)), side, 1e-9);
    }
}

TEST(SymConstructLinesAtAngles, DirectionAloneAndWithDistance)
{
    // A direction of slope 2, the line drawn with its normal either way.
    for (const double sign : {1.0, -1.0}) {
        Figure f;
        const gobject_ptr free = f.Line(-2 * sign, sign, -sign);
        const edge_ptr direction(new SymDirection(free.Get(), SymScalar(std::wstring(L"m"), SCReal(2)),
                                                  s_vector(1 / std::sqrt(5.0), 2 / std::sqrt(5.0))));
        SymConstructLDir ldir(f.formulas, AsLine(free), direction.Get());
        ldir.refresh();
        ldir.construct();
        ASSERT_TRUE(free->has_state(gobject::kExactDone)) << sign;
        const SymLine line = Part(free).SymbolicLine();
        EXPECT_TRUE(SameLine(line, free->as_line())) << sign;
        EXPECT_EQ(line.GetConstant().GetNode()->Kind(), RValue::kVariable);

        const gobject_ptr p = f.Point(1, 1);
        const gobject_ptr atDistance = f.Line(-2 * sign, sign, -3 * sign);
        const edge_ptr direction2(new SymDirection(atDistance.Get(), SymScalar(std::wstring(L"m"), SCReal(2)),
                                                   s_vector(1 / std::sqrt(5.0), 2 / std::sqrt(5.0))));
        const edge_ptr one(new SymDistance(p.Get(), atDistance.Get(), Real(1), true));
        SymConstructLDirD ldd(f.formulas, AsLine(atDistance), direction2.Get(), one.Get());
        ldd.refresh();
        ldd.construct();
        ASSERT_TRUE(atDistance->has_state(gobject::kExactDone)) << sign;
        const SymLine exact = Part(atDistance).SymbolicLine();
        EXPECT_TRUE(SameLine(exact, atDistance->as_line())) << sign;
        EXPECT_NEAR(std::fabs(At(exact, 1, 1)) / std::hypot(Fresh(exact.GetA()), Fresh(exact.GetB())), 1,
                    1e-12);
    }
}

// A point placed on two lines tells the context the direction from the
// other points on a line to it; a point on a circle and on a line touching
// that circle tells it the direction from the centre.
TEST(SymConstructAtDistances, PointOnLinesRecordsDirections)
{
    Figure f;
    SymbolicConstructionContext& context = f.engine.GetContext();
    const SymScalar theta = SymScalar(std::wstring(L"t"), SCReal(M_PI / 2));
    const SymVector polar(new SymPolarVector(SymScalar(1), theta));
    const gobject_ptr horizontal(new SymGLine(f.formulas, SymLine(polar, Real(-2)))); // y = 2
    const gobject_ptr vertical = f.Line(1, 0, -3);                                    // x = 3
    const gobject_ptr w = f.Point(-1, 2);
    w->set_state(gobject::kExactDone);
    const edge_ptr wOn(new SymIncidence(w.Get(), horizontal.Get()));
    const gobject_ptr target = f.Point(3.1, 2.1);
    const edge_ptr e1(new SymIncidence(target.Get(), horizontal.Get()));
    const edge_ptr e2(new SymIncidence(target.Get(), vertical.Get()));
    const Attached held{wOn, e1, e2};
    SymConstructCDD cdd(f.formulas, Figure::Target(target), e1.Get(), e2.Get(), nullptr);
    cdd.refresh();
    cdd.construct();
    ASSERT_TRUE(target->has_state(gobject::kExactDone));
    const edge* along = context.FindKnownAngle(w.Get(), target.Get());
    ASSERT_NE(along, nullptr);
    SymScalar direction;
    ASSERT_TRUE(context.KnownAngle(w.Get(), target.Get(), direction));
    EXPECT_NEAR(std::cos(Fresh(direction)), 1, 1e-12); // from W to the target: along +x
    EXPECT_TRUE(direction.Contains(theta, true));

    // On a circle and on a line touching it: the centre-to-point direction.
    Figure g;
    SymbolicConstructionContext& context2 = g.engine.GetContext();
    const gobject_ptr circle = g.EngineCircle(0, 0, 2);
    const gobject_ptr touching(new SymGLine(g.formulas, SymLine(polar, Real(-2)))); // y = 2
    const edge_ptr tangency(new SymTangency(touching.Get(), circle.Get()));
    const gobject_ptr point = g.Point(0.1, 2.1);
    const edge_ptr onCircle(new SymIncidence(point.Get(), circle.Get()));
    const edge_ptr onLine(new SymIncidence(point.Get(), touching.Get()));
    const Attached held2{tangency, onCircle, onLine};
    SymConstructCDD cdd2(g.formulas, Figure::Target(point), onCircle.Get(), onLine.Get(), nullptr);
    cdd2.refresh();
    cdd2.construct();
    ASSERT_TRUE(point->has_state(gobject::kExactDone));
    EXPECT_TRUE(ExactMatchesNumeric(point));
    SymScalar fromCentre;
    ASSERT_TRUE(context2.KnownAngle(circle->part(0), point.Get(), fromCentre));
    EXPECT_NEAR(Fresh(fromCentre), M_PI / 2, 1e-12);
}

// Two lines that are one line (also with the normal turned round) leave the
// point where the drawing has it along the line: the exact point is there
// too, not the crossing of two parallels, which divides by zero.
TEST(SymConstructAtDistances, PointFromTwoLinesThatAreOneLineKeepsItsPlace)
{
    struct Case
    {
        const char* what;
        double a2, b2, c2;
        bool atDistance; // at distance 1 from both lines, else on both
        double y;        // where the point lands
    };
    const Case cases[] = {
        {"on the same line twice", 0, 1, -2, false, 2},
        {"on the line and on it turned round", 0, -1, 2, false, 2},
        {"at 1 from the same line twice", 0, 1, -2, true, 3},
        {"at 1 from the line and from it turned round", 0, -1, 2, true, 3},
    };
    for (const Case& c : cases) {
        Figure f;
        const gobject_ptr first = f.Line(0, 1, -2); // y = 2
        const gobject_ptr second = f.Line(c.a2, c.b2, c.c2);
        const gobject_ptr target = f.Point(3.5, 3.1);
        const auto make = [&](const gobject_ptr& line) {
            return c.atDistance ? edge_ptr(new SymDistance(target.Get(), line.Get(), Real(1), true))
                                : edge_ptr(new SymIncidence(target.Get(), line.Get()));
        };
        const edge_ptr e1 = make(first), e2 = make(second);
        const Attached held{e1, e2};
        SymConstructCDD cdd(f.formulas, Figure::Target(target), e1.Get(), e2.Get(), nullptr);
        cdd.refresh();
        cdd.construct();
        ASSERT_TRUE(target->has_state(gobject::kExactDone)) << c.what;
        EXPECT_TRUE(AtPoint(Part(target).SymbolicPoint(), 3.5, c.y, 1e-12)) << c.what;
        EXPECT_TRUE(ExactMatchesNumeric(target)) << c.what;
    }
}

// Lines placed through the engine at an angle to a segment, with a direction
// and at distances: each exact line is the drawn one, also after a point
// moved.
TEST(SymConstructLinesAtAngles, LinesResolvedThroughTheEngine)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(5), Real(0));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    // Through A at 30 degrees to AB.
    const gobject_ptr atAngle = engine.AddLine(Real(-0.5), Real(0.87), Real(0), false);
    ASSERT_TRUE(engine.AddIncidence(a, atAngle));
    ASSERT_TRUE(engine.AddAngle(atAngle, ab, SymScalar(30), 1, 1, true));
    // In the direction of 60 degrees, 1 away from B.
    const gobject_ptr directed = engine.AddLine(Real(-0.87), Real(0.5), Real(3.3), false);
    ASSERT_TRUE(engine.AddDirection(directed, SymScalar(60), true));
    ASSERT_TRUE(engine.AddDistance(directed, b, SymScalar(1)));
    // Through B, 2 away from A.
    const gobject_ptr twoDistances = engine.AddLine(Real(0.4), Real(0.92), Real(-2), false);
    ASSERT_TRUE(engine.AddIncidence(b, twoDistances));
    ASSERT_TRUE(engine.AddDistance(twoDistances, a, SymScalar(2)));
    const auto check = [&](const char* when) {
        ASSERT_EQ(engine.ResolveConstraints(), 0) << when;
        for (const gobject_ptr& line : {atAngle, directed, twoDistances}) {
            ASSERT_TRUE(line->has_state(gobject::kExactDone)) << when;
            EXPECT_TRUE(SameLine(Part(line).SymbolicLine(), line->as_line())) << when;
        }
        const s_line numeric = twoDistances->as_line();
        EXPECT_NEAR(std::fabs(s_line::Evaluate(a->as_point(), numeric).x), 2, 1e-9) << when;
    };
    check("as drawn");
    static_cast<SymGPoint&>(*b).set_position(s_point(SCReal(4), SCReal(2)));
    check("after the move");
}

TEST(SymPlacementFormulas, ConicImageUnderTransform)
{
    Figure f;
    SymConstructionFormulas& formulas = *f.formulas;
    const gobject_ptr circle = f.EngineCircle(1, 0, 2);
    const gobject_ptr image = f.EngineCircle(4, 1, 2);
    const gobject_ptr shift(new SymGTranslation(f.formulas, SymVector(Real(3), Real(1))));
    const edge_ptr sourceLink(new gimage(shift.Get(), circle.Get(), true, 2));
    const edge_ptr imageLink(new gimage(shift.Get(), image.Get(), false, 2));
    gimage::pair(static_cast<gimage&>(*sourceLink), static_cast<gimage&>(*imageLink));
    // Paired links hold each other; outside an engine nothing purges them, so
    // the test unpairs them at the end.
    struct Unpair
    {
        const edge_ptr& link;
        ~Unpair() { static_cast<gimage&>(*link).unpair(); }
    } unpair{sourceLink};

    SymEllipse out;
    // The source has no exact value in this run yet; no link at all.
    EXPECT_FALSE(formulas.ConicImageUnderTransform(imageLink.Get(), out));
    EXPECT_FALSE(formulas.ConicImageUnderTransform(nullptr, out));
    EXPECT_TRUE(out.IsDefault());

    circle->set_state(gobject::kExactDone);
    ASSERT_TRUE(formulas.ConicImageUnderTransform(imageLink.Get(), out));
    EXPECT_FALSE(out.IsDefault());
    // (x - 4)^2 + (y - 1)^2 = 4: x^2 coefficient 1, half the x coefficient -4.
    const double scale = Fresh(out.Coefficient1());
    EXPECT_NEAR(Fresh(out.Coefficient4()) / scale, -4, 1e-12);
    EXPECT_NEAR(Fresh(out.Coefficient5()) / scale, -1, 1e-12);
    EXPECT_NEAR(Fresh(out.Coefficient6()) / scale, 13, 1e-12);

    // Read from the image side, the source is placed through the inverse.
    image->set_state(gobject::kExactDone);
    ASSERT_TRUE(formulas.ConicImageUnderTransform(sourceLink.Get(), out));
    EXPECT_NEAR(Fresh(out.Coefficient4()) / Fresh(out.Coefficient1()), -1, 1e-12);
    EXPECT_NEAR(Fresh(out.Coefficient5()) / Fresh(out.Coefficient1()), 0, 1e-12);
}

TEST(SymAngleEdge, SetSymbolicValueSetsTheNumericValue)
{
    Figure f;
    const gobject_ptr l1 = f.Line(1, 0, 0);
    const gobject_ptr l2 = f.Line(0, 1, 0);
    const edge_ptr e(new SymAngle(l1.Get(), l2.Get(), SymAngleValue(SymScalar(0), false, false)));
    auto& angle = static_cast<SymAngle&>(*e);
    angle.SetSymbolicValue(SymAngleValue(SymScalar(60), false, true));
    EXPECT_TRUE(angle.angle().in_degrees());
    EXPECT_NEAR(angle.edge_value().x, M_PI / 3, 1e-12);
    EXPECT_NEAR(Fresh(angle.Value()), M_PI / 3, 1e-12);
}
