#pragma once
// Numeric functions for the tests of the walkers, searches and finders: any
// callable as an SCFunction, with a count of its evaluations.

#include <cmath>
#include <functional>
#include <memory>

#include "algebra/SCFunction.h"

class LambdaFunction : public SCFunction
{
public:
    explicit LambdaFunction(std::function<SCReal(SCReal)> body) : m_body(std::move(body)) {}

    SCReal Evaluate(SCReal x) override
    {
        ++evaluations;
        return m_body(x);
    }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<LambdaFunction>(m_body); }

    int evaluations = 0;

private:
    std::function<SCReal(SCReal)> m_body;
};

inline SCReal Indeterminate()
{
    return SCReal(SCReal::kIndeterminate);
}

// Functions of the doubles for table-driven tests: finite results stay
// finite, NaN becomes indeterminate, +-inf the infinities.
inline SCReal FromDouble(double v)
{
    if (std::isnan(v))
        return Indeterminate();
    if (std::isinf(v))
        return SCReal(v > 0 ? SCReal::kPlusInfinity : SCReal::kMinusInfinity);
    return SCReal(v);
}
