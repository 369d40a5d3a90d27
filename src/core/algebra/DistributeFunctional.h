#pragma once
// Root-only visitors that node rules apply to single operands through
// RValue::VisitOperands: DistributeFunctional multiplies each operand by a
// factor and multiplies the product out; PowerFunctional raises each operand
// to an exponent by the power rule.

#include "algebra/SymScalarFunctional.h"

class DistributeFunctional : public SymScalarFunctional
{
public:
    explicit DistributeFunctional(const SymScalar& factor) : m_factor(factor) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_factor;
};

class PowerFunctional : public SymScalarFunctional
{
public:
    explicit PowerFunctional(const SymScalar& exponent) : m_exponent(exponent) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_exponent;
};
