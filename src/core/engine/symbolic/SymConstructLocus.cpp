/*
 * Has a locus rebuild its formulas once the object at the far end of its dependency edge is ready,
 * and marks step and locus either constructed together or invalid together.
 */
#include "engine/symbolic/SymConstructLocus.h"

#include "engine/symbolic/SymGAbstractLocus.h"

SymConstructLocus::SymConstructLocus(SymConstructionFormulas* formulas, SymGAbstractLocus* locus,
                                     edge* dependency)
    : SymConstruction(formulas), edge_(dependency), locus_(locus)
{
    refresh();
}

SymConstructLocus::~SymConstructLocus()
{
    locus_.Reset();
    other_.Reset();
    edge_.Reset();
}

void SymConstructLocus::refresh()
{
    // With no edge, other_ becomes null instead of the edge being dereferenced.
    other_ = edge_ ? edge_->other_end(locus_.Get()) : nullptr;
}

void SymConstructLocus::invalidate()
{
    invalidate_with_target(*locus_);
}

void SymConstructLocus::construct()
{
    auto* locus = static_cast<SymGAbstractLocus*>(locus_.Get());
    if (!locus->update_formulas()) {
        // Not constructed: the locus has no value in this run.
        locus_->set_state(gobject::kExactDone, false);
        // Runs after kExactDone is cleared, and takes the locus down with the step.
        invalidate();
        return;
    }
    locus_->set_display(gobject::kHasValue);
    locus_->set_state(gobject::kValid | gobject::kExactDone);
    mark_constructed();
}
