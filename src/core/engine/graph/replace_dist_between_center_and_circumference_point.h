#pragma once
// A point on a circle at a known distance from the circle's centre point
// gives the circle's radius: the distance becomes a radius constraint.
// The numeric rule carries the distance's number; the exact rule, the one the
// figure uses, carries its formula.

#include "engine/graph/edge_replacement_rule.h"

class replace_dist_between_center_and_circumference_point : public edge_replacement_rule
{
public:
    replace_dist_between_center_and_circumference_point();
    bool create_replacement_edge() override;
    // Besides the base: the circle is not consumed and has no radius
    // constraint yet.
    bool admissible() override;

protected:
    gobject* circle_;
    gobject* centre_;
    gobject* on_circle_;
    edge* distance_;
};

class sym_replace_dist_between_center_and_circumference_point
    : public replace_dist_between_center_and_circumference_point
{
public:
    bool create_replacement_edge() override;
};
