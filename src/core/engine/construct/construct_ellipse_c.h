#pragma once
// Constructions that place an ellipse from points bound to its centre or to
// the ends of its axes. What the points leave open (the shape, the turn, the
// side of the centre) is taken from the ellipse's current value, so that a
// dragged point carries the ellipse along continuously. The inputs are the far
// ends of the constraints, re-derived on every refresh.

#include "engine/construct/construction.h"
#include "engine/graph/gellipse.h"

#include <initializer_list>

// The shared body of the five kinds.
class ellipse_axes_construction : public construction
{
public:
    static constexpr int kMaxConstraints = 3;

    ~ellipse_axes_construction() override;

    bool inputs_ready() const override;
    // Clears the target's marks, then marks this invalid.
    void invalidate() override;
    // Stores the conic the kind gives and marks the target.
    void construct() override;
    bool solution_exists() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    // The kind's rule on the target's value `current`; 0 and `out` written
    // on success.
    virtual int compute_conic(const s_ellipse& current, s_ellipse& out) const = 0;

protected:
    ellipse_axes_construction(gellipse* target, std::initializer_list<edge*> constraints, bool asks_inputs);

    s_point input(int i) const { return inputs_[i]->as_point(); }
    gobject* input_object(int i) const { return inputs_[i].Get(); }

private:
    RefCountPtr<gellipse> target_;
    edge_ptr edges_[kMaxConstraints];
    gobject_ptr inputs_[kMaxConstraints];
    int count_ = 0;
    // Whether solution_exists first asks inputs_ready.
    bool asks_inputs_;
};

// The centre: the ellipse moved onto it.
class construct_ellipse_c : public ellipse_axes_construction
{
public:
    construct_ellipse_c(gellipse* target, edge* centre) : ellipse_axes_construction(target, {centre}, false)
    {
    }

    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// One axis end: the ellipse moved so that the end of its first semi-axis
// (selector nonzero) or of its second (selector zero) lies on the point.
class construct_ellipse_ax : public ellipse_axes_construction
{
public:
    construct_ellipse_ax(gellipse* target, edge* axis_end, int selector)
        : ellipse_axes_construction(target, {axis_end}, false), selector_(selector)
    {
    }

    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;

private:
    int selector_;
};

// One end of each axis: the centre on the circle over the two ends, on the
// side where the current centre lies.
class construct_ellipse_ax_ax : public ellipse_axes_construction
{
public:
    construct_ellipse_ax_ax(gellipse* target, edge* first, edge* second)
        : ellipse_axes_construction(target, {first, second}, false)
    {
    }

    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// The centre and one axis end: the other semi-axis keeps the current length
// of the axis the point does not lie on.
class construct_ellipse_c_ax : public ellipse_axes_construction
{
public:
    construct_ellipse_c_ax(gellipse* target, edge* centre, edge* axis_end)
        : ellipse_axes_construction(target, {centre, axis_end}, true)
    {
    }

    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// The centre and one end of each axis.
class construct_ellipse_c_ax_ax : public ellipse_axes_construction
{
public:
    construct_ellipse_c_ax_ax(gellipse* target, edge* centre, edge* first, edge* second)
        : ellipse_axes_construction(target, {centre, first, second}, true)
    {
    }

    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};
