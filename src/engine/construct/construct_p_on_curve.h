#pragma once
// A point held on a curve (one freedom left) and a point moved along a
// curve by an animation parameter. Their placements come with the point
// constructions; until then they only plan.

#include "engine/construct/pending_construction.h"

class construct_p_on_curve : public pending_construction
{
public:
    construct_p_on_curve(gobject* target, edge* on_curve) : pending_construction(target), edge_(on_curve) {}
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))) && edge_->is_valid(); }
    int free_parameter_count() const override { return 1; }

private:
    edge_ptr edge_;
};

class construct_p_animation : public pending_construction
{
public:
    construct_p_animation(gobject* target, edge* animation) : pending_construction(target), edge_(animation)
    {
    }
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))) && edge_->is_valid(); }
    int free_parameter_count() const override { return 1; }

private:
    edge_ptr edge_;
};
