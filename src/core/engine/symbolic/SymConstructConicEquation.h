#pragma once
// A conic placed by its equation, exactly. It is the numeric construction
// with the symbolic mix-in: built from the formulas object and then the
// numeric arguments; after a run it records the target's known edges. The
// exact step gives the conic the equation's exact conic, turned to point like
// the numeric conic just placed, and then places the conic numerically from
// that exact conic.

#include "engine/construct/construct_ellipse_equation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructConicEquation : public SymConstructionOn<construct_ellipse_equation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
