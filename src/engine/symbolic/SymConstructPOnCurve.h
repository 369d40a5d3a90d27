#pragma once
// A point held on a curve and a point moved along a curve, with their exact
// parameters. Each is its numeric construction with the symbolic mix-in:
// built from the formulas object and then the numeric arguments; its exact
// step is still to come, so a run places the target numerically and leaves
// exact_done clear.

#include "engine/construct/construct_p_on_curve.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructPOnCurve : public SymConstructionOn<construct_p_on_curve, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructPAnimation : public SymConstructionOn<construct_p_animation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
