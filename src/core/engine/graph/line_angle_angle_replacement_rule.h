#pragma once
// Directed angles between three lines add up: the angles L2 to L1 and L1 to
// L3 give the angle L2 to L3, which replaces the angle between L1 and L3.

#include "engine/graph/edge_replacement_rule.h"

class line_angle_angle_replacement_rule : public edge_replacement_rule
{
public:
    line_angle_angle_replacement_rule();
    bool create_replacement_edge() override;
    // Besides the base: neither matched angle is consumed.
    bool admissible() override;

private:
    gobject* l1_;
    gobject* l2_;
    gobject* l3_;
    edge* a12_;
    edge* a13_;
};
