#pragma once

#include "expr/numbers/SCReal.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

// Numeric solver for n unknowns (n <= 4) under n - b - 1 linear equations and
// one quadratic equation: the linear equations leave a one-parameter family
// (the b further free unknowns fixed to given values), the quadric picks at
// most two members of it. Used to cut a line with a conic; SolveQuadratic
// also serves on its own.
//
// All arrays are 1-based; index 0 is never used. The quadric is
// (x, 1)^T Q (x, 1) = 0 with the homogeneous coordinate at index n + 1.
// A solver object lives for one call: it only records the column swaps.
class NumericLinearSolver
{
public:
    using EquationMatrix = std::array<std::array<SCReal, 5>, 5>; // rows 1..m-1, columns 1..n
    using Vector = std::array<SCReal, 6>;                        // entries 1..n+1
    using FormMatrix = std::array<std::array<SCReal, 6>, 6>;     // rows and columns 1..n+1

    // Returns the number of solutions (0, 1 or 2) in x1 and x2; 0 with
    // `singular` set when the linear equations are singular. M, rhs, Q and d
    // are worked on in place. Throws std::invalid_argument for sizes the
    // arrays cannot hold (n outside 1..4, or no linear equation left).
    static int SolveWithQuadric(int n, EquationMatrix& M, Vector& rhs, Vector& x1, Vector& x2, bool& singular,
                                FormMatrix& Q, int b, Vector& d);

    // Real roots of a t^2 + b t + c = 0, the + root first; the tolerances are
    // relative to |b|. Linear and constant equations give one root, written
    // to both outputs.
    static int SolveQuadratic(const SCReal& a, const SCReal& b, const SCReal& c, SCReal& root1,
                              SCReal& root2);

private:
    NumericLinearSolver(int n, EquationMatrix& M, Vector& rhs, FormMatrix& Q, Vector& d);

    int Solve(int b, Vector& x1, Vector& x2, bool& singular);
    // The pivot of step k: position (row, column), or false when singular.
    bool FindPivot(int k, int& row, int& column) const;
    void SwapRows(int r1, int r2, int fromColumn);
    // Swaps two unknowns everywhere: matrix columns, d and Q; records the swap.
    void SwapColumns(int c1, int c2);
    void SwapSymmetric(int i, int j);
    void EliminateColumn(int k);
    int ChooseFreeColumn(int s) const;
    bool ParametricSolution(int b, Vector& U, Vector& V) const;
    void QuadraticCoefficients(const Vector& U, const Vector& V, SCReal& a, SCReal& bq, SCReal& c) const;
    void BackSubstitute(Vector& x) const;
    void UndoColumnSwaps(Vector& x) const;
    static void SwapValues(SCReal& a, SCReal& b);

    int n_;
    int m_ = 0;
    EquationMatrix& M_;
    Vector& rhs_;
    FormMatrix& Q_;
    Vector& d_;
    std::vector<std::pair<int, int>> swaps_;
};

// Solves the n x n system matrix . x = rhs by Gaussian elimination with row
// pivoting on the largest magnitude of the pivot column. `matrix` holds the
// rows one after another (n * n entries) and is worked on in place, as is
// `rhs`; the solution goes to the first n entries of `solution`. When a pivot
// is below 1e-30 in magnitude, `singular` becomes 1 and the solve stops with
// `solution` unwritten; otherwise it becomes 0. Throws std::invalid_argument
// when n is below 1 or a span is too short for it.
void solve_linear_system(int n, std::span<SCReal> matrix, std::span<SCReal> rhs, std::span<SCReal> solution,
                         int& singular);
