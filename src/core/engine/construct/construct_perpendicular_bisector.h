#pragma once
// The two derived lines: the perpendicular bisector of two points and the
// mid line of the angle two lines form.

#include "engine/construct/line_construction.h"

class construct_perpendicular_bisector : public line_construction
{
public:
    construct_perpendicular_bisector(gobject* a, gobject* b, gline* target);
    ~construct_perpendicular_bisector() override;

    bool inputs_ready() const override { return ready(a_, b_); }
    void construct() override;
    const gobject_ptr& first_point() const { return a_; }
    const gobject_ptr& second_point() const { return b_; }

private:
    gobject_ptr a_;
    gobject_ptr b_;
};

class construct_angle_bisector_mid_line : public line_construction
{
public:
    // s1 and s2 are +1 or -1 (-1 takes a line's normal negated).
    construct_angle_bisector_mid_line(gobject* l1, gobject* l2, int s1, int s2, gline* target);
    ~construct_angle_bisector_mid_line() override;

    bool inputs_ready() const override { return ready(l1_, l2_); }
    // Parallel lines have no mid line: the target is invalidated.
    void construct() override;
    int flip() const { return flip_; }
    const gobject_ptr& first_line() const { return l1_; }
    const gobject_ptr& second_line() const { return l2_; }
    int first_orientation() const { return s1_; }
    int second_orientation() const { return s2_; }

private:
    gobject_ptr l1_;
    gobject_ptr l2_;
    int s1_;
    int s2_;
    int flip_ = 1;
};
