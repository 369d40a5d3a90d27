/*
 * Checks conics built from points and the quantities derived from them: coefficients, foci,
 * semi-axes, diameters and the scale between two equations of one curve. Points, lines and
 * coefficients are stored side by side, and changing one does not refresh the others. After moving
 * the points or assigning the two lines, UpdateCoefficients has to run before anything that reads
 * the equation, such as GetQuadraticForm.
 */
#include "geom/s_ellipse.h"

#include "geom/GeomTestSupport.h"

namespace {

void ExpectCoefficients(const s_ellipse& e, double A, double B, double C, double D, double E, double F)
{
    const double expected[] = {A, B, C, D, E, F};
    // Indices 0 to 5 stand for A to F in that order; an index past the end yields 0, as checked
    // below.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(NearValue(e.GetCoefficient(i), expected[i])) << "coefficient " << i;
}

} // namespace

TEST(s_ellipse, ConicsFromPointsDeriveTheirCoefficients)
{
    const s_ellipse unit;
    ExpectCoefficients(unit, 1, 1, 0, 0, 0, -1);
    EXPECT_EQ(unit.kind, s_ellipse::kEllipse);
    EXPECT_TRUE(unit.definedByPoints);
    EXPECT_EQ(unit.GetCoefficient(6), SCReal(0));

    // Focus (0, 1), vertex (0, 0): x^2 = 4y.
    const s_ellipse parabola(s_point(0, 1), s_point(0, 0));
    EXPECT_EQ(parabola.kind, s_ellipse::kParabola);
    // This is x^2 - 4y = 0 divided by 16, so the derived equation carries a scale of its own.
    ExpectCoefficients(parabola, 0.0625, 0, 0, 0, -0.125, 0);

    // A tilted, shifted ellipse passes through its defining points.
    const s_point centre(1, 2);
    const s_vector u = s_vector(3, 4).Normalized();
    const s_ellipse tilted(centre, centre + SCReal(5) * u, centre + SCReal(2) * s_vector::UnitNormal(u),
                           s_ellipse::kEllipse);
    const quadratic_form form = tilted.GetQuadraticForm();
    EXPECT_TRUE(NearValue(form.Evaluate(tilted.point2), 0));
    EXPECT_TRUE(NearValue(form.Evaluate(tilted.point3), 0));
    // The far end of the second axis was not given to the constructor, so it tests the symmetry of
    // the derived equation.
    EXPECT_TRUE(NearValue(form.Evaluate(centre - SCReal(2) * s_vector::UnitNormal(u)), 0));
    // The derived equation is negative inside an ellipse, the same sign as for the unit circle.
    EXPECT_TRUE(form.Evaluate(centre) < SCReal(0));
}

TEST(s_ellipse, LinePairTakesTheProductOfItsLines)
{
    // Built from points, then given its two lines.
    s_ellipse pair(s_point(0, 0), s_point(0, 0), s_point(0, 0), s_ellipse::kLinePair);
    pair.line1 = s_line(1, -1, 0);
    pair.line2 = s_line(1, 1, -2);
    // The constructor ran before the lines were set, so the product has to be computed now.
    pair.UpdateCoefficients();
    // (x - y)(x + y - 2) = x^2 - y^2 - 2x + 2y
    ExpectCoefficients(pair, 1, -1, 0, -1, 1, 0);
    const quadratic_form form = pair.GetQuadraticForm();
    // (3, 3) lies on x = y and (5, -3) on x + y = 2, while (1, 0) is on neither and gives 1 * -1 =
    // -1.
    EXPECT_TRUE(NearValue(form.Evaluate(s_point(3, 3)), 0));
    EXPECT_TRUE(NearValue(form.Evaluate(s_point(5, -3)), 0));
    EXPECT_FALSE(NearValue(form.Evaluate(s_point(1, 0)), 0));
}

TEST(s_ellipse, FociAndSemiAxes)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double f1[2], f2[2];
        double major, minor;
    };
    const double r5 = std::sqrt(5.0);
    // Foci lie on the longer axis of an ellipse: 5^2 - 3^2 = 4^2 puts them at y = -4 and 4. A
    // hyperbola adds the squares instead, 3^2 + 4^2 = 5^2, and its minor semi-axis is reported as
    // negative. A circle returns its centre twice. A parabola returns vertex then focus, with the
    // focal distance as its major value and 0 as its minor.
    const Case cases[] = {
        {"second axis longer", {{0, 0}, {3, 0}, {0, 5}, 0}, {0, -4}, {0, 4}, 5, 3},
        {"first axis longer", {{0, 0}, {3, 0}, {0, 2}, 0}, {-r5, 0}, {r5, 0}, 3, 2},
        {"hyperbola", {{0, 0}, {3, 0}, {0, 4}, 1}, {-5, 0}, {5, 0}, 3, -4},
        {"circle", {{1, 1}, {3, 1}, {1, 3}, 0}, {1, 1}, {1, 1}, 2, 2},
        {"parabola", {{0, 1}, {0, 0}}, {0, 0}, {0, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        s_point f1, f2;
        c.conic.GetFoci(f1, f2);
        EXPECT_TRUE(NearPoint(f1, c.f1[0], c.f1[1])) << c.name;
        EXPECT_TRUE(NearPoint(f2, c.f2[0], c.f2[1])) << c.name;
        EXPECT_TRUE(NearValue(c.conic.GetMajorSemiAxis(), c.major)) << c.name;
        EXPECT_TRUE(NearValue(c.conic.GetMinorSemiAxis(), c.minor)) << c.name;
    }

    const s_ellipse hyperbola(s_point(0, 0), s_point(3, 0), s_point(0, 4), s_ellipse::kHyperbola);
    SCReal a, b;
    hyperbola.GetSemiAxes(a, b);
    EXPECT_TRUE(NearValue(a, 3));
    EXPECT_TRUE(NearValue(b, -4));
    // The negative sign of b is lost on squaring, so the hyperbola has to subtract its second term
    // explicitly.
    EXPECT_TRUE(NearValue(hyperbola.InverseSquareSemiAxesSum(), 1.0 / 9 - 1.0 / 16));
    // At x = 5 the equation leaves y^2 / 16 = 25 / 9 - 1 = 16 / 9, so y = 16 / 3.
    EXPECT_TRUE(NearValue(hyperbola.GetQuadraticForm().Evaluate(s_point(5, 16.0 / 3)), 0));
    const s_ellipse ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 4), s_ellipse::kEllipse);
    EXPECT_TRUE(NearValue(ellipse.InverseSquareSemiAxesSum(), 1.0 / 4 + 1.0 / 16));
}

TEST(s_ellipse, ScaleFactorIsTheSignedMeanRatio)
{
    const s_ellipse twice(2, 2, 0, 0, 0, -2);
    // A, B and F each give a ratio of 2; the coefficients that are zero in both must not disturb
    // the result.
    EXPECT_TRUE(NearValue(twice.ScaleFactorTo(s_ellipse(1, 1, 0, 0, 0, -1)), 2));
    EXPECT_TRUE(NearValue(twice.ScaleFactorTo(s_ellipse(-1, -1, 0, 0, 0, 1)), -2));
    // No ratio can be formed against an all-zero equation, so the factor falls back to 1.
    EXPECT_EQ(twice.ScaleFactorTo(s_ellipse(0, 0, 0, 0, 0, 0)), SCReal(1));

    s_ellipse scaled = twice;
    scaled.ScaleCoefficients(-1.5);
    EXPECT_TRUE(NearValue(scaled.ScaleFactorTo(twice), -1.5));

    EXPECT_EQ(s_ellipse(0, 0, 0, 0, 0, 5).LeadingCoefficient(), SCReal(5));
    // The search runs in the order A to F and skips negligible values: 1e-9 is passed over and -3
    // is taken, although 5 is larger.
    EXPECT_EQ(s_ellipse(1e-9, 0, -3, 0, 0, 5).LeadingCoefficient(), SCReal(-3));
    SCReal A, B, C, D, E, F;
    // The leading coefficient is made positive, so both signs of one equation end up the same.
    s_ellipse(-1, -1, 0, 0, 0, 1).GetNormalizedCoefficients(A, B, C, D, E, F);
    EXPECT_EQ(A, SCReal(1));
    EXPECT_EQ(B, SCReal(1));
    EXPECT_EQ(F, SCReal(-1));
}

TEST(s_ellipse, DiametersAndAccessors)
{
    EXPECT_TRUE(SameLine(s_ellipse().DiameterThrough(s_point(0, 5)), 1, 0, 0));
    const s_ellipse parabola(s_point(0, 1), s_point(0, 0));
    // A diameter of a parabola runs parallel to its axis, here the vertical x = 2, as there is no
    // centre to pass through.
    EXPECT_TRUE(SameLine(parabola.DiameterThrough(s_point(2, 7)), 1, 0, -2));

    s_ellipse moved(s_point(0, 0), s_point(2, 0), s_point(0, 1), s_ellipse::kEllipse);
    moved.Translate(s_vector(1, 1));
    s_point second, first;
    // The outputs come in the order point2, point1.
    moved.GetPoint2AndPoint1(second, first);
    EXPECT_EQ(second, s_point(3, 1));
    EXPECT_EQ(first, s_point(1, 1));
    EXPECT_EQ(moved.GetPoint3(), s_point(1, 2));
    s_vector axis1, axis2;
    // The axis vectors are measured from point1, so the translation does not change them.
    moved.GetAxisVectors(axis1, axis2);
    EXPECT_EQ(axis1, s_vector(2, 0));
    EXPECT_EQ(axis2, s_vector(0, 1));
    // Translate leaves the coefficients to the caller.
    EXPECT_EQ(moved.D, SCReal(0));
    moved.UpdateCoefficients();
    EXPECT_TRUE(NearValue(moved.GetQuadraticForm().Evaluate(s_point(3, 1)), 0));
    // 0.25 (x - 1)^2 + (y - 1)^2 - 1 gives D = -0.25, E = -1 and F = 0.25.
    EXPECT_TRUE(moved.IsEqual(s_ellipse(0.25, 1, 0, -0.25, -1, 0.25), 1e-12));
}
