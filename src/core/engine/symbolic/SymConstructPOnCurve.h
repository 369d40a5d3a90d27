#pragma once
// A point held on a curve and a point moved along a curve, with their exact
// parameters. Each is its numeric construction with the symbolic mix-in:
// built from the formulas object and then the numeric arguments. A point
// held on a curve gets a new curve parameter started where it was placed; a
// moved point sits at the animation's parameter. Both take their numeric
// position from the exact point when that is finite.

#include "engine/construct/construct_p_on_curve.h"
#include "engine/symbolic/SymConstruction.h"

class SymPoint;

class SymConstructPOnCurve : public SymConstructionOn<construct_p_on_curve, true, false>
{
public:
    SymConstructPOnCurve(SymConstructionFormulas* formulas, gbasic_geomobj* target, edge* onCurve)
        : SymConstructionOn(formulas, target, onCurve), tie_(onCurve)
    {
    }
    // Nothing exact when the curve did not get its numeric value.
    void construct() override;

private:
    edge_ptr tie_;
};

class SymConstructPAnimation : public SymConstructionOn<construct_p_animation, true, false>
{
public:
    SymConstructPAnimation(SymConstructionFormulas* formulas, gbasic_geomobj* target, edge* animation)
        : SymConstructionOn(formulas, target, animation), animation_(animation)
    {
    }
    // Nothing exact unless the curve and the target are placed.
    void construct() override;

private:
    edge_ptr animation_;
};

// The exact point of a curve, circle, line or segment at parameter t; false,
// out untouched, for an object without an exact part.
bool ExactPointAtParameter(const gobject* curve, const SymScalar& t, SymPoint& out);
