#pragma once
// A line given by an exact equation. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; its exact step is still to come, so a run places the target
// numerically and leaves exact_done clear.

#include "engine/construct/construct_l_equation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLEquation : public SymConstructionOn<construct_l_equation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
