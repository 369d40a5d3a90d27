#pragma once
// Multiplies out a sum raised to a small non-negative integer power, or a
// product of sums, in one pass over a sparse form of their terms: each term is a coefficient times a
// product of powers of atoms (variables, intermediate variables and
// elementary functions), kept as a packed exponent vector. Like terms meet in
// a hash table with machine-word coefficients (widened to BigInteger when a
// coefficient overflows), and nodes are built once, for the final terms only.
// The answer is the one that multiplying the sum by itself step by step
// gives: the same terms, built the same way, in the same canonical order.
// A product of sums goes through the same machinery as a power, the factors
// taken in operand order.

#include <cstdint>

#include "expr/core/SymScalar.h"

class ProductRValue;
class SumRValue;

class SparsePowerExpander
{
public:
    // base^n multiplied out into result, for n >= 2. False (result untouched)
    // when a term lies outside the sparse form; the caller then multiplies
    // step by step. Throws AlgebraException exactly where the step-by-step
    // product does: when the base, or a partial power base^i with 1 < i < n,
    // holds more than kMaxExpansionOperands terms.
    static bool Expand(const SumRValue& base, std::uint16_t n, SymScalar& result);

    // A product of two or more operands, one or more of them sums (the others
    // being numbers, atoms and products of powers of atoms), multiplied out
    // into result. False (result untouched) for anything else; the caller
    // then multiplies step by step.
    // Throws AlgebraException exactly where the step-by-step product does:
    // when an operand sum, or a partial product of the first i operands with
    // 1 < i < operand count, holds more than kMaxExpansionOperands terms.
    static bool ExpandProduct(const ProductRValue& product, SymScalar& result);
};
