#pragma once
// Lines at given distances: from one object (the line keeps its direction,
// one freedom left), from two objects (a common tangent of two circles or a
// line at given distances from two points), and the parallel at a distance
// from a line (a distance edge of weight 2).

#include "engine/construct/line_construction.h"

class construct_l_d : public line_construction
{
public:
    construct_l_d(gline* target, edge* e);
    ~construct_l_d() override;

    bool inputs_ready() const override { return ready(given_) && edge_->is_valid(); }
    void construct() override;
    int free_parameter_count() const override { return 1; }
    void refresh() override;
    void setup();
    int side() const { return side_; }

protected:
    int side_ = 1;
    edge_ptr edge_;
    gobject_ptr given_;
};

class construct_l_d_d : public line_construction
{
public:
    construct_l_d_d(gline* target, edge* a, edge* b);
    ~construct_l_d_d() override;

    bool inputs_ready() const override
    {
        return ready(object_a_, object_b_) && edge_a_->is_valid() && edge_b_->is_valid();
    }
    void construct() override;
    // Whether a line with the two distances exists now; stores nothing.
    bool solution_exists() override;
    void refresh() override;
    void setup();
    // +1 or -1: the line's orientation against the way from the first point
    // to the second; 0 while the two points meet and no run has told it.
    int branch() const { return branch_; }

protected:
    // 0 with the line in out, 1 when there is no such line, 2 for a distance
    // that is not finite.
    int solve(s_line& out) const;
    static bool PointsApart(const gobject& a, const gobject& b);
    // The orientation that agrees with the line's normal.
    int BranchAlong(const s_line& line) const;

    int branch_ = 1;
    int side_a_ = 1;
    int side_b_ = 1;
    edge_ptr edge_a_;
    edge_ptr edge_b_;
    gobject_ptr object_a_;
    gobject_ptr object_b_;
};

class construct_l_parallel_d : public line_construction
{
public:
    construct_l_parallel_d(gline* target, edge* e);
    ~construct_l_parallel_d() override;

    bool inputs_ready() const override { return ready(given_) && edge_->is_valid(); }
    void construct() override;
    void refresh() override;
    void setup();

protected:
    int side_ = 1;
    uint8_t same_orientation_ = 1;
    edge_ptr edge_;
    gobject_ptr given_;
};
