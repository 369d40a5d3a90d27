#pragma once
// A polygon of the figure: a closed chain of sides, each joining two point
// objects and running straight, along a curve approximation or along a
// regular polygon, kept in order around the polygon. It is built from a
// selection of points or of sides.

#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"

class gcurve_approximation;
class gngon;

// One side: counted handles to its two end points.
class gpolygon_segment : public gobject
{
public:
    // Throws std::invalid_argument when an end is null.
    gpolygon_segment(gobject* first, gobject* second);

    int type_code() const override { return 36; }
    // The side's own flag and both ends have a value.
    bool has_value() const override;
    bool propagate_removal() override;
    bool mark_parts_for_removal() override;
    void unmark_parts() override;
    void mark_parts_group() override;
    // A side of the same kind on the copies of both ends; not registered,
    // since sides live in their polygon only.
    gobject* copy_for(constraint_engine& target) override;
    // The side between the images of both ends, added to the engine; the
    // collector is given the pair of sides.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;

    gobject* first() const { return first_.Get(); }
    gobject* second() const { return second_.Get(); }
    // The distance between the ends.
    SCReal length() const;
    void reverse() override;
    // The end this side shares with `other`, or null.
    gobject* common_endpoint(const gpolygon_segment& other) const;

protected:
    // A side of this kind between a and b.
    virtual gpolygon_segment* new_same_kind(gobject* a, gobject* b) const
    {
        return new gpolygon_segment(a, b);
    }

private:
    gobject_ptr first_;
    gobject_ptr second_;
};

class gcurvilinear_polygon : public vertex
{
public:
    int type_code() const override { return 9; }
    int derived_category() const override { return 19; }
    // Its own flag and every live side has a value.
    bool has_value() const override;
    bool propagate_removal() override;
    bool mark_parts_for_removal() override;
    void unmark_parts() override;
    gobject* copy_for(constraint_engine& target) override;
    // Free at counter 0; nothing else places it.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void mark_parts_group() override;

    // A new straight side between a and b, not yet in the polygon.
    static gpolygon_segment* make_side(gobject* a, gobject* b);
    // Sides along an approximation or a regular polygon; the plain polygon
    // makes straight sides, the exact polygon sides of their own kinds.
    virtual gpolygon_segment* make_curved_side(gobject* a, gobject* b, gcurve_approximation& approximation);
    virtual gpolygon_segment* make_ngon_side(gobject* a, gobject* b, gngon& ngon);
    // The side a common approximation or regular polygon suggests; a curved
    // side on an approximation that joins any nodes only when `curved`.
    gpolygon_segment* side_between(gobject* a, gobject* b, bool curved);
    // Appends the sides joining the points in order, and the closing side.
    void add_sides(gobject* const* points, int count);

    // Builds the polygon from the selected points of the list, joined in a
    // chain by lines or segments (any three points make a triangle); from
    // the selected segments, vectors and curve approximations joined end to
    // end; or either, points first. Without create only the answer is
    // worked out; false adds nothing.
    bool build_from_points(const gob_list& list, bool create);
    bool build_from_sides(const gob_list& list, bool create);
    bool build_from_selection(const gob_list& list, bool create);

    // Appends the side (the list holds one use).
    void add_side(gobject* side) { sides_.append(side); }
    const gob_list& sides() const { return sides_; }
    // Drops every side, for a polygon whose sides are laid out again.
    void clear_sides() { sides_.clear(); }
    // Adds the first end of every live side, in side order.
    void visit_vertices(gob_list& out) const;

protected:
    // A straight side between a and b of this polygon's kind.
    virtual gpolygon_segment* new_straight_side(gobject* a, gobject* b) const { return make_side(a, b); }
    // An empty polygon of this kind, for copies.
    virtual gcurvilinear_polygon* new_same_kind() const { return new gcurvilinear_polygon; }

private:
    gob_list sides_;
};
