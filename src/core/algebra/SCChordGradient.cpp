/*
 * Wraps a function as its difference quotient from a fixed point; a clone shares that function and
 * evaluates the base value again.
 */
#include "algebra/SCChordGradient.h"

SCChordGradient::SCChordGradient(SCFunction* function, SCReal x0)
    : m_function(function), m_x0(x0), m_f0(function->Evaluate(x0))
{
}

SCReal SCChordGradient::Evaluate(SCReal x)
{
    return (m_function->Evaluate(x) - m_f0) * (x - m_x0).Reciprocal();
}

std::unique_ptr<SCFunction> SCChordGradient::Clone() const
{
    return std::make_unique<SCChordGradient>(m_function, m_x0);
}
