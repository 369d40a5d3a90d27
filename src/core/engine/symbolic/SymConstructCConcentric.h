#pragma once
// Circles concentric with another, alone, at a distance or with a given
// radius, exactly. Each is its numeric construction with the symbolic mix-in:
// built from the formulas object and then the numeric arguments. The centre
// is the partner's exact centre; a radius nothing gives becomes a new radius
// parameter, one a distance-like edge gives is built from that edge.

#include "engine/construct/construct_c_concentric.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCConcentric : public SymConstructionOn<construct_c_concentric, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The numeric base places the circle; the exact step only adds its formula.
    bool HasNumericStep() const override { return true; }
};

class SymConstructCConcentricD : public SymConstructionOn<construct_c_concentric_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // Unless the inputs are of kinds the exact step refuses.
    bool HasNumericStep() const override;
};

// The radius constraint's exact value is the radius; one whose number is not
// finite invalidates before anything is placed.
class SymConstructCConcentricRadius : public SymConstructionOn<construct_c_concentric_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
