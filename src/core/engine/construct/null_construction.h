#pragma once
// The construction of a free object: a vertex with no constraint left to
// build it from, or one the user holds fixed. It keeps the target where it is
// and counts it as placed from the start of every run.

#include "engine/construct/construction.h"

class null_construction : public construction
{
public:
    explicit null_construction(gobject* target) : target_(target) {}

    void set_target_freedom() override { set_freedom(*target_, 2); }
    int free_parameter_count() const override { return 2; }
    // Sets the target's valid and has_value.
    void refresh() override;
    gobject_ptr target() const override { return target_; }
    bool issues_nothing() const override { return true; }

protected:
    gobject_ptr target_;
};
