#pragma once
// Ellipses placed from a point bound to an axis end or to the centre,
// exactly. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments; after a run it
// records the target's known edges. Their exact step is still to come.

#include "engine/construct/construct_ellipse_c.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructEllipseAx : public SymConstructionOn<construct_ellipse_ax, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructEllipseC : public SymConstructionOn<construct_ellipse_c, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
