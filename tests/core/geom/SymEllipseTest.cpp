// Exact conics: geometric and coefficient-defined values, their conic
// algebra and foci.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "expr/numbers/RVRational.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymQuadraticForm.h"
#include "geom/SymTransform.h"
#include "geom/s_ellipse.h"
#include "support/SymValueTestSupport.h"

namespace {

// Both parts are narrowed to 16 bits, so they must lie in -32768..32767. Values such as 1/9 enter
// the conic algebra as a quotient of integers and not as a rounded double.
SymScalar Rational(int n, int d)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(n), static_cast<std::int16_t>(d)));
}

// The order is that of A x^2 + B y^2 + 2C xy + 2D x + 2E y + F, so C, D and E are half of the
// factors seen in the written-out equation.
std::array<double, 6> Coefficients(const SymEllipse& e)
{
    SymScalar A, B, C, D, E, F;
    e.GetCoefficients(A, B, C, D, E, F);
    return {Value(A), Value(B), Value(C), Value(D), Value(E), Value(F)};
}

// The coefficients are k times the expected ones for one k != 0.
::testing::AssertionResult Proportional(const std::array<double, 6>& actual,
                                        const std::array<double, 6>& expected)
{
    // k comes from the first non-zero expected entry. Expected {1, 0, 0, 0, -2, 0} against actual
    // {-2, 0, 0, 0, 4, 0} gives k = -2 and passes. If the actual entry there is 0, or the expected
    // entries are all 0, k stays 0 and the loop below fails at once.
    double k = 0;
    for (int i = 0; i < 6; ++i)
        if (expected[i] != 0) {
            k = actual[i] / expected[i];
            break;
        }
    for (int i = 0; i < 6; ++i)
        if (k == 0 || std::abs(actual[i] - k * expected[i]) > 1e-9)
            return ::testing::AssertionFailure() << "coefficient " << i << " is " << actual[i]
                                                 << ", expected " << k << " * " << expected[i];
    return ::testing::AssertionSuccess();
}

// The value of the conic's polynomial at (x, y).
double Residual(const SymEllipse& e, double x, double y)
{
    const auto c = Coefficients(e);
    // The factors 2 undo the halving of C, D and E: x^2 + 2x - y is held as A = 1, D = 1, E =
    // -1/2, and at (1, 3) it gives 1 + 2 - 3 = 0.
    return c[0] * x * x + c[1] * y * y + 2 * c[2] * x * y + 2 * c[3] * x + 2 * c[4] * y + c[5];
}

SymEllipse FromCoefficients(SymConstructionFormulas* formulas, const std::array<SymScalar, 6>& k)
{
    return SymEllipse(formulas, k[0], k[1], k[2], k[3], k[4], k[5]);
}

// The formulas are built on the address of context, so context has to stay the first member:
// members are constructed in the order of declaration and destroyed in reverse.
struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

} // namespace

TEST(SymEllipse, DefaultIsTheUnitCircle)
{
    const SymEllipse circle;
    EXPECT_TRUE(Proportional(Coefficients(circle), {1, 1, 0, 0, 0, -1}));
    // Proportional accepts any scale, so this line pins the scale itself: A is 1.
    EXPECT_DOUBLE_EQ(Coefficients(circle)[0], 1.0);
    const s_ellipse numeric = circle.ToNumeric();
    EXPECT_EQ(numeric.kind, s_ellipse::kEllipse);
    // point2 and point3 are the ends of the two semi-axes, here (1, 0) and (0, 1).
    EXPECT_NEAR(numeric.point2.x.x, 1.0, 1e-12);
    EXPECT_NEAR(numeric.point3.y.x, 1.0, 1e-12);
}

TEST(SymEllipse, GeometricConicsGiveTheirCoefficientsAndAxes)
{
    // A hyperbola along x with a = 3, b = 2 centred at (1, 1).
    const SymEllipse hyperbola(nullptr, SymPoint(SymScalar(1), SymScalar(1)),
                               SymPoint(SymScalar(4), SymScalar(1)), SymScalar(-4), SymEllipse::kHyperbola);
    SymScalar a, b, c, s;
    // a is the distance from the centre to the axis end, 4 - 1 = 3, and b the root of the axis
    // square without its sign, 2. The minus in -4 goes with the hyperbola. c is the cosine of the
    // axis direction, 1 for an axis along x.
    hyperbola.GetAxes(a, b, c, s);
    EXPECT_NEAR(Value(a), 3.0, 1e-12);
    EXPECT_NEAR(Value(b), 2.0, 1e-12);
    EXPECT_NEAR(Value(c), 1.0, 1e-12);
    // (x - 1)^2 / 9 - (y - 1)^2 / 4 = 1
    EXPECT_TRUE(Proportional(Coefficients(hyperbola), {4, -9, 0, -4, 9, 4 - 9 - 36}));
    SCReal na, nb;
    hyperbola.ToNumeric().GetSemiAxes(na, nb);
    EXPECT_NEAR(std::abs(nb.x), 2.0, 1e-9);

    // With the vertex at the origin and the focus at (0, p) the curve is x^2 - 4p y = 0. The
    // stored E is half of -4p: -2 for p = 1 and 2 for p = -1.
    const struct
    {
        double focusY;
        std::array<double, 6> expected;
    } parabolas[] = {{1, {1, 0, 0, 0, -2, 0}}, {-1, {1, 0, 0, 0, 2, 0}}};
    for (const auto& p : parabolas) {
        // Without an axis square the constructor makes a parabola and takes the focus first, the
        // vertex second. That is the reverse of point1 and point2 of a parabola derived from
        // coefficients, as the table in ConicsFromCoefficientsGetTheirGeometry shows.
        const SymEllipse parabola(nullptr, SymPoint(SymScalar(0), Real(p.focusY)),
                                  SymPoint(SymScalar(0), SymScalar(0)));
        EXPECT_EQ(parabola.Kind(), SymEllipse::kParabola);
        EXPECT_TRUE(Proportional(Coefficients(parabola), p.expected)) << p.focusY;
        const s_ellipse numeric = parabola.ToNumeric();
        EXPECT_EQ(numeric.kind, s_ellipse::kParabola);
        EXPECT_TRUE(Proportional(
            {numeric.A.x, numeric.B.x, numeric.C.x, numeric.D.x, numeric.E.x, numeric.F.x}, p.expected))
            << p.focusY;
    }
}

TEST(SymEllipse, PointsAtParametersLieOnTheCurve)
{
    // One conic of each kind: an ellipse with semi-axes 3 and 2 turned by 0.5, a hyperbola with a
    // = 2 and b = 1 along x, and a parabola whose axis runs along (2, -1). The turned ones bring
    // the xy coefficient into play.
    const SymEllipse conics[] = {
        SymEllipse(nullptr, SymPoint(SymScalar(1), SymScalar(2)),
                   SymPoint(Real(1 + 3 * std::cos(0.5)), Real(2 + 3 * std::sin(0.5))), SymScalar(4),
                   SymEllipse::kEllipse),
        SymEllipse(nullptr, SymPoint(SymScalar(0), SymScalar(0)), SymPoint(SymScalar(2), SymScalar(0)),
                   SymScalar(-1), SymEllipse::kHyperbola),
        SymEllipse(nullptr, SymPoint(SymScalar(1), SymScalar(1)), SymPoint(SymScalar(-1), SymScalar(2))),
    };
    for (const SymEllipse& conic : conics)
        for (double t : {-1.2, 0.3, 2.0}) {
            SymScalar x, y;
            conic.PointAt(Real(t), x, y);
            // PointAt works from the parameter and Residual from the coefficients, so a zero here
            // means that the two descriptions of the conic agree.
            EXPECT_NEAR(Residual(conic, Value(x), Value(y)), 0.0, 1e-9) << conic.Kind() << " at " << t;
        }
}

TEST(SymEllipse, ParametersOfPointsInvertPointsAtParameters)
{
    const SymEllipse conics[] = {
        SymEllipse(nullptr, SymPoint(SymScalar(1), SymScalar(2)),
                   SymPoint(Real(1 + 3 * std::cos(0.5)), Real(2 + 3 * std::sin(0.5))), SymScalar(4),
                   SymEllipse::kEllipse),
        SymEllipse(nullptr, SymPoint(SymScalar(0), SymScalar(0)), SymPoint(SymScalar(2), SymScalar(0)),
                   SymScalar(-1), SymEllipse::kHyperbola),
        SymEllipse(nullptr, SymPoint(SymScalar(1), SymScalar(1)), SymPoint(SymScalar(-1), SymScalar(2))),
    };
    // 4.0 lies beyond pi: an ellipse angle answered in (-pi, pi] would come back as 4 - 2pi =
    // -2.283 and fail.
    for (const SymEllipse& conic : conics)
        for (double t : {-1.2, 0.3, 2.0, 4.0}) {
            // The round trip at t = 4 is run on the ellipse and the parabola; for the hyperbola it
            // is checked at the three smaller parameters.
            if (conic.Kind() == SymEllipse::kHyperbola && t > 3)
                continue;
            SymScalar x, y;
            conic.PointAt(Real(t), x, y);
            const double back = Value(conic.ParameterOf(SymPoint(x, y)));
            // The ellipse answers its angle in [0, 2pi).
            const double expected = conic.Kind() == SymEllipse::kEllipse && t < 0 ? t + 2 * M_PI : t;
            EXPECT_NEAR(back, expected, 1e-9) << conic.Kind() << " at " << t;
        }

    // A numeric record's conic: its points map back to themselves.
    const SymEllipse numeric = SymEllipse::FromNumeric(
        nullptr, s_ellipse(s_point(1, 0), s_point(1, 3), s_point(2, 0), s_ellipse::kEllipse));
    // This is the opposite round trip, from point to parameter to point. The four points are the
    // axis ends of an ellipse centred at (1, 0) with semi-axis 3 along y and 1 along x.
    for (const auto& [px, py] : {std::pair{1.0, 3.0}, {2.0, 0.0}, {0.0, 0.0}, {1.0, -3.0}}) {
        SymScalar x, y;
        numeric.PointAt(numeric.ParameterOf(SymPoint(Real(px), Real(py))), x, y);
        EXPECT_NEAR(Value(x), px, 1e-9);
        EXPECT_NEAR(Value(y), py, 1e-9);
    }
}

TEST(SymEllipse, ConicsFromCoefficientsGetTheirGeometry)
{
    Formulas f;
    const SymScalar zero(0), one(1), minusOne(-1);
    // Expected geometry is worked out by completing the square. For x^2 + 2x - y the curve is y =
    // (x + 1)^2 - 1, so the vertex is (-1, -1) and the focus lies 1/4 above it, at (-1, -0.75).
    const struct
    {
        const char* name;
        std::array<SymScalar, 6> k;
        // 0 is an ellipse, 1 a hyperbola and 2 a parabola, as Kind() answers them.
        int kind;
        // axisSquare is the square of the second semi-axis with a sign: 4 for x^2/9 + y^2/4 - 1,
        // and -1 for both hyperbolas. The 0 of the parabolas is a filler that the loop does not
        // compare.
        double p1x, p1y, p2x, p2y, axisSquare;
    } cases[] = {
        {"x^2 + y^2 - 4", {one, one, zero, zero, zero, SymScalar(-4)}, 0, 0, 0, 2, 0, 4},
        {"x^2/9 + y^2/4 - 1", {Rational(1, 9), Rational(1, 4), zero, zero, zero, minusOne}, 0, 0, 0, 3, 0, 4},
        {"x^2 - y^2 - 1", {one, minusOne, zero, zero, zero, minusOne}, 1, 0, 0, 1, 0, -1},
        {"-x^2 + y^2 - 1", {minusOne, one, zero, zero, zero, minusOne}, 1, 0, 0, 0, 1, -1},
        // point1 the vertex, point2 the focus
        {"x^2 - y", {one, zero, zero, zero, Rational(-1, 2), zero}, 2, 0, 0, 0, 0.25, 0},
        {"x^2 + 2x - y", {one, zero, zero, one, Rational(-1, 2), zero}, 2, -1, -1, -1, -0.75, 0},
    };
    for (const auto& c : cases) {
        const SymEllipse conic = FromCoefficients(&f.formulas, c.k);
        EXPECT_FALSE(conic.IsGeometric());
        EXPECT_EQ(conic.Kind(), c.kind) << c.name;
        EXPECT_TRUE(AtPoint(conic.GetPoint1(), c.p1x, c.p1y)) << c.name;
        EXPECT_TRUE(AtPoint(conic.GetPoint2(), c.p2x, c.p2y)) << c.name;
        if (c.kind != 2) {
            EXPECT_NEAR(Value(conic.GetAxisSquare()), c.axisSquare, 1e-12) << c.name;
        }
        // The cached values agree with a fresh evaluation of the formulas.
        EXPECT_NEAR(Fresh(conic.GetPoint2().GetX()), c.p2x, 1e-9) << c.name;
    }

    SymEllipse flipped = FromCoefficients(&f.formulas, cases[0].k);
    // The flip takes point2 through the centre to the other end of its axis, from (2, 0) to (-2,
    // 0).
    flipped.FlipAxes();
    EXPECT_TRUE(AtPoint(flipped.GetPoint2(), -2, 0));
}

TEST(SymEllipse, RotatedConicRoundTripsThroughItsCoefficients)
{
    const double angle = 0.6, a = 3, b = 2;
    const SymPoint centre(SymScalar(1), SymScalar(-2));
    const SymPoint end(Real(1 + a * std::cos(angle)), Real(-2 + a * std::sin(angle)));
    const SymEllipse geometric(nullptr, centre, end, Real(b * b), SymEllipse::kEllipse);
    SymScalar A, B, C, D, E, F;
    geometric.GetCoefficients(A, B, C, D, E, F);
    // The xy coefficient has to be clearly non-zero, or the derivation below would not be tested
    // on a rotated conic.
    EXPECT_GT(std::abs(Value(C)), 0.01);

    Formulas f;
    SymEllipse derived(&f.formulas, A, B, C, D, E, F);
    EXPECT_EQ(derived.Kind(), SymEllipse::kEllipse);
    EXPECT_TRUE(AtPoint(derived.GetPoint1(), 1, -2));
    EXPECT_NEAR(Value(derived.GetAxisSquare()), b * b, 1e-9);
    // The derivation may take either end of the axis; the foci follow it.
    const double ux = std::cos(angle), uy = std::sin(angle);
    // This projects point2 minus the centre (1, -2) onto the axis direction, which gives about +3
    // for one end of the axis and -3 for the other.
    const double side =
        (Value(derived.GetPoint2().GetX()) - 1) * ux + (Value(derived.GetPoint2().GetY()) + 2) * uy;
    // An ASSERT, because the sign taken next has a meaning only if point2 really lies at distance
    // a along the axis.
    ASSERT_NEAR(std::abs(side), a, 1e-9);
    const double sign = side > 0 ? 1 : -1;
    // The projection says nothing about an offset across the axis, so both coordinates are
    // compared as well.
    EXPECT_TRUE(AtPoint(derived.GetPoint2(), 1 + sign * a * ux, -2 + sign * a * uy));

    SymPoint g1, g2, d1, d2;
    // geometric is const, so GetFoci is called on a copy.
    SymEllipse geometricCopy = geometric;
    geometricCopy.GetFoci(g1, g2);
    derived.GetFoci(d1, d2);
    // c = sqrt(9 - 4), about 2.236. The first focus is expected on the side of point2, which is
    // why the derived foci carry the same sign as the derived axis end.
    const double c = std::sqrt(a * a - b * b);
    EXPECT_TRUE(AtPoint(g1, 1 + c * ux, -2 + c * uy));
    EXPECT_TRUE(AtPoint(g2, 1 - c * ux, -2 - c * uy));
    EXPECT_TRUE(AtPoint(d1, 1 + sign * c * ux, -2 + sign * c * uy));
    EXPECT_TRUE(AtPoint(d2, 1 - sign * c * ux, -2 - sign * c * uy));
}

TEST(SymEllipse, FociOfCoefficientDefinedConics)
{
    Formulas f;
    const SymScalar zero(0), one(1), minusOne(-1);
    // Distances from centre to focus: sqrt(9 - 4) for the ellipses, whose squares subtract, and
    // sqrt(1 + 1) for the hyperbola, whose squares add.
    const double r5 = std::sqrt(5.0), r2 = std::sqrt(2.0);
    const struct
    {
        const char* name;
        std::array<SymScalar, 6> k;
        double f1x, f1y, f2x, f2y; // GetFoci's order
    } cases[] = {
        {"x^2/9 + y^2/4 - 1", {Rational(1, 9), Rational(1, 4), zero, zero, zero, minusOne}, r5, 0, -r5, 0},
        // the same conic with every sign changed: the negated determinant is negative
        {"-x^2/9 - y^2/4 + 1", {Rational(-1, 9), Rational(-1, 4), zero, zero, zero, one}, r5, 0, -r5, 0},
        {"x^2 - y^2 - 1", {one, minusOne, zero, zero, zero, minusOne}, r2, 0, -r2, 0},
        // parabolas answer (focus, vertex)
        {"x^2 - y", {one, zero, zero, zero, Rational(-1, 2), zero}, 0, 0.25, 0, 0},
        {"y^2 - x", {zero, one, zero, Rational(-1, 2), zero, zero}, 0.25, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SymEllipse conic = FromCoefficients(&f.formulas, c.k);
        const SymPoint p1 = conic.GetPoint1(), p2 = conic.GetPoint2();
        SymPoint first, second;
        conic.GetFoci(first, second);
        EXPECT_TRUE(AtPoint(first, c.f1x, c.f1y)) << c.name;
        EXPECT_TRUE(AtPoint(second, c.f2x, c.f2y)) << c.name;
        // The coefficient getters are plain again afterwards.
        EXPECT_DOUBLE_EQ(Value(conic.Coefficient1()), Value(c.k[0])) << c.name;
    }
}

TEST(SymEllipse, GetFociLeavesTheDefiningPointsAlone)
{
    // An ellipse whose defining points are far from its foci: centre (0, 0),
    // axis end (5, 0), b = 3, foci (+-4, 0).
    SymEllipse ellipse(nullptr, SymPoint(SymScalar(0), SymScalar(0)), SymPoint(SymScalar(5), SymScalar(0)),
                       SymScalar(9), SymEllipse::kEllipse);
    // The second pass would show a first call that left the foci in place of the centre and the
    // axis end: the distance sqrt(25 - 9) = 4 would then be measured from the wrong points.
    for (int call = 0; call < 2; ++call) {
        SymPoint first, second;
        ellipse.GetFoci(first, second);
        EXPECT_TRUE(AtPoint(first, 4, 0)) << call;
        EXPECT_TRUE(AtPoint(second, -4, 0)) << call;
        EXPECT_TRUE(AtPoint(ellipse.GetPoint1(), 0, 0)) << call;
        EXPECT_TRUE(AtPoint(ellipse.GetPoint2(), 5, 0)) << call;
    }
}

TEST(SymEllipse, TransformedConicsAreCoefficientDefined)
{
    SymEllipse circle(nullptr, SymPoint(SymScalar(0), SymScalar(0)), SymPoint(SymScalar(2), SymScalar(0)),
                      SymScalar(4), SymEllipse::kEllipse);
    // Even a transform that leaves the circle in place replaces its geometric definition by
    // coefficients, so the point2 read below has been derived again from them.
    circle.Transform(SymTransform());
    EXPECT_FALSE(circle.IsGeometric());
    EXPECT_TRUE(AtPoint(circle.GetPoint2(), 2, 0));

    // Moved by (3, 1) and stretched: the ellipse (x - 3)^2 / 4 + (y - 1)^2 = 1 after scaling y by 1/2.
    SymEllipse moved = circle;
    // The scaling must come before the translation. In the other order the shift in y would be
    // halved too and the centre would land at (3, 0.5).
    moved.Transform(SymScaling(SymScalar(1), Rational(1, 2)));
    moved.Transform(SymTranslation(SymVector(SymScalar(3), SymScalar(1))));
    EXPECT_TRUE(AtPoint(moved.GetPoint1(), 3, 1));
    // (5, 1) and (3, 2) are the ends of the semi-axes 2 and 1. Halving y takes the axis square
    // from 4 to 1.
    EXPECT_NEAR(Residual(moved, 5, 1), 0.0, 1e-9);
    EXPECT_NEAR(Residual(moved, 3, 2), 0.0, 1e-9);
    EXPECT_NEAR(Value(moved.GetAxisSquare()), 1.0, 1e-9);
}

TEST(SymEllipse, CircleConicAndImplicitEquation)
{
    SymCircle circle;
    // x^2 + y^2 - 2x - 3 = 0 is (x - 1)^2 + y^2 = 4, with centre (1, 0) and radius 2. The circle
    // takes the full factor -2 of x, while the conic made from it holds the half, -1.
    circle.SetCoefficients(SymScalar(-2), SymScalar(0), SymScalar(-3));
    const SymEllipse conic = circle.ToConic(nullptr);
    const auto k = Coefficients(conic);
    EXPECT_DOUBLE_EQ(k[3], -1.0);
    EXPECT_DOUBLE_EQ(k[4], 0.0);
    EXPECT_DOUBLE_EQ(k[5], -3.0);
    EXPECT_TRUE(AtPoint(conic.GetPoint1(), 1, 0));
    EXPECT_TRUE(AtPoint(conic.GetPoint2(), 3, 0));

    const SymScalar equation = conic.ImplicitEquation();
    // An ASSERT, because the operand read next is the left side only if the node is an equation.
    ASSERT_EQ(equation.GetNode()->Kind(), RValue::kEqual);
    SymScalar lhs = equation.GetNode()->GetFirstOperand();
    // Substitute answers a new expression, so its result has to be assigned back. At (3, 0) the
    // left side is 9 + 0 - 6 - 3 = 0.
    lhs = lhs.GetNode()->Substitute(EquationVariableX(), SymScalar(3), 0);
    lhs = lhs.GetNode()->Substitute(EquationVariableY(), SymScalar(0), 0);
    EXPECT_NEAR(Fresh(lhs), 0.0, 1e-12);
}

TEST(SymQuadraticForm, TransformMapsTheConicAndIntersectsLines)
{
    Formulas f;
    SymQuadraticForm form(&f.formulas); // the unit circle
    form.Transform(SymTranslation(SymVector(SymScalar(2), SymScalar(0))));
    // (x - 2)^2 + y^2 - 1
    EXPECT_NEAR(Value(form.Entry(0, 2)), -2.0, 1e-12);
    // Written out, the form is x^2 + y^2 - 4x + 3. The constant 3 sits at (2, 2), and the -4 of x
    // is split evenly between (0, 2) and (2, 0), so the matrix stays symmetric.
    EXPECT_NEAR(Value(form.Entry(2, 2)), 3.0, 1e-12);
    EXPECT_NEAR(Value(form.Entry(2, 0)), -2.0, 1e-12);

    SymVector first, second;
    // Starting from -1 shows that the 2 found below was written by the call.
    int count = -1;
    EXPECT_EQ(form.IntersectLine(SymScalar(0), SymScalar(1), SymScalar(0), first, second, count), 2);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(AtPoint(first, 3, 0));
    EXPECT_TRUE(AtPoint(second, 1, 0));
}

TEST(SymEllipse, DraggingRefreshesCachedValuesOnly)
{
    // x^2 + y^2 - r with r a variable: after r changes, Reevaluate re-derives
    // the geometry of the coefficient-defined circle.
    SymScalar r(std::wstring(L"r"), SCReal(4));
    // The constant term is -r, so the radius is sqrt(r): 2 at first, and 3 once r is 9 and
    // Reevaluate has run.
    SymEllipse circle(nullptr, SymScalar(1), SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0), -r);
    EXPECT_TRUE(AtPoint(circle.GetPoint2(), 2, 0));
    r.SetValue(SCReal(9));
    circle.Reevaluate();
    EXPECT_TRUE(AtPoint(circle.GetPoint2(), 3, 0));

    // SetNumericValue takes the numbers of a numeric conic and keeps the formulas.
    SymEllipse geometric(nullptr, SymPoint(SymScalar(0), SymScalar(0)), SymPoint(SymScalar(2), SymScalar(0)),
                         SymScalar(1), SymEllipse::kEllipse);
    // The text is kept because value and formula part company here: after SetNumericValue the axis
    // square evaluates to 4 while its text still is that of the original 1.
    const std::wstring before = geometric.GetAxisSquare().GetText(15);
    // Centre (1, 1) with axis ends (4, 1) and (1, 3): semi-axes 3 and 2, hence the axis square 2^2
    // = 4.
    const s_ellipse moved(s_point(1, 1), s_point(4, 1), s_point(1, 3), s_ellipse::kEllipse);
    geometric.SetNumericValue(moved);
    EXPECT_TRUE(AtPoint(geometric.GetPoint2(), 4, 1));
    EXPECT_NEAR(Value(geometric.GetAxisSquare()), 4.0, 1e-12);
    EXPECT_EQ(geometric.GetAxisSquare().GetText(15), before);
    EXPECT_TRUE(Proportional(Coefficients(geometric),
                             {moved.A.x, moved.B.x, moved.C.x, moved.D.x, moved.E.x, moved.F.x}));
}
