#pragma once
// The placements of a curve approximation: start and step fitted so that the
// points attached to its nodes sit on them.

#include "engine/construct/construction.h"

class gcurve_approximation;

// Fitted through two attached points that are not its own edges.
class construct_curve_approximation : public construction
{
public:
    explicit construct_curve_approximation(gcurve_approximation* target);
    ~construct_curve_approximation() override;

    void invalidate() override;
    void construct() override;
    void set_target_freedom() override;
    gobject_ptr target() const override;

protected:
    // Fits start and step through p1 at node k1 and p2 at node k2 and stores
    // them; with wrap, the later node's parameter is moved on by 2 pi when
    // it comes first. Equal normalised nodes record this run invalid and
    // keep the previous start and step.
    void fit(const gobject& p1, int k1, const gobject& p2, int k2, bool wrap);
    // Records this run invalid without touching the approximation.
    void record_invalid() { construction::invalidate(); }

    gcurve_approximation* approximation_; // held by target_
    gobject_ptr target_;
};

// Placed from one attached point (and, when open, another attached node).
class construct_curve_approximation_p : public construct_curve_approximation
{
public:
    construct_curve_approximation_p(gcurve_approximation* target, edge* sample);
    ~construct_curve_approximation_p() override;

    bool inputs_ready() const override { return ready(point_); }
    void construct() override;
    void set_target_freedom() override;
    void refresh() override;

private:
    edge_ptr edge_;
    gobject_ptr point_;
    int index_ = 0;
};

// Placed from two attached points, in node order on a periodic curve.
class construct_curve_approximation_p_p : public construct_curve_approximation
{
public:
    construct_curve_approximation_p_p(gcurve_approximation* target, edge* first, edge* second);
    ~construct_curve_approximation_p_p() override;

    bool inputs_ready() const override { return ready(first_point_, second_point_); }
    void construct() override;
    void set_target_freedom() override;
    void refresh() override;

private:
    edge_ptr first_;
    edge_ptr second_;
    gobject_ptr first_point_;
    gobject_ptr second_point_;
    int first_index_ = 0;
    int second_index_ = 0;
};
