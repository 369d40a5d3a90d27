#pragma once
// A point of the figure. A new point is free and held where it was put, so
// the planner places it as a free object until it lifts the hold.

#include "engine/graph/gcirc.h"

class gpoint : public gcirc
{
public:
    gpoint();
    explicit gpoint(const s_point& p);

    int type_code() const override { return kCodePoint; }
    int solver_category() const override { return 14; }
    int derived_category() const override { return 12; }
    gobject* copy_for(constraint_engine& target) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    gobject* create_image(gobject& transformation) override;
    bool bounding_region(s_region& out) const override;
    bool intersects_region(const s_region& region) const override;
    s_point point_at(const SCReal&) const override { return as_point(); }
    bool has_fixed_position() const override { return is_pinned(); }
    void translate_by(const s_vector& v) override;

    // Writes the position without setting any mark.
    void set_position(const s_point& p) { current_.set_point(p); }
    // A new free point at this point's image under the transformation, or
    // null when the object is not a transformation.
    gpoint* image_point(const gobject& transformation) const;
    // A new free point at the same position.
    gpoint* clone() const { return new gpoint(as_point()); }
    bool is_pinned() const { return has_placement(kPinned); }
};
