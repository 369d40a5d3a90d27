#pragma once
// A circle's centre point that lies on a line puts the circle on the line:
// the point's incidence becomes an incidence of the circle with the line
// (which places the circle's centre on it).

#include "engine/graph/edge_replacement_rule.h"

class c_concentric_incidentl_rule : public edge_replacement_rule
{
public:
    c_concentric_incidentl_rule();
    bool create_replacement_edge() override;
    // Besides the base: the point has its radius-held display flag.
    bool admissible() override;

private:
    gobject* point_;
    gobject* circle_;
    gobject* line_;
};
