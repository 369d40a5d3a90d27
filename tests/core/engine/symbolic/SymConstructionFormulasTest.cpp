#include "engine/symbolic/SymConstructionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "geom/SymBaseVector.h"
#include "geom/SymQuadraticForm.h"
#include "support/SymValueTestSupport.h"

namespace {

struct Fixture
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

} // namespace

TEST(SymConstructionFormulas, IntersectLinesNamesTheCrossProduct)
{
    Fixture f;
    // x = 0 and y = 0: the cross product is 1 and needs no name.
    const SymPoint origin =
        f.formulas.IntersectLines(SymLine(), SymLine(SymScalar(0), SymScalar(1), SymScalar(0)));
    EXPECT_TRUE(AtPoint(origin, 0, 0));

    // x + y - 3 = 0 and 2x - y = 0 meet at (1, 2).
    const SymLine l1(SymScalar(1), SymScalar(1), SymScalar(-3));
    const SymLine l2(SymScalar(2), SymScalar(-1), SymScalar(0));
    const SymPoint p = f.formulas.IntersectLines(l1, l2);
    EXPECT_TRUE(AtPoint(p, 1, 2));
    EXPECT_TRUE(p.GetX().ContainsType(RValue::kIntermediateVariable));
}

TEST(SymConstructionFormulas, ProjectPointOnLine)
{
    Fixture f;
    const SymLine diagonal(SymScalar(1), SymScalar(-1), SymScalar(0));
    EXPECT_TRUE(
        AtPoint(f.formulas.ProjectPointOnLine(SymPoint(SymScalar(3), SymScalar(4)), diagonal), 3.5, 3.5));
    // y = 2 with the normal (0, 2): the foot of (5, 7) is (5, 2).
    const SymLine horizontal(SymScalar(0), SymScalar(2), SymScalar(-4));
    EXPECT_TRUE(
        AtPoint(f.formulas.ProjectPointOnLine(SymPoint(SymScalar(5), SymScalar(7)), horizontal), 5, 2));
}

TEST(SymConstructionFormulas, IntersectConicLineWithSecantsTangentsAndAxisParallelLines)
{
    Fixture f;
    const SymQuadraticForm circle(&f.formulas); // x^2 + y^2 - 1
    SymVector first(SymScalar(9), SymScalar(9)), second(SymScalar(9), SymScalar(9));
    int count = -1;

    // x - y = 0: (s, s) and (-s, -s) with s = 1/sqrt(2), the + root first.
    EXPECT_EQ(f.formulas.IntersectConicLine(circle, SymScalar(1), SymScalar(-1), SymScalar(0), first, second,
                                            count),
              2);
    EXPECT_EQ(count, 2);
    const double s = std::sqrt(0.5);
    EXPECT_TRUE(AtPoint(first, s, s));
    EXPECT_TRUE(AtPoint(second, -s, -s));

    // The tangent x = 1 touches at (1, 0) twice.
    EXPECT_EQ(f.formulas.IntersectConicLine(circle, SymScalar(1), SymScalar(0), SymScalar(-1), first, second,
                                            count),
              2);
    EXPECT_TRUE(AtPoint(first, 1, 0));
    EXPECT_TRUE(AtPoint(second, 1, 0));

    // The parabola y = x^2 (A = 1, E = -1/2) and the line x = 2 parallel to its
    // axis: the quadratic's leading term is the literal 0 and the one crossing is (2, 4).
    const SymQuadraticForm parabola(&f.formulas, SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0),
                                    SymScalar(-1) / SymScalar(2), SymScalar(0));
    EXPECT_EQ(f.formulas.IntersectConicLine(parabola, SymScalar(1), SymScalar(0), SymScalar(-2), first,
                                            second, count),
              1);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(AtPoint(first, 2, 4));

    // A degenerate line writes nothing.
    SymVector untouched(SymScalar(7), SymScalar(7));
    EXPECT_EQ(f.formulas.IntersectConicLine(circle, SymScalar(0), SymScalar(0), SymScalar(1), untouched,
                                            second, count),
              0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(AtPoint(untouched, 7, 7));
}

TEST(SymConstructionFormulas, LineIntersectionOfSymbolicLinesDividesByTheNamedDeterminant)
{
    Fixture f;
    const SymScalar a(std::wstring(L"a"), SCReal(2));
    const SymScalar b(std::wstring(L"b"), SCReal(1));
    // a x + y - 3 = 0 and x - b y = 0 with a = 2, b = 1 meet at (1, 1).
    const SymLine l1(a, SymScalar(1), SymScalar(-3));
    const SymLine l2(SymScalar(1), -b, SymScalar(0));
    const SymPoint p = f.formulas.LineIntersection(l1, l2);
    EXPECT_TRUE(AtPoint(p, 1, 1));
    std::wstring names[2];
    int i = 0;
    for (const SymScalar& coordinate : {p.GetX(), p.GetY()}) {
        SymScalar numerator, denominator;
        coordinate.NumeratorDenominator(numerator, denominator);
        ASSERT_EQ(denominator.GetNode()->Kind(), RValue::kIntermediateVariable);
        names[i++] = denominator.GetText(15);
        EXPECT_EQ(names[i - 1].substr(0, 1), L"\u03C6");
    }
    // Both divide by the one name.
    EXPECT_EQ(names[0], names[1]);
}

TEST(SymConstructionFormulas, OffsetAndPointPairLines)
{
    Fixture f;
    // A unit normal: the constant drops by t.
    const SymLine unit(SymScalar(0), SymScalar(1), SymScalar(5), true);
    EXPECT_DOUBLE_EQ(Fresh(f.formulas.OffsetLine(unit, SymScalar(2)).GetConstant()), 3.0);
    // A normal of length 2: by 2 t.
    const SymLine twice(SymScalar(0), SymScalar(2), SymScalar(5));
    EXPECT_DOUBLE_EQ(Fresh(f.formulas.OffsetLine(twice, SymScalar(2)).GetConstant()), 1.0);

    // (0, 0) to (1, 0): y = 0 with normal (0, 1), points above positive.
    const SymLine x = f.formulas.LineFromPointPair(SymPoint(SymScalar(0), SymScalar(0)),
                                                   SymPoint(SymScalar(1), SymScalar(0)));
    EXPECT_TRUE(AtPoint(x.GetNormal(), 0, 1));
    EXPECT_DOUBLE_EQ(Fresh(x.GetConstant()), 0.0);

    // The same line through a point at a right angle to it: the normal turns.
    const SymLine turned =
        f.formulas.LineThroughPointAtAngle(x, Pi() / SymScalar(2), SymPoint(SymScalar(3), SymScalar(0)));
    EXPECT_TRUE(AtPoint(turned.GetNormal(), -1, 0, 1e-12));
    EXPECT_NEAR(Fresh(turned.GetConstant()), 3.0, 1e-12);
}

TEST(SymConstructionFormulas, BisectorsOfPointsAndLines)
{
    Fixture f;
    const SymPoint a(SymScalar(0), SymScalar(0));
    const SymPoint b(SymScalar(2), SymScalar(4));
    // Normal from a to b through the midpoint (1, 2); swapped inputs negate
    // all three coefficients.
    const SymLine ab = f.formulas.PerpendicularBisectorLine(a, b);
    const SymLine ba = f.formulas.PerpendicularBisectorLine(b, a);
    EXPECT_TRUE(AtPoint(ab.GetNormal(), 2, 4));
    EXPECT_DOUBLE_EQ(Fresh(ab.GetConstant()), -10.0);
    EXPECT_TRUE(AtPoint(ba.GetNormal(), -2, -4));
    EXPECT_DOUBLE_EQ(Fresh(ba.GetConstant()), 10.0);

    // Polar directions more than pi apart: the mean turns by pi.
    const SymVector d1(new SymPolarVector(SymScalar(1), Real(0.1)));
    const SymVector d2(new SymPolarVector(SymScalar(1), Real(6.2)));
    EXPECT_NEAR(Fresh(f.formulas.BisectorDirection(d1, d2).Angle()), 3.15 + M_PI, 1e-12);

    // The mid line of y = 0 and x = 0 through their common point, and
    // through a given vertex when one is known.
    const SymLine horizontal(SymScalar(0), SymScalar(1), SymScalar(0));
    const SymLine vertical(SymScalar(1), SymScalar(0), SymScalar(0));
    const SymLine mid = f.formulas.AngleBisectorLine(horizontal, 1, vertical, 1, false, SymPoint());
    EXPECT_NEAR(Fresh(mid.GetA()) + Fresh(mid.GetB()), 0.0, 1e-12);
    EXPECT_NEAR(Fresh(mid.GetConstant()), 0.0, 1e-12);
    const SymLine through =
        f.formulas.AngleBisectorLine(horizontal, 1, vertical, 1, true, SymPoint(SymScalar(1), SymScalar(1)));
    EXPECT_NEAR(Fresh(through.GetA()) + Fresh(through.GetB()) + Fresh(through.GetConstant()), 0.0, 1e-12);
}
