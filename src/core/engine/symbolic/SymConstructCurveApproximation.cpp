/*
 * Turns a numeric curve fit into an exact one by writing the sample parameters as start + index *
 * step. The numeric construction runs first, and the exact part follows only when it left a valid
 * result. Two known or newly made parameters at two index scalars then fix the step, and the start
 * follows by going back from one of them.
 */
#include "engine/symbolic/SymConstructCurveApproximation.h"

#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include <utility>

namespace {

int NodeOf(const edge& e)
{
    // An edge that is not an approximation point gives 0, the same answer as a sample at node 0.
    const auto* sample = dynamic_cast<const gcurve_approximation_point*>(&e);
    return sample != nullptr ? sample->node() : 0;
}

// The base curve's numeric parameter nearest to the point's position.
SCReal NearestParameter(const gcurve_approximation& approximation, const gobject& point)
{
    SCReal t(0);
    approximation.curve()->nearest_point(point.as_point(), t);
    return t;
}

SymScalar Fresh(SymScalar s)
{
    s.Reevaluate();
    return s;
}

} // namespace

void SymConstructCurveApproximation::construct()
{
    construct_curve_approximation::construct();
    auto* exact = dynamic_cast<SymGCurveApproximation*>(approximation_);
    SymbolicConstructionContext* context = GetContext();
    if (exact == nullptr || context == nullptr || !is_valid())
        return;
    const edge* first = exact->other_approximation_point_edge(exact->node_count());
    const edge* second = first != nullptr ? exact->other_approximation_point_edge(NodeOf(*first)) : nullptr;
    if (first == nullptr || second == nullptr)
        return;
    const SymScalar e1 = exact->IndexScalar(NodeOf(*first));
    const SymScalar e2 = exact->IndexScalar(NodeOf(*second));
    const SymScalar phi1 = context->NewCurveParameter(NearestParameter(*exact, *first->other_end(exact)));
    const SymScalar phi2 = context->NewCurveParameter(NearestParameter(*exact, *second->other_end(exact)));
    // Two samples fix the linear rule: parameters 1 and 3 at indices 2 and 6 give step 0.5 and
    // start 1 - 2 * 0.5 = 0.
    const SymScalar step = (phi2 - phi1) / (e2 - e1);
    exact->SetStartAndStep(phi1 - e1 * step, step);
}

void SymConstructCurveApproximationP::construct()
{
    construct_curve_approximation_p::construct();
    auto* exact = dynamic_cast<SymGCurveApproximation*>(approximation_);
    SymbolicConstructionContext* context = GetContext();
    if (exact == nullptr || context == nullptr || !is_valid())
        return;
    const int k = NodeOf(*sample_);
    const SymScalar t = context->CurveParameterOf(sample_->other_end(exact), exact->curve());
    const SymScalar f = exact->IndexScalar(k);
    if (exact->is_closed()) {
        // Once round the closed curve over the n nodes: no free parameter.
        const SymScalar step = (Pi() * SymScalar(2)) / exact->value_ref();
        exact->SetStartAndStep(t - f * step, step);
    } else {
        // An open curve has no full turn to divide, so a second sample gets a new parameter,
        // started at its nearest place on the curve.
        const edge* other = exact->other_approximation_point_edge(k);
        if (other == nullptr)
            return;
        const SymScalar g = exact->IndexScalar(NodeOf(*other));
        const SymScalar phi = context->NewCurveParameter(NearestParameter(*exact, *other->other_end(exact)));
        const SymScalar step = (phi - t) / (g - f);
        exact->SetStartAndStep(t - f * step, step);
    }
    exact->UpdateIndexBounds();
}

void SymConstructCurveApproximationPP::construct()
{
    construct_curve_approximation_p_p::construct();
    auto* exact = dynamic_cast<SymGCurveApproximation*>(approximation_);
    SymbolicConstructionContext* context = GetContext();
    if (exact == nullptr || context == nullptr || !is_valid())
        return;
    int k1 = NodeOf(*first_);
    int k2 = NodeOf(*second_);
    const SymScalar e = exact->IndexScalar(k1);
    const SymScalar f = exact->IndexScalar(k2);
    SymScalar c = Fresh(context->CurveParameterOf(first_->other_end(exact), exact->curve()));
    SymScalar b = Fresh(context->CurveParameterOf(second_->other_end(exact), exact->curve()));
    // On a parameter that wraps, the later node lies a turn further on.
    const double en = Fresh(e).GetValue().x, fn = Fresh(f).GetValue().x;
    // For example c = 0.5 at index 5 and b = 6 at index 2 lift c to about 6.78, so the step is
    // about 0.26 and not negative.
    if (en > fn && c.GetValue() < b.GetValue())
        c = Fresh(c + SymScalar(2) * Pi());
    else if (fn > en && b.GetValue() < c.GetValue())
        b = Fresh(b + SymScalar(2) * Pi());
    // The quotient is the same whichever point is named first, so it stays right after the swap
    // below.
    const SymScalar step = (b - c) / (f - e);
    if (k2 == 0) {
        // Node 0's own parameter is the start exactly.
        std::swap(c, b);
        std::swap(k1, k2);
    } else if (k1 != 0) {
        c = c - e * step;
    }
    // A point at node 1 also hands over its own parameter as the end, without going through the
    // step.
    if (k2 == 1) {
        exact->SetStartAndStep(c, step);
        exact->SetEnd(b);
    } else {
        exact->SetStartAndStep(c, step);
    }
    exact->UpdateIndexBounds();
}
