/*
 * Reduces a small symbolic linear system to one free unknown t, puts the resulting line into the
 * quadratic form, solves for t and substitutes back. SolveWithQuadric drives these steps on a Work
 * that refers to the caller's arrays, so pivoting and elimination change them. All column swaps
 * must be done before ParametricSolution reads the matrix, and they are undone on the finished
 * results last. Cached numbers steer the branches while the entries themselves stay formulas.
 */
#include "engine/symbolic/SymbolicLinearSolver.h"

#include <stdexcept>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/logic/IfZeroRValue.h"

namespace {

const SCReal kPivotTolerance(1e-12);
const SCReal kNearZero(1e-8);

SCReal Magnitude(const SymScalar& s)
{
    return Fabs(s.GetValue());
}

} // namespace

SymScalar IfZero(const SymScalar& test, const SymScalar& zero, const SymScalar& other)
{
    // The node keeps both formulas; only the number cached now is settled here. A test of 5e-9
    // lies under 1e-8 and takes the value of `zero`, while 2e-8 takes that of `other`.
    const SCReal value = Fabs(test.GetValue()) < kNearZero ? zero.GetValue() : other.GetValue();
    return SymScalar(new IfZeroRValue(test, zero, other), value);
}

// One elimination: the system's arrays and the recorded column swaps.
struct SymbolicLinearSolver::Work
{
    const SymbolicLinearSolver& solver;
    int n;
    int m;
    EquationMatrix& M;
    Vector& rhs;
    FormMatrix& Q;
    Vector& d;
    std::vector<std::pair<int, int>> swaps;

    bool FindPivot(int k, int& row, int& column) const
    {
        SCReal best(-1);
        for (int r = k; r <= m - 1; ++r)
            for (int c = r; c <= n; ++c) {
                const SCReal magnitude = Magnitude(M[r][c]);
                if (magnitude > best) {
                    best = magnitude;
                    row = r;
                    column = c;
                }
            }
        return !(best < kPivotTolerance);
    }

    // Columns left of fromColumn may be skipped because elimination has finished with them and no
    // later step reads their entries below the diagonal.
    void SwapRows(int r1, int r2, int fromColumn)
    {
        if (r1 == r2)
            return;
        for (int c = fromColumn; c <= n; ++c)
            std::swap(M[r1][c], M[r2][c]);
        std::swap(rhs[r1], rhs[r2]);
    }

    // Renumbers two unknowns wherever they are indexed. Q needs both its rows and its columns
    // exchanged, up to n + 1 so that the linear terms move along, and d must follow or a free
    // unknown would get another one's value.
    void SwapColumns(int c1, int c2)
    {
        if (c1 == c2)
            return;
        for (int r = 1; r <= m - 1; ++r)
            std::swap(M[r][c1], M[r][c2]);
        swaps.emplace_back(c1, c2);
        std::swap(d[c1], d[c2]);
        for (int k = 1; k <= n + 1; ++k)
            std::swap(Q[c1][k], Q[c2][k]);
        for (int k = 1; k <= n + 1; ++k)
            std::swap(Q[k][c1], Q[k][c2]);
    }

    // Entries below the pivot are left as they are, not set to zero, since later steps read only
    // the diagonal and what lies right of it. With pivot 2, M[i][k] = 4, M[k][j] = 3 and M[i][j] =
    // 7, the new entry is 7 - 4 * 1.5 = 1.
    void EliminateColumn(int k)
    {
        const SymScalar pivot = M[k][k];
        for (int i = k + 1; i <= m - 1; ++i)
            rhs[i] = solver.Named(rhs[i] - (M[i][k] * rhs[k]) / pivot);
        for (int j = k + 1; j <= n; ++j)
            for (int i = k + 1; i <= m - 1; ++i)
                M[i][j] = solver.Named(M[i][j] - M[i][k] * (M[k][j] / pivot));
    }

    // Each pass carries the smallest remaining magnitude to the right, so s passes put the s-th
    // smallest at n + 1 - s. With n = 3, m = 3, s = 1 and last-row magnitudes 0.5 and 2 in columns
    // 2 and 3, the answer is column 2.
    int ChooseFreeColumn(int s) const
    {
        const int row = m - 1;
        std::array<int, 6> columns{};
        std::array<SCReal, 6> magnitudes{};
        for (int c = m - 1; c <= n; ++c) {
            columns[c] = c;
            magnitudes[c] = Magnitude(M[row][c]);
        }
        for (int pass = 0; pass < s; ++pass)
            for (int c = m - 1; c < n; ++c)
                if (magnitudes[c] < magnitudes[c + 1]) {
                    std::swap(magnitudes[c], magnitudes[c + 1]);
                    std::swap(columns[c], columns[c + 1]);
                }
        return columns[n + 1 - s];
    }

    // Writes the solutions of the linear equations as x = U t + V, where t is unknown m. The
    // unknowns after m are constants from d, and the homogeneous entry is 0 t + 1.
    bool ParametricSolution(int b, Vector& U, Vector& V) const
    {
        U[n + 1] = SymScalar(0);
        V[n + 1] = SymScalar(1);
        if (b > 0)
            for (int i = m; i <= n; ++i) {
                U[i] = SymScalar(0);
                V[i] = d[i];
            }
        U[m] = SymScalar(1);
        V[m] = SymScalar(0);
        for (int i = m - 1; i >= 1; --i) {
            if (Magnitude(M[i][i]) < kPivotTolerance)
                return false;
            SymScalar sumU(0), sumV(0);
            for (int j = i + 1; j <= n; ++j) {
                sumU += M[i][j] * U[j];
                sumV += M[i][j] * V[j];
            }
            U[i] = solver.Named((SymScalar(0) - sumU) / M[i][i]);
            V[i] = solver.Named((rhs[i] - sumV) / M[i][i]);
        }
        return true;
    }

    // Expands (U t + V)^T Q (U t + V) by powers of t. Both cross products are summed, so Q need
    // not be symmetric.
    void QuadraticCoefficients(const Vector& U, const Vector& V, SymScalar& a, SymScalar& bq,
                               SymScalar& c) const
    {
        a = bq = c = SymScalar(0);
        for (int i = 1; i <= n + 1; ++i)
            for (int j = 1; j <= n + 1; ++j) {
                a += (U[i] * Q[i][j]) * U[j];
                bq += ((U[i] * Q[i][j]) * V[j]) + ((V[i] * Q[i][j]) * U[j]);
                c += (V[i] * Q[i][j]) * V[j];
            }
        a = solver.Named(a);
        bq = solver.Named(bq);
        c = solver.Named(c);
    }

    // Entries m to n of x must be set beforehand. The divisors are the diagonal entries that
    // ParametricSolution has already tested.
    void BackSubstitute(Vector& x) const
    {
        for (int i = m - 1; i >= 1; --i) {
            SymScalar sum(0);
            for (int j = i + 1; j <= n; ++j)
                sum += M[i][j] * x[j];
            x[i] = solver.Named((rhs[i] - sum) / M[i][i]);
        }
    }

    // Swaps that share a column do not commute, so the last one recorded has to be undone first.
    void UndoColumnSwaps(Vector& x) const
    {
        for (auto it = swaps.rbegin(); it != swaps.rend(); ++it)
            std::swap(x[it->first], x[it->second]);
    }
};

SymScalar SymbolicLinearSolver::Named(const SymScalar& value) const
{
    return m_context == nullptr ? value : m_context->ValueOf(value, 0);
}

int SymbolicLinearSolver::SolveWithQuadric(int n, EquationMatrix& M, Vector& rhs, Vector& x1, Vector& x2,
                                           bool& singular, FormMatrix& Q, int b, Vector& d)
{
    // n - b >= 2 guarantees at least one linear equation, which ChooseFreeColumn needs for its
    // last row.
    if (n < 1 || n > 4 || b < 0 || n - b < 2)
        throw std::invalid_argument("SymbolicLinearSolver: unsupported system size");
    Work w{*this, n, n - b, M, rhs, Q, d, {}};
    singular = false;

    for (int k = 1; k <= w.m - 2; ++k) {
        int row = k, column = k;
        if (!w.FindPivot(k, row, column)) {
            singular = true;
            return 0;
        }
        w.SwapColumns(column, k);
        w.SwapRows(row, k, k);
        w.EliminateColumn(k);
    }

    // Moves the b + 1 weakest columns of the last row to positions n down to m, which leaves the
    // strongest on that row's diagonal as its divisor.
    for (int s = 1; s <= b + 1; ++s) {
        const int p = n + 1 - s;
        w.SwapColumns(w.ChooseFreeColumn(s), p);
        x1[p] = SymScalar(1);
        x2[p] = SymScalar(1);
    }

    Vector U, V;
    if (!w.ParametricSolution(b, U, V)) {
        singular = true;
        return 0;
    }
    // For x + y = 1 on the unit circle, U = (-1, 1, 0) and V = (1, 0, 1) give 2t^2 - 2t + 0, so t
    // is 1 or 0 and the solutions are (0, 1) and (1, 0).
    SymScalar a, bq, c;
    w.QuadraticCoefficients(U, V, a, bq, c);
    const int count = SolveQuadratic(a, bq, c, x1[w.m], x2[w.m], false, true);
    if (count == 1)
        x2[w.m] = x1[w.m];
    for (int i = w.m + 1; i <= n; ++i) {
        x1[i] = d[i];
        x2[i] = d[i];
    }
    w.BackSubstitute(x1);
    w.BackSubstitute(x2);
    w.UndoColumnSwaps(x1);
    w.UndoColumnSwaps(x2);
    return count;
}

int SymbolicLinearSolver::SolveQuadratic(SymScalar a, SymScalar b, SymScalar c, SymScalar& root1,
                                         SymScalar& root2, bool oneRoot, bool guard)
{
    if (a.IsZero()) {
        root1 = root2 = b.IsZero() ? SymScalar(0) : (-c) / b;
        return 1;
    }
    SymScalar lin(0);
    // Dividing by 2a is useless for the cached value here, so the linear root is prepared as the
    // replacement that the guard puts in.
    if (Fabs(a.GetValue()) < kNearZero) {
        lin = (-c) / b;
        if (oneRoot) {
            root1 = lin;
            return 1;
        }
    }
    const SymScalar inv = SymScalar(1) / (SymScalar(2) * a);
    const SymScalar disc = (b * b) - ((SymScalar(4) * a) * c);
    // A single root is written only here and in the two linear exits; otherwise oneRoot still
    // yields both. Leaving out the square root also avoids a slightly negative discriminant.
    if (oneRoot && Fabs(disc.GetValue()) < kNearZero) {
        root1 = (-b) * inv;
        if (guard)
            root1 = IfZero(a, lin, root1);
        return 1;
    }
    const SymScalar s = Named(Sqrt(disc));
    root1 = ((-b) + s) * inv;
    root2 = ((-b) - s) * inv;
    if (guard) {
        root1 = IfZero(a, lin, root1);
        root2 = IfZero(a, lin, root2);
    }
    return 2;
}
