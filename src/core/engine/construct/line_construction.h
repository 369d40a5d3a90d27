#pragma once
// Shared base of the constructions that place a line or a segment's carrier
// line: it holds the target, invalidates it with its marks, and stores only
// finite lines.

#include "engine/construct/construction.h"
#include "engine/graph/gline.h"

class line_construction : public construction
{
public:
    void invalidate() override { invalidate_with_target(*target_); }
    void set_target_freedom() override { set_freedom(*target_, free_parameter_count()); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

protected:
    explicit line_construction(gline* target) : target_(target) {}
    ~line_construction() override { target_.Reset(); }

    // The far end of e seen from the target.
    gobject* far_end(const edge_ptr& e) const { return e ? e->other_end(target_.Get()) : nullptr; }
    // Stores the line and marks the run; a line with a non-finite
    // coefficient invalidates instead.
    void store(const s_line& line);

    RefCountPtr<gline> target_;
};

bool is_finite_line(const s_line& line);
