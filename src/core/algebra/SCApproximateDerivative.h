#pragma once
// The derivative of a given order of a function, approximated as the limit
// of chord gradients: order 1 from the function's own chords, order n from
// the chords of the order n - 1 derivative. A derivative whose limit cannot
// be established is indeterminate. Each evaluation costs up to 22
// evaluations of the next lower order, so only low orders are practical.

#include "algebra/SCFunction.h"

class SCApproximateDerivative : public SCFunction
{
public:
    // The function is not owned; order is at least 1.
    SCApproximateDerivative(SCFunction* function, int order);

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

    int Order() const { return m_order; }

private:
    SCFunction* m_function;
    int m_order;
};
