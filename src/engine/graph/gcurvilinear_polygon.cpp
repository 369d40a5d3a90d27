/*
 * Works out a side's length and value state from its end points at each call, so nothing here
 * needs refreshing when a point moves.
 */
#include "engine/graph/gcurvilinear_polygon.h"

#include <stdexcept>
#include <utility>

gpolygon_segment::gpolygon_segment(gobject* first, gobject* second) : first_(first), second_(second)
{
    if (first == nullptr || second == nullptr)
        throw std::invalid_argument("a polygon side needs two end points");
}

bool gpolygon_segment::has_value() const
{
    return gobject::has_value() && first_->has_value() && second_->has_value();
}

SCReal gpolygon_segment::length() const
{
    return s_vector::Distance(first_->as_point(), second_->as_point());
}

void gpolygon_segment::reverse()
{
    std::swap(first_, second_);
}

bool gcurvilinear_polygon::has_value() const
{
    if (!vertex::has_value())
        return false;
    // With no live side there is nothing to refuse, so the polygon's own flag alone decides.
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live())
        if (!side->has_value())
            return false;
    return true;
}

gpolygon_segment* gcurvilinear_polygon::make_side(gobject* a, gobject* b)
{
    return new gpolygon_segment(a, b);
}

void gcurvilinear_polygon::visit_vertices(gob_list& out) const
{
    // One end per side is enough because the chain is closed: sides a-b, b-c, c-a give a, b, c.
    // Sides must run the same way round, or a vertex is repeated and another lost.
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live())
        if (side->type_code() == 36)
            out.append(static_cast<gpolygon_segment*>(side)->first());
}
