#pragma once
// A point at a focus of a conic, exactly. It is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; it starts the context's parameters again before its refresh and
// records nothing after a run. After the numeric step the point takes the
// exact focus of the conic's exact value that matches the chosen numeric
// focus; a conic without foci or without an exact value gives none.

#include "engine/construct/construct_c_conic_focus.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCConicFocus : public SymConstructionOn<construct_c_conic_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
