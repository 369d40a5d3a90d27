#pragma once
// The exact side of a constraint edge: the edge's value as an expression in
// the figure's variables. Symbolic constraint kinds derive from their graph
// edge kind and from this.

#include "expr/core/SymScalar.h"

class SymEdge
{
public:
    virtual ~SymEdge() = default;

    // A copy of the edge's exact value.
    virtual SymScalar Value() const = 0;
};
