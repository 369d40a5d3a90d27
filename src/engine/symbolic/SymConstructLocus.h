#pragma once
// The plan's step for a locus or envelope: once the traced object is placed
// (it is the other end of the dependency edge), the locus rebuilds its
// formulas and counts as placed and exact. A traced object without an exact
// value in this run leaves the locus without value rather than with the
// formulas of an earlier run.

#include "engine/construct/construction.h"
#include "engine/symbolic/SymConstruction.h"

class SymGAbstractLocus;

class SymConstructLocus : public construction, public SymConstruction
{
public:
    SymConstructLocus(SymConstructionFormulas* formulas, SymGAbstractLocus* locus, edge* dependency);
    ~SymConstructLocus() override;

    bool inputs_ready() const override { return ready(other_); }
    void invalidate() override;
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    // The other end of the dependency edge, seen from the locus.
    void refresh() override;
    gobject_ptr target() const override { return locus_; }

private:
    edge_ptr edge_;
    gobject_ptr other_;
    gobject_ptr locus_;
};
