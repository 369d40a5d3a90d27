#pragma once
// Lines at given distances: from one object (one freedom left), from two
// objects, and the parallel at a distance from a line (a distance edge of
// weight 2). Their placements come with the line constructions; until then
// they only plan.

#include "engine/construct/pending_construction.h"

class construct_l_d : public pending_construction
{
public:
    construct_l_d(gobject* target, edge* e) : pending_construction(target), edge_(e) {}
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))) && edge_->is_valid(); }
    int free_parameter_count() const override { return 1; }

private:
    edge_ptr edge_;
};

class construct_l_d_d : public pending_construction
{
public:
    construct_l_d_d(gobject* target, edge* a, edge* b) : pending_construction(target), edge_a_(a), edge_b_(b)
    {
    }
    bool inputs_ready() const override
    {
        return ready(gobject_ptr(far_end(edge_a_)), gobject_ptr(far_end(edge_b_))) && edge_a_->is_valid() &&
               edge_b_->is_valid();
    }

private:
    edge_ptr edge_a_;
    edge_ptr edge_b_;
};

class construct_l_parallel_d : public pending_construction
{
public:
    construct_l_parallel_d(gobject* target, edge* e) : pending_construction(target), edge_(e) {}
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))) && edge_->is_valid(); }

private:
    edge_ptr edge_;
};
