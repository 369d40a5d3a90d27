#pragma once
// Curve approximations with their exact values: placed with no attached
// point of their own, through one attached point, or through two. Each is its
// numeric construction with the symbolic mix-in.

#include "engine/construct/construct_curve_approximation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCurveApproximation : public SymConstructionOn<construct_curve_approximation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCurveApproximationP : public SymConstructionOn<construct_curve_approximation_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCurveApproximationPP
    : public SymConstructionOn<construct_curve_approximation_p_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
