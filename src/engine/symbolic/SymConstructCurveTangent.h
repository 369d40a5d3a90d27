#pragma once
// The tangent to a curve at a point, with its exact line. It is the numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments; its exact step is still to come, so a run
// places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_curve_tangent.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCurveTangent : public SymConstructionOn<construct_curve_tangent, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
