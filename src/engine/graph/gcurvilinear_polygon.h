#pragma once
// A polygon of the figure: a closed chain of sides, each joining two point
// objects, kept in order around the polygon. So far it holds its sides and
// answers its vertices; planning, removal and copying come with the
// polygon constructions.

#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"

// One side: counted handles to its two end points.
class gpolygon_segment : public gobject
{
public:
    // Throws std::invalid_argument when an end is null.
    gpolygon_segment(gobject* first, gobject* second);

    int type_code() const override { return 36; }
    // The side's own flag and both ends have a value.
    bool has_value() const override;

    gobject* first() const { return first_.Get(); }
    gobject* second() const { return second_.Get(); }
    // The distance between the ends.
    SCReal length() const;
    void reverse() override;

private:
    gobject_ptr first_;
    gobject_ptr second_;
};

class gcurvilinear_polygon : public vertex
{
public:
    int type_code() const override { return 9; }
    // Its own flag and every live side has a value.
    bool has_value() const override;

    // A new side between a and b, not yet in the polygon.
    static gpolygon_segment* make_side(gobject* a, gobject* b);
    // Appends the side (the list holds one use).
    void add_side(gobject* side) { sides_.append(side); }
    const gob_list& sides() const { return sides_; }
    // Adds the first end of every live side, in side order.
    void visit_vertices(gob_list& out) const;

private:
    gob_list sides_;
};
