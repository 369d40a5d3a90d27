#pragma once
// Lines of a given direction, alone (one freedom left) or also at a
// distance from an object. Their placements come with the line
// constructions; until then they only plan.

#include "engine/construct/pending_construction.h"

class construct_l_dir : public pending_construction
{
public:
    construct_l_dir(gobject* target, edge* direction)
        : pending_construction(target), direction_edge_(direction)
    {
    }
    bool inputs_ready() const override { return direction_edge_->is_valid(); }
    int free_parameter_count() const override { return 1; }

private:
    edge_ptr direction_edge_;
};

class construct_l_dir_d : public pending_construction
{
public:
    construct_l_dir_d(gobject* target, edge* direction, edge* distance)
        : pending_construction(target), direction_edge_(direction), distance_edge_(distance)
    {
    }
    bool inputs_ready() const override
    {
        return ready(gobject_ptr(far_end(distance_edge_))) && direction_edge_->is_valid() &&
               distance_edge_->is_valid();
    }

private:
    edge_ptr direction_edge_;
    edge_ptr distance_edge_;
};
