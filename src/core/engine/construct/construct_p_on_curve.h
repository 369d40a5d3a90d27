#pragma once
// A point held on a curve (one freedom left: it is projected back onto the
// curve from where it was dragged) and a point moved along a curve by an
// animation parameter. Both take the curve again from the edge at every
// refresh.

#include "engine/construct/point_construction.h"

class construct_p_on_curve : public point_construction
{
public:
    construct_p_on_curve(gbasic_geomobj* target, edge* on_curve);
    ~construct_p_on_curve() override;

    bool inputs_ready() const override { return ready(curve_) && edge_->is_valid(); }
    // Projects the current position by the edge's mode word; a mode the
    // curve does not answer keeps the position. Never fails.
    void construct() override;
    int free_parameter_count() const override { return 1; }
    void refresh() override;

private:
    edge_ptr edge_;
    gobject_ptr curve_;
};

class construct_p_animation : public point_construction
{
public:
    construct_p_animation(gbasic_geomobj* target, edge* animation);
    ~construct_p_animation() override;

    bool inputs_ready() const override { return ready(curve_) && edge_->is_valid(); }
    void construct() override;
    int free_parameter_count() const override { return 1; }
    void refresh() override;

private:
    edge_ptr edge_;
    gobject_ptr curve_;
};
