/*
 * Builds chains of chords along a curve and checks their node numbering, their choice of
 * construction and the lengths and areas they give to polygon sides. The fixture adds a curve and
 * an approximation to the engine, joins them with a dependency edge and ties points to node
 * numbers with further edges. A side then takes two of those points and the approximation and
 * yields a perimeter term and a signed area term. Where index bounds matter, the nodes are
 * attached first and UpdateIndexBounds runs before the bounds or sides are read. Expected values
 * come from closed forms or from sums over the same nodes.
 */
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymConstructCurveApproximation.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

constexpr double kPi = SCReal::kPi;

class SymApproximations : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    SymGPoint* Point(double x, double y)
    {
        return Add(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
    }
    SymGCurveApproximation* Approximation(gobject* curve, const SymScalar& n, bool closed,
                                          bool joins_any = false)
    {
        auto* a = Add(new SymGCurveApproximation(&formulas, curve, n, closed, joins_any));
        engine.init_gobject(new gdependency(a, curve));
        return a;
    }
    void Attach(gobject* p, gobject* a, int k)
    {
        engine.init_gobject(new gcurve_approximation_point(p, a, k));
    }
    // Sets the counter by hand instead of counting edges, so a test can probe a counter value
    // directly. A true answer must come with a construction, because it is dereferenced for its
    // type name.
    std::string Rule(gobject& a, int counter)
    {
        a.set_counter(counter);
        std::unique_ptr<construction> made;
        if (!a.make_construction(made, true))
            return "none";
        return typeid(*made).name();
    }

    // Order matters here: formulas keeps the address of context, and the engine is destroyed
    // before either of them.
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
    // This initializer already calls Add, so it has to stay below engine.
    gobject* curve = Add(new gpoint(s_point(0, 0))); // a stand-in curve
};

} // namespace

TEST_F(SymApproximations, IndexScalarsAndBounds)
{
    struct Case
    {
        bool closed;
        int i;
        double value;
    };
    // Negative numbers count back from the end. With n = 10 an open chain has nodes 0 to 10, so -1
    // is 10 and -3 is 8. A closed chain has nodes 0 to 9, so -1 is 9 and -3 is 7. Numbers from 0
    // up stand for themselves.
    const Case cases[] = {{false, -1, 10}, {false, -3, 8}, {true, -1, 9},
                          {true, -3, 7},   {false, 4, 4},  {true, 4, 4}};
    for (const Case& c : cases) {
        SymGCurveApproximation* a = Approximation(curve, SymScalar(10), c.closed);
        EXPECT_EQ(a->IndexScalar(c.i).GetValue().x, c.value) << c.closed << " " << c.i;
    }

    // The first count is a variable that is 10 at present, the second a plain number. Both get the
    // same nodes, so differences below come from the kind of count.
    SymGCurveApproximation* variable = Approximation(curve, SymScalar(L"n", SCReal(10)), false);
    SymGCurveApproximation* fixed = Approximation(curve, SymScalar(10), false);
    for (SymGCurveApproximation* a : {variable, fixed})
        for (int k : {-1, 0, 4})
            Attach(Point(k, 0), a, k);
    variable->UpdateIndexBounds();
    fixed->UpdateIndexBounds();
    EXPECT_EQ(variable->lowest_index(), -1);
    EXPECT_EQ(variable->highest_index(), 4);
    EXPECT_TRUE(variable->spans_zero());
    EXPECT_TRUE(variable->joins_end_points(4, -1));
    // With a numeric count the attached nodes -1 and 4 do not widen the bounds: the highest index
    // stays 0.
    EXPECT_FALSE(fixed->spans_zero());
    EXPECT_EQ(fixed->highest_index(), 0);
    EXPECT_THROW(SymGCurveApproximation(&formulas, curve, SymScalar(0), false, false), std::invalid_argument);
}

TEST_F(SymApproximations, ConstructionChoice)
{
    SymGCurveApproximation* open = Approximation(curve, SymScalar(10), false);
    // A curve edge alone goes with counter 2, and a counter of 0 yields no rule.
    EXPECT_EQ(Rule(*open, 2), typeid(SymConstructCurveApproximation).name());
    EXPECT_EQ(Rule(*open, 0), "none");
    SymGCurveApproximation* closed = Approximation(curve, SymScalar(8), true);
    // Two tied nodes, 0 and 3, make the variant that works from a point available at counter 3,
    // but not at 4.
    Attach(Point(1, 0), closed, 0);
    Attach(Point(2, 0), closed, 3);
    EXPECT_EQ(Rule(*closed, 3), typeid(SymConstructCurveApproximationP).name());
    EXPECT_EQ(Rule(*closed, 4), "none");
}

TEST_F(SymApproximations, CurvedSideAlongACircle)
{
    // A circle of radius 2 about the origin, joined from 3 pi / 2 to pi / 2.
    auto* circle = Add(new SymGCircle(&formulas, Point(0, 0), Point(2, 0)));
    SymGCurveApproximation* a = Approximation(circle, SymScalar(1), false, true);
    // The step is 0 because the far end is given outright by SetEnd. The parameter falls from 3 pi
    // / 2 to pi / 2, so the walk from (0, -2) to (0, 2) passes (-2, 0).
    a->SetStartAndStep(SymScalar(SCReal(3 * kPi / 2)), SymScalar(0));
    a->SetEnd(SymScalar(SCReal(kPi / 2)));
    SymGPoint* low = Point(0, -2);
    SymGPoint* high = Point(0, 2);
    Attach(low, a, 0);
    Attach(high, a, 1);
    SymGCurveApproximationPolygonSegment side(&formulas, low, high, a);
    EXPECT_EQ(side.type_code(), 37);
    // Radius 2 times a half turn of pi gives 2 pi.
    EXPECT_TRUE(NearValue(side.PerimeterContribution().GetValue(), 2 * kPi));
    // pi r^2 / 2 before the two straight pieces through the centre, which
    // add nothing here.
    const double area = side.AreaContribution().GetValue().x;
    EXPECT_NEAR(area, kPi * 4 / 2, 1e-9);
    // Reversing swaps the direction of travel: the signed area changes sign and the length does
    // not.
    side.reverse();
    EXPECT_NEAR(side.AreaContribution().GetValue().x, -area, 1e-9);
    EXPECT_TRUE(NearValue(side.PerimeterContribution().GetValue(), 2 * kPi));
}

namespace {

// Node k of an approximation of the unit circle starting at 0 with step 0.3.
s_point UnitNode(int k)
{
    return s_point(std::cos(0.3 * k), std::sin(0.3 * k));
}

// The perimeter and area terms of the chords first..last of that chain.
void ChordSums(int first, int last, double& perimeter, double& area)
{
    // Both sums start at 0, so a range with last below first, such as 3 to 2, leaves them at 0.
    perimeter = area = 0;
    for (int k = first; k <= last; ++k) {
        const s_point p = UnitNode(k);
        const s_point q = UnitNode(k + 1);
        perimeter += std::hypot((q.x - p.x).x, (q.y - p.y).x);
        // The signed area between the chord and the x axis, positive when the chord runs to the
        // right above the axis. Chord 0 runs left from (1, 0) to about (0.955, 0.296) and gives
        // about -0.0066.
        area += ((q.x - p.x) * (p.y + q.y)).x / 2;
    }
}

} // namespace

TEST_F(SymApproximations, ChordSumsBetweenNodes)
{
    auto* circle = Add(new SymGCircle(&formulas, Point(0, 0), Point(1, 0)));
    struct Case
    {
        bool closed;
        bool variable_count;
        int a, b;
        int first, last; // the chords summed
        double area_sign;
    };
    // A negative end is turned into its node first. On the open chain -1 to 2 means node 10 back
    // to node 2, which is chords 2 to 9 walked backwards, hence sign -1. On the closed chain -1 is
    // node 9, so the last chord is 8, and -2 to 0 covers chords 0 to 7. Equal ends sum no chords.
    const Case cases[] = {
        {false, false, 2, 5, 2, 4, 1},  {false, false, -1, 2, 2, 9, -1}, {false, false, -3, -1, 8, 9, 1},
        {false, false, 5, 2, 2, 4, -1}, {true, false, -1, 2, 2, 8, -1},  {false, false, 3, 3, 3, 2, 1},
        {false, true, -1, 2, 2, 9, -1}, {true, true, -2, 0, 0, 7, -1},
    };
    for (const Case& c : cases) {
        const SymScalar n = c.variable_count ? SymScalar(L"n", SCReal(10)) : SymScalar(10);
        SymGCurveApproximation* a = Approximation(circle, n, c.closed);
        a->SetStartAndStep(SymScalar(0), SymScalar(SCReal(0.3)));
        double perimeter = 0;
        double area = 0;
        ChordSums(c.first, c.last, perimeter, area);
        const SymScalar p = a->ContributionSum(SegmentPerimeterContribution(), c.a, c.b);
        const SymScalar s = a->ContributionSum(SegmentAreaContribution(), c.a, c.b);
        // Length ignores direction, so the sign is applied to the area alone.
        EXPECT_NEAR(p.GetValue().x, perimeter, 1e-9) << c.closed << " " << c.a << " " << c.b;
        EXPECT_NEAR(s.GetValue().x, c.area_sign * area, 1e-9) << c.closed << " " << c.a << " " << c.b;
    }
}

TEST_F(SymApproximations, CurvedSideMeasuresAlongTheChainOnlyBetweenItsEndNodes)
{
    auto* circle = Add(new SymGCircle(&formulas, Point(0, 0), Point(1, 0)));
    SymGCurveApproximation* a = Approximation(circle, SymScalar(L"n", SCReal(10)), false);
    a->SetStartAndStep(SymScalar(0), SymScalar(SCReal(0.3)));
    std::vector<SymGPoint*> nodes;
    for (int k : {-1, 0, 4}) {
        // Node -1 of an open chain with n = 10 is node 10, so its point is placed there.
        const s_point p = UnitNode(k < 0 ? 10 : k);
        nodes.push_back(Point(p.x.x, p.y.x));
        Attach(nodes.back(), a, k);
    }
    // The bounds become -1 and 4 here, which makes nodes[0] and nodes[2] the end nodes.
    a->UpdateIndexBounds();
    double perimeter = 0;
    double area = 0;
    // From node 4 to the last node (n = 10), walked from the last back.
    ChordSums(4, 9, perimeter, area);
    SymGCurveApproximationPolygonSegment ends(&formulas, nodes[0], nodes[2], a);
    EXPECT_NEAR(ends.PerimeterContribution().GetValue().x, perimeter, 1e-9);
    EXPECT_NEAR(ends.AreaContribution().GetValue().x, -area, 1e-9);
    // Between two other nodes the side is its chord.
    SymGCurveApproximationPolygonSegment inner(&formulas, nodes[1], nodes[2], a);
    // Nodes 0 and 4 are 1.2 radians apart, so the chord is about 1.129 long, while the four small
    // chords between them would add up to about 1.196.
    EXPECT_NEAR(inner.PerimeterContribution().GetValue().x, std::hypot(std::cos(1.2) - 1, std::sin(1.2)),
                1e-9);
}

TEST_F(SymApproximations, CurvedSidesJoiningAnyNodesIntegrateAlongTheCurve)
{
    // The spiral r = q for q in [0, 1] and the parabola (t, t^2) for t in
    // [0, 1], each joined from parameter 0 to 1.
    const SymScalar q(L"q", SCReal(0));
    // The same variable serves as radius and angle, which gives r = q.
    auto* spiral = Add(new SymGPolarFunction(&formulas, q, q, SCReal(0), SCReal(2)));
    const SymScalar t(L"t", SCReal(0));
    auto* parabola = Add(new SymGParametricCurve(&formulas, t, t * t, t, SCReal(0), SCReal(2)));
    struct Case
    {
        gobject* curve;
        double length;
        double area; // before the straight pieces through a centre
    };
    // The spiral's length is the integral of sqrt(1 + q^2), about 1.148, and its area term is
    // minus half the integral of q^2. The parabola's length is the integral of sqrt(1 + 4t^2),
    // about 1.479, and its area that of t^2.
    const Case cases[] = {
        {spiral, 0.5 * (std::sqrt(2.0) + std::asinh(1.0)), -1.0 / 6},
        {parabola, 0.5 * std::sqrt(5.0) + 0.25 * std::asinh(2.0), 1.0 / 3},
    };
    for (const Case& c : cases) {
        // The last argument lets the side follow the curve between these nodes. For the parabola
        // the chord would be sqrt(2), about 1.414, not 1.479.
        SymGCurveApproximation* a = Approximation(c.curve, SymScalar(1), false, true);
        // Start 0 and step 1 put node 0 at parameter 0 and node 1 at parameter 1.
        a->SetStartAndStep(SymScalar(0), SymScalar(1));
        SymGPoint* from = Point(0, 0);
        const s_point end = c.curve->point_at(SCReal(1));
        SymGPoint* to = Point(end.x.x, end.y.x);
        Attach(from, a, 0);
        Attach(to, a, 1);
        SymGCurveApproximationPolygonSegment side(&formulas, from, to, a);
        EXPECT_NEAR(side.PerimeterContribution().GetValue().x, c.length, 1e-6);
        // The polar area closes through the origin: the piece from the
        // origin to the end adds x y / 2.
        const double closing = c.curve == spiral ? end.x.x * end.y.x / 2 : 0;
        EXPECT_NEAR(side.AreaContribution().GetValue().x, c.area + closing, 1e-6);
        side.reverse();
        EXPECT_NEAR(side.AreaContribution().GetValue().x, -(c.area + closing), 1e-6);
        EXPECT_NEAR(side.PerimeterContribution().GetValue().x, c.length, 1e-6);
    }
}
