/*
 * Places a centre where two loci meet: a circle around each round object, an offset line beside
 * each straight one. setup, run by the constructor and by refresh, reads the branch and side signs
 * from the drawing, and construct solves with them, so the centre keeps its drawn arrangement
 * while the given objects move. The free-radius kind also fits the radius when the loci would miss
 * each other; the radius kind sets the radius and then hands over to the base class. A failed
 * solve invalidates the target.
 */
#include "engine/construct/construct_c_d_d.h"

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gcirc.h"
#include "geom/numeric_primitives.h"

namespace {

const SCReal kDrawingTolerance(1e-8);
const s_line kFallback(SCReal(1), SCReal(0), SCReal(0));

// Zero passes, so a circle may shrink to its centre. A NaN is not below zero either, hence the
// finiteness test.
bool UsableRadius(const SCReal& r)
{
    return r.IsFinite() && !(r < SCReal(0));
}

} // namespace

// Answers 1 for t clearly on the negative side of the line from a to b, else -1, also for t on the
// line. With a and b together there is no line, and 0 makes compute_branch keep its old sign.
int two_round_branch(const s_point& a, const s_point& b, const s_point& t)
{
    if ((a - b).MaxAbsComponent() < kDrawingTolerance)
        return 0;
    const s_line l = line_through_points(a, b, kFallback);
    return s_line::Evaluate(t, l) < -kDrawingTolerance ? 1 : -1;
}

// The sign tells which way along l the foot of t lies from p, by comparing the normals of l and of
// the line from p to that foot. If p is itself the foot there is no direction, and the answer is
// 0.
int round_line_branch(const s_point& p, const s_line& l, const s_point& t)
{
    const s_point foot = foot_of_perpendicular(l, t);
    if ((p - foot).MaxAbsComponent() < kDrawingTolerance)
        return 0;
    const s_line m = line_through_points(p, foot, kFallback);
    return s_vector::Dot(l.n, m.n) >= -kDrawingTolerance ? 1 : -1;
}

s_point point_at_distances_two_round(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb,
                                     int branch, int& status, const s_point& reference)
{
    return intersect_circles(a, ra, b, rb, branch, status, reference);
}

s_point point_on_line_at_distance(const s_point& p, const SCReal& rho, const s_line& l, int branch,
                                  int& status)
{
    return intersect_line_circle(p, rho, l, branch, status);
}

s_point point_at_distances_round_line(const s_point& p, const SCReal& rho, const s_line& l, const SCReal& t,
                                      int branch, int& status)
{
    return point_on_line_at_distance(p, rho, offset_line(l, t), branch, status);
}

s_point point_at_distances_two_lines(const s_line& l1, const SCReal& t1, const s_line& l2, const SCReal& t2,
                                     int& status, const s_point& reference)
{
    int parallel = 0;
    const s_point p = intersect_lines(offset_line(l1, t1), offset_line(l2, t2), parallel, reference);
    status = parallel;
    return p;
}

// Changes the radius by delta so that circles about centres D apart just touch; w1 and w2 say how
// each rho changes with the radius. With D = 10, rhos 3 and 4 and both weights 1, the gap of 3 is
// divided by k = 2: delta is 1.5 and the rhos become 4.5 and 5.5. Circles that already meet are
// left alone.
void fit_free_radius_two_round(const SCReal& D, SCReal& rho1, SCReal& rho2, SCReal& radius, int w1, int w2)
{
    SCReal delta(0);
    int k = 0;
    if (D > rho1 + rho2) {
        k = w1 + w2;
        if (k != 0)
            delta = (D - rho1 - rho2) * SCReal(k).Reciprocal();
    } else if (rho1 > D + rho2) {
        // The second circle lies wholly inside the first. Touching needs rho1 + w1 delta = D +
        // rho2 + w2 delta, hence the divisor w1 - w2; with equal weights no delta helps.
        k = w1 - w2;
        if (k != 0)
            delta = (D - rho1 + rho2) * SCReal(k).Reciprocal();
    } else if (rho2 > D + rho1) {
        k = w2 - w1;
        if (k != 0)
            delta = (D - rho2 + rho1) * SCReal(k).Reciprocal();
    }
    rho1 += SCReal(w1) * delta;
    rho2 += SCReal(w2) * delta;
    radius = k > 0 ? radius + delta : radius - delta;
}

// Here rho2 is the line's signed offset and e the round object's signed distance from the line, so
// the loci meet while rho2 is within rho1 of e. With e = 10, rho1 = 3, rho2 = 5 and both weights
// 1, delta is 1, and 4 + 6 = 10 touches.
void fit_free_radius_round_line(const SCReal& e, SCReal& rho1, SCReal& rho2, SCReal& radius, int w1, int w2)
{
    SCReal delta(0);
    if (e > rho1 + rho2) {
        const int k = w1 + w2;
        if (k != 0)
            delta = (e - rho1 - rho2) * SCReal(k).Reciprocal();
    } else if (rho2 > e + rho1) {
        const int k = w2 - w1;
        if (k != 0)
            delta = (e - rho2 + rho1) * SCReal(k).Reciprocal();
    }
    rho1 += SCReal(w1) * delta;
    rho2 += SCReal(w2) * delta;
    radius += delta;
}

construct_c_d_d::construct_c_d_d(gcirc* target, edge* a, edge* b, edge* third)
    : edge_a_(a), edge_b_(b), third_edge_(third), target_(target)
{
    // During base construction the virtual compute_branch called from setup is this class's own,
    // even for a derived object.
    setup();
}

construct_c_d_d::~construct_c_d_d()
{
    target_.Reset();
    given_b_.Reset();
    given_a_.Reset();
    third_edge_.Reset();
    edge_b_.Reset();
    edge_a_.Reset();
}

bool construct_c_d_d::inputs_ready() const
{
    return ready(given_a_, given_b_) && edge_a_->is_valid() && edge_b_->is_valid();
}

void construct_c_d_d::invalidate()
{
    invalidate_with_target(*target_);
}

// solve takes the target's present place as its reference and writes to a local point, so the
// centre moves only after a solution is found.
void construct_c_d_d::construct()
{
    s_point p;
    if (solve(p) != 0) {
        invalidate();
        return;
    }
    mark_constructed();
    target_->set_center(p);
}

bool construct_c_d_d::solution_exists()
{
    if (!inputs_ready())
        return false;
    s_point scratch;
    return solve(scratch) == 0;
}

// Reads the signs anew and reports a changed arrangement. Sides of incidence edges do not count: a
// point on a circle is exactly a radius away from the centre, where rounding alone can flip the
// side.
void construct_c_d_d::refresh()
{
    const int oldA = side_a_, oldB = side_b_, oldBranch = branch_;
    setup();
    set_changed((!is_incidence(*edge_a_) && side_a_ != oldA) ||
                (!is_incidence(*edge_b_) && side_b_ != oldB) || branch_ != oldBranch);
}

void construct_c_d_d::setup()
{
    gobject* t = target_.Get();
    given_a_ = edge_a_->other_end(t);
    given_b_ = edge_b_->other_end(t);
    if (!given_a_ || !given_b_)
        return; // never ready
    given_a_->part_hook(edge_a_.Get());
    given_b_->part_hook(edge_b_.Get());
    const gobject* v = third_edge_ ? third_edge_->other_end(t) : nullptr;
    if (v != nullptr) {
        compute_branch(v->as_point());
        branch_ = -branch_;
    } else {
        compute_branch(t->as_point());
    }
    side_a_ = constraint_side(*edge_a_);
    side_b_ = constraint_side(*edge_b_);
}

// The sign depends on the order of the edges: it is negated here when the line comes first, and in
// solve when the round object does. The intersection thus gets the same sign in either order. Two
// straight objects need no branch.
void construct_c_d_d::compute_branch(const s_point& centre)
{
    const gobject& a = *given_a_;
    const gobject& b = *given_b_;
    int v = 0;
    if (is_straight(a) && is_straight(b))
        v = 1;
    else if (is_round(a) && is_straight(b))
        v = round_line_branch(a.as_point(), b.as_line(), centre);
    else if (is_straight(a) && is_round(b))
        v = -round_line_branch(b.as_point(), a.as_line(), centre);
    else if (is_round(a) && is_round(b))
        v = two_round_branch(a.as_point(), b.as_point(), centre);
    // Zero means the drawing does not show a side, so the last clear branch stays in force.
    if (v != 0)
        branch_ = v;
}

int construct_c_d_d::solve(s_point& out) const
{
    if (!given_a_ || !given_b_)
        return 1;
    const SCReal rhoA = constraint_offset(*edge_a_, side_a_);
    const SCReal rhoB = constraint_offset(*edge_b_, side_b_);
    if (!rhoA.IsFinite() || !rhoB.IsFinite())
        return 2;
    const gobject& a = *given_a_;
    const gobject& b = *given_b_;
    const s_point t = target_->as_point();
    int status = 0;
    if (is_straight(a) && is_straight(b))
        out = point_at_distances_two_lines(a.as_line(), rhoA, b.as_line(), rhoB, status, t);
    else if (is_straight(a) && is_round(b))
        out = point_at_distances_round_line(b.as_point(), rhoB, a.as_line(), rhoA, branch_, status);
    else if (is_round(a) && is_straight(b))
        out = point_at_distances_round_line(a.as_point(), rhoA, b.as_line(), rhoB, -branch_, status);
    else if (is_round(a) && is_round(b))
        out = point_at_distances_two_round(a.as_point(), rhoA, b.as_point(), rhoB, -branch_, status, t);
    else
        status = 1;
    return status;
}

bool construct_c_d_d::loci_coincide() const
{
    if (!given_a_ || !given_b_ || !is_straight(*given_a_) || !is_straight(*given_b_))
        return false;
    const SCReal rhoA = constraint_offset(*edge_a_, side_a_);
    const SCReal rhoB = constraint_offset(*edge_b_, side_b_);
    return rhoA.IsFinite() && rhoB.IsFinite() &&
           lines_coincide(offset_line(given_a_->as_line(), rhoA), offset_line(given_b_->as_line(), rhoB));
}

// The remembered radius is 0 until a refresh stores the drawn one, so the fit starts from the
// drawing only after that.
construct_c_d_d_free_radius::construct_c_d_d_free_radius(gcirc* target, edge* a, edge* b)
    : construct_c_d_d(target, a, b, nullptr), remembered_radius_(0)
{
}

void construct_c_d_d_free_radius::construct()
{
    // Each construct starts from the remembered radius, not from the last fitted one; otherwise
    // the radius would drift as the given objects move back and forth.
    target_->set_radius(remembered_radius_);
    s_point centre;
    SCReal radius = remembered_radius_;
    if (solve(centre, radius) != 0 || !UsableRadius(radius)) {
        invalidate();
        return;
    }
    mark_constructed();
    target_->set_center(centre);
    target_->set_radius(radius);
}

bool construct_c_d_d_free_radius::solution_exists()
{
    if (!inputs_ready())
        return false;
    target_->set_radius(remembered_radius_);
    s_point centre;
    SCReal radius = remembered_radius_;
    return solve(centre, radius) == 0 && UsableRadius(radius);
}

void construct_c_d_d_free_radius::refresh()
{
    construct_c_d_d::refresh();
    remembered_radius_ = target_->as_circle().radius;
}

int construct_c_d_d_free_radius::solve(s_point& centre, SCReal& radius) const
{
    if (!given_a_ || !given_b_)
        return 1;
    SCReal rhoA = constraint_offset(*edge_a_, side_a_);
    SCReal rhoB = constraint_offset(*edge_b_, side_b_);
    if (!rhoA.IsFinite() || !rhoB.IsFinite())
        return 2;
    const int wA = radius_coefficient(*edge_a_, *target_, side_a_);
    const int wB = radius_coefficient(*edge_b_, *target_, side_b_);
    const gobject& a = *given_a_;
    const gobject& b = *given_b_;
    int status = 0;
    // The radius stays as it is here, since offset lines that are not parallel meet whatever its
    // value.
    if (is_straight(a) && is_straight(b)) {
        centre =
            point_at_distances_two_lines(a.as_line(), rhoA, b.as_line(), rhoB, status, target_->as_point());
    } else if (is_straight(a) && is_round(b)) {
        // The fit takes the round object first, hence the swapped order. A line's offset is
        // signed, positive on side -1, so the target's radius enters it with the factor -side_a_ *
        // wA.
        const SCReal e = s_line::Evaluate(b.as_point(), a.as_line());
        fit_free_radius_round_line(e, rhoB, rhoA, radius, wB, -side_a_ * wA);
        centre = point_at_distances_round_line(b.as_point(), rhoB, a.as_line(), rhoA, branch_, status);
    } else if (is_round(a) && is_straight(b)) {
        const SCReal e = s_line::Evaluate(a.as_point(), b.as_line());
        fit_free_radius_round_line(e, rhoA, rhoB, radius, wA, -side_b_ * wB);
        centre = point_at_distances_round_line(a.as_point(), rhoA, b.as_line(), rhoB, -branch_, status);
    } else if (is_round(a) && is_round(b)) {
        const SCReal D = s_vector::Distance(a.as_point(), b.as_point());
        fit_free_radius_two_round(D, rhoA, rhoB, radius, wA, wB);
        centre = point_at_distances_two_round(a.as_point(), rhoA, b.as_point(), rhoB, -branch_, status,
                                              target_->as_point());
    } else {
        status = 1;
    }
    return status;
}

construct_c_d_d_radius::construct_c_d_d_radius(gcirc* target, edge* a, edge* b, edge* radius)
    : construct_c_d_d(target, a, b, nullptr), radius_source_(radius)
{
}

construct_c_d_d_radius::~construct_c_d_d_radius()
{
    radius_source_.Reset();
}

bool construct_c_d_d_radius::inputs_ready() const
{
    return radius_source_->is_valid() || construct_c_d_d::inputs_ready();
}

void construct_c_d_d_radius::construct()
{
    // An unusable radius is turned away before the target is touched; a usable one must be set
    // before the base class solves.
    const SCReal v = radius_source_->numeric_value();
    if (!UsableRadius(v)) {
        invalidate();
        return;
    }
    target_->set_radius(v);
    construct_c_d_d::construct();
}

bool construct_c_d_d_radius::solution_exists()
{
    if (!inputs_ready())
        return false;
    const SCReal v = radius_source_->numeric_value();
    if (!UsableRadius(v))
        return false;
    // The trial radius serves only this question, so the old one is put back whatever the answer.
    const SCReal saved = target_->radius_value();
    target_->set_radius(v);
    const bool exists = construct_c_d_d::solution_exists();
    target_->set_radius(saved);
    return exists;
}
