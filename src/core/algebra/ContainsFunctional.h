#pragma once
// Boolean searches over a tree: for a sub-expression (canonical equality) or
// for a node kind. The plain forms walk the whole tree without entering
// intermediate variables, the Poly forms only the polynomial skeleton (sums,
// products, positive integer powers), the recursive form also the definitions
// of intermediate variables, each shared node once.

#include "algebra/SymScalarFunctional.h"

class ContainsFunctional : public OrSymScalarFunctional
{
public:
    explicit ContainsFunctional(const SymScalar& target) : m_target(target) {}
    bool Test(const RValue& node) override;

private:
    SymScalar m_target;
};

class PolyContainsFunctional : public PolyOrSymScalarFunctional
{
public:
    explicit PolyContainsFunctional(const SymScalar& target) : m_target(target) {}
    bool Test(const RValue& node) override;

private:
    SymScalar m_target;
};

class RecursiveContainsFunctional : public RecursiveOrSymScalarFunctional
{
public:
    explicit RecursiveContainsFunctional(const SymScalar& target) : m_target(target) {}
    bool EnterIntermediateVariables() const override { return true; }
    bool Test(const RValue& node) override;

private:
    SymScalar m_target;
};

class ContainsTypeFunctional : public OrSymScalarFunctional
{
public:
    explicit ContainsTypeFunctional(int kind) : m_kind(kind) {}
    bool Test(const RValue& node) override;

private:
    int m_kind;
};

class PolyContainsTypeFunctional : public PolyOrSymScalarFunctional
{
public:
    explicit PolyContainsTypeFunctional(int kind) : m_kind(kind) {}
    bool Test(const RValue& node) override;

private:
    int m_kind;
};

// What ContainsTypeFunctional finds in e. Trees of sums, products, powers,
// one-operand functions and leaves are searched straight down their
// operands; any other tree is searched by the functional.
bool ContainsKind(const SymScalar& e, int kind);
