#pragma once
// The perpendicular bisector of two points and the mid line of two lines,
// exactly: each runs its numeric construction and, when that placed the
// target, stores the exact line.

#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructPerpendicularBisector
    : public SymConstructionOn<construct_perpendicular_bisector, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructAngleBisectorMidLine
    : public SymConstructionOn<construct_angle_bisector_mid_line, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
