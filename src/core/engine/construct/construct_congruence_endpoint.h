#pragma once
// The two constructions that give a congruence object its numeric form. The
// endpoint kind copies a reference length |AB| into a distance constraint and
// puts the congruence at C, so that the endpoint at the far end of that
// distance lands on the circle about C of radius |AB|. The midpoint kind
// makes the congruence the perpendicular bisector of A and B, for the shared
// endpoint of two segments to lie on.

#include "engine/construct/construction.h"
#include "engine/graph/gcongruence.h"

class construct_congruence_endpoint : public construction
{
public:
    construct_congruence_endpoint(gobject* a, gobject* b, gobject* c, edge* distance,
                                  gcongruence* congruence);
    ~construct_congruence_endpoint() override;

    bool inputs_ready() const override { return ready(a_, b_, c_); }
    // Clears valid of the distance and has_value of the congruence.
    void invalidate() override;
    // Positions that are not finite invalidate.
    void construct() override;
    // Constructs at once: the distance's value is what later constructions
    // read while they are planned.
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(distance_.Get()); }

protected:
    gobject_ptr a_;
    gobject_ptr b_;
    gobject_ptr c_;
    edge_ptr distance_;
    RefCountPtr<gcongruence> congruence_;
};

class construct_congruence_midpoint : public construction
{
public:
    construct_congruence_midpoint(gobject* a, gobject* b, gcongruence* congruence);
    ~construct_congruence_midpoint() override;

    bool inputs_ready() const override { return ready(a_, b_); }
    void invalidate() override { invalidate_with_target(*congruence_); }
    // Coincident A and B keep the direction of the current line.
    void construct() override;
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(congruence_.Get()); }

protected:
    gobject_ptr a_;
    gobject_ptr b_;
    RefCountPtr<gcongruence> congruence_;
};
