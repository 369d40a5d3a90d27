/*
 * Checks how EquationAnalyser reads an equation in X and Y as a line, a circle or a conic and
 * hands back its coefficients through an out parameter. The tests build their equations from the
 * symbols in Coordinates, call one Recognise method and, after a true answer, compare the
 * coefficients as numbers through Value. Equations that must be refused are passed with an out
 * object whose state is known beforehand, so that a false answer can also be seen to leave it
 * alone.
 */
#include "algebra/EquationAnalyser.h"

#include <gtest/gtest.h>

#include "expr/core/RValue.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymLine.h"

namespace {

// The default member initialisers are what allow a const object of this type to be declared
// without arguments, as the tests do.
struct Coordinates
{
    SymScalar X = EquationVariableX();
    SymScalar Y = EquationVariableY();
};

// Compares by number rather than by text, so a test does not depend on the form in which a
// coefficient is held.
double Value(const SymScalar& s)
{
    return s.GetNode()->NumericValue().x;
}

} // namespace

TEST(EquationAnalyser, RecognisesLinesWithTheirCoefficients)
{
    const Coordinates v;
    const EquationAnalyser analyser;
    const struct
    {
        SymScalar equation;
        // Coefficients of a·X + b·Y + c = 0: the right side moves over with its sign changed, so
        // 2X + 3Y = 6 gives c = -6.
        double a, b, c;
    } cases[] = {
        {MakeEquation(SymScalar(2) * v.X + SymScalar(3) * v.Y, SymScalar(6)), 2, 3, -6},
        {MakeEquation(v.X, SymScalar(1)), 1, 0, -1},
        {MakeEquation(v.Y, SymScalar(5)), 0, 1, -5},
    };
    for (const auto& c : cases) {
        SymLine line;
        ASSERT_TRUE(analyser.RecogniseLine(c.equation, line)) << c.equation.GetText(15);
        EXPECT_DOUBLE_EQ(Value(line.GetA()), c.a);
        EXPECT_DOUBLE_EQ(Value(line.GetB()), c.b);
        EXPECT_DOUBLE_EQ(Value(line.GetConstant()), c.c);
    }
}

TEST(EquationAnalyser, RejectsWhatIsNoLineAndLeavesTheOutValue)
{
    const Coordinates v;
    const EquationAnalyser analyser;
    // X·Y is of second degree, 0 = 0 and 5 = 0 hold neither variable, and the last entry has Y
    // inside a sine and is passed without MakeEquation.
    const SymScalar rejected[] = {
        MakeEquation(v.X * v.Y, SymScalar(1)),
        MakeEquation(SymScalar(0), SymScalar(0)),
        MakeEquation(SymScalar(5), SymScalar(0)),
        v.X + Sin(v.Y),
    };
    for (const SymScalar& e : rejected) {
        // Built anew for each equation, so that a line altered by one case cannot influence the
        // next.
        SymLine line(SymScalar(7), SymScalar(8), SymScalar(9));
        EXPECT_FALSE(analyser.RecogniseLine(e, line)) << e.GetText(15);
        EXPECT_EQ(line.GetA().GetText(15), L"7");
    }
}

TEST(EquationAnalyser, RecognisesCirclesAndRejectsOtherCurves)
{
    const Coordinates v;
    const EquationAnalyser analyser;
    SymCircle circle;
    // 2X² + 2Y² - 4X = 0 has to be divided by 2 first: X² + Y² - 2X = 0 gives D = -2, the centre
    // at -D/2 = 1 and the radius 1.
    const SymScalar twoCircle =
        SymScalar(2) * Pow(v.X, SymScalar(2)) + SymScalar(2) * Pow(v.Y, SymScalar(2)) - SymScalar(4) * v.X;
    ASSERT_TRUE(analyser.RecogniseCircle(MakeEquation(twoCircle, SymScalar(0)), circle));
    EXPECT_DOUBLE_EQ(Value(circle.GetD()), -2.0);
    EXPECT_DOUBLE_EQ(Value(circle.Centre().GetX()), 1.0);
    EXPECT_DOUBLE_EQ(Value(circle.Radius()), 1.0);

    const SymScalar rejected[] = {
        MakeEquation(Pow(v.Y, SymScalar(2)), SymScalar(4)),                      // no X at all
        MakeEquation(v.X, SymScalar(1)),                                         // A = C = 0
        MakeEquation(v.Y, Pow(v.X, SymScalar(2))),                               // A - C = -1
        MakeEquation(Pow(v.X, SymScalar(2)) + Pow(v.Y, SymScalar(2)), Sin(v.X)), // sin(X) in F
    };
    for (const SymScalar& e : rejected) {
        // A default circle has radius 1, the value looked for after the refusal.
        SymCircle untouched;
        EXPECT_FALSE(analyser.RecogniseCircle(e, untouched)) << e.GetText(15);
        EXPECT_DOUBLE_EQ(Value(untouched.Radius()), 1.0);
    }
}

TEST(EquationAnalyser, RecognisesConicsWithHalvedMixedAndLinearTerms)
{
    const Coordinates v;
    const EquationAnalyser analyser;
    const SymScalar two(2);
    const struct
    {
        SymScalar equation;
        // The letters belong to A·X² + B·Y² + 2C·XY + 2D·X + 2E·Y + F = 0, so B goes with Y² and
        // the mixed and linear terms are halved. The sign is that of left side minus right side: Y
        // = X² gives A = -1 and E = 0.5.
        double A, B, C, D, E, F; // in the conic's letters
    } cases[] = {
        {MakeEquation(v.X * v.Y, SymScalar(1)), 0, 0, 0.5, 0, 0, -1},
        {MakeEquation(v.Y, Pow(v.X, two)), -1, 0, 0, 0, 0.5, 0},
        {MakeEquation(Pow(v.X, two) + SymScalar(2) * v.X - v.Y, SymScalar(0)), 1, 0, 0, 1, -0.5, 0},
        {MakeEquation(Pow(v.X, two) + SymScalar(2) * Pow(v.Y, two), SymScalar(1)), 1, 2, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        // Taken before the call, to show afterwards that recognising did not rewrite the caller's
        // equation.
        const std::wstring text = c.equation.GetText(15);
        SymEllipse conic;
        ASSERT_TRUE(analyser.RecogniseConic(c.equation, conic)) << text;
        EXPECT_EQ(c.equation.GetText(15), text);
        SymScalar A, B, C, D, E, F;
        conic.GetCoefficients(A, B, C, D, E, F);
        const double expected[] = {c.A, c.B, c.C, c.D, c.E, c.F};
        const SymScalar* actual[] = {&A, &B, &C, &D, &E, &F};
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(Value(*actual[i]), expected[i])
                << c.equation.GetText(15) << " coefficient " << i;
    }

    // x^2 + 2x - y = 0 is the parabola with its vertex at (-1, -1).
    SymEllipse parabola;
    // Picks the third row of the table by its index; a row inserted before it would put another
    // curve under these checks.
    ASSERT_TRUE(analyser.RecogniseConic(cases[2].equation, parabola));
    EXPECT_EQ(parabola.Kind(), SymEllipse::kParabola);
    EXPECT_NEAR(parabola.GetPoint1().GetX().GetValue().x, -1.0, 1e-12);
    EXPECT_NEAR(parabola.GetPoint1().GetY().GetValue().x, -1.0, 1e-12);
}

TEST(EquationAnalyser, ConicRecogniserRejectsCurvesWithoutXOrWithFunctionsOfXY)
{
    const Coordinates v;
    const EquationAnalyser analyser;
    const SymScalar rejected[] = {
        MakeEquation(Pow(v.Y, SymScalar(2)), SymScalar(4)),                      // no X at all
        MakeEquation(Pow(v.X, SymScalar(2)) + Pow(v.Y, SymScalar(2)), Sin(v.X)), // sin(X) in F
        MakeEquation(Pow(v.X, SymScalar(2)), Cos(v.Y)),                          // cos(Y) in F
    };
    for (const SymScalar& e : rejected) {
        SymEllipse untouched;
        EXPECT_FALSE(analyser.RecogniseConic(e, untouched)) << e.GetText(15);
        SymScalar A, B, C, D, E, F;
        untouched.GetCoefficients(A, B, C, D, E, F);
        // F = -1 is the value of a default SymEllipse, so it shows that the refused equation wrote
        // nothing there.
        EXPECT_DOUBLE_EQ(Value(F), -1.0);
    }
}
