#pragma once
// Strategies that carry out operation nodes standing for work still to be
// done: a definite integral, a solve request, an implicitize request, an
// unevaluated sum, and an equation product = 0 whose constant factors can be
// dropped. Each answers the node's result, or its input (the same node) when
// the work cannot be done or the node is of another kind, so they can be
// applied blindly to every node of a tree.

#include "algebra/ExpressionMorpher.h"

class DoIntegralMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& x) override;
    bool IsApplicable(const SymScalar& x) override;
};

class PerformSolveMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& x) override;
    bool IsApplicable(const SymScalar& x) override;
};

class PerformImplicitizationMorpher : public ExpressionMorpher
{
public:
    explicit PerformImplicitizationMorpher(bool assumptions) : m_assumptions(assumptions) {}
    SymScalar Morph(const SymScalar& x) override;
    bool IsApplicable(const SymScalar& x) override;

private:
    bool m_assumptions;
};

class EvaluateSumsMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& x) override;
    bool IsApplicable(const SymScalar& x) override;
};

class SimplifyEquationMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& x) override;
    bool IsApplicable(const SymScalar& x) override;
};
