#pragma once
// Distances along a line add up: with three points A, B, C on one line and
// the distances A-B and B-C known, the distance B-C becomes the distance A-C,
// the sum or difference of the two as the points' order says.

#include "engine/graph/edge_replacement_rule.h"

class p_dp_dp_online_replacement_rule : public edge_replacement_rule
{
public:
    p_dp_dp_online_replacement_rule();
    bool create_replacement_edge() override;

private:
    gobject* a_;
    gobject* b_;
    gobject* c_;
    edge* ab_;
    edge* bc_;
};
