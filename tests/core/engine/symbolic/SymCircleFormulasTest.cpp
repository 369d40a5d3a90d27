#include "engine/symbolic/SymConstructionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/s_point.h"
#include "support/SymValueTestSupport.h"

namespace {

struct Fixture
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymPoint Pt(double x, double y)
{
    return SymPoint(Real(x), Real(y));
}

const SymVector3D kZero(SymScalar(0), SymScalar(0), SymScalar(0));

::testing::AssertionResult IsCircle(const SymCircle& c, double x, double y, double r, double tol = 1e-9)
{
    const double rv = Value(c.Radius());
    if (!AtPoint(c.Centre(), x, y, tol) || std::abs(rv - r) > tol)
        return ::testing::AssertionFailure() << "centre (" << Value(c.Centre().GetX()) << ", "
                                             << Value(c.Centre().GetY()) << ") radius " << rv;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(SymCircleFormulas, LineConditionRows)
{
    Fixture f;
    struct Case
    {
        SymLine line;
        double d;
        int flag, side;
        double rx, ry, rr, k;
    };
    // 3x + 4y - 5 = 0 has |n| = 5; the unit line y = 2 has |n| = 1.
    const Case cases[] = {
        {SymLine(SymScalar(3), SymScalar(4), SymScalar(-5)), 2, 0, 1, 3, 4, 0, 2 * 5 + 5},
        {SymLine(SymScalar(3), SymScalar(4), SymScalar(-5)), 2, 1, -1, 3, 4, 5, -2 * 5 + 5},
        {SymLine(SymScalar(0), SymScalar(1), SymScalar(-2), true), 3, 1, 1, 0, 1, -1, 3 + 2},
        {SymLine(SymScalar(0), SymScalar(1), SymScalar(-2), true), 3, 1, -1, 0, 1, 1, -3 + 2},
    };
    for (const Case& c : cases) {
        SymVector3D row = kZero;
        SymScalar k;
        f.formulas.LineConditionRow(c.line, Real(c.d), c.flag, c.side, row, k);
        EXPECT_NEAR(Value(row.X()), c.rx, 1e-12);
        EXPECT_NEAR(Value(row.Y()), c.ry, 1e-12);
        EXPECT_NEAR(Value(row.Z()), c.rr, 1e-12);
        EXPECT_NEAR(Value(k), c.k, 1e-12);
        if (c.flag == 0) {
            EXPECT_TRUE(row.Z().IsZero());
        }
    }
}

TEST(SymCircleFormulas, ParallelRowsGiveNonFiniteSolutionLineWithoutThrowing)
{
    Fixture f;
    const SymVector3D row(SymScalar(1), SymScalar(2), SymScalar(3));
    const SymVector3D twice(SymScalar(2), SymScalar(4), SymScalar(6));
    SymVector3D p0 = kZero, d = kZero;
    EXPECT_NO_THROW(f.formulas.IntersectTwoPlanes(row, SymScalar(1), twice, SymScalar(5), p0, d));
    EXPECT_FALSE(p0.X().GetValue().IsFinite());
    EXPECT_FALSE(p0.Z().GetValue().IsFinite());
}

TEST(SymCircleFormulas, CylinderRadiusIsTheRootOfTheSquaredTerm)
{
    Fixture f;
    // x = 0 and r = 5; the centre at distance |qz| = 2 from the origin
    // although qz is negative.
    const SymVector3D row1(SymScalar(1), SymScalar(0), SymScalar(0));
    const SymVector3D row2(SymScalar(0), SymScalar(0), SymScalar(1));
    const SymVector3D q(SymScalar(0), SymScalar(0), Real(-2));
    SymVector3D o1 = kZero, o2 = kZero;
    const int status = 0;
    EXPECT_EQ(f.formulas.SolveCircleConditions(row1, SymScalar(0), row2, SymScalar(5), q, SymScalar(0), 0, o1,
                                               o2, status, false),
              2);
    EXPECT_NEAR(std::abs(Value(o1.Y())), 2, 1e-12);
    EXPECT_NEAR(Value(o1.Y()), -Value(o2.Y()), 1e-12);
    EXPECT_NEAR(Value(o1.Z()), 5, 1e-12);
    // A non-zero status leaves the outputs alone.
    SymVector3D u1 = kZero, u2 = kZero;
    const int failed = 1;
    EXPECT_EQ(f.formulas.SolveCircleConditions(row1, SymScalar(0), row2, SymScalar(5), q, SymScalar(0), 0, u1,
                                               u2, failed, false),
              0);
    EXPECT_TRUE(u1.X().IsZero());
}

// The centre lies on x = 0 (no radius term) and on the circle of radius 1
// about the origin; y + r = -d (the x-axis, side -1). The two lines cross at
// the centre input, so the orientation value is 0 for both candidates.
TEST(SymCircleFormulas, CandidateChoiceByRadiusAndBranch)
{
    const SymLine yAxis(SymScalar(1), SymScalar(0), SymScalar(0));
    const SymLine xAxis(SymScalar(0), SymScalar(1), SymScalar(0));
    const auto solve = [&](double d, int branch, int& flag) {
        Fixture f;
        return f.formulas.CircleFromCentreAndTwoLines(Pt(0, 0), SymScalar(1), 0, yAxis, SymScalar(0), 0, 1,
                                                      true, xAxis, Real(d), 1, -1, false, branch, flag,
                                                      false);
    };
    int flag = -1;
    // Radii 0 and 2: only the second is strictly positive, whatever the branch.
    EXPECT_TRUE(IsCircle(solve(-1, 1, flag), 0, -1, 2));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(IsCircle(solve(-1, -1, flag), 0, -1, 2));
    // Radii 2 and 4: the branch picks, an orientation of 0 counting as +1.
    const SymCircle plus = solve(-3, 1, flag);
    const SymCircle minus = solve(-3, -1, flag);
    EXPECT_NEAR(Value(plus.Radius()) + Value(minus.Radius()), 6, 1e-9);
    EXPECT_NE(Value(plus.Radius()), Value(minus.Radius()));
    // Radii -2 and 0 (centre below the axis): none positive.
    solve(1, 1, flag);
    EXPECT_EQ(flag, 1);
}

TEST(SymCircleFormulas, SingleCandidateOfRadiusZeroIsTheDegenerateCircle)
{
    // x = 1 touches the unit circle about the centre input: one root with
    // the single-root flag; y + r = -d.
    const SymLine x1(SymScalar(1), SymScalar(0), SymScalar(-1));
    const SymLine xAxis(SymScalar(0), SymScalar(1), SymScalar(0));
    for (const auto& [d, fails] : {std::pair{0.0, false}, std::pair{1.0, true}}) {
        Fixture f;
        int flag = -1;
        const SymCircle c =
            f.formulas.CircleFromCentreAndTwoLines(Pt(0, 0), SymScalar(1), 0, x1, SymScalar(0), 0, 1, false,
                                                   xAxis, Real(d), 1, -1, false, 1, flag, true);
        EXPECT_EQ(flag, fails ? 1 : 0);
        if (!fails) {
            EXPECT_TRUE(IsCircle(c, 1, 0, 0));
        }
    }
}

TEST(SymCircleFormulas, ThreePointsInEitherOrder)
{
    const SymPoint a = Pt(0, 0), b = Pt(2, 0), c = Pt(0, 2);
    // Counterclockwise a, b, c: the expression as built is -4.
    EXPECT_NEAR(Value(TwiceTriangleArea(a, b, c)), 4, 1e-12);
    EXPECT_NEAR(Value(TwiceTriangleArea(a, c, b)), 4, 1e-12);
    for (const bool ccw : {true, false}) {
        Fixture f;
        const SymCircle circle =
            ccw ? f.formulas.CircleThroughThreePoints(a, b, c) : f.formulas.CircleThroughThreePoints(a, c, b);
        EXPECT_TRUE(IsCircle(circle, 1, 1, std::sqrt(2.0)));
    }
}

TEST(SymCircleFormulas, ThreeLinesWithALineWithoutRadius)
{
    Fixture f;
    // Between y = 0 and y = 4, touching both; the centre at x = 3 from x = 0.
    const SymLine below(SymScalar(0), SymScalar(1), SymScalar(0));
    const SymLine above(SymScalar(0), SymScalar(1), SymScalar(-4));
    const SymLine yAxis(SymScalar(1), SymScalar(0), SymScalar(0));
    const int flag = 7;
    EXPECT_TRUE(IsCircle(f.formulas.CircleFromThreeLines(below, SymScalar(0), 1, 1, above, SymScalar(0), 1,
                                                         -1, yAxis, SymScalar(3), 0, 1, flag),
                         3, 2, 2));
    EXPECT_TRUE(IsCircle(f.formulas.CircleFromThreeLines(below, SymScalar(0), 1, 1, above, SymScalar(0), 1,
                                                         -1, yAxis, SymScalar(3), 0, -1, flag),
                         -3, 2, 2));
}

TEST(SymCircleFormulas, CircleThroughAPointOnALineTouchingAnother)
{
    Fixture f;
    // Through the origin with the centre on the x-axis, touching x - y = 4.
    SymCircle c1, c2;
    int flag = 0;
    const SymLine xAxis(SymScalar(0), SymScalar(1), SymScalar(0));
    f.formulas.CircleThroughPointOnLine(Pt(0, 0), xAxis, 1,
                                        SymLine(SymScalar(1), SymScalar(-1), SymScalar(-4)), 1, c1, c2, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NE(Value(c1.Radius()), Value(c2.Radius()));
    for (const SymCircle* c : {&c1, &c2}) {
        const double x = Value(c->Centre().GetX()), r = Value(c->Radius());
        EXPECT_NEAR(Value(c->Centre().GetY()), 0, 1e-9);
        EXPECT_NEAR(std::abs(x), r, 1e-9);
        EXPECT_NEAR(std::abs(x - 4) / std::sqrt(2.0), r, 1e-9);
    }
    // A second line at right angles to the first: no circle of this kind.
    f.formulas.CircleThroughPointOnLine(Pt(0, 0), xAxis, 1,
                                        SymLine(SymScalar(1), SymScalar(0), SymScalar(-4)), 1, c1, c2, flag);
    EXPECT_EQ(flag, 1);
}

TEST(SymCircleFormulas, ThreeTouchingUnitCircles)
{
    const double h = std::sqrt(3.0);
    const SymCircle k1(Pt(0, 0), SymScalar(1)), k2(Pt(2, 0), SymScalar(1)), k3(Pt(1, h), SymScalar(1));
    const s_point centroid(SCReal(1), SCReal(h / 3));
    {
        Fixture f;
        int flag = -1;
        const SymCircle c =
            f.formulas.CircleTouchingThreeTouchingCircles(k1, 1, k2, 1, k3, 1, 1, centroid, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(c, 1, h / 3, 1 / (3 + 2 * h)));
    }
    {
        Fixture f;
        int flag = -1;
        const SymCircle c =
            f.formulas.CircleTouchingThreeTouchingCircles(k1, -1, k2, -1, k3, -1, 1, centroid, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(c, 1, h / 3, 1 / (2 * h - 3)));
    }
    {
        // Exactly one touched from outside admits no circle.
        Fixture f;
        int flag = 0;
        f.formulas.CircleTouchingThreeTouchingCircles(k1, -1, k2, 1, k3, -1, 1, centroid, flag);
        EXPECT_EQ(flag, 1);
    }
}

TEST(SymCircleFormulas, InsideFirstWithANegativeSecondRootTakesTheFirst)
{
    // A negative first radius makes the second root negative: R1 = 1/(3 + 2 sqrt 3).
    const SymCircle k1(Pt(0, 5), Real(-1)), k2(Pt(-1, 0), SymScalar(1)), k3(Pt(1, 0), SymScalar(1));
    for (const int branch : {1, -1}) {
        Fixture f;
        int flag = -1;
        const SymCircle c = f.formulas.CircleTouchingThreeTouchingCircles(
            k1, -1, k2, 1, k3, 1, branch, s_point(SCReal(0), SCReal(1)), flag);
        EXPECT_NEAR(Value(c.Radius()), 1 / (3 + 2 * std::sqrt(3.0)), 1e-12);
    }
}

TEST(SymCircleFormulas, GapBetweenTwoTouchingCirclesAndTheirTangent)
{
    const SymLine xAxis(SymScalar(0), SymScalar(1), SymScalar(0));
    struct Case
    {
        double x1, y1, r1, x2, y2, r2, x, y, r;
    };
    const Case cases[] = {{-1, 1, 1, 1, 1, 1, 0, 0.25, 0.25}, {0, 1, 1, 4, 4, 4, 4.0 / 3, 4.0 / 9, 4.0 / 9}};
    for (const Case& c : cases) {
        Fixture f;
        int flag = -1;
        const SymCircle out = f.formulas.CircleTouchingTwoTouchingCirclesAndLine(
            SymCircle(Pt(c.x1, c.y1), Real(c.r1)), 1, SymCircle(Pt(c.x2, c.y2), Real(c.r2)), 1, xAxis, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(out, c.x, c.y, c.r));
    }
    Fixture f;
    int flag = 0;
    f.formulas.CircleTouchingTwoTouchingCirclesAndLine(SymCircle(Pt(-1, 1), SymScalar(1)), 1,
                                                       SymCircle(Pt(1, -1), SymScalar(1)), 1, xAxis, flag);
    EXPECT_EQ(flag, 1);
}

TEST(SymCircleFormulas, CircleInAnAngleTouchingTheInscribedCircle)
{
    // The unit circle inscribed in the angle of y = 0 and y = x.
    const double half = M_PI / 8;
    const double d = 1 / std::sin(half);
    const double cx = d * std::cos(half), cy = d * std::sin(half);
    const SymCircle k(Pt(cx, cy), SymScalar(1));
    const SymLine la(SymScalar(0), SymScalar(1), SymScalar(0));
    const SymLine lb(SymScalar(1), SymScalar(-1), SymScalar(0));
    for (const auto& [sign, factor] : {std::pair{1, (d - 1) / (d + 1)}, std::pair{-1, (d + 1) / (d - 1)}}) {
        Fixture f;
        int flag = -1;
        const SymCircle c = f.formulas.CircleInAngleTouchingInscribedCircle(k, la, sign, lb, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(c, factor * cx, factor * cy, factor));
    }
    // Between y = 0 and y = 2: the unit circle shifted by its diameter.
    Fixture f;
    int flag = -1;
    const SymCircle unit(Pt(0, 1), SymScalar(1));
    const SymLine top(SymScalar(0), SymScalar(1), SymScalar(-2));
    EXPECT_TRUE(IsCircle(f.formulas.CircleInAngleTouchingInscribedCircle(unit, la, 1, top, flag), -2, 1, 1));
    EXPECT_TRUE(IsCircle(f.formulas.CircleInAngleTouchingInscribedCircle(unit, la, -1, top, flag), 2, 1, 1));
}

TEST(SymCircleFormulas, ThreeCentresAtDistancesAndTouchedFromOutside)
{
    // Points at distance 0: the circle through them.
    {
        Fixture f;
        int flag = -1;
        const SymCircle c =
            f.formulas.CircleFromThreeCentres(Pt(0, 0), SymScalar(0), -1, Pt(2, 0), SymScalar(0), -1,
                                              Pt(0, 2), SymScalar(0), -1, 1, flag, false);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(c, 1, 1, std::sqrt(2.0)));
    }
    // Three unit circles touched from outside: the other root has a
    // negative radius, so either branch gives the circle in the gap.
    const double h = std::sqrt(3.0);
    for (const int branch : {1, -1}) {
        Fixture f;
        int flag = -1;
        const SymCircle c =
            f.formulas.CircleFromThreeCentres(Pt(0, 0), SymScalar(1), -1, Pt(2, 0), SymScalar(1), -1,
                                              Pt(1, h), SymScalar(1), -1, branch, flag, false);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(IsCircle(c, 1, h / 3, 1 / (3 + 2 * h)));
    }
}
