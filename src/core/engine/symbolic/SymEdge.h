#pragma once
// The exact side of a constraint edge: the edge's value as an expression in
// the figure's variables. Symbolic constraint kinds derive from their graph
// edge kind and from this.

#include "engine/symbolic/SymValueCollector.h"
#include "expr/core/SymScalar.h"

class SymEdge
{
public:
    virtual ~SymEdge() = default;

    // A copy of the edge's exact value.
    virtual SymScalar Value() const = 0;
    // Hands the formulas the edge was given to the collector; an edge that
    // keeps none hands nothing.
    virtual void report_values(SymValueCollector&) const {}
};
