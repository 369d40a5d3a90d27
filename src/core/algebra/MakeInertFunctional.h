#pragma once
// Hides from polynomial arithmetic the parts it cannot handle: reals,
// absolute values, indeterminates and powers that are not polynomial nodes
// are wrapped, through the polynomial skeleton, in inert nodes carrying a
// tag; RemoveInertFunctional with the same tag unwraps them and leaves the
// wrappers of other tags alone. Used in pairs around gcd computations.

#include <cstdint>

#include "algebra/SymScalarFunctional.h"

class MakeInertFunctional : public SymScalarFunctional
{
public:
    explicit MakeInertFunctional(std::int64_t tag) : m_tag(tag) {}
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    std::int64_t m_tag;
};

class RemoveInertFunctional : public SymScalarFunctional
{
public:
    explicit RemoveInertFunctional(std::int64_t tag) : m_tag(tag) {}
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    std::int64_t m_tag;
};
