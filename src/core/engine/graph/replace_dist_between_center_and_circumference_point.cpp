/*
 * Replaces a known distance between a circle's centre and a point on it by a radius of the same
 * size. Both rules share the pattern and the admissible check, and differ only in
 * create_replacement_edge: one stores a plain number, the other the symbolic formula.
 */
#include "engine/graph/replace_dist_between_center_and_circumference_point.h"

#include <cmath>

#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gradius.h"
#include "engine/symbolic/SymDistance.h"

replace_dist_between_center_and_circumference_point::replace_dist_between_center_and_circumference_point()
{
    circle_ = add_pattern(new gbasic_circle());
    centre_ = add_pattern(new gpoint());
    on_circle_ = add_pattern(new gpoint());
    distance_ = add_pattern(new gdistance(centre_, on_circle_, SCReal(0)));
    add_pattern(new gconcentric(centre_, circle_));
    add_pattern(new gincidence(on_circle_, circle_));
    set_pattern_edge(distance_);
    // A radius belongs to the circle alone, so the new constraint has no second end.
    set_joined_pair(circle_, nullptr);
}

bool replace_dist_between_center_and_circumference_point::admissible()
{
    if (!edge_replacement_rule::admissible())
        return false;
    const gobject* c = real(circle_);
    if (c == nullptr || c->is_processed())
        return false;
    // A second radius would fix the circle twice. The walk does not ask whether an edge is live,
    // so any radius constraint listed on the circle blocks the rule.
    for (const edge* e = c->first_edge(); e != nullptr; e = c->next_edge(*e))
        if (e->type_code() == gobject::kCodeRadius)
            return false;
    return true;
}

bool replace_dist_between_center_and_circumference_point::create_replacement_edge()
{
    const SCReal value = real_as<edge>(distance_)->edge_value();
    if (!value.IsFinite() || !std::isfinite(value.x))
        return false;
    set_replacement_edge(new gradius(real(circle_), value));
    return true;
}

bool sym_replace_dist_between_center_and_circumference_point::create_replacement_edge()
{
    // Working on the formula keeps the radius exact and tied to the variables in the distance,
    // which a bare number would lose.
    const SymScalar value = stored_value(real(distance_));
    if (!finite(value))
        return false;
    set_replacement_edge(new SymRadius(real(circle_), value));
    return true;
}
