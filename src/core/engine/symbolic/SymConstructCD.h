#pragma once
// Points and circles placed from one constraint (a distance, a radius,
// coordinates or an equation), exactly. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments. Each runs its numeric step first; where that places the target,
// it stores the exact value and sets exact_done. The freedom a single
// distance leaves becomes a new angle or distance parameter, and a circle
// radius nothing gives becomes a new radius parameter.

#include "engine/construct/construct_c_d.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCD : public SymConstructionOn<construct_c_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact step moves the target only onto the evaluated formula of
    // the place the numeric base found.
    bool HasNumericStep() const override { return true; }
    // A point at a distance from a point: the angle parameter takes the
    // direction in which the numeric step found the target, as the number
    // of that direction nearest the one it held (a turn past 0 does not
    // jump by a whole turn).
    bool ReplayNumbers() override;

private:
    // What the last exact run built, for ReplayNumbers: the angle parameter
    // and the two stored trees, when it placed a point about a point.
    // Null handles until a run fills them: a plan's constructions allocate
    // nothing of their own.
    SymScalar m_angle{static_cast<RValue*>(nullptr)};
    SymScalar m_stored[2] = {SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr))};
    int m_side = 0;
    bool m_replayable = false;
};

class SymConstructCDRadius : public SymConstructionOn<construct_c_d_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCRadius : public SymConstructionOn<construct_c_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCCoordinates : public SymConstructionOn<construct_c_coordinates, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCEquation : public SymConstructionOn<construct_c_equation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
