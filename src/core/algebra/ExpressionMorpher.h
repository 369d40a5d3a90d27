#pragma once
// A simplification strategy: turns one expression into another and never
// modifies its input. Strategies are stack objects or members and are never
// deleted through this base.
//
// Strategies are composed rather than inherited: a strategy is tried on an
// expression (TrySimplify) and its result is kept only when it is strictly
// less complex than what it replaces.

#include "expr/core/SymScalar.h"

class SymScalarFunctional;

class ExpressionMorpher
{
public:
    virtual SymScalar Morph(const SymScalar& e) = 0;
    // Morph as TrySimplify asks for it: false, with result untouched, where
    // the strategy can tell without finishing that its result would measure
    // at least bound (and so be rejected). By default Morph, always true.
    virtual bool MorphBelow(const SymScalar& e, int bound, SymScalar& result);
    // Whether trying the strategy on e makes sense.
    virtual bool IsApplicable(const SymScalar&) { return true; }
    virtual bool IsExpanding() { return false; }
    // The measure by which results are accepted: at least 1 for any tree.
    virtual int Complexity(const SymScalar& e) { return e.Complexity(); }

    // Replaces e by the strategy's result when that is strictly less complex.
    // An either-or node has its alternatives tried one after the other (the
    // second only when the first did not change) and is rebuilt in any case.
    // AlgebraException is absorbed: the answer is then false and e keeps what
    // it held when the exception was thrown. Cancellation passes through.
    // A tree that measures 1 is kept without calling Morph.
    bool TrySimplify(SymScalar& e);
    // TrySimplify on every operand of every non-polynomial node, bottom-up,
    // and finally on e itself. Terms of sums, factors of products and bases
    // of positive integer powers are only tried as part of their polynomial.
    // An operand identical to one tried before (see RepeatedOperandMemo)
    // takes that one's outcome unless reuseRepeatedOperands is false; the
    // result is the same either way. Always answers false.
    bool SimplifyRecursively(SymScalar& e, bool reuseRepeatedOperands = true);

protected:
    ~ExpressionMorpher() = default;
};

// The shape of most simplification steps: a copy of x is rebuilt into a tree
// of its own, the visitor is applied to it and, when asked, the result is
// replaced by its simplified copy.
SymScalar ApplyStep(const SymScalar& x, SymScalarFunctional& visitor, bool simplify = true);

// The node's simplified copy (intermediate variables answer themselves).
SymScalar SimplifiedCopyOf(const SymScalar& x);

// Whether a and b are equal in the canonical order (the whole trees, not
// only their root kinds).
bool CanonicallyEqual(const SymScalar& a, const SymScalar& b);

// A copy of x rebuilt into operator nodes of its own.
SymScalar RebuiltCopy(const SymScalar& x);
