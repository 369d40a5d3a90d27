/*
 * Tests how dragging a curve solves for one free parameter of its formula, for function graphs,
 * polar and parametric curves, and how a translation and a rotation carry a function graph. A drag
 * starts from a parameter value and a point and works towards a target point through
 * solve_parameter_near; status 2 reports success. The solved value is returned, not written: the
 * variable changes when set_parameter_value is called. Formulas share their variables, so the
 * tests watch a, r and t from outside the curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/SymScalarList.h"

#include "geom/GeomTestSupport.h"

namespace {

struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Reads the number from the variable's own node, so a value set through a curve that uses the
// variable shows here.
double ValueOf(const SymScalar& v)
{
    return v.GetNode()->NumericValue().x;
}

// The cast is unchecked: the handle must hold a SymGFunction and must outlive the reference.
SymGFunction& Graph(const gobject_ptr& handle)
{
    return static_cast<SymGFunction&>(*handle);
}

// Solves scripted by the start value and the target's y, to watch how a drag
// walks its path: with `pathDependent` each solve adds the target's y to its
// start, so the two half steps never agree with the direct solve.
class scripted_drag : public SymDraggableCurve
{
public:
    explicit scripted_drag(bool pathDependent) : pathDependent_(pathDependent)
    {
        const SymScalar p = Var(L"p", 0.0);
        collect_parameters({p}, Var(L"x", 0.0));
    }
    SCReal solve_parameter_near(int, const SCReal& p0, const SCReal&, const SCReal& b, int& status) override
    {
        ++solves;
        status = 2;
        // With path dependence and a drag of y from 0 to 1, the direct solve gives 0 + 1 = 1,
        // while the halves give 0 + 0.5 = 0.5 and then 0.5 + 1 = 1.5. Without it both ways end at
        // 1.
        return pathDependent_ ? p0 + b : b;
    }
    int solves = 0;

private:
    bool pathDependent_;
};

} // namespace

TEST(SymDraggableCurve, FunctionDragSolvesItsParameterAndMovesNothing)
{
    Formulas f;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar a = Var(L"a", 1.0);
    const gobject_ptr handle(new SymGFunction(&f.formulas, a * x * x, x));
    SymGFunction& graph = Graph(handle);
    ASSERT_EQ(graph.parameter_count(), 1);
    EXPECT_EQ(graph.index_of_parameter(a), 0);
    EXPECT_EQ(graph.choose_parameter(SCReal(2), SymScalarList()), 0);

    int status = 0;
    // The start (2, 4) lies on the curve for a = 1; the target (2, 8) needs a * 4 = 8, so a = 2.
    const SCReal q = graph.drag_parameter(0, SCReal(1), SCReal(2), SCReal(4), SCReal(2), SCReal(8), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(q.x, 2.0, 1e-3);
    EXPECT_EQ(ValueOf(a), 1.0);
    graph.set_parameter_value(0, q);
    EXPECT_NEAR(ValueOf(a), 2.0, 1e-3);
    // At x = 2 the height is 4a, so an error of 1e-3 in a grows to 4e-3 here; hence the wider
    // tolerance.
    EXPECT_NEAR(graph.point_at(SCReal(2)).y.x, 8.0, 1e-2);

    // No value of a puts a^2 x^2 + 1 through (1, 0): the drag fails and a
    // keeps its value.
    graph.set_function(a * a * x * x + SymScalar(1));
    graph.set_parameter_value(0, SCReal(1));
    const SCReal kept =
        graph.drag_parameter(0, SCReal(1), SCReal(1), SCReal(2), SCReal(1), SCReal(0), status);
    EXPECT_NE(status, 2);
    EXPECT_EQ(kept.x, 1.0);
    EXPECT_EQ(ValueOf(a), 1.0);
    // Indices outside the parameters fail without touching anything.
    EXPECT_EQ(graph.solve_parameter(3, SCReal(0), SCReal(0), status).x, 0.0);
    EXPECT_NE(status, 2);
    EXPECT_EQ(graph.parameter_value(3).x, 0.0);
}

TEST(SymDraggableCurve, ChoosesTheMostSensitiveParameterNotExcluded)
{
    Formulas f;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar a = Var(L"a", 0.0);
    const SymScalar b = Var(L"b", 2.0);
    const gobject_ptr handle(new SymGFunction(&f.formulas, a * x + b, x));
    SymGFunction& graph = Graph(handle);
    ASSERT_EQ(graph.parameter_count(), 2);
    const int ia = graph.index_of_parameter(a);
    const int ib = graph.index_of_parameter(b);
    // The slope in a is x and the slope in b is 1: at x = 3 a wins with 3 against 1, at x = 0.5 b
    // wins with 1 against 0.5.
    EXPECT_EQ(graph.choose_parameter(SCReal(3), SymScalarList()), ia);
    EXPECT_EQ(graph.choose_parameter(SCReal(0.5), SymScalarList()), ib);
    SymScalarList excluded;
    excluded.Append(a);
    EXPECT_EQ(graph.choose_parameter(SCReal(3), excluded), ib);

    // Moves a from 0 to 1 and leaves b, which already has a nonzero value, at 2.
    graph.start_parameters();
    EXPECT_EQ(ValueOf(a), 1.0);
    EXPECT_EQ(ValueOf(b), 2.0);
}

TEST(SymDraggableCurve, RefinesOnlyAPathThatBranches)
{
    int status = 0;
    scripted_drag agreeing(false);
    EXPECT_EQ(agreeing.drag_parameter(0, SCReal(0), SCReal(0), SCReal(0), SCReal(0), SCReal(1), status).x,
              1.0);
    EXPECT_EQ(agreeing.solves, 3); // the direct solve and the two halves

    scripted_drag branching(true);
    const SCReal q =
        branching.drag_parameter(0, SCReal(0), SCReal(0), SCReal(0), SCReal(0), SCReal(1), status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(q.x, 1.0); // not the direct answer
    // The direct solve, and two solves for each of the 1 + 2 + 4 + 8
    // refinements above depth 4.
    EXPECT_EQ(branching.solves, 31);
}

TEST(SymDraggableCurve, GenericFunctionsDragAsWhatTheyStandFor)
{
    Formulas f;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar u = Var(L"u", 0.0);
    const SymScalar a = Var(L"a", 1.0);
    const SymFunction sine(new SymFunctionBody(Sin(u), u));
    const SymFunction g(new SymGenericFunction(SCName(std::wstring(L"g")), sine));
    const SymScalar gx(new FunctionApplication(g, x));
    const gobject_ptr handle(new SymGFunction(&f.formulas, a * gx, x));
    SymGFunction& graph = Graph(handle);
    // The drag expression has g replaced by the sine it stands for, while function() keeps the
    // application of g as it was given.
    EXPECT_FALSE(graph.drag_expression().ContainsType(RValue::kFunctionApplication));
    EXPECT_EQ(graph.function().GetNode()->GetSecondOperand().GetNode()->Kind(), RValue::kFunctionApplication);
    ASSERT_EQ(graph.parameter_count(), 1);

    int status = 0;
    // sin(pi/2) = 1, so the height there equals a, and the drag from 1 down to 0.5 must give a =
    // 0.5.
    const SCReal q = graph.drag_parameter(0, SCReal(1), SCReal(M_PI / 2), SCReal(1), SCReal(M_PI / 2),
                                          SCReal(0.5), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(q.x, 0.5, 1e-3);
}

TEST(SymDraggableCurve, PolarDragReadsTheTargetAsAngleAndRadius)
{
    Formulas f;
    const SymScalar theta = Var(L"theta", 0.0);
    const SymScalar a = Var(L"a", 1.0);
    const gobject_ptr handle(new SymGPolarFunction(&f.formulas, a * theta, theta, SCReal(0), SCReal(6)));
    auto& polar = static_cast<SymGPolarFunction&>(*handle);
    EXPECT_EQ(polar.type_code(), 19);
    EXPECT_TRUE(NearPoint(polar.point_at(SCReal(M_PI / 2)), 0, M_PI / 2));
    int status = 0;
    // The qualified call bypasses virtual dispatch, so the two numbers are taken directly as angle
    // 3 and radius 6: a * 3 = 6 gives a = 2.
    const SCReal q =
        polar.SymDraggableCurve::solve_parameter_near(0, SCReal(1), SCReal(3), SCReal(6), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(q.x, 2.0, 1e-3);
    // A Cartesian target is first read as the angle of the nearest curve
    // point and the target's distance from the origin.
    const s_point target(SCReal(4 * std::cos(2.0)), SCReal(4 * std::sin(2.0)));
    SCReal nearest(0);
    polar.nearest_point(target, nearest);
    const SCReal p = polar.solve_parameter_near(0, SCReal(1), target.x, target.y, status);
    EXPECT_EQ(status, 2);
    // The target has radius 4, so a times the nearest angle must be 4. The product is checked
    // because the nearest point of the spiral need not lie at the target's angle 2.
    EXPECT_NEAR(p.x * nearest.x, 4.0, 1e-3);
    EXPECT_EQ(ValueOf(a), 1.0);
}

TEST(SymDraggableCurve, ParametricDragSolvesCurveAndFreeParameterTogether)
{
    Formulas f;
    const SymScalar t = Var(L"t", 0.0);
    const SymScalar r = Var(L"r", 1.0);
    const gobject_ptr handle(
        new SymGDraggableParametricCurve(&f.formulas, r * Cos(t), r * Sin(t), t, SCReal(0), SCReal(6)));
    auto& curve = static_cast<SymGDraggableParametricCurve&>(*handle);
    ASSERT_EQ(curve.parameter_count(), 1);
    EXPECT_EQ(curve.choose_parameter(SCReal(1), SymScalarList()), 0);
    int status = 0;
    // The two equations r cos t = 0 and r sin t = 2 are met by t = pi/2 and r = 2. The pair t = 3
    // pi/2 and r = -2 meets them too and lies within the range 0 to 6, so the expected value pins
    // the positive solution.
    const SCReal q = curve.solve_parameter(0, SCReal(0), SCReal(2), status);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(q.x, 2.0, 1e-6);
    EXPECT_EQ(ValueOf(r), 1.0);
    EXPECT_EQ(ValueOf(t), 0.0);
    // No r puts (t, r^2 + 1) through (0.5, 0): the solve fails and nothing
    // moves.
    const gobject_ptr raised(
        new SymGDraggableParametricCurve(&f.formulas, t, r * r + SymScalar(1), t, SCReal(0), SCReal(1)));
    auto& above = static_cast<SymGDraggableParametricCurve&>(*raised);
    const SCReal kept = above.solve_parameter_near(0, SCReal(1), SCReal(0.5), SCReal(0), status);
    EXPECT_NE(status, 2);
    EXPECT_EQ(kept.x, 1.0);
    EXPECT_EQ(ValueOf(r), 1.0);
    EXPECT_EQ(ValueOf(t), 0.0);
}

TEST(SymDraggableCurve, FunctionImagesByKindOfMap)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0.0);
    const gobject_ptr graph(new SymGFunction(engine.GetFormulas(), x * x, x));
    ASSERT_TRUE(engine.add_gobject(graph.Get()));

    const gobject_ptr o = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr p = engine.AddPoint(SymScalar(1), SymScalar(2));
    const gobject_ptr shift = engine.AddTranslation(engine.AddVector(o, p, false));
    // The vector from o to p is (1, 2), so y = x^2 becomes y = (x - 1)^2 + 2; at x = 3 that is 4 +
    // 2 = 6. The image is still a function graph in the same variable.
    gobject* moved = graph->image_under(engine, *shift, nullptr);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->type_code(), 18);
    const auto& image = static_cast<const SymGFunction&>(*moved);
    EXPECT_EQ(image.variable().GetNode(), x.GetNode());
    for (double at : {-1.0, 0.5, 3.0})
        EXPECT_NEAR(image.point_at(SCReal(at)).y.x, (at - 1) * (at - 1) + 2, 1e-9);

    const gobject_ptr turn = engine.AddRotation(o, Pi() / SymScalar(2));
    // A quarter turn of the parabola no longer has one y for each x, so the image comes back as a
    // parametric curve. Its type code is asserted before the unchecked cast.
    gobject* turned = graph->image_under(engine, *turn, nullptr);
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->type_code(), 26);
    const auto& rotated = static_cast<const SymGDraggableParametricCurve&>(*turned);
    EXPECT_EQ(rotated.parameter().GetText(6), L"T");
    EXPECT_EQ(rotated.tmin().x, -10.0);
    EXPECT_EQ(rotated.tmax().x, 10.0);
    // (T, T^2) turned a quarter: (-T^2, T).
    EXPECT_TRUE(NearPoint(rotated.point_at(SCReal(2)), -4, 2, 1e-9));
}
