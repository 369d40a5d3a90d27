#pragma once
// Callback of RValue::SplitDispatch: the trigonometric expanders take the
// argument of a sine or cosine apart through it (sin(a + b), sin(n·x), ...).

#include <cstdint>

class SymScalar;

class TrigExpander
{
public:
    virtual ~TrigExpander() = default;
    // The function of n·x.
    virtual SymScalar ExpandMultiple(const SymScalar& x, std::int16_t n) = 0;
    // The function of a + b.
    virtual SymScalar ExpandSum(const SymScalar& a, const SymScalar& b) = 0;
    // The function of x itself.
    virtual SymScalar Plain(const SymScalar& x) = 0;
};
