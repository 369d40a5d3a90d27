#pragma once
// Base of the construction kinds whose placement is not written yet: they
// hold their handles and answer the planner's questions (freedom, priority,
// readiness), but running them invalidates the target, so nothing that
// depends on it is placed from a made-up value.

#include "engine/construct/construction.h"

class pending_construction : public construction
{
public:
    void invalidate() override { invalidate_with_target(*target_); }
    void construct() override { invalidate(); }
    void set_target_freedom() override { set_freedom(*target_, free_parameter_count()); }
    gobject_ptr target() const override { return target_; }

protected:
    explicit pending_construction(gobject* target) : target_(target) {}
    // The far end of e seen from the target.
    gobject* far_end(const edge_ptr& e) const { return e ? e->other_end(target_.Get()) : nullptr; }

    gobject_ptr target_;
};
