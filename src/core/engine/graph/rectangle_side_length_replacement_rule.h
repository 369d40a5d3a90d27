#pragma once
// A quadrilateral with at least three exact right angles is a rectangle,
// whose opposite sides are equal: the known side A-B gives the side C-D.

#include "engine/graph/edge_replacement_rule.h"

class rectangle_side_length_replacement_rule : public edge_replacement_rule
{
public:
    rectangle_side_length_replacement_rule();
    bool create_replacement_edge() override;
    // Besides the base: three of the four corners are exact right angles.
    bool admissible() override;

    // Whether the first constraint between the two lines is an angle whose
    // exact value is pi/2 or 3 pi/2.
    static bool is_right_angle(const gobject* l1, const gobject* l2);

private:
    gobject* sides_[4];
    edge* ab_;
};
