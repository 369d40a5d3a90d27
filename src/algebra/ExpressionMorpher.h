#pragma once
// A simplification strategy: turns one expression into another and never
// modifies its input. Strategies are stack objects or members and are never
// deleted through this base.

#include "expr/core/SymScalar.h"

class ExpressionMorpher
{
public:
    virtual SymScalar Morph(const SymScalar& e) = 0;
    // Whether trying the strategy on e makes sense.
    virtual bool IsApplicable(const SymScalar&) { return true; }
    virtual bool IsExpanding() { return false; }
    // The measure by which results are accepted.
    virtual int Complexity(const SymScalar& e) { return e.Complexity(); }

protected:
    ~ExpressionMorpher() = default;
};
