/*
 * Calls the engine's drag functions directly, for a selection, a line and the parameters of a
 * curve. DragSelection and DragLine move the geometry at once and leave a tentative state open,
 * which ResolveConstraints then closes. A refused drag opens no such state and moves nothing. The
 * tests therefore look at tentative_open and at the positions both after the drag and after
 * solving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

void ExpectAt(const gobject_ptr& point, double x, double y)
{
    const s_point p = point->as_point();
    EXPECT_NEAR(p.x.x, x, 1e-9);
    EXPECT_NEAR(p.y.x, y, 1e-9);
}

} // namespace

TEST(GeometryEngineDrag, SelectionMovesAroundAPointFixedByCoordinates)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr c = engine.AddPoint(SymScalar(0), SymScalar(3));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    // Fixes b at (4, 0), so it has to stay there although it is selected along with the others.
    ASSERT_TRUE(engine.AddCoordinates(b, SymScalar(4), SymScalar(0)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);

    engine.Select(a);
    engine.Select(b);
    engine.Select(c);
    // The shift (1, 2) takes a from (0, 0) to (1, 2) and c from (0, 3) to (1, 5). The segment then
    // runs from (1, 2) to (4, 0), along (3, -2), so the product of its normal with that vector
    // must be 0.
    EXPECT_TRUE(engine.DragSelection(SCReal(1), SCReal(2)));
    EXPECT_TRUE(engine.tentative_open());
    ExpectAt(a, 1, 2);
    ExpectAt(b, 4, 0);
    ExpectAt(c, 1, 5);
    // The segment follows its endpoints at once.
    EXPECT_NEAR(s_vector::Dot(ab->as_line().n, s_vector(SCReal(3), SCReal(-2))).x, 0, 1e-9);

    // Solving keeps the dragged positions, since they agree with the constraints, and closes the
    // tentative state.
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_FALSE(engine.tentative_open());
    ExpectAt(a, 1, 2);
    ExpectAt(b, 4, 0);
    ExpectAt(c, 1, 5);
}

TEST(GeometryEngineDrag, NonFiniteShiftsAndWrongTargetsChangeNothing)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(0));
    gobject_ptr segment = engine.AddSegment(a, b, false);
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    // With a free point selected, a finite shift would move something, so the refusals below are
    // due to the shift alone.
    engine.Select(a);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double dx, dy;
    } shifts[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}};
    for (const auto& s : shifts) {
        EXPECT_FALSE(engine.DragSelection(SCReal(s.dx), SCReal(s.dy))) << s.dx << " " << s.dy;
        EXPECT_FALSE(engine.tentative_open());
        ExpectAt(a, 0, 0);
    }

    // The line y = 3 is a valid target, so the first two refusals come from the object and not
    // from the target.
    const s_line up(SCReal(0), SCReal(1), SCReal(-3));
    // Refused in turn: a segment, no object, a target whose normal is zero and so has no
    // direction, a NaN in the normal, and an infinite offset.
    EXPECT_FALSE(engine.DragLine(segment, up));
    EXPECT_FALSE(engine.DragLine(gobject_ptr(), up));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(0), SCReal(0), SCReal(1))));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(nan), SCReal(1), SCReal(1))));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(0), SCReal(1), SCReal(inf))));
    EXPECT_FALSE(engine.tentative_open());
    EXPECT_NEAR(line->as_line().c.x, -1, 1e-12);
}

TEST(GeometryEngineDrag, DraggedLineKeepsItsOrientation)
{
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false); // y = 1
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const struct
    {
        double a, b, c;
        double sign;
    } cases[] = {{0, -1, 3, -1}, {0, 2, -6, 1}, {1, 1, 0, 1}};
    // A target whose normal points against the line's present one is negated as a whole: (0, -1,
    // 3) is y = 3 and arrives as (0, 1, -3). The target (0, 2, -6) is the same line pointing the
    // same way and is taken as it is, without scaling to length 1.
    for (const auto& t : cases) {
        ASSERT_TRUE(engine.DragLine(line, s_line(SCReal(t.a), SCReal(t.b), SCReal(t.c))));
        EXPECT_TRUE(engine.tentative_open());
        const s_line now = line->as_line();
        EXPECT_NEAR(now.n.x.x, t.sign * t.a, 1e-12);
        EXPECT_NEAR(now.n.y.x, t.sign * t.b, 1e-12);
        EXPECT_NEAR(now.c.x, t.sign * t.c, 1e-12);
        // Solving closes the drag before the next row, which is oriented against the line this row
        // left.
        EXPECT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(line->as_line().c.x, t.sign * t.c, 1e-9);
    }
}

// A line whose direction is fixed cannot take a turned target: it goes
// through the pivot the pointer holds, in its own direction; a pivot that is
// not finite changes nothing.
TEST(GeometryEngineDrag, DraggedLineTurnsAboutThePivot)
{
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false); // y = 1
    // Fixes the line as horizontal, so the diagonal target below cannot be met in full.
    ASSERT_TRUE(engine.AddDirection(line, SymScalar(0), false));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_line horizontal = line->as_line();

    const s_line diagonal(SCReal(-1), SCReal(1), SCReal(0)); // y = x
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(engine.DragLine(line, diagonal, s_point(SCReal(nan), SCReal(0))));
    EXPECT_FALSE(engine.tentative_open());

    // The pivot (3, 3) lies on the target y = x; with the direction kept, the line through it is y
    // = 3.
    ASSERT_TRUE(engine.DragLine(line, diagonal, s_point(SCReal(3), SCReal(3))));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_line now = line->as_line();
    // The absolute value accepts either orientation of the normal: 1 and -1 both mean parallel.
    EXPECT_NEAR(std::abs(s_vector::Dot(now.n, horizontal.n).x), 1, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(SCReal(3), SCReal(3)), now).x, 0, 1e-9);
}

TEST(GeometryEngineDrag, CurveParametersFollowTheGrabbedPoint)
{
    GeometryEngine engine;
    // A symbol carries a name and a current value, so the graph starts out as y = 2x + 1.
    const SymScalar a(std::wstring(L"a"), SCReal(2));
    const SymScalar b(std::wstring(L"b"), SCReal(1));
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    gobject_ptr graph = engine.AddFunction(a * x + b, x);
    ASSERT_TRUE(graph);
    // The cast to a reference throws if the graph is of another type, so the test cannot go on
    // with a wrong object.
    auto& curve = dynamic_cast<SymDraggableCurve&>(*graph);
    const int ib = curve.index_of_parameter(b);
    ASSERT_GE(ib, 0);

    // y = 2 x + b through (1, 3), grabbed there and moved up to (1, 5); the
    // drag rule's root search is good to about 1e-4.
    engine.SetCurveParameterByDrag(graph, b, SCReal(1), SCReal(3), SCReal(1), SCReal(5));
    // At x = 1 the height 5 needs 2 + b = 5, so b goes from 1 to 3 while a stays 2.
    EXPECT_NEAR(curve.parameter_value(ib).x, 3, 1e-3);
    // A parameter the curve does not have, or an object without any: nothing.
    const SymScalar c(std::wstring(L"c"), SCReal(7));
    engine.SetCurveParameterByDrag(graph, c, SCReal(1), SCReal(5), SCReal(1), SCReal(9));
    EXPECT_NEAR(curve.parameter_value(ib).x, 3, 1e-3);
    gobject_ptr p = engine.AddPoint(SymScalar(0), SymScalar(0));
    engine.SetCurveParameterByDrag(p, b, SCReal(1), SCReal(5), SCReal(1), SCReal(9));

    // Lists the parameters that the engine may not choose; it starts out empty.
    SymScalarList used;
    // A point has no parameters, and the scalar 0 is returned to say that none was moved.
    EXPECT_EQ(
        engine.DragCurveParameter(p, SCReal(1), SCReal(1), SCReal(5), SCReal(1), SCReal(6), used).GetText(6),
        L"0");
    // Here the engine picks the parameter itself and returns it. The test does not fix which one,
    // so it looks at the sum: at x = 1 the curve has the height a + b, which must now be 6.
    const SymScalar moved =
        engine.DragCurveParameter(graph, SCReal(1), SCReal(1), SCReal(5), SCReal(1), SCReal(6), used);
    const int i = curve.index_of_parameter(moved);
    ASSERT_GE(i, 0);
    // The chosen parameter now puts (1, 6) on the curve.
    const SCReal av = curve.parameter_value(curve.index_of_parameter(a));
    const SCReal bv = curve.parameter_value(ib);
    EXPECT_NEAR(av.x + bv.x, 6, 1e-3);
    // Every parameter already in use: nothing moves.
    used.Append(a);
    used.Append(b);
    EXPECT_EQ(engine.DragCurveParameter(graph, SCReal(1), SCReal(1), SCReal(6), SCReal(1), SCReal(8), used)
                  .GetText(6),
              L"0");
    // The sum is still 6 and not the 8 the drag asked for.
    EXPECT_NEAR(curve.parameter_value(ib).x + curve.parameter_value(curve.index_of_parameter(a)).x, 6, 1e-3);
}
