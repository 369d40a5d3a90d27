/*
 * Evaluates a stored expression numerically at a given value of its stored variable; a clone is
 * built from the same pair.
 */
#include "algebra/SymScalarFunction.h"

SymScalarFunction::SymScalarFunction(const SymScalar& body, const SymScalar& variable)
    : m_body(body), m_variable(variable)
{
}

SCReal SymScalarFunction::Evaluate(SCReal x)
{
    return m_body.ValueAt(m_variable, x);
}

std::unique_ptr<SCFunction> SymScalarFunction::Clone() const
{
    return std::make_unique<SymScalarFunction>(m_body, m_variable);
}
