#pragma once
// Constructions that place a point or circle from one constraint, leaving it
// freedom: construct_c_d slides the centre onto the locus at the edge's
// distance, as close as it can to where it is; construct_c_d_radius also
// takes the radius from a radius constraint, construct_c_radius only that.
// construct_c_coordinates and construct_c_equation place the target from a
// constraint that gives it outright.

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"

class construct_c_d : public construction
{
public:
    construct_c_d(gcirc* target, edge* e);
    ~construct_c_d() override;

    bool inputs_ready() const override;
    void invalidate() override;
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 1); }
    int free_parameter_count() const override { return 1; }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    void setup();
    int side() const { return side_; }

protected:
    int side_ = -1;
    edge_ptr edge_;
    gobject_ptr given_;
    RefCountPtr<gcirc> target_;
};

class construct_c_d_radius : public construct_c_d
{
public:
    construct_c_d_radius(gcirc* target, edge* e, edge* radius);
    ~construct_c_d_radius() override;

    bool inputs_ready() const override;
    void construct() override;

protected:
    edge_ptr radius_source_;
};

class construct_c_radius : public construction
{
public:
    construct_c_radius(gcirc* target, edge* radius);
    ~construct_c_radius() override;

    bool inputs_ready() const override { return radius_source_->is_valid(); }
    void invalidate() override;
    // Sets the radius; the centre stays free. On success the target is
    // marked valid like any stored result.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 2); }
    int free_parameter_count() const override { return 2; }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    edge_ptr radius_source_;
    RefCountPtr<gcirc> target_;
};

class construct_c_coordinates : public construction
{
public:
    construct_c_coordinates(gcirc* target, edge* coordinates);
    ~construct_c_coordinates() override;

    void invalidate() override;
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }
    const edge_ptr& coordinates_edge() const { return edge_; }

private:
    edge_ptr edge_;
    RefCountPtr<gcirc> target_;
};

class construct_c_equation : public construction
{
public:
    construct_c_equation(gcirc* target, edge* equation);
    ~construct_c_equation() override;

    void invalidate() override;
    // Stores the equation's circle; a non-finite or negative radius, or a
    // target that is not a circle, invalidates.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    edge_ptr edge_;
    RefCountPtr<gcirc> target_;
};

// c + rho (p - c) normalised; c itself when p = c within 1e-12.
s_point nearest_point_on_circle(const s_point& c, const SCReal& rho, const s_point& p);
// The foot of p on `line` offset by t.
s_point nearest_point_on_offset_line(const s_line& line, const SCReal& t, const s_point& p);
