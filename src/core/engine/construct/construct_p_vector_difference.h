#pragma once
// A point at a vector offset from a base point: the edge's vector runs from
// its first end to its second.

#include "engine/construct/point_construction.h"

class construct_p_vector_difference : public point_construction
{
public:
    construct_p_vector_difference(gbasic_geomobj* target, edge* difference);
    ~construct_p_vector_difference() override;

    bool inputs_ready() const override { return ready(base_); }
    // Stores base + v (or base - v when the target is the edge's first end)
    // with valid and has_value, so a target that an earlier run invalidated
    // is placed again as soon as its base is; a vector that is not finite
    // invalidates.
    void construct() override;
    const edge_ptr& difference_edge() const { return edge_; }
    const gobject_ptr& base() const { return base_; }
    bool target_is_first() const { return target_is_first_ != 0; }

private:
    edge_ptr edge_;
    gobject_ptr base_;
    uint8_t target_is_first_;
};
