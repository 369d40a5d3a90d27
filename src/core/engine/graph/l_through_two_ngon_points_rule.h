#pragma once
// A line through two adjacent vertices of a regular polygon is the line of
// the side between them: the first vertex's incidence becomes a side
// constraint of the line with the polygon.

#include "engine/graph/edge_replacement_rule.h"

class l_through_two_ngon_points_rule : public edge_replacement_rule
{
public:
    l_through_two_ngon_points_rule();
    bool create_replacement_edge() override;
    // Besides the base: the two vertex indices differ by exactly 1.
    bool admissible() override;

private:
    gobject* line_;
    gobject* ngon_;
    edge* vertex1_;
    edge* vertex2_;
};
