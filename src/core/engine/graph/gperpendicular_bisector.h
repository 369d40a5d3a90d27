#pragma once
// The perpendicular bisector relation of points A and B and the line L: L
// from A and B, or one point as the other's mirror image in L. The relation
// makes L itself when it is attached without one.

#include "engine/graph/grelation.h"

class gbasic_geomobj;
class gline;

class gperpendicular_bisector : public grelation
{
public:
    // Throws std::invalid_argument when a or b is null; a null line is made
    // in attach.
    gperpendicular_bisector(gbasic_geomobj* a, gbasic_geomobj* b, gline* line = nullptr);

    int type_code() const override { return 62; }

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* line) const override;
    // A new line from the points' current positions.
    gobject_ptr create_result(constraint_engine& engine) override;
};
