#pragma once
// Every point of the perpendicular bisector of P and Q is as far from Q as
// from P. A point O on the bisector at a known distance from P is at that
// distance from Q: O's incidence with the bisector gives way to the distance
// O-Q, so Q can be built from O (a point on a circle about O) and the
// bisector from P and Q afterwards. The known distance may be one that
// another rewrite derived in the same planning run.

#include "engine/graph/edge_replacement_rule.h"

class perpendicular_bisector_distance_rule : public edge_replacement_rule
{
public:
    perpendicular_bisector_distance_rule();
    // Matches only an incidence of a point with a line that a perpendicular
    // bisector relation makes, so most incidences are passed over before the
    // pattern is matched.
    bool try_replace(constraint_engine& engine, edge& real_edge) override;
    bool create_replacement_edge() override;

private:
    gobject* point_;
    gobject* near_;
    gobject* far_;
    gobject* bisector_;
    edge* distance_;
};
