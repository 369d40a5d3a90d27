/*
 * Lays out a pattern of point, circle and line, then uses real() to reach the matched objects when
 * testing a match and building its replacement.
 */
#include "engine/graph/c_concentric_incidentl_rule.h"

#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymIncidence.h"

c_concentric_incidentl_rule::c_concentric_incidentl_rule()
{
    // The three nodes come first because the relations below take their pointers.
    point_ = add_pattern(new gpoint());
    circle_ = add_pattern(new gbasic_circle());
    line_ = add_pattern(new gline());
    set_pattern_edge(add_pattern(new gincidence(point_, line_)));
    add_pattern(new gconcentric(point_, circle_));
    set_joined_pair(circle_, line_);
}

bool c_concentric_incidentl_rule::admissible()
{
    // The flag is read only after the base test passes.
    return edge_replacement_rule::admissible() && real(point_)->has_display(gobject::kGivenRadius);
}

bool c_concentric_incidentl_rule::create_replacement_edge()
{
    set_replacement_edge(new SymIncidence(real(circle_), real(line_)));
    return true;
}
