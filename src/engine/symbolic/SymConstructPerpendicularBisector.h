#pragma once
// The perpendicular bisector of two points and the mid line of two lines,
// exactly. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments; its exact step is
// still to come, so a run places the target numerically and leaves exact_done
// clear.

#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructPerpendicularBisector
    : public SymConstructionOn<construct_perpendicular_bisector, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructAngleBisectorMidLine
    : public SymConstructionOn<construct_angle_bisector_mid_line, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
