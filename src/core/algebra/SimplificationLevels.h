#pragma once
// Simplification in stages of increasing effort. The background evaluation
// runs levels 0 to 4 one after another, each on the result of the one
// before; a substitution runs one level on a copy. Each level works on copies
// and answers a new handle; the definitions of intermediate variables that
// the input shares with the result are simplified in place by levels 0 and 1.
//
//   0  intermediate variables first: trivial ones substituted, equal ones
//      shared, each definition quick-simplified once; quick simplification;
//      solve and sum nodes carried out
//   1  intermediate variables substituted and quick-simplified, then quick
//      and trigonometric simplification
//   2  nothing
//   3  the core pipeline, then integral, implicitize and equation nodes
//   4  the core pipeline on small expressions, then, when asked, rounds of
//      simplification with assumptions while an absolute value or sign is
//      left (at most kMaxAssumptionRounds rounds)
//  -1  levels 1, 2, 3 and 4 in a row
// Any other level answers the input unchanged.

#include "algebra/ExpressionMorpher.h"

// Expressions from this many nodes on skip the core pipeline at level 4.
inline constexpr int kLevel4NodeLimit = 150;
// Level 4 stops after this many rounds even when a round recreated an
// absolute value or a sign.
inline constexpr int kMaxAssumptionRounds = 8;

SymScalar SimplifyAtLevel(const SymScalar& input, bool assumptions, int level);
SymScalar SimplifyAllLevels(const SymScalar& input, bool assumptions);
// The main rewriting pipeline: absolute values combined, rational forms,
// either-or and if-zero nodes removed, sums factored, squares of cosines and
// hyperbolic sines rewritten, roots of negative quantities paired, and an
// expression or zero-sided equation in X and Y put in polynomial form.
SymScalar CoreSimplify(const SymScalar& x);
SymScalar QuickThenTrigSimplify(const SymScalar& x);

class FullSubstituteAndSimplifyMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override { return SimplifyAllLevels(e, false); }
    // The form test programs call on each measured value.
    SymScalar Apply(const SymScalar& e) { return Morph(e); }
};

// Substitution of intermediate variables by their use: a variable is
// substituted when its definition is smaller than the size threshold, or its
// size times its uses is below the product threshold.
class PartialSubstituteAndSimplifyMorpher : public ExpressionMorpher
{
public:
    PartialSubstituteAndSimplifyMorpher(int sizeThreshold, int productThreshold, bool assumptions)
        : m_sizeThreshold(sizeThreshold), m_productThreshold(productThreshold), m_assumptions(assumptions)
    {
    }
    SymScalar Morph(const SymScalar& e) override { return PartialSimplifyAtLevel(e, -1); }
    // Level 1, 2 or 3, or -1 for the three in a row; others answer x.
    SymScalar PartialSimplifyAtLevel(const SymScalar& x, int level);

private:
    int m_sizeThreshold;
    int m_productThreshold;
    bool m_assumptions;
};
