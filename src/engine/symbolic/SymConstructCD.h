#pragma once
// Points and circles placed from one constraint (a distance, a radius,
// coordinates or an equation), exactly. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments. Given coordinates store their exact point; the other kinds'
// exact step is still to come, so a run places their target numerically and
// leaves exact_done clear.

#include "engine/construct/construct_c_d.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCD : public SymConstructionOn<construct_c_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCDRadius : public SymConstructionOn<construct_c_d_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCRadius : public SymConstructionOn<construct_c_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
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
};
