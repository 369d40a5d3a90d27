#pragma once
// A conic placed by its equation, exactly. It is the numeric construction
// with the symbolic mix-in: built from the formulas object and then the
// numeric arguments; after a run it records the target's known edges. Its
// exact step is still to come, so a run places the conic numerically and
// leaves its exact conic as it was.

#include "engine/construct/construct_ellipse_equation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructConicEquation : public SymConstructionOn<construct_ellipse_equation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
