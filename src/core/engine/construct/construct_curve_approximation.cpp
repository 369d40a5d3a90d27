/*
 * Spaces the nodes of a chain evenly in the parameter of a curve: node i sits at start + i * step.
 * Sample points tied to nodes are projected onto the curve, and fit() turns two of them into start
 * and step. The base class finds both samples on the chain when it runs, while the derived classes
 * are handed one or two and cache them in refresh(), which must therefore run before construct().
 */
#include "engine/construct/construct_curve_approximation.h"

#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gon_curve.h"

namespace {

// The cast is unchecked, so only gcurve_approximation_point edges may be passed.
int node_of(const edge& e)
{
    return static_cast<const gcurve_approximation_point&>(e).node();
}

SCReal nearest_parameter(const gcurve_approximation& approximation, const gobject& point)
{
    SCReal t(0);
    approximation.curve()->nearest_point(point.as_point(), t);
    return t;
}

} // namespace

construct_curve_approximation::construct_curve_approximation(gcurve_approximation* target)
    : approximation_(target), target_(target)
{
}

construct_curve_approximation::~construct_curve_approximation() = default;

void construct_curve_approximation::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_curve_approximation::set_target_freedom()
{
    // Start and step are the two free values; each sample handed to a derived class takes one
    // away, giving 1 and 0 there.
    set_freedom(*target_, 2);
}

gobject_ptr construct_curve_approximation::target() const
{
    return target_;
}

void construct_curve_approximation::fit(const gobject& p1, int k1, const gobject& p2, int k2, bool wrap)
{
    const int i1 = approximation_->normalise_index(k1);
    const int i2 = approximation_->normalise_index(k2);
    // Two points on one node, or a node outside the chain, fix no step.
    if (i1 == i2 || !approximation_->index_in_range(k1) || !approximation_->index_in_range(k2)) {
        record_invalid();
        return;
    }
    SCReal t1 = nearest_parameter(*approximation_, p1);
    SCReal t2 = nearest_parameter(*approximation_, p2);
    // Across the seam of a 2 pi period the lower parameter gains a turn, so that parameters rise
    // with the node index. Nodes 3 and 1 at 0.2 and 6.0 become 6.48 and 6.0, a step of about 0.24
    // instead of -2.9.
    if (wrap) {
        const SCReal full(2 * SCReal::kPi);
        if (i2 < i1 && t1 < t2)
            t1 = t1 + full;
        else if (i2 > i1 && t2 < t1)
            t2 = t2 + full;
    }
    // Nodes 1 and 3 at 0.5 and 1.5 give step 0.5 and start 0, which puts node 3 back at 1.5.
    const SCReal step = (t2 - t1) * SCReal(i2 - i1).Reciprocal();
    approximation_->set_parameters(t1 - SCReal(i1) * step, step);
    approximation_->set_state(gobject::kValid);
    approximation_->set_display(gobject::kHasValue);
    mark_constructed();
}

void construct_curve_approximation::construct()
{
    // The second lookup is given the first edge's node in order to find a different sample; with
    // fewer than two the run is invalid.
    const edge* first = approximation_->other_approximation_point_edge(approximation_->node_count());
    const edge* second =
        first != nullptr ? approximation_->other_approximation_point_edge(node_of(*first)) : nullptr;
    if (first == nullptr || second == nullptr) {
        record_invalid();
        return;
    }
    fit(*first->other_end(approximation_), node_of(*first), *second->other_end(approximation_),
        node_of(*second), false);
}

construct_curve_approximation_p::construct_curve_approximation_p(gcurve_approximation* target, edge* sample)
    : construct_curve_approximation(target), edge_(sample)
{
}

construct_curve_approximation_p::~construct_curve_approximation_p() = default;

void construct_curve_approximation_p::set_target_freedom()
{
    set_freedom(*target_, 1);
}

void construct_curve_approximation_p::refresh()
{
    point_ = gobject_ptr(edge_->other_end(approximation_));
    index_ = node_of(*edge_);
}

void construct_curve_approximation_p::construct()
{
    // A closed chain spreads its n nodes over one full turn, so a single sample settles the start.
    // For n = 8 and node 2 at pi, the step is pi/4 and the start pi/2.
    if (approximation_->is_closed()) {
        if (!approximation_->index_in_range(index_)) {
            record_invalid();
            return;
        }
        const int n = approximation_->node_count();
        const SCReal t = nearest_parameter(*approximation_, *point_);
        const SCReal step = SCReal(2 * SCReal::kPi) / SCReal(n);
        approximation_->set_parameters(t - SCReal(approximation_->normalise_index(index_)) * step, step);
        approximation_->set_state(gobject::kValid);
        approximation_->set_display(gobject::kHasValue);
        mark_constructed();
        return;
    }
    // An open chain has no fixed step, so a second sample is looked up on the chain at each run.
    const edge* other = approximation_->other_approximation_point_edge(index_);
    if (other == nullptr) {
        record_invalid();
        return;
    }
    fit(*point_, index_, *other->other_end(approximation_), node_of(*other), false);
}

construct_curve_approximation_p_p::construct_curve_approximation_p_p(gcurve_approximation* target,
                                                                     edge* first, edge* second)
    : construct_curve_approximation(target), first_(first), second_(second)
{
}

construct_curve_approximation_p_p::~construct_curve_approximation_p_p() = default;

void construct_curve_approximation_p_p::set_target_freedom()
{
    set_freedom(*target_, 0);
}

void construct_curve_approximation_p_p::refresh()
{
    first_point_ = gobject_ptr(first_->other_end(approximation_));
    second_point_ = gobject_ptr(second_->other_end(approximation_));
    first_index_ = node_of(*first_);
    second_index_ = node_of(*second_);
}

void construct_curve_approximation_p_p::construct()
{
    // This is the one caller that asks fit() to unwrap the parameters across the seam.
    fit(*first_point_, first_index_, *second_point_, second_index_, true);
}
