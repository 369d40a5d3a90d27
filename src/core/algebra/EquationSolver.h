#pragma once
// The exact solver behind solve nodes. It finds the solutions it can by
// splitting into factors, solving polynomials of degree one and two (also in
// a power of the unknown) in one kernel of the unknown, and inverting
// elementary functions (principal branch only); NearestSolution then picks
// the one nearest to a reference value.
//
// Work is kept in queues that are drained in rounds until a round finds all
// of them empty: equations to normalise, raw factors to factor further,
// pieces to solve, kernel equations (kernel = value) to invert, and pieces in
// more than one kernel, which are dropped.

#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

class EquationSolver
{
public:
    EquationSolver(const SymScalar& equation, const SymScalar& unknown);

    void Run();
    // The solution whose value is nearest to the reference; solutions whose
    // value is not finite rank after every finite one, and of equally near
    // ones the first found wins. With no solution: a new unevaluated solve
    // node of the equation and unknown that keeps the reference.
    SymScalar NearestSolution(const SCReal& reference) const;

    const SymScalarList& GetSolutions() const { return m_solutions; }

private:
    // An equation (or an expression read as equal to 0) over one
    // denominator; its numerator's factors become raw factors. The
    // denominator is remembered, and so is every denominator the equation
    // held before a common factor cancelled: a root at which one vanishes
    // is no solution.
    void Normalise(const SymScalar& e);
    void FactorPiece(const SymScalar& f);
    void SolvePiece(const SymScalar& f);
    void InvertFunction(const SymScalar& equation);
    // Factors of a product, the base of a power, or e itself.
    static void SplitFactors(const SymScalar& e, SymScalarList& target);
    void AddSolution(const SymScalar& root);
    bool MakesDenominatorZero(const SymScalar& root) const;

    SymScalarList m_equations;
    SymScalarList m_pieces;
    SymScalarList m_rawFactors;
    SymScalarList m_kernelEquations;
    SymScalarList m_dropped;
    SymScalarList m_solutions;
    SymScalarList m_denominators;
    SymScalar m_unknown;
    SymScalar m_equation;
};
