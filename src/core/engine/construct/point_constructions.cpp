// Bodies of the point constructions: midpoint and proportional point, vector
// offset, point on a curve, animated point, curve-approximation sample and
// the two forms of a congruence.

#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/construct/construct_mid_point.h"
#include "engine/construct/construct_p_on_curve.h"
#include "engine/construct/construct_p_vector_difference.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gon_curve.h"

namespace {

// Smallest t or 1 - t the proportional point divides by; it caps the reciprocal at 1e8 and so
// limits how far input errors are magnified.
const SCReal kNearlyZero(1e-8);

} // namespace

bool is_finite_point(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// Common exit of several point formulas, which therefore need no finite check on their result. A
// rejected position skips both set_point and mark_constructed.
void point_construction::store(const s_point& p)
{
    if (!is_finite_point(p)) {
        invalidate();
        return;
    }
    target_->set_point(p);
    mark_constructed();
}

// ---- construct_mid_point

construct_mid_point::construct_mid_point(gobject* first, gobject* second, gbasic_geomobj* target,
                                         bool is_midpoint)
    : point_construction(target), first_(first), second_(second), is_midpoint_(is_midpoint ? 1 : 0)
{
}

construct_mid_point::~construct_mid_point()
{
    second_.Reset();
    first_.Reset();
}

void construct_mid_point::construct()
{
    const s_point a = first_->as_point();
    const s_point b = second_->as_point();
    // With is_midpoint_ at 0 the first object is the midpoint of the second and the target, so the
    // second is mirrored through it: a = (1, 2) and b = (4, 4) give (-2, 0).
    if (is_midpoint_ != 0)
        store(s_point((a.x + b.x) * SCReal(0.5), (a.y + b.y) * SCReal(0.5)));
    else
        store(s_point(SCReal(2) * a.x - b.x, SCReal(2) * a.y - b.y));
}

// ---- construct_proportional_point

construct_proportional_point::construct_proportional_point(gobject* first, gobject* second,
                                                           gbasic_geomobj* target, gobject* ratio,
                                                           int32_t mode)
    : construct_mid_point(first, second, target, mode == kTargetR), ratio_(ratio), mode_(mode)
{
}

construct_proportional_point::~construct_proportional_point()
{
    ratio_.Reset();
}

void construct_proportional_point::construct()
{
    // A missing ratio becomes indeterminate, so the test below covers it together with a ratio
    // that has no finite value.
    const SCReal t = ratio_ ? ratio_->numeric_value() : SCReal(SCReal::kIndeterminate);
    if (!t.IsFinite()) {
        invalidate();
        return;
    }
    const s_point f = first_->as_point();
    const s_point g = second_->as_point();
    SCReal wf; // target = wf first + wg second
    SCReal wg;
    // The three branches solve R = (1 - t) A + t B for one of its points. When the target is R,
    // first and second are A and B; otherwise first is R and second the remaining point. The
    // weights sum to 1 in each case. With t = 0.25, A = (0, 0) and B = (8, 0), R is (2, 0);
    // solving for B uses 4 and -3 and returns (8, 0), solving for A uses 4/3 and -1/3 and returns
    // (0, 0).
    if (mode_ == kTargetR) {
        wf = SCReal(1) - t;
        wg = t;
    } else if (mode_ == kTargetB) {
        // At t = 0 the point R does not depend on B, so B cannot be recovered from it; the last
        // branch excludes t = 1 for A in the same way.
        if (Fabs(t) < kNearlyZero) {
            invalidate();
            return;
        }
        wf = t.Reciprocal();
        wg = -((SCReal(1) - t) * wf);
    } else {
        if (Fabs(SCReal(1) - t) < kNearlyZero) {
            invalidate();
            return;
        }
        wf = (SCReal(1) - t).Reciprocal();
        wg = -(t * wf);
    }
    store(s_point(wf * f.x + wg * g.x, wf * f.y + wg * g.y));
}

// ---- construct_p_vector_difference

construct_p_vector_difference::construct_p_vector_difference(gbasic_geomobj* target, edge* difference)
    : point_construction(target), edge_(difference), base_(far_end(edge_)),
      target_is_first_(difference->second() != target ? 1 : 0)
{
}

construct_p_vector_difference::~construct_p_vector_difference()
{
    base_.Reset();
    edge_.Reset();
}

// Adds the edge's vector to the other end, negated when the target is the edge's first end: with
// base (5, 5) and vector (2, 1) a second end lands on (7, 6), a first end on (3, 4). The base is
// fixed in the constructor, not looked up per run.
void construct_p_vector_difference::construct()
{
    s_vector v = edge_->as_vector();
    if (!v.x.IsFinite() || !v.y.IsFinite() || !base_) {
        invalidate();
        return;
    }
    if (target_is_first_ != 0)
        v = -v;
    store(base_->as_point() + v);
}

// ---- construct_p_on_curve

construct_p_on_curve::construct_p_on_curve(gbasic_geomobj* target, edge* on_curve)
    : point_construction(target), edge_(on_curve)
{
}

construct_p_on_curve::~construct_p_on_curve()
{
    curve_.Reset();
    edge_.Reset();
}

// Must run before construct, since the constructor does not set curve_ and a missing curve keeps
// the point where it is.
void construct_p_on_curve::refresh()
{
    curve_ = far_end(edge_);
}

void construct_p_on_curve::construct()
{
    SCReal t = target_->current().value4;
    const s_point p0 = target_->as_point();
    s_point p = p0;
    const auto* onCurve = dynamic_cast<const gon_curve*>(edge_.Get());
    const int mode = onCurve != nullptr ? onCurve->mode() : gon_curve::kDefaultMode;
    // The curves answer one projection so far; the further modes take it too.
    if (curve_ && mode >= gon_curve::kDefaultMode && mode <= gon_curve::kDefaultMode + 4) {
        // nearest_point can overwrite its second argument, so it gets a copy: point and parameter
        // are taken over together, or both stay as they were when the projection is not finite.
        SCReal projected = t;
        const s_point q = curve_->nearest_point(p0, projected);
        if (is_finite_point(q)) {
            p = q;
            t = projected;
        }
    }
    target_->set_point(p);
    target_->save_previous();
    target_->set_parameter(t);
    mark_constructed();
}

// ---- construct_p_animation

construct_p_animation::construct_p_animation(gbasic_geomobj* target, edge* animation)
    : point_construction(target), edge_(animation)
{
}

construct_p_animation::~construct_p_animation()
{
    curve_.Reset();
    edge_.Reset();
}

void construct_p_animation::refresh()
{
    curve_ = far_end(edge_);
}

void construct_p_animation::construct()
{
    const auto* animation = dynamic_cast<const ganimation*>(edge_.Get());
    if (animation == nullptr || !curve_) {
        invalidate();
        return;
    }
    store(curve_->point_at(animation->parameter()));
}

// ---- construct_c_curve_approximation_point

construct_c_curve_approximation_point::construct_c_curve_approximation_point(gbasic_geomobj* target,
                                                                             edge* sample)
    : point_construction(target), edge_(sample)
{
}

construct_c_curve_approximation_point::~construct_c_curve_approximation_point()
{
    approximation_.Reset();
    edge_.Reset();
}

void construct_c_curve_approximation_point::refresh()
{
    approximation_ = far_end(edge_);
    if (approximation_)
        approximation_->part_hook(edge_.Get());
}

void construct_c_curve_approximation_point::construct()
{
    const auto* samples = dynamic_cast<const curve_samples*>(approximation_.Get());
    const auto* sample = dynamic_cast<const gcurve_approximation_point*>(edge_.Get());
    if (samples == nullptr || sample == nullptr) {
        invalidate();
        return;
    }
    // Negative nodes count back from the end. With a node_count of 10, node -1 becomes 10 on an
    // open curve and 9 on a closed one; other nodes pass unchanged.
    int k = sample->node();
    if (k < 0)
        k += samples->node_count() + (samples->is_closed() ? 0 : 1);
    const SCReal t = samples->parameter_start() + SCReal(k) * samples->parameter_step();
    store(samples->curve_point_at(t));
}

// ---- construct_congruence_endpoint

construct_congruence_endpoint::construct_congruence_endpoint(gobject* a, gobject* b, gobject* c,
                                                             edge* distance, gcongruence* congruence)
    : a_(a), b_(b), c_(c), distance_(distance), congruence_(congruence)
{
}

construct_congruence_endpoint::~construct_congruence_endpoint()
{
    congruence_.Reset();
    distance_.Reset();
    c_.Reset();
    b_.Reset();
    a_.Reset();
}

// The result is spread over two objects, so each loses its own flag before the base version runs.
void construct_congruence_endpoint::invalidate()
{
    distance_->set_state(gobject::kValid, false);
    congruence_->set_display(gobject::kHasValue, false);
    construction::invalidate();
}

void construct_congruence_endpoint::construct()
{
    const s_point c = c_->as_point();
    const SCReal d = s_vector::Distance(a_->as_point(), b_->as_point());
    // Both values are tested before the first write, so distance and congruence are updated
    // together or not at all.
    if (!d.IsFinite() || !is_finite_point(c)) {
        invalidate();
        return;
    }
    distance_->set_value(d);
    congruence_->set_point(c);
    congruence_->set_centre(c_.Get());
    mark_constructed();
}

// Computes the values up front; the changed mark is cleared last, so that this first computation
// does not count as a change.
void construct_congruence_endpoint::refresh()
{
    construct();
    set_changed(false);
}

// ---- construct_congruence_midpoint

construct_congruence_midpoint::construct_congruence_midpoint(gobject* a, gobject* b, gcongruence* congruence)
    : a_(a), b_(b), congruence_(congruence)
{
}

construct_congruence_midpoint::~construct_congruence_midpoint()
{
    congruence_.Reset();
    b_.Reset();
    a_.Reset();
}

void construct_congruence_midpoint::construct()
{
    const s_point a = a_->as_point();
    const s_point b = b_->as_point();
    if (!is_finite_point(a) || !is_finite_point(b)) {
        invalidate();
        return;
    }
    // The congruence's present line is the fallback, so when a and b meet the bisector passes
    // through a and keeps the direction it had.
    congruence_->set_geometry(perpendicular_bisector_line(a, b, congruence_->as_line()));
    congruence_->set_centre(nullptr);
    mark_constructed();
}

void construct_congruence_midpoint::refresh()
{
    construct();
    set_changed(false);
}
