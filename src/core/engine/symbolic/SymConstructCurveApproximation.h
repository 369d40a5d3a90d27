#pragma once
// Curve approximations with their exact values: placed with no attached
// point of their own, through one attached point, or through two. Each is its
// numeric construction with the symbolic mix-in; after a valid numeric fit
// it sets the exact start and step (or end) of the approximation: from the
// attached points' exact curve parameters, with new curve parameters for the
// ends no point of its own fixes.

#include "engine/construct/construct_curve_approximation.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCurveApproximation : public SymConstructionOn<construct_curve_approximation, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCurveApproximationP : public SymConstructionOn<construct_curve_approximation_p, true, false>
{
public:
    SymConstructCurveApproximationP(SymConstructionFormulas* formulas, gcurve_approximation* target,
                                    edge* sample)
        : SymConstructionOn(formulas, target, sample), sample_(sample)
    {
    }
    void construct() override;

private:
    edge_ptr sample_;
};

class SymConstructCurveApproximationPP
    : public SymConstructionOn<construct_curve_approximation_p_p, true, false>
{
public:
    SymConstructCurveApproximationPP(SymConstructionFormulas* formulas, gcurve_approximation* target,
                                     edge* first, edge* second)
        : SymConstructionOn(formulas, target, first, second), first_(first), second_(second)
    {
    }
    void construct() override;

private:
    edge_ptr first_;
    edge_ptr second_;
};
