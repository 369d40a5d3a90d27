#pragma once
// The basic simplification strategies and the two fixed sequences built from
// them: the quick simplification (expansion with squares of sines and
// hyperbolic cosines rewritten, tried on every non-polynomial part) and the
// full simplification (expansion, trigonometric and rational forms, factoring).
// Every strategy works on a copy; its result is kept by TrySimplify only when
// it is less complex.

#include "algebra/ExpressionMorpher.h"

// Answers its input (the same node).
class NullMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override { return e; }
};

// The expression over one denominator.
class RationalSimplifyMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
};

// Every node, operands first, over one denominator.
class RecursiveRationalSimplifyMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
};

// Every sum over its common denominator.
class FactorLiteMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
};

// Products of exponentials combined; only tried where an exponential occurs.
class ExpCombineMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
    bool IsApplicable(const SymScalar& e) override;
};

class TrigExpressionMorpher : public ExpressionMorpher
{
protected:
    ~TrigExpressionMorpher() = default;
};

// Even powers of one function rewritten through its partner: kind is
// RValue::kSin, kCos, kSinh or kCosh.
class SinSquaredRemovalMorpher : public TrigExpressionMorpher
{
public:
    explicit SinSquaredRemovalMorpher(int kind) : m_kind(kind) {}
    SymScalar Morph(const SymScalar& e) override;
    bool IsApplicable(const SymScalar& e) override;

private:
    int m_kind;
};

// Trigonometric expansion, expansion, one denominator, then products of
// sines and cosines combined again.
class TrigSimplifyMorpher : public TrigExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
    // Stops before combining where TrigCombinationBound shows the combined
    // form to measure at least bound.
    bool MorphBelow(const SymScalar& e, int bound, SymScalar& result) override;
    // Only where a sine or cosine occurs.
    bool IsApplicable(const SymScalar& e) override;
};

// Expansion in which, where they occur, squares of the functions of kinds a
// and b are rewritten through their partners; fractional powers of sums are
// split before the expansion.
class ExpandAndSinSquaredRemovalMorpher : public ExpressionMorpher
{
public:
    ExpandAndSinSquaredRemovalMorpher(int kindA, int kindB) : m_kindA(kindA), m_kindB(kindB) {}
    SymScalar Morph(const SymScalar& e) override;
    // Stops before expanding where TrigCombinationBound shows the expansion
    // to measure at least bound.
    bool MorphBelow(const SymScalar& e, int bound, SymScalar& result) override;
    bool IsExpanding() override { return true; }

private:
    int m_kindA;
    int m_kindB;
};

class QuickSimplifyMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
};

class FullSimplifyMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override;
};

// An expression, or an equation whose right side is zero, in two variables
// rewritten as a polynomial in them in canonical monomial order; anything
// that lacks one of the variables, and any other equation, is answered as it
// is.
class BivariatePolynomialMorpher : public ExpressionMorpher
{
public:
    BivariatePolynomialMorpher(const SymScalar& x, const SymScalar& y) : m_x(x), m_y(y) {}
    SymScalar Morph(const SymScalar& e) override;

private:
    SymScalar m_x;
    SymScalar m_y;
};

// Decides whether two expressions are equal.
class ExpressionComparison
{
public:
    virtual ~ExpressionComparison() = default;
    virtual bool Equal(const SymScalar& a, const SymScalar& b) = 0;
};

// Equal when the difference simplifies to zero; a difference that is a real
// number counts as zero below 1e-6 in magnitude.
class SimplifyExpressionComparison : public ExpressionComparison
{
public:
    bool Equal(const SymScalar& a, const SymScalar& b) override;
};
