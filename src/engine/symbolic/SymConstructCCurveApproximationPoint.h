#pragma once
// A sample point of a curve approximation; it starts the context's parameters
// again before every refresh. Each is its numeric construction with the
// symbolic mix-in: built from the formulas object and then the numeric
// arguments; its exact step is still to come, so a run places the target
// numerically and leaves exact_done clear.

#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCCurveApproximationPoint
    : public SymConstructionOn<construct_c_curve_approximation_point, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
