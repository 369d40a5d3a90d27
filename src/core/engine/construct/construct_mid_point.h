#pragma once
// The midpoint of two points, or an endpoint from the midpoint and the other
// endpoint; and the point dividing two points in a ratio t, or an endpoint
// from such a point.

#include "engine/construct/point_construction.h"

class construct_mid_point : public point_construction
{
public:
    // With is_midpoint the target is the midpoint of first and second;
    // without, first is the midpoint and the target the other endpoint.
    construct_mid_point(gobject* first, gobject* second, gbasic_geomobj* target, bool is_midpoint);
    ~construct_mid_point() override;

    bool inputs_ready() const override { return ready(first_, second_); }
    void construct() override;

protected:
    gobject_ptr first_;
    gobject_ptr second_;
    int32_t is_midpoint_;
};

class construct_proportional_point : public construct_mid_point
{
public:
    // The three modes: which of A, B and R = (1 - t) A + t B is the target.
    enum : int32_t { kTargetA = 0, kTargetB = 1, kTargetR = 2 };

    // `ratio` holds t as its numeric_value. Mode 2: first A, second B;
    // mode 1: first R, second A; mode 0: first R, second B.
    construct_proportional_point(gobject* first, gobject* second, gbasic_geomobj* target, gobject* ratio,
                                 int32_t mode);
    ~construct_proportional_point() override;

    // A ratio that is not finite, or 0 (mode 1) or 1 (mode 0), invalidates.
    void construct() override;
    const gobject_ptr& ratio() const { return ratio_; }
    int32_t mode() const { return mode_; }

private:
    gobject_ptr ratio_;
    int32_t mode_;
};
