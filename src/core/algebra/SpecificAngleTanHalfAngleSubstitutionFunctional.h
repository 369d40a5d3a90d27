#pragma once
// Tangent half-angle substitution for one angle: every sine, cosine,
// hyperbolic sine and hyperbolic cosine whose argument u contains the angle
// is written in t = tan(u/2) (tanh(u/2) for the hyperbolic pair).

#include "algebra/SymScalarFunctional.h"

class SpecificAngleTanHalfAngleSubstitutionFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit SpecificAngleTanHalfAngleSubstitutionFunctional(const SymScalar& angle) : m_angle(angle) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalar m_angle;
};
