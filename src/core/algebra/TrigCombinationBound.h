#pragma once
// A lower bound on the size of what combining products of sines and cosines
// (RecursiveTrigCombineFunctional, then simplification) makes of a tree,
// found without building the combined tree.
//
// The bound covers sums of plain terms and of squares of sums of two or more
// plain terms, where a plain term is a product of rational numbers,
// variables, intermediate variables and at most one sine or cosine of a
// variable or intermediate variable; the root may also be such a sum raised
// to a power that is not multiplied out. The combination turns each product
// and square of sines and cosines in the multiplied-out squares into a sum,
// so the result is a sum of rational multiples of products of variables
// times one sine or cosine of a whole-number combination of the arguments,
// or none. Those functions are linearly independent, so the combined sum
// holds at least one term for each one of them that keeps a non-zero
// coefficient: each distinct sine or cosine that survives is a node of its
// own over at least as many leaves as its argument has variables, and a sum
// of its own when it has more than one. (Other shapes are not all combined
// that far: a square of a single product, for one, becomes a product of
// powers that stays as it is.)
//
// Coefficients are added in floating point, and one that may have cancelled
// counts as cancelled, so the bound never exceeds the exact count.

#include "expr/core/SymScalar.h"

class TrigCombinationBound
{
public:
    // The least complexity that the combined and simplified form of e can
    // have, or -1 where e lies outside the trees described above.
    static int LowerBound(const SymScalar& e);
    // The least complexity that e can have once multiplied out with every
    // power of the function of rewrittenKind (RValue::kSin or kCos) written
    // through its partner (sin^2 = 1 - cos^2, or the reverse), for e a
    // polynomial through sums, products and powers of exponent 1 to 9 in
    // rational numbers, variables, intermediate variables and sines and
    // cosines of those two: the rewritten polynomial is unique, so each
    // monomial that keeps a non-zero coefficient is a term, counted as its
    // leaves and, for each sine or cosine, one node more. -1 elsewhere.
    static int ExpansionLowerBound(const SymScalar& e, int rewrittenKind);
    // Whether ExpansionLowerBound(e, rewrittenKind) reaches bound; a cheap
    // estimate first skips the count where it cannot.
    static bool ExpansionReaches(const SymScalar& e, int rewrittenKind, int bound);
};
