/*
 * Looks for one rewrite that lets a stuck planner go on. Replace walks the engine's object list
 * and offers each open edge to the rules in turn, stopping at the first that succeeds. Position in
 * the list outranks position among the rules: an early edge matched by the last rule wins over a
 * later edge matched by the first.
 */
#include "engine/graph/SymbolicEdgeReplacer.h"

#include "engine/graph/c_concentric_incidentl_rule.h"
#include "engine/graph/congruent_known_side_rule.h"
#include "engine/graph/distance_along_angled_line_rule.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/l_through_two_ngon_points_rule.h"
#include "engine/graph/line_angle_angle_replacement_rule.h"
#include "engine/graph/p_dp_dp_online_replacement_rule.h"
#include "engine/graph/perpendicular_bisector_distance_rule.h"
#include "engine/graph/radius_to_centre_distance_rule.h"
#include "engine/graph/rectangle_side_length_replacement_rule.h"
#include "engine/graph/replace_dist_between_center_and_circumference_point.h"

// The index is the order of trial on an edge. Replace calls through each entry without a null
// check, so no slot may stay empty.
SymbolicEdgeReplacer::SymbolicEdgeReplacer()
{
    rules_[0] = std::make_unique<sym_replace_dist_between_center_and_circumference_point>();
    rules_[1] = std::make_unique<c_concentric_incidentl_rule>();
    rules_[2] = std::make_unique<p_dp_dp_online_replacement_rule>();
    rules_[3] = std::make_unique<line_angle_angle_replacement_rule>();
    rules_[4] = std::make_unique<rectangle_side_length_replacement_rule>();
    rules_[5] = std::make_unique<l_through_two_ngon_points_rule>();
    rules_[6] = std::make_unique<distance_along_angled_line_rule>();
    rules_[7] = std::make_unique<congruent_known_side_rule>();
    rules_[8] = std::make_unique<radius_to_centre_distance_rule>();
    rules_[9] = std::make_unique<perpendicular_bisector_distance_rule>();
}

SymbolicEdgeReplacer::~SymbolicEdgeReplacer() = default;

bool SymbolicEdgeReplacer::Replace(constraint_engine& engine)
{
    // A rewrite adds to the object list; the walk ends with it.
    gob_list& list = engine.objects();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live() || !object->is_edge() || object->is_processed())
            continue;
        auto& e = static_cast<edge&>(*object);
        // A rule that declines must leave the graph as it found it, since the next rule tries the
        // same edge and a final false means nothing was rewritten.
        for (auto& rule : rules_)
            if (rule->try_replace(engine, e))
                return true;
    }
    return false;
}
