#pragma once
// Shared base of the constructions that place a point: it holds the target,
// invalidates it with its marks, and stores only finite positions.

#include "engine/construct/construction.h"
#include "engine/graph/gbasic_geomobj.h"

class point_construction : public construction
{
public:
    void invalidate() override { invalidate_with_target(*target_); }
    void set_target_freedom() override { set_freedom(*target_, free_parameter_count()); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    explicit point_construction(gbasic_geomobj* target) : target_(target) {}
    ~point_construction() override { target_.Reset(); }

    // The far end of e seen from the target.
    gobject* far_end(const edge_ptr& e) const { return e ? e->other_end(target_.Get()) : nullptr; }
    // Stores the position with valid and has_value and marks the run; a
    // position that is not finite invalidates instead.
    void store(const s_point& p);

    RefCountPtr<gbasic_geomobj> target_;
};

bool is_finite_point(const s_point& p);
