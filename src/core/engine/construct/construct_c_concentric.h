#pragma once
// Constructions that give a circle the centre of another round object:
// keeping its radius, taking it from a radius constraint, or making the
// circle pass at a given distance from a further object (the last places a
// gcircle from its centre and circumference points).

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"

class construct_c_concentric : public construction
{
public:
    construct_c_concentric(gcirc* target, edge* concentric);
    ~construct_c_concentric() override;

    bool inputs_ready() const override { return ready(given_); }
    void invalidate() override;
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    // Takes the far end of the concentricity edge.
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    edge_ptr edge_;
    gobject_ptr given_;
    RefCountPtr<gcirc> target_;
};

class construct_c_concentric_radius : public construct_c_concentric
{
public:
    construct_c_concentric_radius(gcirc* target, edge* concentric, edge* radius);
    ~construct_c_concentric_radius() override;

    bool inputs_ready() const override { return radius_source_->is_valid() && ready(given_); }
    void construct() override;

protected:
    const edge& radius_edge() const { return *radius_source_; }

private:
    edge_ptr radius_source_;
};

class construct_c_concentric_d : public construction
{
public:
    construct_c_concentric_d(gcirc* target, edge* concentric, edge* distance);
    ~construct_c_concentric_d() override;

    bool inputs_ready() const override;
    void invalidate() override;
    // Centre from the centre object, radius from the distance relation; a
    // negative or non-finite radius invalidates.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    int side_ = -1;
    edge_ptr concentric_edge_;
    edge_ptr distance_edge_;
    gobject_ptr centre_object_;
    gobject_ptr distance_object_;
    RefCountPtr<gcirc> target_;
};
