#pragma once
// The plan's step for a locus or envelope: once the traced object is placed
// (it is the other end of the dependency edge), the locus rebuilds its
// formulas and counts as placed and exact. When the locus cannot compute its
// formulas (the traced object has no exact value in this run) the step
// invalidates itself and the locus, rather than keep an earlier run's
// formulas.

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
