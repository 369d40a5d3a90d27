#pragma once
// Free objects: a point or circle, a line, or a translation that the planner
// leaves free, and which take new free parameters. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. A free line takes a new direction and offset
// parameter, a free point or circle new coordinates (and radius); the
// translation's exact step is still to come, so a run leaves it without
// exact_done.

#include "engine/construct/null_construction.h"
#include "engine/symbolic/SymConstruction.h"
#include "geom/s_point.h"

class SymNullPointConstruction : public SymConstructionOn<null_construction, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    // The point or circle keeps its drawn place; its coordinates (and a
    // circle's radius, unless given) become new parameters.
    void construct() override;
    // The numeric base places the target; the exact step only adds its formula.
    bool HasNumericStep() const override { return true; }
    // A free point at the very place of the last run, holding the formula
    // that run left, with its edges consumed as then.
    bool repeats(const construction& previous) const override;
    void note_run() override;
    void take_run_of(const construction& previous) override;
    // A free point's parameters take the numbers of where it is now.
    bool ReplayNumbers() override;

private:
    s_point m_seen;
    bool m_seenPoint = false;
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
    void construct() override;
};
