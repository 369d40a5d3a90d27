/*
 * Checks a multivariate Newton solver, the linear elimination beneath it and the evaluator that
 * derives its Jacobian from symbolic expressions. A test pairs a system with a target vector and a
 * start point; the solver evaluates the system and overwrites the start array with the solution.
 * Status 2 stands for convergence here and 1 for failure. The Jacobian is a flat array in row
 * order, one row per function and one column per variable. Hand-written systems count their
 * evaluations, which lets the tests bound the solver's work as well as its result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "algebra/MVNewtonSolver.h"
#include "algebra/SymScalarMVEvaluator.h"
#include "expr/nary/SymScalarList.h"

namespace {

// A system given by a callable, with a count of its evaluations.
class LambdaEvaluator : public MVEvaluator
{
public:
    using Body = std::function<void(const SCReal*, SCReal*, SCReal*)>;
    // One n serves as both the number of unknowns and the number of functions, so the system is
    // square; the body must fill n values and n * n Jacobian entries.
    LambdaEvaluator(int n, Body body) : m_n(n), m_body(std::move(body)) {}

    void Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian) override
    {
        // Counted before the body runs, so one call that fills values and Jacobian together counts
        // once.
        ++evaluations;
        m_body(point, values, jacobian);
    }
    int Dimension() const override { return m_n; }
    int FunctionCount() const override { return m_n; }

    int evaluations = 0;

private:
    int m_n;
    Body m_body;
};

// x^2 + y^2 = 1 and x - y = 0.
LambdaEvaluator CircleAndLine()
{
    return LambdaEvaluator(2, [](const SCReal* p, SCReal* f, SCReal* j) {
        f[0] = p[0] * p[0] + p[1] * p[1];
        f[1] = p[0] - p[1];
        // Row 0 holds the derivatives of f[0] by x and y; row 1 follows at j[2].
        j[0] = SCReal(2) * p[0];
        j[1] = SCReal(2) * p[1];
        j[2] = 1;
        j[3] = -1;
    });
}

TEST(MVNewtonSolver, CircleAndLineConvergeInAFewIterations)
{
    LambdaEvaluator system = CircleAndLine();
    const SCReal target[] = {1, 0};
    SCReal x[] = {1, 0.5};
    // From (1, 0.5) a full Newton step gives (0.75, 0.75), the next about 0.70833 in both, closing
    // in on sqrt(0.5) = 0.70711. The start picks the positive solution; the negated pair solves
    // the system too.
    EXPECT_EQ(MVNewtonSolver(&system).Solve(target, x, 10, 1e-8, 1e-8), 2);
    EXPECT_NEAR(x[0].x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(x[1].x, std::sqrt(0.5), 1e-9);
    EXPECT_LE(system.evaluations, 6);
}

TEST(MVNewtonSolver, CircleAndLineConvergeWithTheExpressionJacobian)
{
    const SymScalar x(L"x", SCReal(0));
    const SymScalar y(L"y", SCReal(0));
    SymScalarList functions;
    functions.Append(Pow(x, SymScalar(2)) + y * y);
    functions.Append(x - y);
    SymScalarList variables;
    variables.Append(x);
    variables.Append(y);
    // Marks of an earlier differentiation of a shared node prune nothing.
    functions.GetFirst()->Derivative(y);
    SymScalarMVEvaluator system(functions, variables);

    const SCReal target[] = {1, 0};
    SCReal solution[] = {1, 0.5};
    EXPECT_EQ(MVNewtonSolver(&system).Solve(target, solution, 10, 1e-8, 1e-8), 2);
    EXPECT_NEAR(solution[0].x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(solution[1].x, std::sqrt(0.5), 1e-9);
    const SCReal at[] = {3, 4};
    // At (3, 4) the rows are 2x, 2y = 6, 8 and 1, -1, which pins the row order.
    SCReal values[2], jacobian[4];
    system.Evaluate(at, values, jacobian);
    const double expected[] = {6, 8, 1, -1};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(jacobian[k].x, expected[k]) << k;
}

TEST(MVNewtonSolver, FailuresLeaveTheStartUnchanged)
{
    const SCReal one[] = {1};
    // x^2 = 1 from 0: the Jacobian vanishes there.
    LambdaEvaluator square(1, [](const SCReal* p, SCReal* f, SCReal* j) {
        f[0] = p[0] * p[0];
        j[0] = SCReal(2) * p[0];
    });
    SCReal x[] = {0};
    EXPECT_EQ(MVNewtonSolver(&square).Solve(one, x, 10, 1e-8, 1e-8), 1);
    // The singular first step must not reach the caller's array.
    EXPECT_EQ(x[0].x, 0);

    // No iterations allowed: nothing is evaluated.
    LambdaEvaluator circle = CircleAndLine();
    const SCReal target[] = {1, 0};
    SCReal start[] = {1, 0.5};
    EXPECT_EQ(MVNewtonSolver(&circle).Solve(target, start, 0, 1e-8, 1e-8), 1);
    EXPECT_EQ(circle.evaluations, 0);

    // Undefined values never meet the tolerance: the iteration runs out.
    LambdaEvaluator undefined(1, [](const SCReal*, SCReal* f, SCReal* j) {
        f[0] = SCReal(SCReal::kIndeterminate);
        j[0] = 1;
    });
    SCReal y[] = {3};
    EXPECT_EQ(MVNewtonSolver(&undefined).Solve(one, y, 5, 1e-8, 1e-8), 1);
    // Five allowed iterations cost five evaluations, one per iteration.
    EXPECT_EQ(undefined.evaluations, 5);
    EXPECT_EQ(y[0].x, 3);
}

TEST(GaussSolve, PivotsAndDetectsSingularColumns)
{
    // Zero in the first pivot position: only a row swap makes this solvable.
    SCReal A[] = {0, 2, 1, 1, 1, 1, 2, 1, 3};
    // The rows read 2y + z = 7, x + y + z = 6 and 2x + y + 3z = 13.
    SCReal b[] = {7, 6, 13}; // solution (1, 2, 3)
    SCReal x[3];
    // Starts as true so that the check below proves the call cleared it.
    bool singular = true;
    GaussSolve(3, A, b, x, singular, 3);
    EXPECT_FALSE(singular);
    EXPECT_NEAR(x[0].x, 1, 1e-12);
    EXPECT_NEAR(x[1].x, 2, 1e-12);
    EXPECT_NEAR(x[2].x, 3, 1e-12);

    // The first column is all zero, so no row swap can supply a pivot.
    SCReal S[] = {0, 1, 0, 2};
    SCReal c[] = {1, 1};
    GaussSolve(2, S, c, x, singular, 2);
    EXPECT_TRUE(singular);

    // Nonzero, yet small enough to count as a singular pivot.
    SCReal tiny[] = {1e-31};
    SCReal d[] = {1};
    GaussSolve(1, tiny, d, x, singular, 1);
    EXPECT_TRUE(singular);
}

TEST(SymScalarMVEvaluator, UsesTheFirstNFunctionsAndSolvesALinearSystem)
{
    const SymScalar x(L"x", SCReal(0));
    const SymScalar y(L"y", SCReal(0));
    SymScalarList functions;
    functions.Append(x + y);
    functions.Append(x);
    functions.Append(y); // beyond the two variables: ignored
    SymScalarList variables;
    variables.Append(x);
    variables.Append(y);
    SymScalarMVEvaluator system(functions, variables);
    EXPECT_EQ(system.Dimension(), 2);
    EXPECT_EQ(system.FunctionCount(), 2);

    const SCReal point[] = {2, 5};
    SCReal values[2], jacobian[4];
    system.Evaluate(point, values, jacobian);
    EXPECT_EQ(values[0].x, 7);
    EXPECT_EQ(values[1].x, 2);
    const double expected[] = {1, 1, 1, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(jacobian[k].x, expected[k]) << k;

    // x + y = 3 and x = 2 give (2, 1).
    const SCReal target[] = {3, 2};
    SCReal solution[] = {0, 0};
    EXPECT_EQ(MVNewtonSolver(&system).Solve(target, solution, 10, 1e-8, 1e-8), 2);
    EXPECT_NEAR(solution[0].x, 2, 1e-12);
    EXPECT_NEAR(solution[1].x, 1, 1e-12);
}

} // namespace
