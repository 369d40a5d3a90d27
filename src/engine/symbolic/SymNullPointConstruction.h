#pragma once
// Free objects: a point or circle, a line, or a translation that the planner
// leaves free, and which take new free parameters. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. A free line takes a new direction and offset
// parameter; the point's and translation's exact step is still to come, so a
// run places them numerically and leaves exact_done clear.

#include "engine/construct/null_construction.h"
#include "engine/symbolic/SymConstruction.h"

class SymNullPointConstruction : public SymConstructionOn<null_construction, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymNullLineConstruction : public SymConstructionOn<null_construction, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymNullTranslationConstruction : public SymConstructionOn<null_construction, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
