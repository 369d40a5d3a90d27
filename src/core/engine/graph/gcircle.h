#pragma once
// A circle defined by two points, its centre and a point on its outline. The
// points are tied to the circle by a concentricity and an incidence edge, so
// the planner places it with construct_c_concentric_d.

#include "engine/graph/gbasic_circle.h"

class gcircle : public gbasic_circle
{
public:
    // Throws std::invalid_argument when a point is null.
    gcircle(gobject* centre, gobject* through);
    ~gcircle() override;

    int type_code() const override { return kCodeCircle; }
    bool propagate_removal() override;
    bool mark_parts_for_removal() override;
    void unmark_parts() override;
    void detach() override;
    void clear_part_candidates() override;
    gobject* copy_for(constraint_engine& target) override;
    void attach(constraint_engine& engine) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    void mark_parts_group() override;
    // True only for the circumference point.
    bool depends_on(const gobject& object) const override { return &object == through_.Get(); }
    void clear_copy() override;
    // The nearest point of the outline and its angle in [0, 2 pi).
    s_point nearest_point(const s_point& p, SCReal& t) const override;
    gobject* part(int index) const override;

    // A new circle of this kind on the two given points.
    virtual gcircle* new_same_kind(gobject* centre, gobject* through) const
    {
        return new gcircle(centre, through);
    }
    // Centre and radius again from the two points, without a plan run.
    void update_from_points();
    gobject* centre() const { return centre_.Get(); }
    gobject* through() const { return through_.Get(); }

protected:
    // The incidence attach ties the circumference point to the circle with.
    virtual edge* new_incidence(gobject* point);

private:
    gobject_ptr centre_;
    gobject_ptr through_;
    gobject_ptr concentric_;
    gobject_ptr incidence_;
};
