#pragma once
// Combines the absolute values of a product into one: abs(u)·abs(v)/abs(w)
// becomes abs(u·v/w) times the other factors. A single absolute value is
// left alone.

#include "algebra/SymScalarFunctional.h"

class CombineAbsoluteValuesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
