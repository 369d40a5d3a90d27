#pragma once
// Free objects: a point or circle, a line, or a translation that the planner
// leaves free, and which take new free parameters. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments; its exact step is still to come, so a run
// places the target numerically and leaves exact_done clear.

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
};

class SymNullTranslationConstruction : public SymConstructionOn<null_construction, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
