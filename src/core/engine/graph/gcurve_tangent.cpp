/*
 * Ties a curve, a point on it and the tangent line as members 0, 1 and 2 of one relation, and
 * spreads removal and group marks among them.
 */
#include "engine/graph/gcurve_tangent.h"

#include <stdexcept>

#include "engine/construct/construct_curve_tangent.h"
#include "engine/graph/gline.h"

gcurve_tangent::gcurve_tangent(gobject* curve, gobject* point, gline* line) : grelation(curve, point, line)
{
    if (curve == nullptr || point == nullptr || line == nullptr)
        throw std::invalid_argument("a curve tangent needs its curve, point and line");
}

bool gcurve_tangent::propagate_removal()
{
    if (!grelation::propagate_removal())
        return false;
    for (int i = 0; i < 3; ++i)
        if (edge* e = dependency(i))
            e->set_state(kRemoveMark);
    // Only the line is marked among the members, since it exists through this relation; the curve
    // and the point keep their own state.
    member(2)->set_state(kRemoveMark);
    return true;
}

void gcurve_tangent::propagate_group_mark()
{
    const auto marked = [](const gobject* v) { return v->is_selected() || v->has_display(kGroupMark); };
    if (marked(member(0)) && marked(member(2))) {
        set_display(kGroupMark);
        member(1)->set_display(kGroupMark);
    }
}

std::unique_ptr<construction> gcurve_tangent::build(int)
{
    return std::make_unique<construct_curve_tangent>(member(0), member(1), static_cast<gline*>(member(2)));
}

grelation* gcurve_tangent::clone_on(gobject* curve, gobject* point, gobject* line) const
{
    // An object that is not a gline casts to null here, and the constructor then throws
    // std::invalid_argument.
    return new gcurve_tangent(curve, point, dynamic_cast<gline*>(line));
}
