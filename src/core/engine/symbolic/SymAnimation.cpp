/*
 * Pairs an animation's numeric parameter with an exact one; a new number replaces the exact
 * formula as well.
 */
#include "engine/symbolic/SymAnimation.h"

SymAnimation::SymAnimation(gobject* point, gobject* curve, const SymScalar& parameter)
    : QuantitativeSymTwin(point, curve, SCReal(0), SCReal(0), SCReal(1)), parameter_(parameter), start_(0),
      end_(1)
{
}

void SymAnimation::set_number(const SCReal& x)
{
    parameter_ = SymScalar(x);
    set_parameter(x);
}
