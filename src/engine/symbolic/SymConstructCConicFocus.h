#pragma once
// A point at a focus of a conic, exactly. It is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; it starts the context's parameters again before its refresh and
// records nothing after a run. Its exact step is still to come, so a run
// places the point numerically and leaves exact_done clear.

#include "engine/construct/construct_c_conic_focus.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCConicFocus : public SymConstructionOn<construct_c_conic_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
