#pragma once
// Lines of an exact direction, alone (a new offset parameter) or also at a
// distance from a point or circle. Each is its numeric construction with the
// symbolic mix-in: built from the formulas object and then the numeric
// arguments. The numeric step keeps the direction's multiplier (which way
// the line's normal points) and the side; the exact step reads them and
// stores the exact line.

#include "engine/construct/construct_l_dir.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLDir : public SymConstructionOn<construct_l_dir, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructLDirD : public SymConstructionOn<construct_l_dir_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
