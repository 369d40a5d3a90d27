// Exact parametric curves and their implicit equations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "geom/SymParametricCurve.h"
#include "geom/SymTransform.h"
#include "support/SymValueTestSupport.h"

namespace {

SymScalar Param()
{
    return SymScalar(std::wstring(L"t"), SCReal(0.5));
}

// The equation's zero form (lhs - rhs of an equation node) at (x, y),
// freshly evaluated.
double ValueAt(const SymScalar& equation, double x, double y)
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

TEST(SymParametricCurve, ImplicitEquationsVanishOnTheCurve)
{
    const SymScalar t = Param();
    const SymScalar one(1), two(2), three(3);
    const struct
    {
        const char* name;
        SymParametricCurve curve;
        double (*x)(double);
        double (*y)(double);
        double offX, offY; // a point off the curve
    } cases[] = {
        {"line", SymParametricCurve(one + two * t, three - t, t), [](double s) { return 1 + 2 * s; },
         [](double s) { return 3 - s; }, 0, 0},
        {"circle", SymParametricCurve(Cos(t), Sin(t), t), [](double s) { return std::cos(s); },
         [](double s) { return std::sin(s); }, 0.3, 0.2},
        {"root", SymParametricCurve(Sqrt(t), t, t), [](double s) { return std::sqrt(s); },
         [](double s) { return s; }, 1, 2},
        {"hyperbola", SymParametricCurve(Cosh(t), Sinh(t), t), [](double s) { return std::cosh(s); },
         [](double s) { return std::sinh(s); }, 2, 0},
        {"ellipse", SymParametricCurve(SymScalar(1) + three * Cos(t), two * Sin(t), t),
         [](double s) { return 1 + 3 * std::cos(s); }, [](double s) { return 2 * std::sin(s); }, 1, 0},
        {"sine", SymParametricCurve(Sin(t), t, t), [](double s) { return std::sin(s); },
         [](double s) { return s; }, 0.9, 0.1},
    };
    for (const auto& c : cases) {
        const std::wstring x = c.curve.GetX().GetText(15), y = c.curve.GetY().GetText(15);
        SymScalar equation;
        ASSERT_TRUE(c.curve.Implicitize(equation)) << c.name;
        // The curve's own expressions are left as they were.
        EXPECT_EQ(c.curve.GetX().GetText(15), x);
        EXPECT_EQ(c.curve.GetY().GetText(15), y);
        for (double s : {0.25, 1.0, 2.5})
            EXPECT_NEAR(ValueAt(equation, c.x(s), c.y(s)), 0.0, 1e-9) << c.name << " at " << s;
        EXPECT_GT(std::abs(ValueAt(equation, c.offX, c.offY)), 1e-3) << c.name;
    }
}

TEST(SymParametricCurve, RoutesOfTheElimination)
{
    const SymScalar t = Param();
    const SymScalar X = EquationVariableX(), Y = EquationVariableY();

    // The line and the circle leave polynomial equations in X and Y.
    SymScalar circle;
    ASSERT_TRUE(SymParametricCurve(Cos(t), Sin(t), t).Implicitize(circle));
    EXPECT_NE(circle.GetNode()->Kind(), RValue::kEqual);
    EXPECT_FALSE(circle.Contains(t));

    // Both coordinates of the circle reduce to the kernel tan(t/2).
    const SymParametricCurve unit(Cos(t), Sin(t), t);
    SymScalar e = Cos(t), kernel = t;
    ASSERT_TRUE(unit.KernelEquation(e, X, kernel));
    EXPECT_EQ(kernel.GetNode()->Kind(), RValue::kTan);

    // An even root is squared away: the kernel of sqrt(t) is t itself.
    e = Sqrt(t);
    kernel = t;
    ASSERT_TRUE(unit.KernelEquation(e, X, kernel));
    EXPECT_EQ(kernel.GetNode(), t.GetNode());

    // sin(t) against t: the kernels differ and y is solved for t instead.
    SymScalar sine;
    ASSERT_TRUE(SymParametricCurve(Sin(t), t, t).Implicitize(sine));
    ASSERT_EQ(sine.GetNode()->Kind(), RValue::kEqual);
    EXPECT_EQ(sine.GetNode()->GetFirstOperand().GetText(15), L"X");
    EXPECT_TRUE(sine.GetNode()->GetSecondOperand().Contains(Y));

    // Intermediate values that hold the parameter are opened first.
    SymbolicConstructionContext context;
    SymScalar named;
    ASSERT_TRUE(SymParametricCurve(context.ValueOf(Cos(t), 0), Sin(t), t).Implicitize(named));
    EXPECT_FALSE(named.ContainsType(RValue::kIntermediateVariable));
    EXPECT_NEAR(ValueAt(named, std::cos(0.7), std::sin(0.7)), 0.0, 1e-9);

    // x = t + exp(t) has two kernels and neither coordinate is linear in t.
    SymScalar none;
    EXPECT_FALSE(SymParametricCurve(t + Exp(t), Exp(t), t).Implicitize(none));
}

TEST(SymParametricCurve, PointsAndImages)
{
    const SymScalar t = Param();
    const SymParametricCurve parabola(t, t * t, t);
    const SymPoint p = parabola.PointAt(SymScalar(3));
    EXPECT_DOUBLE_EQ(Fresh(p.GetX()), 3.0);
    EXPECT_DOUBLE_EQ(Fresh(p.GetY()), 9.0);

    // Moved by (1, -1): the point at 2 is (3, 3).
    const SymParametricCurve moved =
        parabola.Transformed(SymTranslation(SymVector(SymScalar(1), SymScalar(-1))));
    EXPECT_EQ(moved.GetParameter().GetNode(), t.GetNode());
    const SymPoint q = moved.PointAt(SymScalar(2));
    EXPECT_DOUBLE_EQ(Fresh(q.GetX()), 3.0);
    EXPECT_DOUBLE_EQ(Fresh(q.GetY()), 3.0);
}

TEST(SymParametricCurve, TangentLineRunsThroughThePointAlongTheDerivative)
{
    // (t, 5): the tangent at t = 2 is the horizontal line through (2, 5).
    const SymScalar t = Param();
    const SymLine tangent = SymParametricCurve(t, SymScalar(5), t).TangentLine(SymScalar(2));
    const SymScalar equation = tangent.ImplicitEquation();
    EXPECT_NEAR(ValueAt(equation, 7, 5), 0.0, 1e-12);
    EXPECT_NEAR(ValueAt(equation, -3, 5), 0.0, 1e-12);
    EXPECT_GT(std::abs(ValueAt(equation, 2, 6)), 0.5);

    // (t, t^2) at t = 1: the line y = 2x - 1.
    const SymScalar parabola = SymParametricCurve(t, t * t, t).TangentLine(SymScalar(1)).ImplicitEquation();
    EXPECT_NEAR(ValueAt(parabola, 1, 1), 0.0, 1e-12);
    EXPECT_NEAR(ValueAt(parabola, 3, 5), 0.0, 1e-12);
    EXPECT_GT(std::abs(ValueAt(parabola, 0, 0)), 0.5);
}
