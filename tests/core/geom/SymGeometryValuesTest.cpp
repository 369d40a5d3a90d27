// Exact lines, circles and transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/RValue.h"
#include "geom/SymCircle.h"
#include "geom/SymLine.h"
#include "geom/SymTransform.h"
#include "support/SymValueTestSupport.h"

namespace {

constexpr double kPi = 3.141592653589793;

} // namespace

TEST(SymLine, EquationsOfTheDefaultAndOfSlopedLines)
{
    const SymLine yAxis;
    const SymScalar implicit = yAxis.ImplicitEquation();
    EXPECT_EQ(implicit.GetNode()->Kind(), RValue::kEqual);
    EXPECT_EQ(implicit.GetText(15), L"X=0");
    // A vertical line has no form Y = ..., so its explicit equation is solved for X.
    EXPECT_EQ(yAxis.ExplicitEquation().GetNode()->GetFirstOperand().GetText(15), L"X");

    // 2x + y + 3 = 0 solved for Y is -2X - 3, which is -5 when X holds 1.
    const SymLine unitSlope(SymScalar(2), SymScalar(1), SymScalar(3));
    const SymScalar explicitForm = unitSlope.ExplicitEquation();
    EXPECT_EQ(explicitForm.GetNode()->GetFirstOperand().GetText(15), L"Y");
    const SymScalar rhs = explicitForm.GetNode()->GetSecondOperand();
    // X is made with the value 1.
    EXPECT_DOUBLE_EQ(rhs.GetNode()->NumericValue().x, -5.0);
}

TEST(SymLine, NormalizeDividesACartesianNormalAndLeavesAUnitOneAlone)
{
    // The normal (3, 4) has length 5, and the constant must be divided along with it, 10 / 5 = 2,
    // or the line would move.
    SymLine line(SymScalar(3), SymScalar(4), SymScalar(10));
    line.Normalize();
    EXPECT_DOUBLE_EQ(Value(line.GetA()), 0.6);
    EXPECT_DOUBLE_EQ(Value(line.GetB()), 0.8);
    EXPECT_DOUBLE_EQ(Value(line.GetConstant()), 2.0);

    // The last argument marks the normal as already of length one. Normalize goes by that mark and
    // does not measure, so even (3, 4) stays undivided; a caller must pass true just for a normal
    // that really has unit length.
    SymLine unit(SymScalar(3), SymScalar(4), SymScalar(10), true);
    unit.Normalize();
    EXPECT_EQ(unit.GetA().GetText(15), L"3");
    EXPECT_EQ(unit.GetConstant().GetText(15), L"10");
}

TEST(SymCircle, CoefficientsAndCentreDescribeOneCircle)
{
    SymCircle circle;
    EXPECT_TRUE(circle.GetD().IsZero());
    EXPECT_TRUE(circle.GetE().IsZero());
    EXPECT_DOUBLE_EQ(Value(circle.GetF()), -1.0);

    // x^2 + y^2 - 2x - 4y + 1 = 0 is (x - 1)^2 + (y - 2)^2 = 4: the centre is (-D/2, -E/2) and the
    // radius sqrt(1 + 4 - 1) = 2.
    circle.SetCoefficients(SymScalar(-2), SymScalar(-4), SymScalar(1));
    EXPECT_DOUBLE_EQ(Value(circle.Centre().GetX()), 1.0);
    EXPECT_DOUBLE_EQ(Value(circle.Centre().GetY()), 2.0);
    EXPECT_DOUBLE_EQ(Value(circle.Radius()), 2.0);
}

TEST(SymCircle, DistancesToLinesAndCircles)
{
    const SymLine yAxis;
    // The distance is that of the centre less the radius, on either side of the line: 3 - 1 = 2.
    // It turns negative when the circle crosses the line, 0.5 - 1 = -0.5.
    const struct
    {
        double cx;
        double expected;
    } lineCases[] = {{3.0, 2.0}, {-3.0, 2.0}, {0.5, -0.5}};
    for (const auto& c : lineCases)
        EXPECT_DOUBLE_EQ(Value(Distance(yAxis, SymCircle(Real(c.cx), SymScalar(0), SymScalar(1)))),
                         c.expected);

    // Circles apart give dist - r1 - r2, 3 - 1 - 1 = 1. One inside the other gives the gap |r1 -
    // r2| - dist, 4 - 1 = 3, whichever of the two is the larger. Crossing circles give a negative
    // number, 1 - 1 - 1 = -1.
    const struct
    {
        double r1, r2, dist, expected;
    } circleCases[] = {{1, 1, 3, 1}, {5, 1, 1, 3}, {1, 5, 1, 3}, {1, 1, 1, -1}};
    for (const auto& c : circleCases) {
        const SymCircle a(SymScalar(0), SymScalar(0), Real(c.r1));
        const SymCircle b(Real(c.dist), SymScalar(0), Real(c.r2));
        EXPECT_DOUBLE_EQ(Value(Distance(a, b)), c.expected) << c.r1 << " " << c.r2 << " " << c.dist;
    }
}

TEST(SymTransform, RotationAboutAPointMapsTheOrigin)
{
    // Seen from (1, 0) the origin lies at (-1, 0); a quarter turn counterclockwise takes that to
    // (0, -1), so the image is (1, -1).
    const SymTransform rotate = SymRotate(Pi() / SymScalar(2), SymPoint(SymScalar(1), SymScalar(0)));
    const SymPoint image = SymTransform::ApplyToPoint(rotate, SymPoint(SymScalar(0), SymScalar(0)));
    EXPECT_NEAR(Value(image.GetX()), 1.0, 1e-12);
    EXPECT_NEAR(Value(image.GetY()), -1.0, 1e-12);
    // The carried inverse maps the image back.
    const SymPoint back = SymTransform::ApplyToPoint(rotate.Inverse(), image);
    EXPECT_NEAR(Value(back.GetX()), 0.0, 1e-12);
    EXPECT_NEAR(Value(back.GetY()), 0.0, 1e-12);
}

TEST(SymTransform, DilationTranslationAndReflection)
{
    // The offset (2, 0) from the fixed point (1, 1) doubles to (4, 0), which gives (5, 1).
    const SymTransform dilation = SymDilation(SymScalar(2), SymPoint(SymScalar(1), SymScalar(1)));
    const SymPoint image = SymTransform::ApplyToPoint(dilation, SymPoint(SymScalar(3), SymScalar(1)));
    EXPECT_DOUBLE_EQ(Value(image.GetX()), 5.0);
    EXPECT_DOUBLE_EQ(Value(image.GetY()), 1.0);
    // A dilation changes lengths, so the image of a unit vector must lose its mark, or its length
    // would still be answered as one. The rotation below keeps lengths and the mark with them.
    EXPECT_EQ(SymTransform::ApplyToVector(dilation, SymVector(SymScalar(1), SymScalar(0), true))
                  .RepresentationKind(),
              SymBaseVector::kCartesian);
    EXPECT_EQ(SymTransform::ApplyToVector(SymRotation(Real(0.3)), SymVector(SymScalar(1), SymScalar(0), true))
                  .RepresentationKind(),
              SymBaseVector::kUnit);

    const SymVector v(SymScalar(2), SymScalar(3));
    // Column 2 holds the shift, where i == j cannot be true, so the expected 0 there says that v
    // and its negation cancel.
    const SymTransform identity = SymTranslation(v) * SymTranslation(v.Negated());
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(Value(identity.Forward(i, j)), i == j ? 1.0 : 0.0);

    // The default line is the y axis, so the mirror negates x and leaves y. The determinant -1
    // tells a reflection from a rotation.
    const SymTransform mirror = SymReflection(SymLine());
    const double expected[2][3] = {{-1, 0, 0}, {0, 1, 0}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(Value(mirror.Forward(i, j)), expected[i][j]);
    EXPECT_DOUBLE_EQ(Value(mirror.Det()), -1.0);
}

TEST(SymTransform, PointTranslatedStepAfterStepKeepsAFormulaOfOneSize)
{
    // A row of tiles: each step a new translation by the same vector, as
    // each tile of a row is the translation of the one before.
    const SymScalar x(L"x", SCReal(0.5)), y(L"y", SCReal(-1.0));
    const SymScalar u(L"u", SCReal(0.25)), w(L"w", SCReal(2.0));
    // The values are u + w = 2.25 and u * w = 0.5, the shift per step used in the sums below.
    const SymVector v(u + w, u * w);
    SymPoint p(x, y);
    int nodesAfterTwo = 0;
    constexpr int kSteps = 40;
    for (int step = 1; step <= kSteps; ++step) {
        // A new transform is made at each step, so the folding of repeated shifts cannot rest on
        // meeting the same transform object again.
        p = SymTransform::ApplyToPoint(SymTranslation(v), p);
        if (step == 2)
            nodesAfterTwo = p.GetX().NodeCount() + p.GetY().NodeCount();
    }
    // The size is taken at step 2, the first that repeats a shift. Equal size after 40 steps means
    // that the repeats are gathered into a multiple and not chained as 40 additions.
    EXPECT_EQ(p.GetX().NodeCount() + p.GetY().NodeCount(), nodesAfterTwo);
    EXPECT_NEAR(Fresh(p.GetX()), 0.5 + kSteps * 2.25, 1e-9);
    EXPECT_NEAR(Fresh(p.GetY()), -1.0 + kSteps * 0.5, 1e-9);
    EXPECT_NEAR(Value(p.GetX()), Fresh(p.GetX()), 1e-9);

    // And as many steps back bring the very formula of the start.
    for (int step = 1; step <= kSteps; ++step)
        p = SymTransform::ApplyToPoint(SymTranslation(v).Inverse(), p);
    // Nodes are compared by address: the shifts must cancel completely and leave the starting node
    // itself, not an equal formula.
    EXPECT_EQ(p.GetX().GetNode(), x.GetNode());
    EXPECT_EQ(p.GetY().GetNode(), y.GetNode());
}

TEST(SymTransform, NearlySingularMatrixHasScaleZero)
{
    // The determinant is 1e-13, small but not zero, and the scale is still expected to be an exact
    // zero. Code that divides by the scale has to allow for that.
    SymTransform t(SymVector(Real(1e-13), SymScalar(0)), SymVector(SymScalar(0), SymScalar(1)),
                   SymVector(SymScalar(0), SymScalar(0)), SymVector(SymScalar(1), SymScalar(0)),
                   SymVector(SymScalar(0), SymScalar(1)), SymVector(SymScalar(0), SymScalar(0)));
    EXPECT_TRUE(t.Scale().IsZero());
}
