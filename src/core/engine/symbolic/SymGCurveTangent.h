#pragma once
// The tangent relation of a curve, a point on it and the tangent line there,
// as the engine holds it: the numeric relation with the formulas handle, so
// that the line placed through it also gets its exact value.

#include "engine/graph/gcurve_tangent.h"
#include "engine/symbolic/SymGeomObj.h"

class SymGCurveTangent : public gcurve_tangent, public SymGeomObj
{
public:
    void accept(gobjectVisitor& visitor) override;
    // Throws std::invalid_argument when a member is null.
    SymGCurveTangent(SymConstructionFormulas* formulas, gobject* curve, gobject* point, gline* line)
        : gcurve_tangent(curve, point, line), SymGeomObj(formulas)
    {
    }

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* curve, gobject* point, gobject* line) const override;
};
