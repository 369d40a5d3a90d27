/*
 * Checks the solver for single quadratics and for linear equations joined with a quadric. Both
 * calls return a count and write their solutions through references, so the tests preset those
 * outputs to tell a written value from an untouched one. The solver also works with a null
 * context; given one, it can name the square roots it produces. Matrices and vectors are filled
 * from index 1.
 */
#include "engine/symbolic/SymbolicLinearSolver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "support/SymValueTestSupport.h"

TEST(SymbolicLinearSolver, QuadraticStepCountsAndOrdersItsRoots)
{
    SymbolicConstructionContext context;
    SymbolicLinearSolver solver(&context);
    const struct
    {
        SymScalar a, b, c;
        bool oneRoot;
        int count;
        // The first root takes the positive square root: x^2 - 3x + 2 gives 2, then 1. When one
        // root is wanted, the second output is left alone and keeps its 99. A literal zero for a
        // gives the linear root in both outputs with a count of 1.
        double root1, root2;
    } cases[] = {
        {SymScalar(1), SymScalar(-3), SymScalar(2), false, 2, 2, 1},
        {SymScalar(1), SymScalar(2), SymScalar(1), true, 1, -1, 99},
        {SymScalar(0), SymScalar(2), SymScalar(-4), false, 1, 2, 2},
        {SymScalar(0), SymScalar(0), SymScalar(5), false, 1, 0, 0},
        // a is tiny in value but no literal zero: one root wanted gives the linear root
        {SymScalar(std::wstring(L"a"), SCReal(1e-10)), SymScalar(2), SymScalar(-4), true, 1, 2, 99},
    };
    for (const auto& c : cases) {
        SymScalar r1(99), r2(99);
        EXPECT_EQ(solver.SolveQuadratic(c.a, c.b, c.c, r1, r2, c.oneRoot, false), c.count) << c.root1;
        EXPECT_NEAR(Value(r1), c.root1, 1e-9);
        EXPECT_NEAR(Value(r2), c.root2, 1e-9);
    }

    // The square root of the discriminant is named; 0 and 1 are not.
    SymScalar r1, r2;
    // The discriminant is 8, so the root is sqrt(8) / 2 = sqrt(2), written over the name given to
    // the square root.
    solver.SolveQuadratic(SymScalar(1), SymScalar(0), SymScalar(-2), r1, r2, false, false);
    EXPECT_NEAR(Value(r1), std::sqrt(2.0), 1e-12);
    EXPECT_TRUE(r1.ContainsType(RValue::kIntermediateVariable));
}

TEST(SymbolicLinearSolver, GuardedRootsTakeTheLinearRootWhereTheLeadingTermVanishes)
{
    SymbolicLinearSolver solver(nullptr);
    SymScalar r1, r2;
    // The value 1e-10 is no literal zero, so the count stays 2. Dividing by 2a would lose
    // precision, and both roots take -c / b = 4 / 2 = 2 instead.
    EXPECT_EQ(solver.SolveQuadratic(SymScalar(std::wstring(L"a"), SCReal(1e-10)), SymScalar(2), SymScalar(-4),
                                    r1, r2, false, true),
              2);
    EXPECT_NEAR(Value(r1), 2.0, 1e-9);
    EXPECT_NEAR(Value(r2), 2.0, 1e-9);
    // The choice is kept in the formula as a node, so it is made again when a gets another value.
    ASSERT_EQ(r1.GetNode()->Kind(), RValue::kIfZero);
    EXPECT_NEAR(Fresh(r1), 2.0, 1e-9);
    // Away from zero the guard changes nothing.
    EXPECT_EQ(solver.SolveQuadratic(SymScalar(1), SymScalar(-3), SymScalar(2), r1, r2, false, true), 2);
    EXPECT_NEAR(Value(r1), 2.0, 1e-12);
    EXPECT_NEAR(Value(r2), 1.0, 1e-12);
}

TEST(SymbolicLinearSolver, TwoPlanesAndASphere)
{
    // x - y = 0 and z = 0 with x^2 + y^2 + z^2 - 2 = 0: (1, 1, 0) and (-1, -1, 0).
    SymbolicConstructionContext context;
    SymbolicLinearSolver solver(&context);
    SymbolicLinearSolver::EquationMatrix M;
    SymbolicLinearSolver::Vector rhs, x1, x2, d;
    SymbolicLinearSolver::FormMatrix Q;
    for (auto& row : M)
        row.fill(SymScalar(0));
    for (auto& row : Q)
        row.fill(SymScalar(0));
    M[1][1] = SymScalar(1);
    M[1][2] = SymScalar(-1);
    M[2][3] = SymScalar(1);
    Q[1][1] = Q[2][2] = Q[3][3] = SymScalar(1);
    // With three unknowns, index 4 holds the constant term of the quadric.
    Q[4][4] = SymScalar(-2);
    // Preset to the opposite of the expected result, so the check below shows that the solver
    // wrote it.
    bool singular = true;
    ASSERT_EQ(solver.SolveWithQuadric(3, M, rhs, x1, x2, singular, Q, 0, d), 2);
    EXPECT_FALSE(singular);
    const double first[] = {Value(x1[1]), Value(x1[2]), Value(x1[3])};
    const double second[] = {Value(x2[1]), Value(x2[2]), Value(x2[3])};
    // On the line x = y, z = 0 the sphere leaves 2x^2 = 2, so x is 1 or -1. Which comes first is
    // left open, but the two must be opposite.
    const double sign = first[0] > 0 ? 1 : -1;
    EXPECT_NEAR(first[0], sign, 1e-12);
    EXPECT_NEAR(first[1], sign, 1e-12);
    EXPECT_NEAR(first[2], 0, 1e-12);
    EXPECT_NEAR(second[0], -sign, 1e-12);
    EXPECT_NEAR(second[1], -sign, 1e-12);
    EXPECT_NEAR(second[2], 0, 1e-12);
}

TEST(SymbolicLinearSolver, DegenerateLineIsSingular)
{
    SymbolicLinearSolver solver(nullptr);
    SymbolicLinearSolver::EquationMatrix M;
    SymbolicLinearSolver::Vector rhs, x1, x2, d;
    SymbolicLinearSolver::FormMatrix Q;
    // The coefficients are not literal zeros but too small to fix a direction, so the row counts
    // as singular and no solution is returned.
    M[1][1] = Real(1e-13);
    M[1][2] = Real(-1e-13);
    rhs[1] = SymScalar(1);
    bool singular = false;
    EXPECT_EQ(solver.SolveWithQuadric(2, M, rhs, x1, x2, singular, Q, 0, d), 0);
    EXPECT_TRUE(singular);
    // Five unknowns are refused with an exception, not with a count of 0 as in the singular case.
    EXPECT_THROW(solver.SolveWithQuadric(5, M, rhs, x1, x2, singular, Q, 0, d), std::invalid_argument);
}
