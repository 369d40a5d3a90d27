#pragma once
// The two forms of a congruence, exactly. Each is its numeric construction
// with the symbolic mix-in: built from the formulas object and then the
// numeric arguments; its refresh starts the context's parameters again and
// then constructs, as the numeric refresh does. Its exact step gives the
// congruence its exact place (the centre C and the distance's exact value
// |AB|, or the exact perpendicular bisector of A and B), which the endpoint
// built from it reads.

#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCongruenceEndpoint : public SymConstructionOn<construct_congruence_endpoint, true, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCongruenceMidpoint : public SymConstructionOn<construct_congruence_midpoint, true, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
