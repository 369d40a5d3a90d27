#pragma once
// Lines at an exact angle to another line, alone or also at a distance. Each
// is its numeric construction with the symbolic mix-in: built from the
// formulas object and then the numeric arguments; its exact step is still to
// come, so a run places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_l_a.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLA : public SymConstructionOn<construct_l_a, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructLAD : public SymConstructionOn<construct_l_a_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
