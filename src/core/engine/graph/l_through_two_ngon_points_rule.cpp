/*
 * Matches two points that lie on one line and are both vertices of one polygon, then checks their
 * indices and builds the side edge from them.
 */
#include "engine/graph/l_through_two_ngon_points_rule.h"

#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gpoint.h"

l_through_two_ngon_points_rule::l_through_two_ngon_points_rule()
{
    line_ = add_pattern(new gline());
    gobject* p1 = add_pattern(new gpoint());
    gobject* p2 = add_pattern(new gpoint());
    ngon_ = add_pattern(new gngon());
    set_pattern_edge(add_pattern(new gincidence(p1, line_)));
    add_pattern(new gincidence(p2, line_));
    // Both pattern edges carry index 0; the indices that count are read later from the matched
    // edges.
    vertex1_ = add_pattern(new gngon_point(p1, ngon_, 0));
    vertex2_ = add_pattern(new gngon_point(p2, ngon_, 0));
    set_joined_pair(line_, ngon_);
}

bool l_through_two_ngon_points_rule::admissible()
{
    if (!edge_replacement_rule::admissible())
        return false;
    const int i = real_as<gngon_point>(vertex1_)->vertex_index();
    const int j = real_as<gngon_point>(vertex2_)->vertex_index();
    // The points may match in either order: indices 2 and 3 give 1, 3 and 2 give -1, and both
    // pass.
    return j - i == 1 || j - i == -1;
}

bool l_through_two_ngon_points_rule::create_replacement_edge()
{
    const int i = real_as<gngon_point>(vertex1_)->vertex_index();
    const int j = real_as<gngon_point>(vertex2_)->vertex_index();
    set_replacement_edge(new gngon_side(real(line_), real(ngon_), i, j));
    return true;
}
