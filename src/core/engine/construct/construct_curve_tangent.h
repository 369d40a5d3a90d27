#pragma once
// The tangent line to a curve at a point on it, at the curve parameter the
// point remembers.

#include "engine/construct/line_construction.h"

// What a curve object gives the tangent construction: its tangent line at a
// point and parameter.
class tangent_curve
{
public:
    virtual ~tangent_curve() = default;
    virtual s_line tangent_at(const s_point& p, const SCReal& t) const = 0;
};

class construct_curve_tangent : public line_construction
{
public:
    construct_curve_tangent(gobject* curve, gobject* point, gline* target);
    ~construct_curve_tangent() override;

    bool inputs_ready() const override { return ready(curve_, point_); }
    // A curve that gives no tangent invalidates.
    void construct() override;

private:
    gobject_ptr curve_;
    gobject_ptr point_;
};
