#pragma once
// A line given by an exact equation: the equation's line, with its three
// coefficients negated when the equation's normal points against the drawn
// line's.

#include "engine/construct/construct_l_equation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructLEquation : public SymConstructionOn<construct_l_equation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
