/*
 * Builds small figures in a GeometryEngine, adds constraints to them and checks where the points,
 * lines and circles end up. The usual path is to create objects, ask whether a constraint may be
 * added, add it with an ok flag, call ResolveConstraints and then read the positions. A refused
 * constraint clears the flag and must leave the object count, the variables and their ranges as
 * they were. ResolveConstraints answers 0 for a solved figure and 1 for one constraint too many.
 * The formulas are followed as well, since constraints have to keep their variables through
 * solving, dragging and removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "algebra/VarListFunctional.h"
#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymLineEquation.h"
#include "expr/base/CEStringList.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/s_line.h"

namespace {

// Counts how often each removed object is reported, so a test can tell a missing report from a
// double one.
struct CountingCollector : RemovedObjectCollector
{
    void Collect(const gobject_ptr& object) override { ++seen[object.Get()]; }
    std::map<const gobject*, int> seen;
};

// The value is what the variable holds at the start; solving may replace it, as the segment test
// shows.
SymScalar Var(const wchar_t* name, double value = 0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

s_point At(const gobject_ptr& object)
{
    return object->as_point();
}

double Length(const gobject_ptr& a, const gobject_ptr& b)
{
    return s_vector::Distance(At(a), At(b)).x;
}

// The angle of a line's direction (its normal turned back by a right
// angle), in [0, pi).
double LineAngle(const gobject_ptr& line)
{
    // The normal (a, b) gives the direction (b, -a). For the 45 degree line with normal (1, -1),
    // atan2(-1, -1) is -3 pi / 4, and adding pi gives pi / 4.
    const s_vector n = line->as_line().GetVector();
    double angle = std::atan2(-n.x.x, n.y.x);
    if (angle < 0)
        angle += M_PI;
    // A horizontal line can come out a rounding error below pi; folding it back makes it compare
    // as about 0.
    if (angle >= M_PI - 1e-12)
        angle -= M_PI;
    return angle;
}

// A numeric circle about a new point through another.
gobject_ptr AddCircleThrough(GeometryEngine& engine, double cx, double cy, double px, double py)
{
    gobject_ptr centre = engine.AddPoint(SymScalar(SCReal(cx)), SymScalar(SCReal(cy)));
    gobject_ptr on = engine.AddPoint(SymScalar(SCReal(px)), SymScalar(SCReal(py)));
    // The circle is built on the two graph points themselves, so it follows them when the solver
    // moves them.
    gobject_ptr circle(new gcircle(static_cast<gpoint*>(centre.Get()), static_cast<gpoint*>(on.Get())));
    EXPECT_TRUE(engine.add_gobject(circle.Get()));
    return circle;
}

// True when the value is a single variable whose range has these ends. A compound expression or a
// variable without a range gives false.
bool HasRange(const SymScalar& variable, double min, double max)
{
    SCReal lo, hi;
    if (!variable.GetNode()->IsVariable() || !static_cast<RVVariable*>(variable.GetNode())->GetRange(lo, hi))
        return false;
    return std::abs(lo.x - min) < 1e-12 && std::abs(hi.x - max) < 1e-12;
}

// The value must be a single variable, because the cast is made without asking.
bool HasNoRange(const SymScalar& variable)
{
    SCReal lo, hi;
    return !static_cast<RVVariable*>(variable.GetNode())->GetRange(lo, hi);
}

} // namespace

TEST(GeometryEngineAddConstraints, CoordinatesAndVectorDifferencePlacePoints)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(1));
    bool ok = false;
    gobject_ptr at = engine.AddCoordinates(a, SymScalar(2), SymScalar(3), &ok);
    EXPECT_TRUE(ok);
    // A point takes one coordinate constraint at a time.
    EXPECT_FALSE(engine.CanAddCoordinates(a));
    EXPECT_TRUE(engine.CanAddVectorDifference(a, b));
    // The vector runs from a to b, so with a at (2, 3) the point b has to land on (3, 1).
    engine.AddVectorDifference(a, b, SymScalar(1), SymScalar(-2), &ok);
    EXPECT_TRUE(ok);
    // The pair counts as taken in the other order as well.
    EXPECT_FALSE(engine.CanAddVectorDifference(b, a));

    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(a).x.x, 2, 1e-9);
    EXPECT_NEAR(At(a).y.x, 3, 1e-9);
    // B is A moved by the vector.
    EXPECT_NEAR(At(b).x.x, 3, 1e-9);
    EXPECT_NEAR(At(b).y.x, 1, 1e-9);

    // A second one of each kind is refused; the handle still comes back.
    gobject_ptr again = engine.AddCoordinates(a, SymScalar(5), SymScalar(5), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(again);
    // A negative index says that the object behind the returned handle is not in the graph, so a
    // non-null handle alone does not prove that the constraint was added.
    EXPECT_LT(engine.IndexOfObject(again), 0);
    // Without an ok flag the refusal shows in the result itself.
    EXPECT_FALSE(engine.AddVectorDifference(b, a, SymScalar(0), SymScalar(1)));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(a).x.x, 2, 1e-9);

    // Removing the constraint frees the point for a new one.
    engine.RemoveObject(at, nullptr, false);
    EXPECT_TRUE(engine.CanAddCoordinates(a));
}

TEST(GeometryEngineAddConstraints, DirectionsByAngleAndBySlope)
{
    struct Case
    {
        const char* what;
        // Each case adds its constraint in its own way, and the loop below then treats them all
        // alike.
        std::function<gobject_ptr(GeometryEngine&, const gobject_ptr&, bool*)> add;
        double angle; // of the placed line, in [0, pi)
    };
    const Case cases[] = {
        {"45 degrees",
         [](GeometryEngine& e, const gobject_ptr& l, bool* ok) {
             return e.AddDirection(l, SymScalar(45), ok, true);
         },
         M_PI / 4},
        {"radians",
         [](GeometryEngine& e, const gobject_ptr& l, bool* ok) {
             return e.AddDirection(l, Pi() / SymScalar(3), ok, false);
         },
         M_PI / 3},
        {"slope 2",
         [](GeometryEngine& e, const gobject_ptr& l, bool* ok) {
             return e.AddDirectionSlope(l, SCReal(2), ok);
         },
         std::atan(2.0)},
        {"infinite slope",
         [](GeometryEngine& e, const gobject_ptr& l, bool* ok) {
             return e.AddDirectionSlope(l, SCReal(std::numeric_limits<double>::infinity()), ok);
         },
         M_PI / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeometryEngine engine;
        // Every case starts from the horizontal line y = 1, at angle 0, so each expected angle
        // needs a real turn.
        gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false);
        EXPECT_TRUE(engine.CanAddDirection(line));
        bool ok = false;
        ASSERT_TRUE(c.add(engine, line, &ok));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(engine.CanAddDirection(line));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(LineAngle(line), c.angle, 1e-9);
    }

    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(1), SymScalar(1), SymScalar(0), false);
    // Degrees are kept as pi times the value over 180; a single variable
    // gets the range of an angle.
    bool ok = false;
    gobject_ptr degrees = engine.AddDirection(line, SymScalar(30), &ok, true);
    const SymScalar& kept = static_cast<SymDirection*>(degrees.Get())->angle().value();
    // The formula has to stay a product rather than be folded into a number, while its value is 30
    // pi / 180 = pi / 6.
    EXPECT_EQ(kept.GetNode()->Kind(), RValue::kProduct);
    EXPECT_NEAR(kept.GetValue().x, M_PI / 6, 1e-12);
    gobject_ptr other = engine.AddLine(SymScalar(1), SymScalar(0), SymScalar(0), false);
    const SymScalar theta = Var(L"theta", 1);
    // This call passes no ok flag; the last argument says that the value is in radians.
    EXPECT_TRUE(engine.AddDirection(other, theta, false));
    EXPECT_TRUE(HasRange(theta, 0, 2 * M_PI));

    // A slope that is not a number adds nothing.
    gobject_ptr third = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    const int count = engine.objects().count_all();
    // Set to true first, so that the check below proves that the refusal wrote the flag.
    ok = true;
    EXPECT_FALSE(engine.AddDirectionSlope(third, SCReal(std::numeric_limits<double>::quiet_NaN()), &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.objects().count_all(), count);
}

TEST(GeometryEngineAddConstraints, ARefusedValueLeavesNoVariableBehind)
{
    using Ends = std::pair<gobject_ptr, gobject_ptr>;
    // A case builds the two objects that are to be constrained and knows how to put a value
    // between them, so the same steps serve lines and points.
    struct Case
    {
        const char* what;
        std::function<Ends(GeometryEngine&)> ends;
        std::function<void(GeometryEngine&, const Ends&, const SymScalar&, bool*)> add;
    };
    const Case cases[] = {
        {"angle between two lines",
         [](GeometryEngine& e) {
             return Ends{e.AddLine(SymScalar(1), SymScalar(-1), SymScalar(0), false),
                         e.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false)};
         },
         [](GeometryEngine& e, const Ends& l, const SymScalar& value, bool* ok) {
             e.AddAngle(l.first, l.second, value, ok, 1, 1, false);
         }},
        {"distance between two points",
         [](GeometryEngine& e) {
             return Ends{e.AddPoint(SymScalar(0), SymScalar(0)), e.AddPoint(SymScalar(3), SymScalar(4))};
         },
         [](GeometryEngine& e, const Ends& p, const SymScalar& value, bool* ok) {
             e.AddDistance(p.first, p.second, value, ok);
         }},
    };
    for (const Case& c : cases) {
        GeometryEngine engine;
        const Ends ends = c.ends(engine);
        bool ok = false;
        // The first constraint takes the pair. The second, on the same pair, is refused, and its
        // variable must not stay behind in the variable engine.
        c.add(engine, ends, Var(L"kept", 1), &ok);
        ASSERT_TRUE(ok) << c.what;
        c.add(engine, ends, Var(L"stray", 2), &ok);
        ASSERT_FALSE(ok) << c.what;
        EXPECT_EQ(engine.ResolveConstraints(), 0) << c.what;
        SymScalar found;
        // Finding the accepted variable shows that the search works, which gives the failed search
        // for the other one its meaning.
        EXPECT_TRUE(engine.GetVariableEngine().FindVariableByText(L"kept", found)) << c.what;
        EXPECT_FALSE(engine.GetVariableEngine().FindVariableByText(L"stray", found)) << c.what;
    }
}

TEST(GeometryEngineAddConstraints, NoAngleJoinsTwoSegmentsOnTheSameTwoPoints)
{
    // One line twice over: the parallel holds already, an angle or a right
    // angle never can; neither is added, and the figure still solves.
    struct Case
    {
        const char* what;
        // Whether the second segment runs from q to p, opposite to the first, though on the same
        // points.
        bool reversed;
        std::function<gobject_ptr(GeometryEngine&, gobject_ptr, gobject_ptr, bool*)> add;
    };
    const Case cases[] = {
        {"angle", false,
         [](GeometryEngine& e, gobject_ptr a, gobject_ptr b, bool* ok) {
             return e.AddAngle(a, b, Var(L"alpha", 1.2), ok, 1, 1, false);
         }},
        {"perpendicular", true,
         [](GeometryEngine& e, gobject_ptr a, gobject_ptr b, bool* ok) {
             return e.AddPerpendicularConstraint(a, b, ok);
         }},
        {"parallel", true,
         [](GeometryEngine& e, gobject_ptr a, gobject_ptr b, bool* ok) { return e.AddParallelConstraint(a, b, ok); }},
        {"parallel", false,
         [](GeometryEngine& e, gobject_ptr a, gobject_ptr b, bool* ok) { return e.AddParallelConstraint(a, b, ok); }},
    };
    for (const Case& c : cases) {
        GeometryEngine engine;
        const gobject_ptr p = engine.AddPoint(SymScalar(0), SymScalar(0));
        const gobject_ptr q = engine.AddPoint(SymScalar(3), SymScalar(1));
        const gobject_ptr first = engine.AddSegment(p, q, false);
        // Both segments share their end points, so they lie on one line in any figure and no
        // solution can turn one against the other.
        const gobject_ptr second = c.reversed ? engine.AddSegment(q, p, false) : engine.AddSegment(p, q, false);
        // Solving before the attempt shows that the doubled segment by itself is no trouble.
        ASSERT_EQ(engine.ResolveConstraints(), 0) << c.what;
        bool ok = true;
        EXPECT_FALSE(c.add(engine, first, second, &ok)) << c.what;
        EXPECT_FALSE(ok) << c.what;
        ok = true;
        // A line paired with itself has to be refused in the same way.
        EXPECT_FALSE(c.add(engine, first, first, &ok)) << c.what << " with itself";
        EXPECT_FALSE(ok) << c.what << " with itself";
        EXPECT_EQ(engine.ResolveConstraints(), 0) << c.what;
    }
    // Segments on two different pairs of points still take one.
    GeometryEngine engine;
    // The slopes are 1/3 and 2/3, so the lines are not parallel yet and the constraint has
    // something to decide.
    const gobject_ptr a = engine.AddSegment(engine.AddPoint(SymScalar(0), SymScalar(0)),
                                            engine.AddPoint(SymScalar(3), SymScalar(1)), false);
    const gobject_ptr b = engine.AddSegment(engine.AddPoint(SymScalar(0), SymScalar(2)),
                                            engine.AddPoint(SymScalar(3), SymScalar(4)), false);
    bool ok = false;
    EXPECT_TRUE(static_cast<bool>(engine.AddParallelConstraint(a, b, &ok)));
    EXPECT_TRUE(ok);
}

// Lines on one place tell nothing by their sides; a parallel between them
// holds each the way it points, whichever way that is.
TEST(GeometryEngineAddConstraints, AParallelBetweenLinesThatCoincideTurnsNeitherOver)
{
    // With sign -1 the second line has all three coefficients negated: the same place, but the
    // opposite normal.
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign > 0 ? "pointing the same way" : "pointing opposite ways");
        GeometryEngine engine;
        const gobject_ptr first = engine.AddLine(SymScalar(1), SymScalar(2), SymScalar(-3), false);
        const gobject_ptr second =
            engine.AddLine(SymScalar(sign), SymScalar(2 * sign), SymScalar(-3 * sign), false);
        // Solved once before the parallel is added, so the lines have their places when the
        // constraint reads how they point.
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        bool ok = false;
        const gobject_ptr link = engine.AddParallelConstraint(first, second, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        const auto* angle = dynamic_cast<const gangle*>(link.Get());
        ASSERT_NE(angle, nullptr);
        // The flag is expected just when the normals are opposed, the case in which the angle
        // between the lines is pi.
        EXPECT_EQ((angle->orientation() & gangle::kSignsAgree) != 0, sign < 0) << "the angle is pi";
        // A positive product with the starting normal means that the line still points the way it
        // did. The place alone would not show a flip, because both signs describe the same line.
        EXPECT_GT(s_vector::Dot(first->as_line().GetVector(), s_vector(1, 2)), SCReal(0))
            << "the first line turned over";
        EXPECT_GT(s_vector::Dot(second->as_line().GetVector(), s_vector(sign, 2 * sign)), SCReal(0))
            << "the second line turned over";
    }
}

// A circle about A through B, the radius AB and the line touching the circle
// at B: the radius already stands at right angles to the tangent. A
// perpendicular between them decides nothing the figure does not: the
// planner must not place the circle from B, the tangent and the radius's
// line, which every circle centred on that line through B touches, and
// leave the circle and its centre without a place.
TEST(GeometryEngineAddConstraints, APerpendicularBetweenARadiusAndTheTangentAtItsEndIsAnOverConstraint)
{
    // Both argument orders are tried, since the outcome must not depend on which line is named
    // first.
    for (const bool radiusFirst : {true, false}) {
        SCOPED_TRACE(radiusFirst ? "radius first" : "tangent first");
        GeometryEngine engine;
        const gobject_ptr a = engine.AddPoint(SymScalar(SCReal(8.0)), SymScalar(SCReal(-0.3)));
        const gobject_ptr b = engine.AddPoint(SymScalar(SCReal(-1.7)), SymScalar(SCReal(6.0)));
        const gobject_ptr circle = engine.AddCircle(a, b, false);
        const gobject_ptr radius = engine.AddSegment(a, b, false);
        // A line through B with normal A - B = (9.7, -6.3) is at right angles to the radius, so
        // the figure starts out as a true tangent.
        const s_line start(At(a) - At(b), At(b));
        const gobject_ptr tangent =
            engine.AddLine(SymScalar(start.n.x), SymScalar(start.n.y), SymScalar(start.c), false);
        ASSERT_TRUE(engine.AddIncidence(b, tangent));
        ASSERT_TRUE(engine.AddTangency(circle, tangent));
        // The figure is solved without the perpendicular, which shows that the later answer of 1
        // comes from that constraint alone.
        ASSERT_EQ(engine.ResolveConstraints(), 0);

        bool ok = false;
        engine.AddPerpendicularConstraint(radiusFirst ? radius : tangent, radiusFirst ? tangent : radius,
                                          &ok);
        // Adding it succeeds, because the conflict is not found on entry; it is ResolveConstraints
        // that reports it.
        ASSERT_TRUE(ok);
        EXPECT_EQ(engine.ResolveConstraints(), 1);
    }
}

TEST(GeometryEngineAddConstraints, EquationValidatorsReadXAndY)
{
    const SymScalar x = Var(L"x", 0.5);
    const SymScalar y = Var(L"y", 0.25);
    struct Case
    {
        const char* what;
        SymScalar equation;
        // What each of the three validators has to answer for the equation.
        bool line, circle, conic;
    };
    // A line or circle equation passes as a conic too, so the conic test cannot tell the kinds
    // apart. The equation form with two sides is accepted like an expression set to zero.
    const Case cases[] = {
        {"2x + 3y - 1", SymScalar(2) * x + SymScalar(3) * y - SymScalar(1), true, false, true},
        {"y = 2x + 1", MakeEquation(y, SymScalar(2) * x + SymScalar(1)), true, false, true},
        {"x^2 + y^2 - 1", x * x + y * y - SymScalar(1), false, true, true},
        {"x y - 1", x * y - SymScalar(1), false, false, true},
        {"sin(x) + y", Sin(x) + y, false, false, false},
        {"a number", SymScalar(3), false, false, false},
    };
    GeometryEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine.IsLineEquation(c.equation), c.line);
        EXPECT_EQ(engine.IsCircleEquation(c.equation), c.circle);
        EXPECT_EQ(engine.IsConicEquation(c.equation), c.conic);
    }
    // The caller's equation keeps its x and y.
    EXPECT_TRUE(cases[0].equation.Contains(x));
    // The validators only look: no object may be left in the engine.
    EXPECT_EQ(engine.objects().count_all(), 0);
}

TEST(GeometryEngineAddConstraints, LineAndCircleEquationsPlaceTheirObjects)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(1), SymScalar(1), SymScalar(-1), false);
    const int count = engine.objects().count_all();
    bool ok = true;
    // A circle's equation offered to a line is refused before anything is created.
    EXPECT_FALSE(engine.AddLineEquation(line, x * x + y * y - SymScalar(1), &ok, false));
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.objects().count_all(), count);

    gobject_ptr equation =
        engine.AddLineEquation(line, SymScalar(2) * x + SymScalar(3) * y - SymScalar(1), &ok, false);
    ASSERT_TRUE(equation);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(engine.CanAddEquation(line));
    // Kept in the engine's coordinates X and Y.
    const SymScalar& kept = static_cast<SymLineEquation*>(equation.Get())->typed_equation();
    // The caller's x is gone from the stored formula and the engine's own variable has taken its
    // place, so searching it for the original x finds nothing.
    EXPECT_FALSE(kept.Contains(x));
    EXPECT_TRUE(kept.Contains(EquationVariableX()));
    EXPECT_TRUE(kept.Contains(EquationVariableY()));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_line placed = line->as_line();
    // Coefficients of a line are fixed only up to a factor. The equation's constant is -1, so the
    // factor is the placed constant over -1; a line kept as (4, 6, -2) gives 2, and the normal is
    // expected at (4, 6).
    const double scale = placed.c.x / -1.0;
    EXPECT_NEAR(placed.GetVector().x.x, 2 * scale, 1e-9);
    EXPECT_NEAR(placed.GetVector().y.x, 3 * scale, 1e-9);

    // The circle's point stays on it, at the place nearest where it stood;
    // a point that the new centre lands on goes to the place at angle 0.
    struct Through
    {
        double x, y, placedX, placedY;
    };
    // The equation reads (x - 1)^2 + y^2 = 9, so the centre is (1, 0) and the radius 3. From the
    // centre, (0, 2) lies along (-1, 2) / sqrt(5), which gives about (-0.342, 2.683). The point
    // (1, 0) is the centre itself and has no direction, so it goes to (4, 0).
    for (const Through& c : {Through{0, 2, 1 - 3 / std::sqrt(5.0), 6 / std::sqrt(5.0)}, Through{1, 0, 4, 0}}) {
        GeometryEngine circles;
        gobject_ptr circle = AddCircleThrough(circles, 0, 0, c.x, c.y);
        EXPECT_TRUE(circles.CanAddEquation(circle));
        // x y is a conic but no circle. The refusal must leave the circle free for the equation
        // that follows.
        EXPECT_FALSE(circles.AddCircleEquation(circle, x * y, &ok));
        EXPECT_FALSE(ok);
        circles.AddCircleEquation(circle, x * x + y * y - SymScalar(2) * x - SymScalar(8), &ok);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(circles.CanAddEquation(circle));
        ASSERT_EQ(circles.ResolveConstraints(), 0);
        EXPECT_NEAR(circle->as_circle().centre.x.x, 1, 1e-9);
        EXPECT_NEAR(circle->as_circle().centre.y.x, 0, 1e-9);
        EXPECT_NEAR(circle->as_circle().radius.x, 3, 1e-9);
        // The point is read from the circle rather than from the handles, since the helper returns
        // just the circle.
        const s_point through = static_cast<gcircle*>(circle.Get())->through()->as_point();
        EXPECT_NEAR(through.x.x, c.placedX, 1e-9) << "through (" << c.x << ", " << c.y << ")";
        EXPECT_NEAR(through.y.x, c.placedY, 1e-9) << "through (" << c.x << ", " << c.y << ")";
    }

    // An equation that is no conic creates nothing.
    gobject_ptr circle = AddCircleThrough(engine, 0, 0, 1, 0);
    // The sine makes the expression no polynomial in x and y, so there are no conic coefficients
    // to take.
    EXPECT_FALSE(engine.AddConicEquation(circle, Sin(x) - y, &ok));
    EXPECT_FALSE(ok);
}

TEST(GeometryEngineAddConstraints, AxisEquationsMarkTheIncidencesTheyHold)
{
    const SymScalar y = Var(L"y");
    GeometryEngine engine;
    gobject_ptr axis = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    gobject_ptr line = engine.AddLine(SymScalar(1), SymScalar(-1), SymScalar(0), false);
    bool ok = false;
    // The last argument marks the equation as that of an axis, here y = 0.
    gobject_ptr equation = engine.AddLineEquation(axis, y, &ok, true);
    ASSERT_TRUE(ok);
    // An axis equation does not count as given.
    EXPECT_FALSE(static_cast<SymLineEquation*>(equation.Get())->is_given());
    gobject_ptr p = engine.AddPoint(SymScalar(2), SymScalar(1));
    gobject_ptr q = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr onAxis = engine.AddIncidence(p, axis);
    gobject_ptr onLine = engine.AddIncidence(q, line);
    ASSERT_TRUE(onAxis);
    ASSERT_TRUE(onLine);

    // q lies on a line without an axis equation, so there is nothing to remove and its incidence
    // stays.
    EXPECT_FALSE(engine.RemoveAxisIncidences(q, nullptr));
    EXPECT_GE(engine.IndexOfObject(onLine), 0);
    // p's incidence is with the axis. It goes, while the axis itself stays in the figure.
    EXPECT_TRUE(engine.RemoveAxisIncidences(p, nullptr));
    EXPECT_LT(engine.IndexOfObject(onAxis), 0);
    EXPECT_GE(engine.IndexOfObject(axis), 0);
}

TEST(GeometryEngineAddConstraints, PointsMoveOnLinesAndCircles)
{
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-2), false); // y = 2
    gobject_ptr circle = AddCircleThrough(engine, 1, 1, 4, 1);
    gobject_ptr p = engine.AddPoint(SymScalar(5), SymScalar(5));
    gobject_ptr q = engine.AddPoint(SymScalar(-3), SymScalar(0));

    EXPECT_TRUE(engine.CanAddPointOnObject(p, line));
    bool ok = false;
    // Just the y coordinate is checked further down, because y = 2 holds wherever on the line the
    // parameter puts the point.
    ASSERT_TRUE(engine.AddPointProportionality(p, line, SymScalar(SCReal(0.5)), &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(engine.CanAddPointOnObject(p, line));
    // Half a turn round the circle from its first point.
    ASSERT_TRUE(engine.AddPointProportionality(q, circle, Pi(), &ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    // The circle has centre (1, 1) and radius 3 with its first point at angle 0, so an angle of pi
    // places q at (-2, 1).
    EXPECT_NEAR(At(p).y.x, 2, 1e-9);
    EXPECT_NEAR(At(q).x.x, -2, 1e-9);
    EXPECT_NEAR(At(q).y.x, 1, 1e-9);

    // A single variable gets the range of the object's parameter.
    const SymScalar s = Var(L"s", 0.5);
    const SymScalar t = Var(L"t", 1);
    gobject_ptr r = engine.AddPoint(SymScalar(0), SymScalar(7));
    gobject_ptr other = engine.AddLine(SymScalar(1), SymScalar(0), SymScalar(0), false);
    EXPECT_TRUE(engine.AddPointProportionality(r, other, s));
    gobject_ptr u = engine.AddPoint(SymScalar(1), SymScalar(9));
    EXPECT_TRUE(engine.AddPointProportionality(u, circle, t));
    // The parameter of a line runs from 0 to 1, that of a circle over a full turn.
    EXPECT_TRUE(HasRange(s, 0, 1));
    EXPECT_TRUE(HasRange(t, 0, 2 * M_PI));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
}

// On a segment the point divides the end points in the ratio: a variable
// ratio takes the range [0, 1] and the place the point was drawn at, and the
// point follows a dragged end.
TEST(GeometryEngineAddConstraints, PointsMoveOnSegmentsByTheRatio)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(2));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr p = engine.AddPoint(SymScalar(1), SymScalar(3));
    gobject_ptr q = engine.AddPoint(SymScalar(5), SymScalar(5));
    // The starting value 0.25 is there to be replaced: the solved ratio comes from where p was
    // drawn.
    const SymScalar s = Var(L"s", 0.25);
    bool ok = false;
    const gobject_ptr tie = engine.AddPointProportionality(p, ab, s, &ok);
    ASSERT_TRUE(tie);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tie->type_code(), 87);
    EXPECT_TRUE(HasRange(s, 0, 1));
    // A ratio written as a quotient of numbers is fixed, so q has to go to a quarter of (4, 2),
    // which is (1, 0.5).
    ASSERT_TRUE(engine.AddPointProportionality(q, ab, SymScalar(1) / SymScalar(4), &ok));
    // The foot of (1, 3) on the segment is at (1 * 4 + 3 * 2) / (16 + 4) = 0.5 of its length, so s
    // becomes 0.5 and p lands on (2, 1).
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    // p's foot on AB is half way.
    EXPECT_NEAR(s.GetNode()->NumericValue().x, 0.5, 1e-9);
    EXPECT_NEAR(At(p).x.x, 2, 1e-9);
    EXPECT_NEAR(At(p).y.x, 1, 1e-9);
    EXPECT_NEAR(At(q).x.x, 1, 1e-9);
    EXPECT_NEAR(At(q).y.x, 0.5, 1e-9);
    SymScalar x, y;
    engine.MeasureCoordinates(p, x, y);
    // The measured coordinate is a formula in s and not just its present number.
    EXPECT_TRUE(x.Contains(s)) << x.GetText(15);

    // The fixed ratio carries q along; the variable one changes instead
    // and the relation still holds.
    engine.Select(b);
    // The drag moves b by (4, 2), from (4, 2) to (8, 4), so q at a quarter of the way goes to (2,
    // 1).
    ASSERT_TRUE(engine.DragSelection(SCReal(4), SCReal(2)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(q).x.x, 2, 1e-9);
    EXPECT_NEAR(At(q).y.x, 1, 1e-9);
    // The ratio is read after the drag because it may have changed. With a at the origin, p must
    // be r times b, whatever r is.
    const double r = s.GetNode()->NumericValue().x;
    EXPECT_NEAR(At(p).x.x, r * At(b).x.x, 1e-9);
    EXPECT_NEAR(At(p).y.x, r * At(b).y.x, 1e-9);
}

// The vertex of a parabola already lies on it; a focus of an ellipse does
// not.
TEST(GeometryEngineAddConstraints, AParabolasVertexLiesOnIt)
{
    GeometryEngine engine;
    gobject_ptr focus = engine.AddPoint(SymScalar(0), SymScalar(1));
    gobject_ptr vertex = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr parabola = engine.AddParabola(focus, vertex, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    bool ok = true;
    // The incidence is refused because it holds already; adding it would be one constraint too
    // many.
    EXPECT_FALSE(engine.AddIncidence(vertex, parabola, &ok));
    EXPECT_FALSE(ok);

    gobject_ptr f1 = engine.AddPoint(SymScalar(-3), SymScalar(5));
    gobject_ptr f2 = engine.AddPoint(SymScalar(3), SymScalar(5));
    gobject_ptr on = engine.AddPoint(SymScalar(0), SymScalar(9));
    gobject_ptr ellipse = engine.AddCentralConic(f1, f2, on, 0, false);
    ASSERT_TRUE(ellipse);
    // A focus is not on its ellipse by construction, so the constraint is accepted. Just the
    // adding is tested here, and the figure is not solved afterwards.
    EXPECT_TRUE(engine.AddIncidence(f1, ellipse, &ok));
}

TEST(GeometryEngineAddConstraints, MovingPointsTheFigureCannotTakeAreRefused)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr p = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    const SymScalar s = Var(L"s", 0.5);
    // Each pair is one that cannot carry a moving point; null handles stand on both sides in turn.
    struct Case
    {
        const char* what;
        gobject_ptr point, object;
    };
    const Case cases[] = {
        {"on a point", p, a},
        {"a line moved", line, ab},
        {"no object", p, gobject_ptr()},
        {"no point", gobject_ptr(), line},
        // An end point cannot divide its own segment.
        {"an end on its segment", a, ab},
    };
    const int count = engine.objects().count_all();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = true;
        EXPECT_FALSE(engine.AddPointProportionality(c.point, c.object, s, &ok));
        EXPECT_FALSE(ok);
    }
    EXPECT_FALSE(engine.CanAddPointOnObject(p, a));
    EXPECT_EQ(engine.objects().count_all(), count);
    // The same variable was offered in every case, so a range set before a refusal would show
    // here.
    EXPECT_TRUE(HasNoRange(s));
}

TEST(GeometryEngineAddConstraints, TrialDistancesLeaveTheGraphAsItWas)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(3), SymScalar(4));
    const int count = engine.objects().count_all();
    // The trial must undo itself: the count stays the same and the point is left without an edge.
    EXPECT_TRUE(engine.CanAddDistanceEdge(a, b));
    EXPECT_EQ(engine.objects().count_all(), count);
    EXPECT_EQ(a->first_edge(), nullptr);
    // A missing second point is answered with false.
    EXPECT_FALSE(engine.CanAddDistanceEdge(a, gobject_ptr()));
    // The points lie 3 and 4 apart along the axes, so the distance 5 already fits the drawing.
    ASSERT_TRUE(engine.AddDistance(a, b, SymScalar(5)));
    // Once the real distance is in place, the pair is refused in the opposite order too.
    EXPECT_FALSE(engine.CanAddDistanceEdge(b, a));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
}

TEST(GeometryEngineAddConstraints, NullHandlesAreRefused)
{
    GeometryEngine engine;
    gobject_ptr p = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr none;
    const SymScalar one(1);
    const SymScalar x = Var(L"x");
    // The calls differ in their arguments, so each is wrapped to take just the flag and return its
    // handle. In one of them the null is the second object and not the first.
    const std::function<gobject_ptr(bool*)> adds[] = {
        [&](bool* ok) { return engine.AddCoordinates(none, one, one, ok); },
        [&](bool* ok) { return engine.AddVectorDifference(p, none, one, one, ok); },
        [&](bool* ok) { return engine.AddPointProportionality(none, p, one, ok); },
        [&](bool* ok) { return engine.AddDirection(none, one, ok, false); },
        [&](bool* ok) { return engine.AddDirectionSlope(none, SCReal(1), ok); },
        [&](bool* ok) { return engine.AddLineEquation(none, x, ok, false); },
        [&](bool* ok) { return engine.AddCircleEquation(none, x * x, ok); },
        [&](bool* ok) { return engine.AddConicEquation(none, x * x, ok); },
    };
    const int count = engine.objects().count_all();
    for (const auto& add : adds) {
        bool ok = true;
        EXPECT_FALSE(add(&ok));
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(engine.objects().count_all(), count);
    // After all the refusals the single point still resolves, so no half-added constraint is left
    // in the graph.
    EXPECT_EQ(engine.ResolveConstraints(), 0);
}

TEST(GeometryEngineAddConstraints, SelectedFormulasGiveTheirVariablesAndFunctions)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(3), SymScalar(0));
    gobject_ptr c = engine.AddPoint(SymScalar(0), SymScalar(4));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr ac = engine.AddSegment(a, c, false);
    const SymScalar d = Var(L"d", 3);
    const SymScalar u = Var(L"u", 2);
    const SymFunction f(new SymGenericFunction(SCName(std::wstring(L"f")), SymFunction()));
    const SymScalar t = Var(L"t", 1);
    gobject_ptr distance = engine.AddDistance(a, b, d + SymScalar(1));
    gobject_ptr coordinates = engine.AddCoordinates(c, u, SymScalar(4));
    // The angle's value is a function applied to t, which gives one formula with both a function
    // name and a variable.
    gobject_ptr angle = engine.AddAngle(ab, ac, SymScalar(new FunctionApplication(f, t)), 1, 1);
    ASSERT_TRUE(distance);
    ASSERT_TRUE(coordinates);
    ASSERT_TRUE(angle);

    SymScalarList none;
    // With nothing selected, nothing is collected, although the figure already holds formulas.
    engine.CollectVariables(none);
    EXPECT_EQ(none.GetCount(), 0);

    engine.Select(distance);
    engine.Select(coordinates);
    SymScalarList selected;
    engine.CollectVariables(selected);
    // d comes from d + 1 and u from the x coordinate; the plain numbers add nothing to the list.
    EXPECT_EQ(selected.GetText(6), L"{d,u}");
    CEStringList functions;
    engine.CollectFunctionNames(functions);
    // The function belongs to the angle, which is not selected yet.
    EXPECT_EQ(functions.GetCount(), 0);

    // Without this the two earlier constraints would stay selected along with the angle.
    engine.ClearSelection();
    engine.Select(angle);
    engine.CollectFunctionNames(functions);
    EXPECT_EQ(functions.GetCount(), 1);
    EXPECT_TRUE(functions.Contains(L"f"));

    // Every live object's formulas, selected or not.
    SymScalarList all;
    VarListFunctional collect(all);
    engine.VisitObjectExpressions(collect, true);
    // t is found inside the function's argument, and the list holds variables alone, so f is not
    // in it.
    EXPECT_EQ(all.GetText(6), L"{d,t,u}");
}

TEST(GeometryEngineAddConstraints, TriangleKeepsItsFormulasFromEndToEnd)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0), true);
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(1), true);
    gobject_ptr c = engine.AddPoint(SymScalar(1), SymScalar(3), true);
    gobject_ptr ab = engine.AddSegment(a, b, true);
    gobject_ptr ac = engine.AddSegment(a, c, true);
    gobject_ptr bc = engine.AddSegment(b, c, true);
    // The plain length first: it sets the drawing's scale, and d keeps its
    // formula.
    gobject_ptr lengthAC = engine.AddDistance(a, c, SymScalar(3));
    // The drawing has a and b sqrt(17) apart, about 4.12, so the value 5 does not match the
    // starting figure.
    const SymScalar d = Var(L"d", 5);
    gobject_ptr lengthAB = engine.AddDistance(a, b, d);
    gobject_ptr right = engine.AddAngle(ab, ac, SymScalar(90), 1, 1, true);
    ASSERT_TRUE(lengthAC);
    ASSERT_TRUE(lengthAB);
    ASSERT_TRUE(right);
    // Kept as text now, because it is looked up again after the point has been removed.
    const std::wstring nameOfC = c->name().GetText();
    EXPECT_EQ(engine.FindObjectByName(nameOfC).Get(), c.Get());

    ASSERT_EQ(engine.ResolveConstraints(), 0);
    for (const gobject_ptr& object : {a, b, c, ab, ac, bc})
        EXPECT_TRUE(object->is_valid() && object->has_value());
    EXPECT_NEAR(Length(a, c), 3, 1e-9);
    const s_vector u = At(b) - At(a);
    const s_vector v = At(c) - At(a);
    // A zero product of the two sides from A is the right angle, checked on the points and not on
    // the constraint's own value.
    EXPECT_NEAR((u.x * v.x + u.y * v.y).x, 0, 1e-9);
    // The constraints keep their formulas through the resolution: d a
    // variable of the variable engine, the angle pi 90 / 180.
    const SymScalar& keptD = static_cast<SymDistance*>(lengthAB.Get())->value_ref();
    ASSERT_TRUE(keptD.GetNode()->IsVariable());
    // d is compared with the solved length instead of a fixed 5, so the test asks that the
    // variable and the figure agree.
    EXPECT_NEAR(keptD.GetValue().x, Length(a, b), 1e-9);
    const SymScalar& keptAngle = static_cast<SymAngle*>(right.Get())->angle().value();
    EXPECT_EQ(keptAngle.GetNode()->Kind(), RValue::kProduct);
    EXPECT_NEAR(keptAngle.GetValue().x, M_PI / 2, 1e-12);

    // A new value of d moves B along AB.
    VariableValueArray values;
    engine.GetVariableEngine().GetVariables(values);
    // d is the figure's one variable, which is why index 0 below has to be it.
    ASSERT_EQ(values.Count(), 1);
    values.SetValueAt(0, SCReal(6));
    // Setting the values moves the points by itself; the lengths are checked before
    // ResolveConstraints is called again, and once more after it.
    engine.SetVariableValues(values);
    EXPECT_NEAR(Length(a, b), 6, 1e-9);
    EXPECT_NEAR(Length(a, c), 3, 1e-9);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(Length(a, b), 6, 1e-9);

    // One constraint too many, and no duplicate: the figure answers 1, runs
    // no construction and keeps its positions.
    const s_point before[] = {At(a), At(b), At(c)};
    bool ok = false;
    // The lengths 6 and 3 with the right angle already fix this side at sqrt(45), about 6.71, so a
    // distance of 1 contradicts them. It is still accepted, because it is no duplicate of a
    // constraint on this pair.
    gobject_ptr extra = engine.AddDistance(b, c, SymScalar(1), &ok);
    EXPECT_TRUE(ok);
    // -1 is neither of the answers 0 and 1, so a call that throws cannot pass for one of them.
    int result = -1;
    EXPECT_NO_THROW(result = engine.ResolveConstraints());
    EXPECT_EQ(result, 1);
    const s_point after[] = {At(a), At(b), At(c)};
    for (int i = 0; i < 3; ++i) {
        // Compared exactly and without a tolerance, because the positions must not be recomputed
        // at all.
        EXPECT_EQ(after[i].x.x, before[i].x.x);
        EXPECT_EQ(after[i].y.x, before[i].y.x);
    }
    // Without the extra distance the figure has to solve again, so the failed attempt left nothing
    // behind.
    engine.RemoveObject(extra, nullptr, false);
    EXPECT_EQ(engine.ResolveConstraints(), 0);

    // Removing C takes its segments, its distance and the angle; A, B and d
    // stay and resolve.
    CountingCollector collector;
    engine.RemoveObject(c, &collector, true);
    // What is built on C goes with it, and each object is to be reported exactly once though
    // several depend on one another. An object that was never reported would read as 0 here.
    for (const gobject_ptr& gone : {c, ac, bc, lengthAC, right}) {
        EXPECT_EQ(collector.seen[gone.Get()], 1);
        EXPECT_LT(engine.IndexOfObject(gone), 0);
    }
    // count is used because indexing the map would insert an entry for the object.
    EXPECT_EQ(collector.seen.count(lengthAB.Get()), 0u);
    EXPECT_FALSE(engine.FindObjectByName(nameOfC));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_TRUE(a->is_valid() && b->is_valid() && ab->is_valid());
    EXPECT_NEAR(Length(a, b), 6, 1e-9);
    // Selecting the remaining distance shows that its formula still refers to d after the removal.
    engine.Select(lengthAB);
    SymScalarList variables;
    engine.CollectVariables(variables);
    EXPECT_EQ(variables.GetText(6), L"{d}");
}
