/*
 * Evaluates a derivative as the limit at x of a chord gradient. Higher orders recurse: order 3
 * builds a temporary order 2 object, which in turn builds one of order 1 over the original
 * function.
 */
#include "algebra/SCApproximateDerivative.h"

#include "algebra/SCChordGradient.h"
#include "algebra/SCFunctionLimit.h"

SCApproximateDerivative::SCApproximateDerivative(SCFunction* function, int order)
    : m_function(function), m_order(order)
{
}

SCReal SCApproximateDerivative::Evaluate(SCReal x)
{
    SCReal result;
    if (m_order <= 1) {
        SCChordGradient chord(m_function, x);
        SCFunctionLimit{&chord, x}.Evaluate(result);
    } else {
        SCApproximateDerivative lower(m_function, m_order - 1);
        SCChordGradient chord(&lower, x);
        SCFunctionLimit{&chord, x}.Evaluate(result);
    }
    return result;
}

std::unique_ptr<SCFunction> SCApproximateDerivative::Clone() const
{
    // The clone borrows the same function pointer, so that function must outlive it too.
    return std::make_unique<SCApproximateDerivative>(m_function, m_order);
}
