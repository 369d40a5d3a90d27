/*
 * Trades a circle's radius for an equal distance between its centre and a point on it, keeping the
 * formula: a radius of 5 becomes a distance of 5. The constructor marks the radius as the
 * constraint given up and the two points as the pair gaining one; create_replacement_edge fills in
 * the value after a match.
 */
#include "engine/graph/radius_to_centre_distance_rule.h"

#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gradius.h"
#include "engine/symbolic/SymDistance.h"

radius_to_centre_distance_rule::radius_to_centre_distance_rule()
{
    circle_ = add_pattern(new gbasic_circle());
    centre_ = add_pattern(new gpoint());
    on_circle_ = add_pattern(new gpoint());
    add_pattern(new gconcentric(centre_, circle_));
    add_pattern(new gincidence(on_circle_, circle_));
    radius_ = add_pattern(new gradius(circle_, SCReal(0)));
    set_pattern_edge(radius_);
    set_joined_pair(centre_, on_circle_);
}

bool radius_to_centre_distance_rule::create_replacement_edge()
{
    const SymScalar value = stored_value(real(radius_));
    // A radius that is not a positive number places nothing.
    if (!finite(value) || !(value.GetValue() > SCReal(0)))
        return false;
    set_replacement_edge(new SymDerivedDistance(real(centre_), real(on_circle_), value));
    return true;
}
