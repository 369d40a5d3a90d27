#pragma once
// Constructions that rebuild a central conic (an ellipse, a hyperbola or a
// parabola) on every run from the constraints that fix it: its foci
// (conic-focus edges) and points on it (point-on-curve edges). What the
// constraints leave open (its shape, a focus, its centre, or a member of a
// family of conics) is taken from the conic's current value, so the conic
// moves continuously. A degenerate result, or a current value of a kind the
// construction cannot continue (a line pair), invalidates the conic and keeps
// its previous value.

#include "engine/construct/construction.h"
#include "engine/graph/gellipse.h"

#include <initializer_list>

// The shared body: inputs are the far ends of the constraints, in order.
class central_conic_construction : public construction
{
public:
    static constexpr int kMaxConstraints = 5;

    ~central_conic_construction() override;

    bool inputs_ready() const override;
    // Clears the target's valid and has_value; the construction's own
    // validity bytes are left alone.
    void invalidate() override;
    // Stores the conic the constraints give and marks the target, or
    // invalidates.
    void construct() override;
    // Whether the current figure gives a usable conic, for the kinds that ask
    // (those that read the current conic's kind); true for the others.
    bool solution_exists() override;
    void set_target_freedom() override { set_freedom(*target_, freedom_); }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    // The conic from the inputs and the target's current value: 0 and `out`
    // written when it is usable (is_usable_conic), 1 otherwise.
    int solve(const s_ellipse& current, s_ellipse& out) const;

protected:
    central_conic_construction(gellipse* target, std::initializer_list<edge*> constraints, int kind,
                               int freedom, bool checks_solution);

    // The kind's rule; 0 on success. Nonzero for a current kind it cannot
    // continue.
    virtual int compute_conic(const s_ellipse& current, s_ellipse& out) const = 0;

    s_point input(int i) const { return inputs_[i]->as_point(); }
    gobject* input_object(int i) const { return inputs_[i].Get(); }
    // The focus index of constraint i; -1 when it is not a focus constraint.
    int focus_index(int i) const;
    const edge_ptr& constraint(int i) const { return edges_[i]; }

    // 0 selects the ellipse formulas, any other value the hyperbola's.
    int kind_;

private:
    RefCountPtr<gellipse> target_;
    edge_ptr edges_[kMaxConstraints];
    gobject_ptr inputs_[kMaxConstraints];
    int count_ = 0;
    int freedom_;
    bool checks_solution_;
};

// One focus: the other focus and the second semi-axis kept.
class construct_central_conic_focus : public central_conic_construction
{
public:
    construct_central_conic_focus(gellipse* target, edge* focus, int kind)
        : central_conic_construction(target, {focus}, kind, 0, true)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// Both foci: the second semi-axis kept.
class construct_central_conic_focus_focus : public central_conic_construction
{
public:
    construct_central_conic_focus_focus(gellipse* target, edge* first, edge* second, int kind)
        : central_conic_construction(target, {first, second}, kind, 0, true)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// One point on the curve: the foci kept (a parabola keeps its focus and axis).
class construct_central_conic_oncurve : public central_conic_construction
{
public:
    construct_central_conic_oncurve(gellipse* target, edge* on_curve, int kind)
        : central_conic_construction(target, {on_curve}, kind, 0, true)
    {
    }

    // The point-on-curve constraint must be valid as well.
    bool inputs_ready() const override;

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// Two points: the centre kept.
class construct_central_conic_oncurve2 : public central_conic_construction
{
public:
    construct_central_conic_oncurve2(gellipse* target, edge* first, edge* second)
        : central_conic_construction(target, {first, second}, 0, 2, false)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// Three points: the centre kept.
class construct_central_conic_oncurve3 : public central_conic_construction
{
public:
    construct_central_conic_oncurve3(gellipse* target, edge* first, edge* second, edge* third)
        : central_conic_construction(target, {first, second, third}, 0, 2, false)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// Four points: the conic through them nearest to the current one.
class construct_central_conic_oncurve4 : public central_conic_construction
{
public:
    construct_central_conic_oncurve4(gellipse* target, edge* first, edge* second, edge* third, edge* fourth)
        : central_conic_construction(target, {first, second, third, fourth}, 0, 1, false)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// Five points: the conic through them.
class construct_central_conic_oncurve5 : public central_conic_construction
{
public:
    construct_central_conic_oncurve5(gellipse* target, edge* first, edge* second, edge* third, edge* fourth,
                                     edge* fifth)
        : central_conic_construction(target, {first, second, third, fourth, fifth}, 0, 0, false)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// A point on the curve and one focus: the other focus kept (a parabola keeps
// its axis direction).
class construct_central_conic_oncurve_focus : public central_conic_construction
{
public:
    construct_central_conic_oncurve_focus(gellipse* target, edge* on_curve, edge* focus, int kind)
        : central_conic_construction(target, {on_curve, focus}, kind, 0, true)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};

// A point on the curve and both foci.
class construct_central_conic_oncurve_focus_focus : public central_conic_construction
{
public:
    construct_central_conic_oncurve_focus_focus(gellipse* target, edge* on_curve, edge* first, edge* second,
                                                int kind)
        : central_conic_construction(target, {on_curve, first, second}, kind, 0, true)
    {
    }

protected:
    int compute_conic(const s_ellipse& current, s_ellipse& out) const override;
};
