#pragma once
// The midpoint of two points and the point dividing two points in a ratio,
// with their exact values: each runs its numeric construction, then stores
// the exact point built from the inputs' exact points.

#include "engine/construct/construct_mid_point.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructMidpoint : public SymConstructionOn<construct_mid_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructProportionalpoint : public SymConstructionOn<construct_proportional_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
