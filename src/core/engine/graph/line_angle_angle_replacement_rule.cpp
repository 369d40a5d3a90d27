/*
 * Matches two angles that share the line l1_, adds their values symbolically and puts one angle
 * between the other two lines in place of a13_.
 */
#include "engine/graph/line_angle_angle_replacement_rule.h"

#include "engine/graph/gangle.h"
#include "engine/graph/gline.h"
#include "engine/symbolic/SymAngle.h"

line_angle_angle_replacement_rule::line_angle_angle_replacement_rule()
{
    l1_ = add_pattern(new gline());
    l2_ = add_pattern(new gline());
    l3_ = add_pattern(new gline());
    a12_ = add_pattern(new gangle(l1_, l2_, SCReal(0), 1, 1));
    a13_ = add_pattern(new gangle(l1_, l3_, SCReal(0), 1, 1));
    set_pattern_edge(a13_);
    set_joined_pair(l2_, l3_);
}

bool line_angle_angle_replacement_rule::admissible()
{
    return edge_replacement_rule::admissible() && !real(a12_)->is_processed() && !real(a13_)->is_processed();
}

bool line_angle_angle_replacement_rule::create_replacement_edge()
{
    // A matched edge that is not a SymAngle gives null here, and the rule declines.
    const auto* a12 = dynamic_cast<const SymAngle*>(real(a12_));
    const auto* a13 = dynamic_cast<const SymAngle*>(real(a13_));
    if (a12 == nullptr || a13 == nullptr)
        return false;
    const SymScalar s1 = a12->oriented_value(real(l2_)); // from L2 to L1
    const SymScalar s2 = a13->oriented_value(real(l1_)); // from L1 to L3
    SymScalar s = s1 + s2;
    // Takes one full turn off a sum past 2 pi: 5 + 4 = 9 becomes about 2.717, while exactly 2 pi
    // stays.
    if (s.GetValue() > SCReal(SCReal::kTwoPi))
        s = s - SymScalar(2) * Pi();
    // Checked before the new edge is allocated, so declining leaves nothing to free.
    if (!finite(s))
        return false;
    auto* angle = new SymAngle(real(l2_), real(l3_), SymAngleValue(s, false, false));
    // The value reads as the angle from the first line to the second.
    angle->set_orientation(gangle::kCounterClockwise);
    set_replacement_edge(angle);
    return true;
}
