#pragma once
// Lines of an exact direction, alone or also at a distance. Each is its
// numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; its exact step is still to come, so
// a run places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_l_dir.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLDir : public SymConstructionOn<construct_l_dir, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructLDirD : public SymConstructionOn<construct_l_dir_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
