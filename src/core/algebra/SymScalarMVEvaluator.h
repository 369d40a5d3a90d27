#pragma once
// A square system given by expressions: the functions and their Jacobian,
// differentiated symbolically once at construction, evaluated at a point by
// setting all variables at once.

#include <vector>

#include "algebra/MVNewtonSolver.h"
#include "expr/core/SymScalar.h"

class SymScalarList;

class SymScalarMVEvaluator : public MVEvaluator
{
public:
    // n is the shorter of the two lists; only the first n functions and the
    // first n variables are used.
    SymScalarMVEvaluator(const SymScalarList& functions, const SymScalarList& variables);
    ~SymScalarMVEvaluator() = default;

    void Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian) override;
    int Dimension() const override { return m_n; }
    int FunctionCount() const override { return m_functionCount; }

    // Entry [i * n + j]: d function_i / d variable_j, simplified.
    const SymScalar& JacobianEntry(int i, int j) const
    {
        return m_jacobian[static_cast<std::size_t>(i * m_n + j)];
    }

private:
    int m_functionCount = 0;
    int m_n = 0;
    std::vector<SymScalar> m_variables;
    std::vector<SymScalar> m_functions;
    std::vector<SymScalar> m_jacobian;
};
