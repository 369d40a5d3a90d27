#pragma once
// Newton's method for a square system F(x) = target of n equations in n
// unknowns. The system comes from an MVEvaluator, which answers the values
// and the Jacobian at a point; each step solves the linear system with the
// Jacobian by Gaussian elimination with partial pivoting. The draggable
// parametric curve solves its 2 x 2 parameter system with it.

#include <cstdint>
#include <vector>

#include "expr/numbers/SCReal.h"

// Points and values are arrays of n SCReal; the Jacobian is n x n, row-major,
// entry [i * n + j] = dF_i / dx_j.
class MVEvaluator
{
public:
    // A hook for evaluators that want to be told of a change; the expression
    // evaluator ignores it.
    virtual void Notify(std::uint16_t, std::uint16_t) {}
    virtual void Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian) = 0;
    // n, the number of variables.
    virtual int Dimension() const = 0;
    virtual int FunctionCount() const = 0;

protected:
    // Owners destroy the concrete evaluator, never through this base.
    ~MVEvaluator() = default;
};

// Scratch vector of the iteration.
class SCRealVector
{
public:
    explicit SCRealVector(int count) : m_data(static_cast<std::size_t>(count)) {}

    SCReal* Data() { return m_data.data(); }
    const SCReal* Data() const { return m_data.data(); }
    int Count() const { return static_cast<int>(m_data.size()); }
    SCReal& operator[](int i) { return m_data[static_cast<std::size_t>(i)]; }

    // Each entry minus the matching entry of `other`.
    void SubtractFrom(const SCReal* other);
    // Sum of the absolute values of the entries.
    SCReal AbsSum() const;

private:
    std::vector<SCReal> m_data;
};

class MVNewtonSolver
{
public:
    // The evaluator is not owned.
    explicit MVNewtonSolver(MVEvaluator* evaluator) : m_evaluator(evaluator) {}

    // x holds the start; on convergence (the sum of |F - target| below the
    // value tolerance, or of the last step's |entries| below the step
    // tolerance) it receives the solution and 2 is returned. Otherwise 1 and
    // x is unchanged.
    int Solve(const SCReal* target, SCReal* x, int maxIterations, SCReal valueTolerance,
              SCReal stepTolerance);

private:
    MVEvaluator* m_evaluator;
};

// Solves A x = b for the n x n matrix A (rows `stride` apart), destroying A
// and b. `singular` is set when a pivot below 1e-30 is met; the last pivot
// is not tested, a zero there gives infinite values.
void GaussSolve(int n, SCReal* A, SCReal* b, SCReal* x, bool& singular, int stride);
