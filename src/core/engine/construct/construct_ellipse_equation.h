#pragma once
// Places a conic that an equation gives: the conic takes the equation's
// numeric conic, turned end for end when its first axis would point against
// the conic's current one, so that a conic read back from its equation keeps
// its orientation from run to run.

#include "engine/construct/construction.h"
#include "engine/graph/gellipse.h"

class construct_ellipse_equation : public construction
{
public:
    // The equation is a conic-equation edge on the target.
    construct_ellipse_equation(gellipse* target, edge* equation);
    ~construct_ellipse_equation() override;

    // Clears the target's marks, then marks this invalid.
    void invalidate() override;
    // An edge that carries no conic equation invalidates.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    // The equation's conic, flipped to the side of `current`'s first axis.
    static s_ellipse oriented_like(const s_ellipse& equation, const s_ellipse& current);

protected:
    const edge* equation_edge() const { return equation_.Get(); }
    gellipse& target_conic() const { return *target_; }

private:
    RefCountPtr<gellipse> target_;
    edge_ptr equation_;
};
