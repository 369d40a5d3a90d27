#pragma once
// Circles at exact distances from three objects. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments; its exact step is still to come, so a run
// places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCDDD : public SymConstructionOn<construct_c_d_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
