#include "algebra/NumericLinearSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Solver = NumericLinearSolver;

TEST(NumericLinearSolver, SolveQuadraticTolerancesAreRelativeToTheLinearTerm)
{
    struct Case
    {
        double a, b, c;
        int count;
        double root1, root2;
    };
    const Case cases[] = {
        {1, -3, 2, 2, 2, 1},  // the + root first
        {1, 2, 1, 1, -1, 99}, // double root
        {0, 2, -4, 1, 2, 2},  // linear: written to both
        {0, 0, 5, 1, 0, 0},   // constant: the root 0
        {1, 0, 1, 0, 99, 99}, // no real roots: nothing written
        {1, 0, 0, 2, 0, 0},   // b = 0 leaves no tolerance: two equal roots
        {2, 0, -8, 2, 2, -2},
    };
    for (const Case& c : cases) {
        SCReal r1(99), r2(99);
        ASSERT_EQ(Solver::SolveQuadratic(c.a, c.b, c.c, r1, r2), c.count) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(r1.x, c.root1);
        EXPECT_DOUBLE_EQ(r2.x, c.root2);
    }
}

namespace {

struct System
{
    Solver::EquationMatrix M{};
    Solver::Vector rhs{}, x1{}, x2{}, d{};
    Solver::FormMatrix Q{};
    bool singular = true;

    // The unit sphere (or circle) in n unknowns.
    void UnitQuadric(int n)
    {
        for (int i = 1; i <= n; ++i)
            Q[i][i] = SCReal(1);
        Q[n + 1][n + 1] = SCReal(-1);
    }
    int Solve(int n, int b) { return Solver::SolveWithQuadric(n, M, rhs, x1, x2, singular, Q, b, d); }
};

} // namespace

TEST(NumericLinearSolver, TwoPlanesCutTheUnitSphereInTwoPoints)
{
    // z = 0 and x - y = 0 on x^2 + y^2 + z^2 = 1.
    System s;
    s.UnitQuadric(3);
    s.M[1][3] = SCReal(1);
    s.M[2][1] = SCReal(1);
    s.M[2][2] = SCReal(-1);
    ASSERT_EQ(s.Solve(3, 0), 2);
    EXPECT_FALSE(s.singular);
    const double h = std::sqrt(0.5);
    for (const auto* x : {&s.x1, &s.x2}) {
        EXPECT_NEAR(std::abs((*x)[1].x), h, 1e-12);
        EXPECT_NEAR((*x)[1].x, (*x)[2].x, 1e-12);
        EXPECT_NEAR((*x)[3].x, 0, 1e-12);
    }
    EXPECT_NEAR(s.x1[1].x, -s.x2[1].x, 1e-12);
}

TEST(NumericLinearSolver, ExtraFreeUnknownsTakeTheirGivenValues)
{
    // x + 2y + 3z = 1 on the unit sphere; the unknown with the smallest
    // coefficient (x) is fixed by d, y is the parameter.
    System s;
    s.UnitQuadric(3);
    s.M[1][1] = SCReal(1);
    s.M[1][2] = SCReal(2);
    s.M[1][3] = SCReal(3);
    s.rhs[1] = SCReal(1);
    s.d[1] = SCReal(0.5);
    s.d[2] = s.d[3] = SCReal(99); // not read
    ASSERT_EQ(s.Solve(3, 1), 2);
    for (const auto* x : {&s.x1, &s.x2}) {
        const double X = (*x)[1].x, Y = (*x)[2].x, Z = (*x)[3].x;
        EXPECT_DOUBLE_EQ(X, 0.5);
        EXPECT_NEAR(X + 2 * Y + 3 * Z, 1, 1e-12);
        EXPECT_NEAR(X * X + Y * Y + Z * Z, 1, 1e-12);
    }
    EXPECT_GT(std::abs(s.x1[2].x - s.x2[2].x), 0.1);
}

TEST(NumericLinearSolver, SingularAndUnsupportedSystems)
{
    System tiny;
    tiny.UnitQuadric(2);
    tiny.M[1][1] = SCReal(1e-13);
    tiny.M[1][2] = SCReal(-1e-13);
    EXPECT_EQ(tiny.Solve(2, 0), 0);
    EXPECT_TRUE(tiny.singular);

    // Two equal planes leave no pivot for the second.
    System same;
    same.UnitQuadric(3);
    same.M[1][1] = same.M[2][1] = SCReal(1);
    same.M[1][2] = same.M[2][2] = SCReal(1);
    EXPECT_EQ(same.Solve(3, 0), 0);
    EXPECT_TRUE(same.singular);

    System s;
    EXPECT_THROW(s.Solve(5, 0), std::invalid_argument);
    EXPECT_THROW(s.Solve(2, 1), std::invalid_argument);
    EXPECT_THROW(s.Solve(0, 0), std::invalid_argument);
}

TEST(solve_linear_system, SolvesWithRowPivotingAndStopsOnSingularPivots)
{
    // The first pivot is 0: only row pivoting reaches the solution (1, 2, 3).
    std::array<SCReal, 9> matrix{0, 2, 1, 1, 1, 1, 2, 0, -1};
    std::array<SCReal, 3> rhs{7, 6, -1};
    std::array<SCReal, 3> x{};
    int singular = 5;
    solve_linear_system(3, matrix, rhs, x, singular);
    EXPECT_EQ(singular, 0);
    EXPECT_NEAR(x[0].x, 1, 1e-12);
    EXPECT_NEAR(x[1].x, 2, 1e-12);
    EXPECT_NEAR(x[2].x, 3, 1e-12);

    // Two equal rows: singular, the solution is left as it was.
    std::array<SCReal, 9> twice{1, 2, 3, 1, 2, 3, 0, 0, 1};
    std::array<SCReal, 3> rhs2{1, 1, 1};
    std::array<SCReal, 3> untouched{9, 9, 9};
    solve_linear_system(3, twice, rhs2, untouched, singular);
    EXPECT_EQ(singular, 1);
    EXPECT_EQ(untouched[0].x, 9);

    // One unknown: singular only below 1e-30.
    std::array<SCReal, 1> a{1e-20}, b{2e-20}, one{};
    solve_linear_system(1, a, b, one, singular);
    EXPECT_EQ(singular, 0);
    EXPECT_NEAR(one[0].x, 2, 1e-12);
    std::array<SCReal, 1> tiny{1e-31};
    solve_linear_system(1, tiny, b, one, singular);
    EXPECT_EQ(singular, 1);

    EXPECT_THROW(solve_linear_system(2, a, b, one, singular), std::invalid_argument);
    EXPECT_THROW(solve_linear_system(0, a, b, one, singular), std::invalid_argument);
}
