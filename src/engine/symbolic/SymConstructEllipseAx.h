#pragma once
// Ellipses placed from a point bound to an axis end or to the centre,
// exactly. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments; after a run it
// records the target's known edges. After a successful numeric step each
// stores the exact ellipse: the given point exact, the rest new parameters
// valued at the drawn ellipse (exact_done stays as the run left it).

#include "engine/construct/construct_ellipse_c.h"
#include "engine/symbolic/SymConstruction.h"

class SymEllipse;

class SymConstructEllipseAx : public SymConstructionOn<construct_ellipse_ax, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructEllipseC : public SymConstructionOn<construct_ellipse_c, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    int BuildSymbolicConic(SymEllipse& out);
};
