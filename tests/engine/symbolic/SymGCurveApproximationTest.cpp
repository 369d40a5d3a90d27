/*
 * Checks how an approximated curve numbers its points, which construction it picks for a given
 * counter, and what a curved polygon side contributes to perimeter and area. The fixture hands
 * curves, points and approximations to one constraint engine and then joins them with edge
 * objects, so an approximation must exist before points are attached to it by index. Index bounds
 * are read after UpdateIndexBounds, and start, step and end are set before the curved side is
 * measured.
 */
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymConstructCurveApproximation.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <typeinfo>

namespace {

constexpr double kPi = SCReal::kPi;

class SymApproximations : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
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
    std::string Rule(gobject& a, int counter)
    {
        // The counter is set first because the choice of construction depends on it, as
        // ConstructionChoice shows. made owns the result and releases it on return; only the name
        // of its type leaves the function.
        a.set_counter(counter);
        std::unique_ptr<construction> made;
        if (!a.make_construction(made, true))
            return "none";
        return typeid(*made).name();
    }

    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
    // Its initialiser already adds to engine, so it must stay declared after it.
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
    // A negative index counts back from the end. An open curve has n + 1 points, so -3 means 10 +
    // 1 - 3 = 8; a closed one has n, so -3 means 7. Index 4 stays 4 in both.
    const Case cases[] = {{false, -1, 10}, {false, -3, 8}, {true, -1, 9},
                          {true, -3, 7},   {false, 4, 4},  {true, 4, 4}};
    for (const Case& c : cases) {
        SymGCurveApproximation* a = Approximation(curve, SymScalar(10), c.closed);
        EXPECT_EQ(a->IndexScalar(c.i).GetValue().x, c.value) << c.closed << " " << c.i;
    }

    SymGCurveApproximation* variable = Approximation(curve, SymScalar(L"n", SCReal(10)), false);
    SymGCurveApproximation* fixed = Approximation(curve, SymScalar(10), false);
    // Both get points at the same indices, so the differing bounds below come only from the count
    // being a named scalar or a literal.
    for (SymGCurveApproximation* a : {variable, fixed})
        for (int k : {-1, 0, 4})
            Attach(Point(k, 0), a, k);
    variable->UpdateIndexBounds();
    fixed->UpdateIndexBounds();
    EXPECT_EQ(variable->lowest_index(), -1);
    EXPECT_EQ(variable->highest_index(), 4);
    EXPECT_TRUE(variable->spans_zero());
    EXPECT_TRUE(variable->joins_end_points(4, -1));
    EXPECT_FALSE(fixed->spans_zero());
    EXPECT_EQ(fixed->highest_index(), 0);
    EXPECT_THROW(SymGCurveApproximation(&formulas, curve, SymScalar(0), false, false), std::invalid_argument);
}

TEST_F(SymApproximations, ConstructionChoice)
{
    SymGCurveApproximation* open = Approximation(curve, SymScalar(10), false);
    EXPECT_EQ(Rule(*open, 2), typeid(SymConstructCurveApproximation).name());
    EXPECT_EQ(Rule(*open, 0), "none");
    SymGCurveApproximation* closed = Approximation(curve, SymScalar(8), true);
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
    a->SetStartAndStep(SymScalar(SCReal(3 * kPi / 2)), SymScalar(0));
    a->SetEnd(SymScalar(SCReal(kPi / 2)));
    // low is the circle's point at 3 pi / 2 and high the one at pi / 2, matching start and end;
    // they take the index 0 and the index n = 1.
    SymGPoint* low = Point(0, -2);
    SymGPoint* high = Point(0, 2);
    Attach(low, a, 0);
    Attach(high, a, 1);
    SymGCurveApproximationPolygonSegment side(&formulas, low, high, a);
    EXPECT_EQ(side.type_code(), 37);
    // Half the circumference: pi * 2 = 2 pi. Half the area, pi * 4 / 2, happens to be the same
    // number for the radius 2.
    EXPECT_TRUE(NearValue(side.PerimeterContribution().GetValue(), 2 * kPi));
    // pi r^2 / 2 before the two straight pieces through the centre, which
    // add nothing here.
    const double area = side.AreaContribution().GetValue().x;
    EXPECT_NEAR(area, kPi * 4 / 2, 1e-9);
    side.reverse();
    EXPECT_NEAR(side.AreaContribution().GetValue().x, -area, 1e-9);
    EXPECT_TRUE(NearValue(side.PerimeterContribution().GetValue(), 2 * kPi));
}
