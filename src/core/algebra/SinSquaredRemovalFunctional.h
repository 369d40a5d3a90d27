#pragma once
// Removes even powers of one trigonometric or hyperbolic function through the
// polynomial skeleton: sin(x)^n becomes a power of 1 - cos(x)^2 (times sin(x)
// for odd n), and likewise for cos, sinh and cosh. Exponents are read only
// when they fit a signed 16-bit value.

#include "algebra/SymScalarFunctional.h"

class SinSquaredRemovalFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    // kind: RValue::kSin, kCos, kSinh or kCosh.
    explicit SinSquaredRemovalFunctional(int kind) : m_kind(kind) {}
    void Visit(SymScalar& handle) override;
    // Whether the walk from the root of e would rewrite any node.
    bool WouldRewrite(const SymScalar& e) const;

private:
    int m_kind;
};
