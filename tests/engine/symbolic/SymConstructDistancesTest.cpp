// Exact distance terms, the placement formulas and the constructions that
// place points and circles at distances from one or two objects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExactCircle.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymConstructCD.h"
#include "engine/symbolic/SymConstructCDD.h"
#include "engine/symbolic/SymConstructCConcentric.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "support/SymValueTestSupport.h"

namespace {

// The cast is to a reference, so an object without an exact part throws std::bad_cast and the test
// fails there instead of going on with a null pointer.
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
    // engine has to stay above formulas: members are initialised in the order of declaration, and
    // formulas is fetched from the engine. The objects in keep are released before the engine
    // ends, because keep is declared later.
    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        // The constructor gets only the exact value, so the numeric position is set separately
        // from the same x and y; both have to describe one place.
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        return p;
    }
    gobject_ptr Circle(double x, double y, double r) { return gobject_ptr(new exact_circle(formulas, x, y, Real(r))); }
    // A circle of the engine's own kind (type code 5), through its centre
    // and a point of its line.
    gobject_ptr EngineCircle(double x, double y, double r)
    {
        // The through point lies at (x + r, y), which makes the numeric radius r as well: for the
        // centre (5, 0) and the radius 2 it is (7, 0).
        const gobject_ptr centre = Point(x, y);
        const gobject_ptr through = Point(x + r, y);
        // The circle receives raw pointers and the two locals end with this function, so keep
        // holds the points for as long as the Figure lives.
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
    // Expected values follow from the radii 3 and 1 and d = 2.5. A circle at d from a line gives
    // -(3 + 2.5) = -5.5 on side +1. Two circles apart give the sum, 3 + 1 = 4, or 6.5 with d;
    // inside they give the larger minus the smaller in either order, 3 - 1 = 2, or 2 - 2.5 = -0.5
    // with d. A point on a circle gives the radius on both sides.
    struct Case
    {
        const char* what;
        edge_ptr e;
        // For a point or a circle against a line the sign is opposite to the side: -1 yields +2.5
        // and +1 yields -2.5. Two lines differ: both -1 and +1 yield -2.5, and side 0 yields +2.5.
        int side;
        double expected;
    } cases[] = {
        {"point on line", edge_ptr(new SymIncidence(point.Get(), line.Get())), 1, 0},
        {"point on line, other side", edge_ptr(new SymIncidence(line.Get(), point.Get())), -1, 0},
        {"point at d from line, side -1", edge_ptr(new SymDistance(point.Get(), line.Get(), d, true)), -1, 2.5},
        {"point at d from line, side +1", edge_ptr(new SymDistance(line.Get(), point.Get(), d, true)), 1, -2.5},
        {"circle tangent to line", edge_ptr(new SymTangency(line.Get(), big.Get())), -1, 3},
        {"circle at d from line, side +1", edge_ptr(new SymDistance(big.Get(), line.Get(), d, true)), 1, -5.5},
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
    // p and q both have the value 3, so the difference is 0 in either order and a numeric check
    // could not tell the orders apart; the text shows which radius is subtracted.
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
    // The input has the radius 2 and the edge value is 1.5: side 0 above gives 2 - 1.5 = 0.5, side
    // -1 gives 2 + 1.5 = 3.5.
    EXPECT_DOUBLE_EQ(Fresh(probe.CircleInputTerm(*apart, *input, Real(1), -1)), 3.5);
    // InputTerm takes the target object instead of its radius and arrives at the same 3.5 for a
    // circle as input.
    EXPECT_DOUBLE_EQ(Fresh(probe.InputTerm(*apart, *target, *input, -1)), 3.5);
    // A circle on a circle is no usable radius: the edge value as it stands.
    const edge_ptr onCircle(new SymIncidence(target.Get(), input.Get()));
    EXPECT_DOUBLE_EQ(Fresh(probe.CircleInputTerm(*onCircle, *input, Real(1), 1)), 0.0);
    const edge_ptr atLine(new SymDistance(target.Get(), line.Get(), Real(2), true));
    // A line has no radius to add, so the edge value 2 comes back alone.
    EXPECT_DOUBLE_EQ(Fresh(probe.InputTerm(*atLine, *target, *line, 1)), 2.0);

    // The point may be first or second in the edge. Two conditions must hold together: the edge is
    // an incidence, and the object other than the input is a point. The two negative checks break
    // one condition each.
    EXPECT_TRUE(SymConstruction::IsPointIncidence(SymIncidence(point.Get(), input.Get()), *input));
    EXPECT_TRUE(SymConstruction::IsPointIncidence(SymIncidence(input.Get(), point.Get()), *input));
    EXPECT_FALSE(SymConstruction::IsPointIncidence(*onCircle, *input));
    EXPECT_FALSE(SymConstruction::IsPointIncidence(SymTangency(point.Get(), input.Get()), *input));
}
