#pragma once
// The tangent to a curve at a point, with its exact line. It is the numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. The exact line is the curve's tangent at the
// point's exact parameter, oriented like the drawn line, and the drawn line
// is then taken from it.

#include "engine/construct/construct_curve_tangent.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCurveTangent : public SymConstructionOn<construct_curve_tangent, true, false>
{
public:
    SymConstructCurveTangent(SymConstructionFormulas* formulas, gobject* curve, gobject* point, gline* target)
        : SymConstructionOn(formulas, curve, point, target), curve_(curve), point_(point)
    {
    }
    // A point moved by an animation is first put at the animation's value.
    void construct() override;

private:
    gobject_ptr curve_;
    gobject_ptr point_;
};
