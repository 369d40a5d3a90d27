#pragma once
// Points and circles at exact distances from two objects. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments; its exact step is still to come, so a run
// places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_c_d_d.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCDD : public SymConstructionOn<construct_c_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCDDRadius : public SymConstructionOn<construct_c_d_d_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCDDFreeRadius : public SymConstructionOn<construct_c_d_d_free_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
