#pragma once
// Circles at exact distances from three objects. The numeric step places the
// circle and records the sides and the configuration of the drawn solution;
// the exact step builds the same circle from the objects' exact values by the
// formula for the kinds of the three inputs and stores it, or invalidates the
// construction when no admissible circle exists.

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/symbolic/SymConstruction.h"
#include "geom/SymCircle.h"

class SymConstructCDDD : public SymConstructionOn<construct_c_d_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // Fills out and answers 0, or a non-zero flag when there is no circle.
    int BuildSymbolicCircle(SymCircle& out);

    // Configuration tests on the graph around the target.
    // The inputs touch each other pairwise and the target touches all three.
    bool AllMutuallyTangent() const;
    // v touches p and q, and the target touches all three inputs.
    bool TouchesBothAndAll(const gobject* v, const gobject* p, const gobject* q) const;
    // The target lies on one object and touches another that the first lies on.
    bool IsIncidentTangentPair(const edge* e1, const edge* e2) const;
    bool HasIncidentTangentPair() const;
    // The target through points p and q touching line l at one of them.
    bool TryCircleTangentAtPoint(const gobject* p, const gobject* q, const gobject* l, SymCircle& out,
                                 int& flag) const;
};
