#pragma once
// Lines at a given angle to another line, alone (one freedom left) or also
// at a distance from an object. Their placements come with the line
// constructions; until then they only plan.

#include "engine/construct/pending_construction.h"

class construct_l_a : public pending_construction
{
public:
    construct_l_a(gobject* target, edge* angle) : pending_construction(target), angle_edge_(angle) {}
    bool inputs_ready() const override
    {
        return ready(gobject_ptr(far_end(angle_edge_))) && angle_edge_->is_valid();
    }
    int free_parameter_count() const override { return 1; }

private:
    edge_ptr angle_edge_;
};

class construct_l_a_d : public pending_construction
{
public:
    construct_l_a_d(gobject* target, edge* angle, edge* distance)
        : pending_construction(target), angle_edge_(angle), distance_edge_(distance)
    {
    }
    bool queue_priority() const override { return true; }
    bool inputs_ready() const override
    {
        return ready(gobject_ptr(far_end(angle_edge_)), gobject_ptr(far_end(distance_edge_))) &&
               angle_edge_->is_valid() && distance_edge_->is_valid();
    }

private:
    edge_ptr angle_edge_;
    edge_ptr distance_edge_;
};
