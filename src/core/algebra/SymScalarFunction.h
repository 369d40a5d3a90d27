#pragma once
// An expression in one variable as a numeric function: evaluating it sets the
// variable and evaluates the expression in a new evaluation pass. Plots,
// curve items, draggable curves and numeric solving build these and hand
// them to the walkers and finders.
//
// Evaluation writes into the shared variable node and advances the
// evaluation counter, so two evaluations over the same tree must not run at
// the same time.

#include "algebra/SCFunction.h"
#include "expr/core/SymScalar.h"

class SymScalarFunction : public SCFunction
{
public:
    SymScalarFunction(const SymScalar& body, const SymScalar& variable);

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

    const SymScalar& Body() const { return m_body; }
    const SymScalar& Variable() const { return m_variable; }

private:
    SymScalar m_body;
    SymScalar m_variable;
};
