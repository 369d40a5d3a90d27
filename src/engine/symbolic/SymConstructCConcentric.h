#pragma once
// Circles concentric with another, alone, at a distance or with a given
// radius, exactly. Each is its numeric construction with the symbolic mix-in:
// built from the formulas object and then the numeric arguments; its exact
// step is still to come, so a run places the target numerically and leaves
// exact_done clear.

#include "engine/construct/construct_c_concentric.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCConcentric : public SymConstructionOn<construct_c_concentric, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCConcentricD : public SymConstructionOn<construct_c_concentric_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCConcentricRadius : public SymConstructionOn<construct_c_concentric_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
