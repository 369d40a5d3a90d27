/*
 * Newton iteration for F(x) = target on top of a dense linear solver. Each round has the evaluator
 * fill values and Jacobian, turns the values into the residual F - target, and hands both to
 * GaussSolve, which overwrites them while producing the step. The solver reduces the matrix to
 * upper triangular form column by column, then back-substitutes. The iterate lives in a scratch
 * vector, so the caller's x is written only after convergence.
 */
#include "algebra/MVNewtonSolver.h"

#include <utility>

namespace {
// Pivots smaller than this make the matrix singular.
constexpr double kPivotTolerance = 1e-30;

SCReal& At(SCReal* A, int stride, int row, int column)
{
    return A[row * stride + column];
}

// The row p >= k with the largest |A[p][k]|; a later row wins only when
// strictly larger.
int GaussFindPivot(int n, SCReal* A, int stride, int k, SCReal& magnitude)
{
    int pivot = k;
    magnitude = Fabs(At(A, stride, k, k));
    for (int r = k + 1; r < n; ++r) {
        const SCReal m = Fabs(At(A, stride, r, k));
        if (m > magnitude) {
            pivot = r;
            magnitude = m;
        }
    }
    return pivot;
}

// Columns left of k are not swapped: old values remain below the diagonal there, and back
// substitution reads only entries on or right of the diagonal.
void GaussSwapRows(int n, SCReal* A, SCReal* b, int stride, int k, int p)
{
    for (int j = k; j < n; ++j)
        std::swap(At(A, stride, k, j), At(A, stride, p, j));
    std::swap(b[k], b[p]);
}

void GaussEliminate(int n, SCReal* A, SCReal* b, int stride, int k)
{
    const SCReal inversePivot = At(A, stride, k, k).Reciprocal();
    for (int r = k + 1; r < n; ++r) {
        // Rows (4 3 | 10) and (2 1 | 4) give m = -0.5, so the second gets -0.5 in column 1 and -1
        // in b, and back substitution yields x = (1, 2). The entry in column k is not zeroed, as
        // nothing reads it again.
        const SCReal m = -At(A, stride, r, k) * inversePivot;
        b[r] += m * b[k];
        for (int j = k + 1; j < n; ++j)
            At(A, stride, r, j) += m * At(A, stride, k, j);
    }
}

void GaussBackSubstitute(int n, SCReal* A, SCReal* b, SCReal* x, int stride)
{
    for (int i = n - 1; i >= 0; --i) {
        SCReal sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= At(A, stride, i, j) * x[j];
        x[i] = sum * At(A, stride, i, i).Reciprocal();
    }
}
} // namespace

void SCRealVector::SubtractFrom(const SCReal* other)
{
    for (std::size_t i = 0; i < m_data.size(); ++i)
        m_data[i] -= other[i];
}

SCReal SCRealVector::AbsSum() const
{
    SCReal sum(0);
    for (const SCReal& v : m_data)
        sum += Fabs(v);
    return sum;
}

void GaussSolve(int n, SCReal* A, SCReal* b, SCReal* x, bool& singular, int stride)
{
    singular = false;
    // The elimination loop below runs zero times for n = 1, so the only pivot is tested here.
    if (n == 1) {
        if (Fabs(A[0]) < SCReal(kPivotTolerance)) {
            singular = true;
            return;
        }
        x[0] = b[0] * A[0].Reciprocal();
        return;
    }
    for (int k = 0; k < n - 1; ++k) {
        SCReal magnitude;
        const int p = GaussFindPivot(n, A, stride, k, magnitude);
        if (magnitude < SCReal(kPivotTolerance)) {
            singular = true;
            return;
        }
        if (p != k)
            GaussSwapRows(n, A, b, stride, k, p);
        GaussEliminate(n, A, b, stride, k);
    }
    GaussBackSubstitute(n, A, b, x, stride);
}

int MVNewtonSolver::Solve(const SCReal* target, SCReal* x, int maxIterations, SCReal valueTolerance,
                          SCReal stepTolerance)
{
    const int n = m_evaluator->Dimension();
    SCRealVector jacobian(n * n);
    SCRealVector values(n);
    SCRealVector delta(n);
    SCRealVector point(n);
    for (int i = 0; i < n; ++i)
        point[i] = x[i];

    bool converged = false;
    for (int iteration = 0; iteration < maxIterations && !converged; ++iteration) {
        m_evaluator->Evaluate(point.Data(), values.Data(), jacobian.Data());
        values.SubtractFrom(target);
        // An indeterminate sum is never below the tolerance.
        if (values.AbsSum() < valueTolerance) {
            converged = true;
            break;
        }
        bool singular = false;
        GaussSolve(n, jacobian.Data(), values.Data(), delta.Data(), singular, n);
        if (singular)
            break;
        // The system solved was J * delta = F - target, so the step is subtracted, not added.
        point.SubtractFrom(delta.Data());
        // The point has already moved when a small step ends the loop, so it is accepted without
        // another evaluation.
        converged = delta.AbsSum() < stepTolerance;
    }
    if (!converged)
        return 1;
    for (int i = 0; i < n; ++i)
        x[i] = point[i];
    return 2;
}
