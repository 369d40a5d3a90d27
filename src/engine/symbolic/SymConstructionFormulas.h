#pragma once
// The exact formula routines of the symbolic constructions, one object per
// engine. Every routine names its intermediate quantities through the
// engine's construction context, which the object points to but does not own
// (a formulas object without a context leaves them unnamed).

#include "engine/symbolic/SymbolicLinearSolver.h"
#include "expr/core/SymScalar.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class SymbolicConstructionContext;
class SymQuadraticForm;

class SymConstructionFormulas
{
public:
    explicit SymConstructionFormulas(SymbolicConstructionContext* context)
        : m_context(context), m_solver(context)
    {
    }

    SymbolicConstructionContext* GetContext() const { return m_context; }
    SymbolicLinearSolver& Solver() { return m_solver; }

    // The common point of two lines by Cramer's rule; the cross product of
    // the normals is named. Parallel lines divide by zero: callers decide
    // from the numeric construction whether the lines meet.
    SymPoint IntersectLines(const SymLine& first, const SymLine& second);
    // The line through p whose normal is the left normal of q - p.
    SymLine LineThroughPoints(const SymVector& p, const SymVector& q) const;
    // The foot of the perpendicular from the point onto the line.
    SymPoint ProjectPointOnLine(const SymVector& point, const SymLine& line) const;
    // The crossings of the conic with a x + b y + c = 0: up to two points and
    // their number; answers the solver's result (0 when the line is
    // degenerate in value).
    int IntersectConicLine(const SymQuadraticForm& form, const SymScalar& a, const SymScalar& b,
                           const SymScalar& c, SymVector& first, SymVector& second, int& count);

    // Named through the context when there is one.
    SymScalar Named(const SymScalar& value) const;

private:
    SymbolicConstructionContext* m_context; // not owned
    SymbolicLinearSolver m_solver;
};
