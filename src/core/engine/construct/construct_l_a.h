#pragma once
// Lines at a given angle to another line: construct_l_a keeps one freedom
// (the line turns about its crossing with the reference, or its base point
// when parallel); construct_l_a_d also puts it at a distance from a point or
// circle.

#include "engine/construct/line_construction.h"

class construct_l_a : public line_construction
{
public:
    construct_l_a(gline* target, edge* angle);
    ~construct_l_a() override;

    bool inputs_ready() const override { return ready(reference_) && angle_edge_->is_valid(); }
    void construct() override;
    int free_parameter_count() const override { return 1; }
    // Takes the reference again and the turning sense from the edge.
    void refresh() override;

    int orientation() const { return orientation_; }

protected:
    int orientation_ = 0;
    edge_ptr angle_edge_;
    gobject_ptr reference_;
};

class construct_l_a_d : public line_construction
{
public:
    construct_l_a_d(gline* target, edge* angle, edge* distance);
    ~construct_l_a_d() override;

    bool queue_priority() const override { return true; }
    bool inputs_ready() const override
    {
        return ready(reference_, distance_object_) && angle_edge_->is_valid() && distance_edge_->is_valid();
    }
    void construct() override;
    void refresh() override;
    void setup();

protected:
    int side_ = 1;
    int orientation_ = 0;
    edge_ptr angle_edge_;
    edge_ptr distance_edge_;
    gobject_ptr reference_;
    gobject_ptr distance_object_;
};

// The angle an angle edge asks of a line: its value, plus pi for orientation
// bit 0, negated when `orientation` is set.
SCReal oriented_angle(const edge& angle, int orientation);
// The turning sense of an angle edge seen from `target`: bit 1 of its
// orientation, inverted when the target is the edge's first end.
int angle_orientation(const edge& angle, const gobject* target);
