#pragma once
// Trigonometric expansion is split between the argument's node, which decides
// how its own shape is taken apart (RValue::SplitDispatch: a sum, a product
// with a small integer factor, anything else), and an expander that knows the
// formulas of one function. The results are built with the handle's
// arithmetic and left unsimplified; the caller simplifies.

#include <cstdint>

class SymScalar;

class TrigExpander
{
public:
    virtual ~TrigExpander() = default;
    // The function of n·x; x is not expanded further.
    virtual SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) = 0;
    // The function of a + b; the parts are expanded in turn.
    virtual SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) = 0;
    // The function of x itself.
    virtual SymScalar Plain(const SymScalar& x) = 0;
};

class SinTrigExpander : public TrigExpander
{
public:
    // Multiples 1 to 6 by their polynomial in sin x and cos x; any other
    // multiple stays one sine.
    SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) override;
    SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) override;
    SymScalar Plain(const SymScalar& x) override;
};

class CosTrigExpander : public TrigExpander
{
public:
    SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) override;
    SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) override;
    SymScalar Plain(const SymScalar& x) override;
};
