#pragma once
// The slope of the chord of a function from a fixed base point x0:
// (f(x) - f(x0)) / (x - x0). Its limit at x0 is the derivative; at x0 itself
// it is indeterminate (0 times infinity).

#include "algebra/SCFunction.h"

class SCChordGradient : public SCFunction
{
public:
    // f(x0) is evaluated once, here. The function is not owned.
    SCChordGradient(SCFunction* function, SCReal x0);

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SCFunction* m_function;
    SCReal m_x0;
    SCReal m_f0;
};
