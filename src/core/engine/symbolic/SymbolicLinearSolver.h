#pragma once
// The exact twin of the numeric solver for n unknowns (n <= 4) under
// n - b - 1 linear equations and one quadratic equation, over SymScalar
// entries. Every decision (pivots, free unknowns, near-zero tests) is taken on
// the cached numeric values, so one formula is chosen for the present figure;
// every computed entry and coefficient is named through the construction
// context, so that results stay small and share their parts.
//
// All arrays are 1-based; index 0 is never used. The quadric is
// (x, 1)^T Q (x, 1) = 0 with the homogeneous coordinate at index n + 1.

#include <array>
#include <utility>
#include <vector>

#include "expr/core/SymScalar.h"

class SymbolicConstructionContext;

class SymbolicLinearSolver
{
public:
    using EquationMatrix = std::array<std::array<SymScalar, 5>, 5>; // rows 1..m-1, columns 1..n
    using Vector = std::array<SymScalar, 6>;                        // entries 1..n+1
    using FormMatrix = std::array<std::array<SymScalar, 6>, 6>;     // rows and columns 1..n+1

    explicit SymbolicLinearSolver(SymbolicConstructionContext* context) : m_context(context) {}

    // Returns the number of solutions (1 or 2) in x1 and x2; 0 with
    // `singular` set when the linear equations are singular in value. M, rhs,
    // Q and d are worked on in place. Throws std::invalid_argument for sizes
    // the arrays cannot hold.
    int SolveWithQuadric(int n, EquationMatrix& M, Vector& rhs, Vector& x1, Vector& x2, bool& singular,
                         FormMatrix& Q, int b, Vector& d);

    // Roots of a t^2 + b t + c = 0, the + root first; answers how many were
    // written (1 or 2). A negative discriminant still gives two roots, whose
    // values are indeterminate. With `guard` set each root from the quadratic
    // formula takes the linear root wherever a is zero.
    int SolveQuadratic(SymScalar a, SymScalar b, SymScalar c, SymScalar& root1, SymScalar& root2,
                       bool oneRoot, bool guard);

    SymbolicConstructionContext* GetContext() const { return m_context; }

private:
    struct Work;

    // Named through the context when there is one.
    SymScalar Named(const SymScalar& value) const;

    SymbolicConstructionContext* m_context; // not owned
};

// The value `zero` wherever `test` is zero and `other` everywhere else.
SymScalar IfZero(const SymScalar& test, const SymScalar& zero, const SymScalar& other);
