#pragma once
// The tangent relation of a curve, a point on it and the tangent line there.
// Whichever member is peeled first, the tangent line is the one built.
// Removing any member removes the relation with its edges and its line.

#include "engine/graph/grelation.h"

class gline;

class gcurve_tangent : public grelation
{
public:
    // Throws std::invalid_argument when a member is null.
    gcurve_tangent(gobject* curve, gobject* point, gline* line);

    int type_code() const override { return 72; }
    bool propagate_removal() override;
    // With the curve and the line selected or marked, marks itself and the
    // point.
    void propagate_group_mark() override;

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* curve, gobject* point, gobject* line) const override;
};
