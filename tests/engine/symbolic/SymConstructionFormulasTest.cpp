#include "engine/symbolic/SymConstructionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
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
