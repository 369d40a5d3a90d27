#pragma once
// Places a point at a focus of an already placed conic (a conic-focus edge
// is its only constraint). On an ellipse or hyperbola the point stays with
// the focus on the side of the centre where it was first drawn, so it keeps
// its focus when the foci meet and pass each other; on a parabola index 0 is
// the vertex and 1 the focus.

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"

class construct_c_conic_focus : public construction
{
public:
    // Takes the conic from the far end of the edge and the focus index from
    // the edge; remembers the direction from the conic's centre to the point.
    construct_c_conic_focus(gcirc* target, edge* focus);
    ~construct_c_conic_focus() override;

    bool inputs_ready() const override { return ready(conic_); }
    // Clears the target's valid and has_value only.
    void invalidate() override;
    // A conic that has no foci (a line pair) or an index that names none
    // invalidates the point and leaves it where it was.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    int chosen_index() const { return chosen_; }
    const gobject_ptr& conic() const { return conic_; }

private:
    RefCountPtr<gcirc> target_;
    edge_ptr edge_;
    gobject_ptr conic_;
    int chosen_ = 0;
    s_vector direction_;
};
