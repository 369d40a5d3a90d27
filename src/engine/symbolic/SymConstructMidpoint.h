#pragma once
// The midpoint of two points and the point dividing two points in a ratio,
// with their exact values. Each is its numeric construction with the symbolic
// mix-in: built from the formulas object and then the numeric arguments; its
// exact step is still to come, so a run places the target numerically and
// leaves exact_done clear.

#include "engine/construct/construct_mid_point.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructMidpoint : public SymConstructionOn<construct_mid_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructProportionalpoint : public SymConstructionOn<construct_proportional_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
