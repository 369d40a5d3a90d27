// Conics added through the engine: their kinds, their placement by the exact
// conic's rule, and the equations read from them.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/GeometryEngine.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymGCentralConic.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/s_ellipse.h"
#include "support/SymValueTestSupport.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymGCentralConic* AsConic(const gobject_ptr& object)
{
    return dynamic_cast<SymGCentralConic*>(object.Get());
}

// The zero form of an equation at (x, y), freshly evaluated.
double EquationAt(const SymScalar& equation, double x, double y)
{
    SymScalar e = equation;
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    e = e.GetNode()->Substitute(EquationVariableX(), Real(x), 0);
    e = e.GetNode()->Substitute(EquationVariableY(), Real(y), 0);
    e.Reevaluate();
    return e.GetValue().x;
}

} // namespace

TEST(GeometryEngineConic, AddedConicsAreSymbolicAndPlacedByTheirRule)
{
    GeometryEngine engine;
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));

    const gobject_ptr ellipse = engine.AddCentralConic(f1, f2, p, 0, true);
    ASSERT_NE(AsConic(ellipse), nullptr);
    EXPECT_EQ(AsConic(ellipse)->kind(), s_ellipse::kEllipse);
    EXPECT_FALSE(ellipse->name().GetText().empty());
    EXPECT_EQ(engine.FindObjectByName(ellipse->name().GetText()).Get(), ellipse.Get());
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_TRUE(ellipse->is_valid());
    const s_ellipse placed = AsConic(ellipse)->conic();
    EXPECT_NEAR(placed.point1.x.x, 0, 1e-9);
    EXPECT_NEAR(s_vector::Distance(placed.point1, placed.point2).x, 5, 1e-9);
    EXPECT_NEAR(s_vector::Distance(placed.point1, placed.point3).x, 4, 1e-9);

    // The third object being a focus asks for the parabola of the two.
    const gobject_ptr parabola = engine.AddCentralConic(f1, f2, f1, 0, false);
    ASSERT_NE(AsConic(parabola), nullptr);
    EXPECT_EQ(AsConic(parabola)->kind(), s_ellipse::kParabola);
    EXPECT_EQ(AsConic(engine.AddParabola(f1, p, false))->kind(), s_ellipse::kParabola);

    // Kinds other than ellipse and hyperbola, and missing objects, add
    // nothing.
    const int before = engine.IndexOfObject(parabola);
    EXPECT_FALSE(engine.AddCentralConic(f1, f2, p, 2, false));
    EXPECT_FALSE(engine.AddCentralConic(f1, gobject_ptr(), p, 0, false));
    EXPECT_FALSE(engine.AddParabola(gobject_ptr(), p, false));
    EXPECT_EQ(engine.IndexOfObject(parabola), before);
}

TEST(GeometryEngineConic, EquationsReadTheExactConicOnceItIsComputed)
{
    GeometryEngine engine;
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));
    const gobject_ptr conic = engine.AddCentralConic(f1, f2, p, 0, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);

    // No exact conic yet: the equation of the current numbers.
    SymScalar equation;
    ASSERT_TRUE(engine.ImplicitCurveEquation(conic, equation, 0, true));
    const double scale = std::abs(EquationAt(equation, 0, 0));
    ASSERT_GT(scale, 1e-9);
    EXPECT_NEAR(EquationAt(equation, 5, 0) / scale, 0, 1e-9);
    EXPECT_NEAR(EquationAt(equation, 0, -4) / scale, 0, 1e-9);

    // An exact conic with centre (a, 0): exact and numeric forms differ.
    const SymScalar a = Var(L"a", 0);
    AsConic(conic)->SetSymEllipse(SymEllipse(engine.GetFormulas(), SymPoint(a, SymScalar(0)),
                                             SymPoint(a + SymScalar(5), SymScalar(0)), SymScalar(16), 0));
    ASSERT_TRUE(engine.ImplicitCurveEquation(conic, equation, 0, true));
    EXPECT_TRUE(equation.Contains(a));
    EXPECT_NEAR(EquationAt(equation, 0, 4) / std::abs(EquationAt(equation, 0, 0)), 0, 1e-9);
    ASSERT_TRUE(engine.ImplicitCurveEquation(conic, equation, 0, false));
    EXPECT_FALSE(equation.Contains(a));
    SymScalar x, y;
    ASSERT_TRUE(engine.ParametricEquations(conic, x, y, true));
    EXPECT_TRUE(x.Contains(a));
    ASSERT_TRUE(engine.ParametricEquations(conic, x, y, false));
    EXPECT_FALSE(x.Contains(a));

    // A point's parameter on the conic comes from the exact conic.
    const SymScalar t = engine.GetContext().CurveParameterOf(p.Get(), conic.Get());
    EXPECT_NEAR(t.GetValue().x, std::acos(-1.0) / 2, 1e-9);
}

TEST(GeometryEngineConic, AnEquationPlacesTheConicAndItsFoci)
{
    GeometryEngine engine;
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));
    const gobject_ptr conic = engine.AddCentralConic(f1, f2, p, 0, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);

    // (x - 1)^2 / 25 + y^2 / 16 = 1.
    const SymScalar x = Var(L"x", 1), y = Var(L"y", 1);
    const SymScalar u = x - SymScalar(1);
    bool ok = false;
    engine.AddConicEquation(conic, SymScalar(16) * u * u + SymScalar(25) * y * y - SymScalar(400), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_ellipse placed = AsConic(conic)->conic();
    EXPECT_NEAR(placed.point1.x.x, 1, 1e-9);
    EXPECT_NEAR(placed.point1.y.x, 0, 1e-9);
    // The first axis keeps pointing the way it did.
    EXPECT_NEAR(placed.point2.x.x, 6, 1e-9);
    EXPECT_NEAR(static_cast<gpoint*>(f1.Get())->as_point().x.x, -2, 1e-9);
    EXPECT_NEAR(static_cast<gpoint*>(f2.Get())->as_point().x.x, 4, 1e-9);
}

TEST(GeometryEngineConic, ResolvedConicsGiveExactEquationsInTheFigureVariables)
{
    GeometryEngine engine;
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));
    const gobject_ptr conic = engine.AddCentralConic(f1, f2, p, 0, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(AsConic(conic)->HasExactConic());

    SymScalar exact, numeric;
    ASSERT_TRUE(engine.ImplicitCurveEquation(conic, exact, 0, true));
    ASSERT_TRUE(engine.ImplicitCurveEquation(conic, numeric, 0, false));
    // The exact equation depends on the figure's parameters, the numeric
    // one only on x and y; both describe the drawn conic.
    const auto count = [](const SymScalar& e) {
        SymScalarList list;
        e.GetVariables(list);
        SymScalarListIterator it(list);
        int n = 0;
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            ++n;
        return n;
    };
    EXPECT_GT(count(exact), count(numeric));
    for (const auto& [x, y] : {std::pair{5.0, 0.0}, std::pair{0.0, -4.0}, std::pair{-5.0, 0.0}})
        EXPECT_NEAR(EquationAt(exact, x, y) / std::abs(EquationAt(exact, 0, 0)), 0, 1e-9);
}

namespace {

// Whether the line touches the ellipse of foci f1, f2 through p: the signed
// distances of the foci from it are on one side and multiply to b^2.
void ExpectTouches(const s_line& line, const s_point& f1, const s_point& f2, const s_point& p)
{
    const double length = std::hypot(line.n.x.x, line.n.y.x);
    const double d1 = (line.n.x.x * f1.x.x + line.n.y.x * f1.y.x + line.c.x) / length;
    const double d2 = (line.n.x.x * f2.x.x + line.n.y.x * f2.y.x + line.c.x) / length;
    const double a = (s_vector::Distance(p, f1).x + s_vector::Distance(p, f2).x) / 2;
    const double f = s_vector::Distance(f1, f2).x / 2;
    EXPECT_NEAR(d1 * d2, a * a - f * f, 1e-7);
}

double SlopeOf(const gobject_ptr& line)
{
    const s_line l = line->as_line();
    return -l.n.x.x / l.n.y.x;
}

} // namespace

// A line through a point and tangent to an ellipse is the conic tangency,
// placed by the exact tangent through the point; two such lines keep their
// own branches while the point is dragged round the ellipse.
TEST(GeometryEngineConic, TangentsThroughAPointFollowTheirBranches)
{
    GeometryEngine engine;
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));
    const gobject_ptr ellipse = engine.AddCentralConic(f1, f2, p, 0, false);
    const gobject_ptr through = engine.AddPoint(Real(0), Real(8));
    // Drawn near the two tangents from (0, 8): y = +-1.39 x + 8.
    const gobject_ptr rising = engine.AddLine(Real(1.3), Real(-1), Real(8), false);
    const gobject_ptr falling = engine.AddLine(Real(-1.5), Real(-1), Real(8), false);
    for (const gobject_ptr& line : {rising, falling}) {
        ASSERT_TRUE(engine.AddIncidence(through, line));
        bool ok = false;
        const gobject_ptr tangency = engine.AddTangency(line, ellipse, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(tangency->type_code(), 58);
    }
    // A tangency to anything else stays the plain one.
    const gobject_ptr circle = engine.AddCircle(f2, p, false);
    EXPECT_EQ(engine.AddTangency(engine.AddLine(Real(0), Real(1), Real(-5), false), circle)->type_code(), 40);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(SlopeOf(rising), std::sqrt(48.0 / 25), 1e-9);
    EXPECT_NEAR(SlopeOf(falling), -std::sqrt(48.0 / 25), 1e-9);

    // Once round the ellipse in small steps: each line keeps its own
    // tangent, so the touching points pass to the far side and back.
    for (int degrees = 95; degrees <= 450; degrees += 5) {
        const double angle = degrees * M_PI / 180;
        const s_point at = through->as_point();
        engine.ClearSelection();
        engine.Select(through);
        ASSERT_TRUE(
            engine.DragSelection(SCReal(8 * std::cos(angle)) - at.x, SCReal(8 * std::sin(angle)) - at.y));
        ASSERT_EQ(engine.ResolveConstraints(), 0) << degrees;
        for (const gobject_ptr& line : {rising, falling}) {
            ASSERT_TRUE(line->is_valid()) << degrees;
            ExpectTouches(line->as_line(), f1->as_point(), f2->as_point(), p->as_point());
            EXPECT_NEAR(s_line::Evaluate(through->as_point(), line->as_line()).x, 0, 1e-7) << degrees;
        }
        const s_line u = rising->as_line();
        const s_line v = falling->as_line();
        ASSERT_GT(std::abs((u.n.x * v.n.y - u.n.y * v.n.x).x), 1e-3) << "the two tangents met at " << degrees;
    }
    EXPECT_NEAR(SlopeOf(rising), std::sqrt(48.0 / 25), 1e-9);
    EXPECT_NEAR(SlopeOf(falling), -std::sqrt(48.0 / 25), 1e-9);
}
