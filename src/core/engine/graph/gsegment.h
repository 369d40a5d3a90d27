#pragma once
// A line bounded by two point objects. attach ties each endpoint to the
// segment by an incidence, so the planner places the segment's line through
// its endpoints (construct_l_d_d with both distances 0).

#include "engine/graph/gline.h"

class gsegment : public gline
{
public:
    // Throws std::invalid_argument when a point is null.
    gsegment(gobject* first, gobject* second);
    ~gsegment() override;

    int type_code() const override { return kCodeSegment; }
    bool has_value() const override;
    bool propagate_removal() override;
    bool mark_parts_for_removal() override;
    void unmark_parts() override;
    void detach() override;
    void clear_part_candidates() override;
    gobject* copy_for(constraint_engine& target) override;
    void attach(constraint_engine& engine) override;
    bool independent_of(const gobject& object) const override { return !is_endpoint(&object); }
    s_vector as_vector() const override { return displacement(); }
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    bool bounding_region(s_region& out) const override;
    bool intersects_region(const s_region& region) const override;
    void mark_parts_group() override;
    bool depends_on(const gobject& object) const override { return is_endpoint(&object); }
    void clear_copy() override;
    // (1 - t) P + t Q.
    s_point point_at(const SCReal& t) const override;
    // The foot on the segment's line (not clamped) and its parameter along
    // P -> Q; 0 when the endpoints coincide.
    s_point nearest_point(const s_point& p, SCReal& t) const override;
    gobject* part(int index) const override;
    void reverse() override;
    s_point reference_point() const override { return foot(); }

    // The midpoint of the endpoints.
    s_point foot() const override;
    // The line through the endpoints, keeping the current normal when they
    // coincide.
    s_line line() const override;
    s_vector displacement() const;
    // Negates the stored line's normal and constant (the same points, the
    // other orientation), leaving the previous record as it is; a kind with
    // an exact line turns that too.
    virtual void turn_line_over();
    // A new segment (or vector, for a vector) between the two points.
    virtual gsegment* new_same_kind(gobject* first, gobject* second) const;

    // Stores the line through the endpoints (normal (1, 0) when they coincide).
    void update_line();
    // The endpoint shared with the other segment, or null.
    gobject* common_endpoint(const gsegment& other) const;
    gobject* first_point() const { return first_.Get(); }
    gobject* second_point() const { return second_.Get(); }

protected:
    // The incidence attach ties an endpoint to the segment with.
    virtual edge* new_incidence(gobject* point);
    bool is_endpoint(const gobject* object) const
    {
        return object == first_.Get() || object == second_.Get();
    }

private:
    gobject_ptr first_;
    gobject_ptr second_;
    gobject_ptr first_incidence_;
    gobject_ptr second_incidence_;
};

// Makes the ends and the stored line of an object of the segment kind agree,
// as a line read from the ends has them: the line's normal is the direction
// part(0) -> part(1) turned a quarter left. A segment, whose ends have no
// order of their own, puts them in the order its line gives; a vector, whose
// order is its meaning, turns its line over. Ends that meet, or an object
// without both ends, are left as they are.
void agree_ends_and_line(gobject& object);
