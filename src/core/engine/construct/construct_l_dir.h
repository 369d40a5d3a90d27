#pragma once
// Lines of a given direction: construct_l_dir turns the line about its base
// point (one freedom left); construct_l_dir_d also puts it at a distance
// from a point or circle.

#include "engine/construct/line_construction.h"

class construct_l_dir : public line_construction
{
public:
    construct_l_dir(gline* target, edge* direction);
    ~construct_l_dir() override;

    bool inputs_ready() const override { return direction_edge_->is_valid(); }
    void construct() override;
    int free_parameter_count() const override { return 1; }
    void refresh() override;
    void setup();
    int branch() const { return branch_; }

protected:
    int branch_ = 1;
    edge_ptr direction_edge_;
};

class construct_l_dir_d : public line_construction
{
public:
    construct_l_dir_d(gline* target, edge* direction, edge* distance);
    ~construct_l_dir_d() override;

    bool inputs_ready() const override
    {
        return ready(distance_object_) && direction_edge_->is_valid() && distance_edge_->is_valid();
    }
    void construct() override;
    void refresh() override;
    void setup();

protected:
    int side_ = 1;
    int branch_ = 1;
    edge_ptr direction_edge_;
    edge_ptr distance_edge_;
    gobject_ptr distance_object_;
};

// +1 when the line the direction edge gives points its normal along the
// target's current one, else -1. An edge not in slope form always answers +1.
int direction_branch(const edge& direction, const gline& target);
