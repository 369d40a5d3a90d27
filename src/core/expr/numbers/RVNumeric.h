#pragma once
// Abstract base of the number leaves (integers, rationals, reals, infinities,
// indeterminate). Exact arithmetic between numbers happens here: when the
// rules of sums, products and powers meet two numbers they ask the first to
// combine itself with the second, and the answer is again a number node (or a
// power node when a power cannot be done exactly). A class that does not know
// the other's kind hands the work to the other (double dispatch), which is
// exact for sums and products since they commute.

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

class RVNumeric : public RValue
{
public:
    bool IsNumeric() const override;
    // A negative number gives its negation and true.
    bool ExtractMinusSign(SymScalar& out) const override;

    virtual SymScalar Times(const SymScalar& other) const = 0;
    virtual SymScalar Plus(const SymScalar& other) const = 0;
    virtual SymScalar Power(const SymScalar& exponent) const = 0;

protected:
    // The other operand as a number, or null when it is not numeric.
    static const RVNumeric* AsNumeric(const SymScalar& other);
};
