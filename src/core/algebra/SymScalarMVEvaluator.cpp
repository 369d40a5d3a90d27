/*
 * Pairs functions with variables, differentiates each function by each variable at construction,
 * and later evaluates both sets of expressions at a point whose coordinates follow the order of
 * the variables.
 */
#include "algebra/SymScalarMVEvaluator.h"

#include <algorithm>

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

SymScalarMVEvaluator::SymScalarMVEvaluator(const SymScalarList& functions, const SymScalarList& variables)
{
    m_n = std::min(functions.GetCount(), variables.GetCount());
    m_functionCount = m_n;
    SymScalarListIterator fit(functions);
    SymScalarListIterator vit(variables);
    const SymScalar* f = fit.FirstScalar();
    const SymScalar* v = vit.FirstScalar();
    for (int i = 0; i < m_n; ++i) {
        m_functions.push_back(*f);
        m_variables.push_back(*v);
        f = fit.NextScalar();
        v = vit.NextScalar();
    }
    m_jacobian.reserve(static_cast<std::size_t>(m_n * m_n));
    for (int i = 0; i < m_n; ++i) {
        for (int j = 0; j < m_n; ++j) {
            // Through the handle: stale dependency marks on shared nodes are
            // cleared first and intermediate definitions are entered.
            const SymScalar derivative = m_functions[i].Derivative(m_variables[j]);
            // Appending row by row gives the layout that JacobianEntry indexes: with m_n = 2, the
            // derivative of function 1 by variable 0 lands at 1 * 2 + 0 = 2.
            m_jacobian.push_back(derivative.GetNode()->SimplifiedCopy());
        }
    }
}

void SymScalarMVEvaluator::Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian)
{
    // The caller provides m_n entries in point and values, and m_n * m_n in jacobian.
    for (int i = 0; i < m_n; ++i)
        values[i] = m_functions[i].ValueAt(m_variables.data(), point, m_n);
    for (int k = 0; k < m_n * m_n; ++k)
        jacobian[k] = m_jacobian[k].ValueAt(m_variables.data(), point, m_n);
}
