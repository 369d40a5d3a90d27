#pragma once
// Places a point at the centre of an ellipse or at an end of one of its axes.
// A point bound to an axis end follows, on every refresh, the axis and the
// end it points to most from the centre, so it stays on the end it was drawn
// at while the ellipse turns; a point bound to the centre stays there.

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"

class construct_c_ellipse_special_point : public construction
{
public:
    static constexpr int kCentre = 0;
    static constexpr int kFirstAxisEnd = 1;
    static constexpr int kSecondAxisEnd = 2;

    // The ellipse is the far end of the constraint; `centre` set binds the
    // point to the centre, clear to an axis end.
    construct_c_ellipse_special_point(gcirc* target, edge* constraint, bool centre);
    ~construct_c_ellipse_special_point() override;

    bool inputs_ready() const override { return ready(ellipse_); }
    // Clears the target's marks, then marks this invalid.
    void invalidate() override;
    // An ellipse without a conic value invalidates; an unknown special kind
    // writes nothing.
    void construct() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    // Re-derives the ellipse and, for an axis end, the axis and the side.
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

    int special_kind() const { return kind_; }
    int side() const { return side_; }

protected:
    RefCountPtr<gcirc> target_;
    edge_ptr constraint_;
    gobject_ptr ellipse_;

private:
    int kind_;
    int side_ = 1;
};
