/*
 * Turns two known distances between three points on one line into the distance between the outer
 * pair. The constructor describes the figure to match, gives up the second distance and names the
 * pair to be joined. After a match, create_replacement_edge takes the formulas from the
 * constraints and only the order of the points from the drawing.
 */
#include "engine/graph/p_dp_dp_online_replacement_rule.h"

#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymDistance.h"

p_dp_dp_online_replacement_rule::p_dp_dp_online_replacement_rule()
{
    a_ = add_pattern(new gpoint());
    b_ = add_pattern(new gpoint());
    c_ = add_pattern(new gpoint());
    gobject* line = add_pattern(new gline());
    add_pattern(new gincidence(a_, line));
    add_pattern(new gincidence(b_, line));
    add_pattern(new gincidence(c_, line));
    ab_ = add_pattern(new gdistance(a_, b_, SCReal(0)));
    bc_ = add_pattern(new gdistance(b_, c_, SCReal(0)));
    set_pattern_edge(bc_);
    set_joined_pair(a_, c_);
}

bool p_dp_dp_online_replacement_rule::create_replacement_edge()
{
    const SymScalar d1 = stored_value(real(ab_));
    const SymScalar d2 = stored_value(real(bc_));
    const s_point a = real(a_)->as_point();
    const s_point b = real(b_)->as_point();
    const s_point c = real(c_)->as_point();
    // The drawn positions pick the sign: at 0, 3, 5 the values 3 and 2 give 5; at 0, 5, 3 the
    // values 5 and 2 give 3; at 0, 3, -2 the values 3 and 5 give 2.
    SymScalar value;
    if (s_vector::Dot(b - a, c - b) > SCReal(0))
        value = d1 + d2; // B between A and C
    else if (s_vector::Dot(c - a, b - a) > SCReal(0))
        value = d1 - d2; // C between A and B
    else
        value = d2 - d1; // A between C and B
    if (!finite(value))
        return false;
    set_replacement_edge(new SymDistance(real(a_), real(c_), value, true));
    return true;
}
