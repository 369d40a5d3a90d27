#pragma once
// A circle standing on its own: centre and radius in its numeric record. It
// holds its radius from the start (display bit 6), so the planner gives it
// two degrees of freedom; clearing the bit frees the radius.

#include "engine/graph/gcirc.h"

class gbasic_circle : public gcirc
{
public:
    // The unit circle about the origin.
    gbasic_circle();
    explicit gbasic_circle(const s_circle& circle);

    int effective_kind() const override { return has_display(kShownAsArc) ? 11 : 5; }
    int type_code() const override { return 4; }
    bool same_kind(const gobject& other) const override
    {
        return other.type_code() == 4 || other.type_code() == kCodeCircle;
    }
    int solver_category() const override { return 12; }
    bool fixes_scale() const override { return has_display(kGivenRadius); }
    gobject* copy_for(constraint_engine& target) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    void place_transformed(gobject& image, const transform& t, bool inverse, int mode) override;
    bool bounding_region(s_region& out) const override;
    bool intersects_region(const s_region& region) const override;
    // centre + r (cos t, sin t).
    s_point point_at(const SCReal& t) const override;

    // Stores the circle, keeping the replaced record as previous; sets valid
    // and has_value.
    void set_circle(const s_circle& circle);

protected:
    // The image when the transformation does not keep circles: a gellipse
    // holding the mapped circle as a conic, linked by image edges.
    gobject* conic_image(constraint_engine& engine, gobject& transformation, const transform& t,
                         image_collector* collector);
};
