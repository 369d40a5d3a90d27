#pragma once
// A symbolic expression in one variable presented as a numeric function, for
// the plotting, root-finding and extremum code.

#include <memory>

#include "algebra/SCFunction.h"
#include "expr/core/SymScalar.h"

class SymScalarFunction : public SCFunction
{
public:
    SymScalarFunction(const SymScalar& body, const SymScalar& variable) : m_body(body), m_variable(variable)
    {
    }

    // The body's value with the variable at x; each call is a new evaluation
    // pass, and the variable's own value does not change.
    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SymScalar m_body;
    SymScalar m_variable;
};
