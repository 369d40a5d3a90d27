/*
 * Solves small numeric systems in two independent ways. SolveWithQuadric checks the sizes and runs
 * one solver object, which reduces the linear equations to triangular form, writes their solutions
 * as a line with parameter t, puts that line into the quadratic form and solves for t. Column
 * swaps reorder the unknowns, so they are recorded and undone on the solutions at the end.
 * solve_linear_system shares none of this state: it works on 0-based spans and accepts much
 * smaller pivots.
 */
#include "algebra/NumericLinearSolver.h"

#include <stdexcept>
#include <utility>

namespace {

// Lower bound for the pivots of the class: FindPivot and ParametricSolution both report a singular
// system below it.
const SCReal kPivotTolerance(1e-12);
const SCReal kLinearSystemPivotTolerance(1e-30);

// 1/x by plain division for finite pivots: SCReal::Reciprocal treats anything
// below 1e-12 as zero, while the linear system accepts pivots down to 1e-30.
SCReal PivotInverse(const SCReal& pivot)
{
    return pivot.IsFinite() ? SCReal(1.0 / pivot.x) : pivot.Reciprocal();
}

} // namespace

NumericLinearSolver::NumericLinearSolver(int n, EquationMatrix& M, Vector& rhs, FormMatrix& Q, Vector& d)
    : n_(n), M_(M), rhs_(rhs), Q_(Q), d_(d)
{
}

int NumericLinearSolver::SolveWithQuadric(int n, EquationMatrix& M, Vector& rhs, Vector& x1, Vector& x2,
                                          bool& singular, FormMatrix& Q, int b, Vector& d)
{
    // n - b must be at least 2 so that one linear equation remains, and n stops at 4 because the
    // homogeneous entry n + 1 = 5 is the last index of a Vector.
    if (n < 1 || n > 4 || b < 0 || n - b < 2)
        throw std::invalid_argument("NumericLinearSolver: unsupported system size");
    NumericLinearSolver solver(n, M, rhs, Q, d);
    return solver.Solve(b, x1, x2, singular);
}

int NumericLinearSolver::Solve(int b, Vector& x1, Vector& x2, bool& singular)
{
    singular = false;
    swaps_.clear();
    // m is the position of the parameter t: rows 1..m-1 hold the equations and positions m+1..n
    // the unknowns fixed by d. With n = 3 and b = 1, m is 2 and one equation is left.
    m_ = n_ - b;

    // Full-pivot elimination of the linear equations.
    for (int k = 1; k <= m_ - 2 && !singular; ++k) {
        int row = k, column = k;
        if (!FindPivot(k, row, column)) {
            singular = true;
            break;
        }
        // The column swap leaves the pivot at (row, k); the row swap then brings it to (k, k).
        SwapColumns(column, k);
        SwapRows(row, k, k);
        EliminateColumn(k);
    }
    if (singular)
        return 0;

    // The free unknowns are those with the smallest coefficients in the last
    // equation; they move to the end, the parameter t to position m.
    for (int s = 1; s <= b + 1; ++s) {
        const int p = n_ + 1 - s;
        SwapColumns(ChooseFreeColumn(s), p);
        // Start values, replaced below by a root or a fixed value. A double root fills only x1[m],
        // so x2 is then built from this 1 and need not be a solution; the returned count tells the
        // caller.
        x1[p] = SCReal(1);
        x2[p] = SCReal(1);
    }

    Vector U{}, V{};
    if (!ParametricSolution(b, U, V)) {
        singular = true;
        return 0;
    }

    SCReal a, bq, c;
    QuadraticCoefficients(U, V, a, bq, c);
    const int count = SolveQuadratic(a, bq, c, x1[m_], x2[m_]);
    // d was permuted along with the columns, so d[i] belongs to the unknown now at position i.
    for (int i = m_ + 1; i <= n_; ++i) {
        x1[i] = d_[i];
        x2[i] = d_[i];
    }
    BackSubstitute(x1);
    BackSubstitute(x2);
    // Only the solutions return to the caller's order; M, Q and d stay permuted.
    UndoColumnSwaps(x1);
    UndoColumnSwaps(x2);
    return count;
}

bool NumericLinearSolver::FindPivot(int k, int& row, int& column) const
{
    // Starting below zero lets a zero entry win too, so row and column are set even for an
    // all-zero block.
    SCReal best(-1);
    for (int r = k; r <= m_ - 1; ++r) {
        for (int c = r; c <= n_; ++c) {
            const SCReal magnitude = Fabs(M_[r][c]);
            if (magnitude > best) {
                best = magnitude;
                row = r;
                column = c;
            }
        }
    }
    return !(best < kPivotTolerance);
}

void NumericLinearSolver::SwapRows(int r1, int r2, int fromColumn)
{
    if (r1 == r2)
        return;
    // Entries left of fromColumn are leftovers of earlier steps that are not read again, so they
    // need not move.
    for (int c = fromColumn; c <= n_; ++c)
        SwapValues(M_[r1][c], M_[r2][c]);
    SwapValues(rhs_[r1], rhs_[r2]);
}

void NumericLinearSolver::SwapColumns(int c1, int c2)
{
    if (c1 == c2)
        return;
    for (int r = 1; r <= m_ - 1; ++r)
        SwapValues(M_[r][c1], M_[r][c2]);
    swaps_.emplace_back(c1, c2);
    SwapValues(d_[c1], d_[c2]);
    SwapSymmetric(c1, c2);
}

void NumericLinearSolver::SwapSymmetric(int i, int j)
{
    // Index n + 1 takes part because it holds the quadric's linear coefficients, which belong to
    // the swapped unknowns as well.
    for (int k = 1; k <= n_ + 1; ++k)
        SwapValues(Q_[i][k], Q_[j][k]);
    for (int k = 1; k <= n_ + 1; ++k)
        SwapValues(Q_[k][i], Q_[k][j]);
}

void NumericLinearSolver::EliminateColumn(int k)
{
    // Column k below the pivot is left as it is: only the upper triangle is
    // read later.
    const SCReal& pivot = M_[k][k];
    // M[i][k] keeps its value in both loops, since the second starts at column k + 1, so rhs and
    // matrix use the same factors.
    for (int i = k + 1; i <= m_ - 1; ++i)
        rhs_[i] -= M_[i][k] * rhs_[k] / pivot;
    for (int j = k + 1; j <= n_; ++j)
        for (int i = k + 1; i <= m_ - 1; ++i)
            M_[i][j] -= M_[i][k] * (M_[k][j] / pivot);
}

int NumericLinearSolver::ChooseFreeColumn(int s) const
{
    // s bubble passes over the magnitudes of the last equation in columns
    // m-1..n, larger first; of equal magnitudes the later column stays later.
    const int row = m_ - 1;
    std::array<int, 6> columns{};
    std::array<SCReal, 6> magnitudes{};
    for (int c = m_ - 1; c <= n_; ++c) {
        columns[c] = c;
        magnitudes[c] = Fabs(M_[row][c]);
    }
    for (int pass = 0; pass < s; ++pass) {
        for (int c = m_ - 1; c < n_; ++c) {
            if (magnitudes[c] < magnitudes[c + 1]) {
                std::swap(magnitudes[c], magnitudes[c + 1]);
                std::swap(columns[c], columns[c + 1]);
            }
        }
    }
    // Coefficients 1 and 3 in columns 1 and 2 with s = 1 are reordered to 3, 1, so column 1 is
    // returned; it moves to the end and 3 stays as the divisor.
    return columns[n_ + 1 - s];
}

bool NumericLinearSolver::ParametricSolution(int b, Vector& U, Vector& V) const
{
    // x = V + t U with t = x[m].
    U[n_ + 1] = SCReal(0);
    V[n_ + 1] = SCReal(1);
    if (b > 0) {
        for (int i = m_; i <= n_; ++i) {
            U[i] = SCReal(0);
            V[i] = d_[i];
        }
    }
    // Position m carries t itself, overriding the value from d. For 3 x1 + x2 = 5 with x2 as t,
    // the loop below gives U[1] = -1/3 and V[1] = 5/3.
    U[m_] = SCReal(1);
    V[m_] = SCReal(0);
    for (int i = m_ - 1; i >= 1; --i) {
        // Elimination stops at row m-2, so this is the first test of the pivot in row m-1.
        if (Fabs(M_[i][i]) < kPivotTolerance)
            return false;
        SCReal sumU(0), sumV(0);
        for (int j = i + 1; j <= n_; ++j) {
            sumU = sumU + M_[i][j] * U[j];
            sumV = sumV + M_[i][j] * V[j];
        }
        U[i] = (SCReal(0) - sumU) / M_[i][i];
        V[i] = (rhs_[i] - sumV) / M_[i][i];
    }
    return true;
}

void NumericLinearSolver::QuadraticCoefficients(const Vector& U, const Vector& V, SCReal& a, SCReal& bq,
                                                SCReal& c) const
{
    a = bq = c = SCReal(0);
    for (int i = 1; i <= n_ + 1; ++i) {
        for (int j = 1; j <= n_ + 1; ++j) {
            a = a + U[i] * Q_[i][j] * U[j];
            // Both cross products are added, so Q need not be symmetric.
            bq = bq + U[i] * Q_[i][j] * V[j] + V[i] * Q_[i][j] * U[j];
            c = c + V[i] * Q_[i][j] * V[j];
        }
    }
}

void NumericLinearSolver::BackSubstitute(Vector& x) const
{
    // Needs x[m..n] filled in beforehand; the divisors have already passed the test in
    // ParametricSolution.
    for (int i = m_ - 1; i >= 1; --i) {
        SCReal sum(0);
        for (int j = i + 1; j <= n_; ++j)
            sum = sum + M_[i][j] * x[j];
        x[i] = (rhs_[i] - sum) / M_[i][i];
    }
}

void NumericLinearSolver::UndoColumnSwaps(Vector& x) const
{
    // Swaps that share a position do not commute, so the last one is undone first: after (1,2) and
    // (2,3) the order is x2, x3, x1, and only (2,3) followed by (1,2) restores it.
    for (auto it = swaps_.rbegin(); it != swaps_.rend(); ++it)
        SwapValues(x[it->first], x[it->second]);
}

void NumericLinearSolver::SwapValues(SCReal& a, SCReal& b)
{
    std::swap(a, b);
}

int NumericLinearSolver::SolveQuadratic(const SCReal& a, const SCReal& b, const SCReal& c, SCReal& root1,
                                        SCReal& root2)
{
    const SCReal tolerance(1e-12);
    if (Fabs(a) > tolerance) {
        const SCReal disc = b * b - SCReal(4) * a * c;
        const SCReal t = SCReal(0.5) * (SCReal(1) / a);
        const SCReal relative = tolerance * Fabs(b);
        if (disc < -relative)
            return 0;
        if (Fabs(disc) < relative) {
            root1 = (-b) * t;
            return 1;
        }
        // For t^2 - 3t + 2 the discriminant is 1 and the factor t is 0.5, which gives the roots 2
        // and 1.
        const SCReal s = Sqrt(disc);
        root1 = ((-b) + s) * t;
        root2 = ((-b) - s) * t;
        return 2;
    }
    if (Fabs(b) > tolerance) {
        root1 = root2 = (-c) * (SCReal(1) / b);
        return 1;
    }
    root1 = root2 = SCReal(0);
    return 1;
}

void solve_linear_system(int n, std::span<SCReal> matrix, std::span<SCReal> rhs, std::span<SCReal> solution,
                         int& singular)
{
    if (n < 1 || matrix.size() < static_cast<size_t>(n) * static_cast<size_t>(n) ||
        rhs.size() < static_cast<size_t>(n) || solution.size() < static_cast<size_t>(n))
        throw std::invalid_argument("solve_linear_system: system size and arrays do not agree");
    singular = 0;
    const auto at = [&](int row, int column) -> SCReal& {
        return matrix[static_cast<size_t>(row * n + column)];
    };
    for (int k = 0; k < n; ++k) {
        int pivotRow = k;
        SCReal best = Fabs(at(k, k));
        for (int r = k + 1; r < n; ++r) {
            const SCReal magnitude = Fabs(at(r, k));
            if (magnitude > best) {
                best = magnitude;
                pivotRow = r;
            }
        }
        // The matrix and rhs may already be partly reduced when the solve stops here.
        if (best < kLinearSystemPivotTolerance) {
            singular = 1;
            return;
        }
        if (pivotRow != k) {
            for (int c = k; c < n; ++c)
                std::swap(at(k, c), at(pivotRow, c));
            std::swap(rhs[static_cast<size_t>(k)], rhs[static_cast<size_t>(pivotRow)]);
        }
        const SCReal inverse = PivotInverse(at(k, k));
        for (int r = k + 1; r < n; ++r) {
            const SCReal factor = at(r, k) * inverse;
            if (factor == SCReal(0))
                continue;
            for (int c = k; c < n; ++c)
                at(r, c) = at(r, c) - factor * at(k, c);
            rhs[static_cast<size_t>(r)] = rhs[static_cast<size_t>(r)] - factor * rhs[static_cast<size_t>(k)];
        }
    }
    // Rows are solved from the last up, as each needs the later unknowns. Rows (0, 2 | 2) and (4,
    // 2 | 8) are swapped first, then give 1 for the second unknown and (8 - 2) / 4 = 1.5 for the
    // first.
    for (int k = n - 1; k >= 0; --k) {
        SCReal sum = rhs[static_cast<size_t>(k)];
        for (int c = k + 1; c < n; ++c)
            sum = sum - at(k, c) * solution[static_cast<size_t>(c)];
        solution[static_cast<size_t>(k)] = sum * PivotInverse(at(k, k));
    }
}
