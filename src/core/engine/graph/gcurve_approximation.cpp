/*
 * Represents a curve by numbered nodes, to which points are tied by approximation-point edges.
 * make_construction chooses a rule from the counter and the first three unprocessed edges, after
 * checking that their node numbers exist. Node numbers may be negative and then count from the
 * end; normalise_index turns them into plain indices for the range check and the searches. The
 * start and step are set separately through set_parameters, and a copy takes them over.
 */
#include "engine/graph/gcurve_approximation.h"

#include "engine/construct/construct_curve_approximation.h"
#include "engine/construct/construction_rule.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gon_curve.h"

#include <stdexcept>

namespace {

constexpr int kCodeApproximationPoint = 88;
constexpr int kCategoryDependency = 28;
constexpr int kCategoryApproximationPoint = 45;

} // namespace

gcurve_approximation::gcurve_approximation(gobject* curve, int count, bool closed, bool joins_any_nodes)
    : curve_(curve), count_(count), closed_(closed ? 1 : 0), joins_any_(joins_any_nodes ? 1 : 0)
{
    if (curve == nullptr)
        throw std::invalid_argument("a curve approximation needs a curve");
    if (count < 1)
        throw std::invalid_argument("a curve approximation needs at least one step");
}

bool gcurve_approximation::propagate_removal()
{
    // The approximation goes with its curve; an existing mark gives false, so only a change is
    // reported.
    if (has_state(kRemoveMark) || !curve_->has_state(kRemoveMark))
        return false;
    set_state(kRemoveMark);
    return true;
}

void gcurve_approximation::unmark_parts()
{
    // An approximation already taken off the list no longer keeps its curve from being a removal
    // candidate.
    if (list_state() != kRemoved)
        curve_->set_state(kRemoveCandidate, false);
}

gobject* gcurve_approximation::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject* curve = curve_->copy_for(target);
    if (curve == nullptr)
        return nullptr;
    auto* copy = new gcurve_approximation(curve, count_, closed_ != 0, joins_any_ != 0);
    // The constructor does not take the start and step, so they are handed over before the copy is
    // registered.
    copy->set_parameters(start_, step_);
    return register_value_copy(*this, gobject_ptr(copy), target);
}

bool gcurve_approximation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* first = first_unprocessed_edge();
    edge* second = first != nullptr ? next_unprocessed_edge(*first) : nullptr;
    edge* third = second != nullptr ? next_unprocessed_edge(*second) : nullptr;
    // The dependency edge must come first among the unprocessed edges. The other two may be
    // absent, but a node number outside the range rejects the construction whatever the counter
    // says.
    if (edge_category(first) != kCategoryDependency || !edge_in_range(second) || !edge_in_range(third))
        return false;
    switch (counter()) {
    case 1:
        return answer_rule<construct_curve_approximation>(out, create, this);
    case 2:
        if (edge_category(second) != kCategoryApproximationPoint)
            return false;
        return answer_rule<construct_curve_approximation_p>(out, create, this, second);
    case 3:
        // Two given points are accepted only on an open approximation.
        if (edge_category(second) != kCategoryApproximationPoint ||
            edge_category(third) != kCategoryApproximationPoint || is_closed())
            return false;
        return answer_rule<construct_curve_approximation_p_p>(out, create, this, second, third);
    default:
        return false;
    }
}

void gcurve_approximation::set_parameters(const SCReal& start, const SCReal& step)
{
    start_ = start;
    step_ = step;
}

// An open approximation of count steps has count + 1 nodes, a closed one has count. With a count
// of 8, node -1 is therefore 8 when open and 7 when closed.
int gcurve_approximation::normalise_index(int k) const
{
    if (k >= 0)
        return k;
    return closed_ != 0 ? k + count_ : k + count_ + 1;
}

bool gcurve_approximation::index_in_range(int k) const
{
    // One addition is not a full wrap, so a number too far below zero stays negative and is
    // refused: with a count of 8, -9 becomes 0 when open but -1 when closed.
    const int i = normalise_index(k);
    return i >= 0 && (closed_ != 0 ? i < count_ : i <= count_);
}

bool gcurve_approximation::edge_in_range(const edge* e) const
{
    // An absent edge or one of another type has no node to check, so it passes. The type test
    // comes before the cast, which is unchecked.
    return e == nullptr || e->type_code() != kCodeApproximationPoint ||
           index_in_range(static_cast<const gcurve_approximation_point*>(e)->node());
}

edge* gcurve_approximation::other_approximation_point_edge(int k) const
{
    for (edge* e = first_edge(); e != nullptr; e = next_edge(*e))
        if (e->type_code() == kCodeApproximationPoint &&
            static_cast<gcurve_approximation_point*>(e)->node() != k)
            return e;
    return nullptr;
}

// Finds the points on the lowest and highest nodes by normalised index. It needs two different
// nodes; on false the two object references are unchanged, but the index arguments may have been
// written.
bool gcurve_approximation::extreme_nodes(gobject*& lowest, gobject*& highest, int& lowest_index,
                                         int& highest_index) const
{
    const edge* low = nullptr;
    const edge* high = nullptr;
    for (edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        if (e->type_code() != kCodeApproximationPoint)
            continue;
        const int k = normalise_index(static_cast<gcurve_approximation_point*>(e)->node());
        // The null test comes first, because lowest_index holds nothing usable until an edge has
        // been found.
        if (low == nullptr || k < lowest_index) {
            low = e;
            lowest_index = k;
        }
        if (high == nullptr || k > highest_index) {
            high = e;
            highest_index = k;
        }
    }
    // The strict comparisons keep the first edge for both ends when all edges name the same node,
    // so that case fails here like a single edge does.
    if (low == nullptr || high == nullptr || low == high)
        return false;
    lowest = low->other_end(this);
    highest = high->other_end(this);
    return true;
}

// Goes through the approximation-point edges of a and, for each approximation found, through those
// of b that lead to the same one. The first pair of neighbouring nodes decides, or any pair when
// the approximation joins any nodes.
gcurve_approximation* common_approximation(const gobject& a, const gobject& b)
{
    for (edge* ea = a.first_edge(); ea != nullptr; ea = a.next_edge(*ea)) {
        if (ea->type_code() != kCodeApproximationPoint)
            continue;
        auto* approximation = dynamic_cast<gcurve_approximation*>(ea->other_end(&a));
        if (approximation == nullptr)
            continue;
        // Both numbers are normalised before they are subtracted: on an open approximation with a
        // count of 8, nodes -1 and 7 become 8 and 7 and so are neighbours.
        const int ka = approximation->normalise_index(static_cast<gcurve_approximation_point*>(ea)->node());
        for (edge* eb = b.first_edge(); eb != nullptr; eb = b.next_edge(*eb)) {
            if (eb->type_code() != kCodeApproximationPoint || eb->other_end(&b) != approximation)
                continue;
            const int kb =
                approximation->normalise_index(static_cast<gcurve_approximation_point*>(eb)->node());
            if (approximation->joins_any_nodes() || ka - kb == 1 || kb - ka == 1)
                return approximation;
        }
    }
    return nullptr;
}
