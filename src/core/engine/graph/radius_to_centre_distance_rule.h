#pragma once
// A circle with a given radius, its centre point and a point on it: the
// point lies at that distance from the centre. The radius gives way to the
// distance between the two points, so the centre can be built from the point
// (with whatever else places it) and the circle from its two points.

#include "engine/graph/edge_replacement_rule.h"

class radius_to_centre_distance_rule : public edge_replacement_rule
{
public:
    radius_to_centre_distance_rule();
    bool create_replacement_edge() override;

private:
    gobject* circle_;
    gobject* centre_;
    gobject* on_circle_;
    edge* radius_;
};
