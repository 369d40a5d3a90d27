#pragma once
// The plan's step for a curve fixed by its typed formulas: the function
// equation edge hands its expression (or, for a parametric curve, its two
// formulas) to the curve, which finds its free parameters again. Nothing is
// solved and nothing fails; the curve counts as placed and exact.

#include "engine/construct/construction.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructFunctionEquation : public construction, public SymConstruction
{
public:
    SymConstructFunctionEquation(SymConstructionFormulas* formulas, gobject* curve, edge* equation);
    ~SymConstructFunctionEquation() override;

    void invalidate() override { invalidate_with_target(*curve_); }
    void set_target_freedom() override { set_freedom(*curve_, 0); }
    void construct() override;
    void after_construct() override { RecordKnownEdges(target()); }
    gobject_ptr target() const override { return curve_; }

private:
    edge_ptr equation_;
    gobject_ptr curve_;
};
