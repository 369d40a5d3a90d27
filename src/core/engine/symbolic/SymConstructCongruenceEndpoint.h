#pragma once
// The two forms of a congruence, exactly. Each is its numeric construction
// with the symbolic mix-in: built from the formulas object and then the
// numeric arguments; its refresh starts the context's parameters again and
// then constructs, as the numeric refresh does. Its exact step is still to
// come, so a run places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCongruenceEndpoint : public SymConstructionOn<construct_congruence_endpoint, true, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCongruenceMidpoint : public SymConstructionOn<construct_congruence_midpoint, true, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
