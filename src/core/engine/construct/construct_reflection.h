#pragma once
// Reflections: the mirror image of a point or line in a line (which the
// bisector relations use to recover one member from the other), and a
// reflection object placed from its mirror line or from two points it swaps.

#include "engine/construct/construction.h"
#include "engine/graph/gbasic_geomobj.h"

class greflection;

class construct_reflection : public construction
{
public:
    construct_reflection(gobject* source, gobject* mirror, gbasic_geomobj* target);
    ~construct_reflection() override;

    bool inputs_ready() const override { return ready(source_, mirror_); }
    void invalidate() override { invalidate_with_target(*target_); }
    void set_target_freedom() override { set_freedom(*target_, 0); }
    // A line source: keeps the orientation the target line shows now.
    void refresh() override;
    // A point is mirrored, a line or segment mirrored with the kept
    // orientation; any other source stores nothing.
    void construct() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }
    int sign() const { return sign_; }

protected:
    // The source's line mirrored in the mirror line.
    s_line mirrored_line() const;

    gobject_ptr mirror_;
    gobject_ptr source_;
    RefCountPtr<gbasic_geomobj> target_;
    int32_t sign_ = 1;
};

class construct_reflection_l : public construction
{
public:
    construct_reflection_l(gobject* mirror, greflection* target);
    ~construct_reflection_l() override;

    bool inputs_ready() const override { return mirror_ && mirror_->has_value(); }
    // The target's marks only.
    void invalidate() override;
    void construct() override;
    gobject_ptr target() const override;

protected:
    gobject_ptr mirror_;
    RefCountPtr<greflection> target_;
};

class construct_reflection_p_p : public construction
{
public:
    // a is the source, b its image.
    construct_reflection_p_p(gobject* a, gobject* b, greflection* target);
    ~construct_reflection_p_p() override;

    bool inputs_ready() const override { return ready(a_, b_); }
    void invalidate() override;
    // The axis that swaps a and b; for coincident points the line through a
    // parallel to the current axis.
    void construct() override;
    gobject_ptr target() const override;

protected:
    gobject_ptr a_;
    gobject_ptr b_;
    RefCountPtr<greflection> target_;
};
