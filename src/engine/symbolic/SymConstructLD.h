#pragma once
// Lines at exact distances from one or two objects, and the parallel at a
// distance. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments. The line at one
// distance and the parallel store their exact line; the line at two
// distances' exact step is still to come, so a run places it numerically and
// leaves exact_done clear.

#include "engine/construct/construct_l_d.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLD : public SymConstructionOn<construct_l_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructLDD : public SymConstructionOn<construct_l_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructLParallelD : public SymConstructionOn<construct_l_parallel_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
