/*
 * Carries a known distance from one base point of a perpendicular bisector over to the other, at
 * the cost of the point's incidence with the bisector. The constructor sets out the pattern,
 * try_replace filters candidate incidences cheaply before the base class matches, and
 * create_replacement_edge copies the formula unchanged.
 */
#include "engine/graph/perpendicular_bisector_distance_rule.h"

#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gperpendicular_bisector.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymDistance.h"

namespace {

constexpr int kPerpendicularBisectorCode = 62;

// Whether the object is the line of a live perpendicular bisector relation.
bool is_bisector_line(const gobject* line)
{
    if (line == nullptr || line->solver_category() != 11)
        return false;
    // The line is tied to its bisector relation by a dependency edge whose first end is the
    // relation, so the walk looks for that edge and skips ones that are no longer live.
    for (const edge* e = line->first_edge(); e != nullptr; e = line->next_edge(*e))
        if (e->is_live() && e->type_code() == gobject::kCodeDependency && e->first() != nullptr &&
            e->first()->type_code() == kPerpendicularBisectorCode)
            return true;
    return false;
}

} // namespace

perpendicular_bisector_distance_rule::perpendicular_bisector_distance_rule()
{
    point_ = add_pattern(new gpoint());
    near_ = add_pattern(new gpoint());
    far_ = add_pattern(new gpoint());
    auto* line = new gline();
    bisector_ = add_pattern(line);
    add_pattern(new gperpendicular_bisector(static_cast<gpoint*>(near_), static_cast<gpoint*>(far_), line));
    distance_ = add_pattern(new gdistance(point_, near_, SCReal(0)));
    set_pattern_edge(add_pattern(new gincidence(point_, bisector_)));
    set_joined_pair(point_, far_);
}

bool perpendicular_bisector_distance_rule::try_replace(constraint_engine& engine, edge& real_edge)
{
    if (real_edge.type_code() != gobject::kCodeIncidence || real_edge.second() == nullptr)
        return false;
    const gobject* first = real_edge.first();
    const gobject* second = real_edge.second();
    // An incidence may list the point or the line first, so both orders are tried; testing one
    // alone would pass over valid matches.
    const bool shape = (first->type_code() == gobject::kCodePoint && is_bisector_line(second)) ||
                       (second->type_code() == gobject::kCodePoint && is_bisector_line(first));
    return shape && edge_replacement_rule::try_replace(engine, real_edge);
}

bool perpendicular_bisector_distance_rule::create_replacement_edge()
{
    const SymScalar value = stored_value(real(distance_));
    // A zero, negative or non-finite distance gives no replacement, since the point would then
    // have no proper circle for the far point to lie on.
    if (!finite(value) || !(value.GetValue() > SCReal(0)))
        return false;
    set_replacement_edge(new SymDerivedDistance(real(point_), real(far_), value));
    return true;
}
