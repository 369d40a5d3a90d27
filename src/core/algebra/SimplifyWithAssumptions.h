#pragma once
// Simplification with assumptions: absolute values, signs, arc tangents of
// tangents, powers of zero and piecewise expressions are replaced by the
// branch that holds at the current values of the variables, and the
// condition of each choice is recorded as an assumption (expression > 0 or
// expression < 0). Intermediate variables are not entered.

#include "algebra/SymScalarFunctional.h"
#include "expr/nary/SymScalarList.h"

class SimplifyWithAssumptionsFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
    // The assumptions collected by the walk, in the order they were made.
    const SymScalarList& GetAssumptions() const { return m_assumptions; }

private:
    void Assume(const SymScalar& expression, int sense);
    void VisitArcTangent(SymScalar& handle);

    SymScalarList m_assumptions;
};

// The whole pass on a copy of x: the simplified result, wrapped with the
// assumptions that still mean something (normalised, containing a variable,
// without duplicates). found tells whether the answer carries any.
SymScalar SimplifyWithAssumptions(const SymScalar& x, bool& found);

// The value of e at the current values of its variables, computed afresh
// without disturbing the pass stamps of a walk in progress.
SCReal CurrentValue(const SymScalar& e);
