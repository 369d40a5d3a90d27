#pragma once
// A sample point of a curve approximation; it starts the context's parameters
// again before every refresh. It is its numeric construction with the
// symbolic mix-in: built from the formulas object and then the numeric
// arguments; its exact point is the base curve's point at the node's exact
// parameter, start + node * step (exact_done stays clear).

#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCCurveApproximationPoint
    : public SymConstructionOn<construct_c_curve_approximation_point, false, true>
{
public:
    SymConstructCCurveApproximationPoint(SymConstructionFormulas* formulas, gbasic_geomobj* target,
                                         edge* sample)
        : SymConstructionOn(formulas, target, sample), sample_(sample)
    {
    }
    void construct() override;

private:
    edge_ptr sample_;
};
