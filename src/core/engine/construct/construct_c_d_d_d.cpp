/*
 * Finds a circle from three relations by treating its centre and radius as one point (x, y, r) in
 * space. A straight relation is a plane there, a round one a cone or cylinder, and the difference
 * of two round ones gives another plane, so a case comes down to three planes or to two planes and
 * a surface. setup reads the sides and the configuration from the drawing; solve turns the edges
 * into relations and uses the configuration to choose between two candidates. The side and kind
 * helpers also serve the placements from two edges.
 */
#include "engine/construct/construct_c_d_d_d.h"

#include "algebra/NumericLinearSolver.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gbasic_circle.h"

#include <array>

namespace {

const SCReal kZeroTolerance(1e-12);
// Compared with twice the area of the triangle of centres, not with a distance.
const SCReal kCollinearTolerance(1e-6);

bool IsFinite(const s_circle& c)
{
    return c.centre.x.IsFinite() && c.centre.y.IsFinite() && c.radius.IsFinite();
}

// A circle from a candidate (x, y, r).
s_circle CircleOf(const s_vector3D& q)
{
    return s_circle(q.x, q.y, q.z);
}

// The plane of a straight relation: (a, b, s w) . (x, y, r) = -s delta - c0.
void StraightRow(const straight_relation& l, s_vector3D& row, SCReal& rhs)
{
    // The centre's signed distance from the line is -s (delta + w r). For y = 0 with normal (0,
    // 1), delta 0 and w 1, side -1 gives y - r = 0, a circle resting on the line from above; side
    // 1 gives y + r = 0, one below.
    const SCReal s(l.side);
    row = s_vector3D(l.line.n.x, l.line.n.y, s * SCReal(l.w));
    rhs = -(s * l.delta) - l.line.c;
}

// The radical plane of two round relations (r^2 terms left out).
void RadicalRow(const round_relation& p, const round_relation& q, s_vector3D& row, SCReal& rhs)
{
    // Each relation reads |centre - P|^2 = (delta + w r)^2. Their difference loses x^2 and y^2,
    // and r^2 too when both w have the same size. Centres (0, 0) and (4, 0) with delta 1 and w 1
    // give 8x = 16, the line midway between them.
    const s_vector d = q.centre - p.centre;
    const SCReal two(2);
    row = s_vector3D(two * d.x, two * d.y, two * (SCReal(q.w) * q.delta - SCReal(p.w) * p.delta));
    rhs = s_vector::Dot(d, q.centre + p.centre) + (p.delta - q.delta) * (p.delta + q.delta);
}

// The line common to two planes cut with the surface of a round relation:
// a cone of apex height -w delta when w is not 0, else a cylinder. Answers
// the number of candidates (0 also for parallel planes).
int TwoPlanesAndSurface(const s_vector3D& v1, const SCReal& r1, const s_vector3D& v2, const SCReal& r2,
                        const round_relation& k, s_vector3D& q1, s_vector3D& q2)
{
    // D runs along the common line. As a third row with right side 0 it picks the point Q0 of that
    // line nearest the origin; for parallel planes D is zero and the system singular.
    const s_vector3D D = CrossProduct(v1, v2);
    int singular = 0;
    const s_vector3D Q0 = solve_3x3(v1, v2, D, r1, r2, SCReal(0), singular);
    if (singular != 0)
        return 0;
    const s_vector u(Q0.x - k.centre.x, Q0.y - k.centre.y);
    const s_vector Dxy(D.x, D.y);
    SCReal a, b, c;
    if (k.w != 0) {
        // For w = 1 or -1, (delta + w r)^2 equals (r + w delta)^2, so h is the height of Q0 above
        // the apex. The quadratic sets horizontal distance squared equal to height squared.
        const SCReal z0 = -(SCReal(k.w) * k.delta);
        const SCReal h = Q0.z - z0;
        a = s_vector::Dot(Dxy, Dxy) - D.z * D.z;
        b = SCReal(2) * (s_vector::Dot(u, Dxy) - h * D.z);
        c = s_vector::Dot(u, u) - h * h;
    } else {
        const SCReal d2 = k.delta * k.delta;
        // A delta of at most 1e-6 in size is replaced by its square, at most 1e-12, and so acts
        // almost as zero.
        const SCReal rho = d2 > kZeroTolerance ? Fabs(k.delta) : d2;
        a = s_vector::Dot(Dxy, Dxy);
        b = SCReal(2) * s_vector::Dot(u, Dxy);
        c = s_vector::Dot(u, u) - rho * rho;
    }
    SCReal t1, t2;
    const int count = NumericLinearSolver::SolveQuadratic(a, b, c, t1, t2);
    q1 = Q0 + t1 * D;
    q2 = Q0 + t2 * D;
    return count;
}

// Chooses among the candidates: the admissible one (radius above the
// threshold), or of two admissible ones the one whose configuration agrees
// with the drawing's.
template <class Configuration>
s_circle SelectCandidate(int count, const s_vector3D& q1, const s_vector3D& q2, const SCReal& threshold,
                         int configuration, int& status, Configuration&& configurationAt)
{
    status = 0;
    if (count == 0) {
        status = 1;
        return s_circle();
    }
    // A single candidate may have radius 0; the threshold applies only to a pair.
    if (count == 1) {
        if (q1.z < SCReal(0)) {
            status = 1;
            return s_circle();
        }
        return CircleOf(q1);
    }
    const bool first = q1.z > threshold;
    const bool second = q2.z > threshold;
    // Each test passed in answers 1 or -1, so a negative product means q1 lies on the other side
    // from the drawing, and q2 is taken.
    if (first && second)
        return configurationAt(s_point(q1.x, q1.y)) * configuration >= 0 ? CircleOf(q1) : CircleOf(q2);
    if (first)
        return CircleOf(q1);
    if (second)
        return CircleOf(q2);
    status = 1;
    return s_circle();
}

// A found circle must have a finite, non-negative radius.
s_circle Admissible(const s_circle& circle, int& status)
{
    // An earlier failure keeps its status. A refused circle is still returned, so callers must
    // look at the status first.
    if (status == 0 && (!IsFinite(circle) || circle.radius < SCReal(0)))
        status = 1;
    return circle;
}

} // namespace

bool is_round(const gobject& object)
{
    const int kind = object.effective_kind();
    return kind == 5 || kind == 6;
}

bool is_straight(const gobject& object)
{
    const int kind = object.effective_kind();
    return kind == 7 || kind == 11;
}

// Neither centre lies inside the other circle. Circles may overlap and still count as apart: radii
// 3 and 2 at distance 4 do, radii 3 and 1 at distance 2 do not.
bool circles_apart(const s_circle& first, const s_circle& second)
{
    const SCReal D = s_vector::Distance(first.centre, second.centre);
    return !(D < first.radius) && !(D < second.radius);
}

// Answers -1 for circles apart or a centre on the positive side of a line, 1 for a centre inside
// the other circle or on the negative side. Ties, missing ends and other kinds give -1. The signs
// in StraightRow and relation_distance rest on this convention.
int constraint_side(const edge& e)
{
    const gobject* p = e.first();
    const gobject* q = e.second();
    if (p == nullptr || q == nullptr)
        return -1;
    if (is_round(*p) && is_round(*q))
        return circles_apart(p->as_circle(), q->as_circle()) ? -1 : 1;
    if (is_round(*p) && is_straight(*q))
        return s_line::Evaluate(p->as_point(), q->as_line()) < SCReal(0) ? 1 : -1;
    if (is_straight(*p) && is_round(*q))
        return s_line::Evaluate(q->as_point(), p->as_line()) < SCReal(0) ? 1 : -1;
    if (is_straight(*p) && is_straight(*q))
        return parallel_offset(q->as_line(), p->as_line()) < SCReal(0) ? 1 : -1;
    return -1;
}

bool is_incidence(const edge& e)
{
    return e.type_code() == gobject::kCodeIncidence;
}

// Tells whether the relation is taken from the rim of x or from its centre. An incidence with
// another circle, a line, a segment or a vector ties the centre; other relations of a circle use
// the rim.
bool measures_from_circumference(const edge& e, const gobject& x)
{
    if (x.type_code() != gobject::kCodeCircle)
        return false;
    if (!is_incidence(e))
        return true;
    const gobject* other = e.other_end(&x);
    if (other == nullptr)
        return true;
    const int code = other->type_code();
    return code != gobject::kCodeCircle && code != gobject::kCodeLine && code != gobject::kCodeSegment &&
           code != gobject::kCodeVector;
}

// Gives w in the centre distance delta + w r, where r is the target's radius. At distance 1
// outside a circle of radius 5 the centres are 6 + r apart, so w is 1; at distance 1 inside they
// are 4 - r apart, so w is -1. relation_distance supplies the 6 or 4 and must get the same side.
int radius_coefficient(const edge& e, const gobject& target, int side)
{
    const gobject* x = e.other_end(&target);
    if (x != nullptr && x->effective_kind() == 5) {
        if (!measures_from_circumference(e, *x))
            return 0;
        return side <= 0 ? 1 : -1;
    }
    return measures_from_circumference(e, target) ? 1 : 0;
}

// Leaves out the target's own radius. Other kinds get 0 here, but solve refuses them.
SCReal relation_distance(const edge& e, const gobject&, const gobject& x, int side)
{
    const SCReal d = e.edge_value();
    const int kind = x.effective_kind();
    if (kind == 5) {
        if (!measures_from_circumference(e, x))
            return d;
        const SCReal rX = x.as_circle().radius;
        return side < 0 ? rX + d : rX - d;
    }
    if (kind == 6 || kind == 7 || kind == 11)
        return d;
    return SCReal(0);
}

int configuration_two_round(const s_point& p1, const s_point& p2, const s_point& t)
{
    const s_line line = line_through_points(p1, p2, s_line(SCReal(1), SCReal(0), SCReal(0)));
    return s_vector::Dot(t - p1, line.n) >= SCReal(0) ? 1 : -1;
}

int configuration_round_two_lines(const s_point& p, const s_line& l1, const s_line& l2, const s_point& t)
{
    int parallel = 0;
    const s_point x = intersect_lines(l1, l2, parallel, s_point::Origin());
    // Asks whether t lies towards the crossing x as seen from p. With p at the origin and x = (4,
    // 0), t = (1, 3) gives 1 and t = (-1, 3) gives -1.
    if (parallel == 0)
        return s_vector::Dot(x - p, t - p) >= SCReal(0) ? 1 : -1;
    // Without a crossing, the direction along the parallel lines decides.
    return Cross(l1.n, t - p) >= SCReal(0) ? 1 : -1;
}

int configuration_three_round(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb,
                              const s_point& c, const SCReal& rc, const s_point& t)
{
    s_vector u = b - a;
    const s_vector v = c - a;
    // Centres in a row have no radical centre, so the side of their line decides; if b falls on a,
    // c gives the direction.
    if (Fabs(Cross(u, v)) < kCollinearTolerance) {
        if (u.MaxAbsComponent() < kZeroTolerance)
            u = v;
        return Cross(u, t - a) > SCReal(0) ? 1 : -1;
    }
    // The radical centre R and the common power of R.
    const SCReal two(2);
    // Taking |R|^2 - power as the third unknown makes the equal-power conditions linear: 2 x . R -
    // (|R|^2 - power) = |x|^2 - r^2.
    const auto row = [&](const s_point& x) { return s_vector3D(two * x.x, two * x.y, SCReal(-1)); };
    const auto rhs = [](const s_point& x, const SCReal& r) { return s_vector::Dot(x, x) - r * r; };
    int singular = 0;
    const s_vector3D solution =
        solve_3x3(row(a), row(b), row(c), rhs(a, ra), rhs(b, rb), rhs(c, rc), singular);
    if (singular != 0)
        return 1;
    const s_point R(solution.x, solution.y);
    const SCReal power = s_vector::Dot(R, R) - solution.z;
    const s_vector d = t - R;
    // Circles of radius 1 at (0, 0), (4, 0) and (0, 4) have R = (2, 2) and power 8 - 1 = 7, so a
    // centre within sqrt(7) of R gives -1, one farther out 1.
    return s_vector::Dot(d, d) > Fabs(power) ? 1 : -1;
}

s_vector3D solve_3x3(const s_vector3D& v1, const s_vector3D& v2, const s_vector3D& v3, const SCReal& b1,
                     const SCReal& b2, const SCReal& b3, int& status)
{
    std::array<SCReal, 9> matrix{v1.x, v1.y, v1.z, v2.x, v2.y, v2.z, v3.x, v3.y, v3.z};
    std::array<SCReal, 3> rhs{b1, b2, b3};
    std::array<SCReal, 3> x{};
    int singular = 0;
    solve_linear_system(3, matrix, rhs, x, singular);
    status = singular;
    return s_vector3D(x[0], x[1], x[2]);
}

// Three planes meet in one point at most, so no configuration is needed. Take x = 0 and y = 0 on
// side -1 and x = 4 on side 1, normals along +x and +y, delta 0 and w 1: x = r, y = r and x + r =
// 4 give centre (2, 2), radius 2.
s_circle circle_from_three_lines(const straight_relation& a, const straight_relation& b,
                                 const straight_relation& c, int& status)
{
    s_vector3D va, vb, vc;
    SCReal ra, rb, rc;
    StraightRow(a, va, ra);
    StraightRow(b, vb, rb);
    StraightRow(c, vc, rc);
    const s_vector3D q = solve_3x3(va, vb, vc, ra, rb, rc, status);
    return Admissible(CircleOf(q), status);
}

// The lambda applies the test that classify applied to the drawn centre, with the same lines in
// the same order, so the two signs can be compared.
s_circle circle_from_round_two_lines(const round_relation& p, const straight_relation& l1,
                                     const straight_relation& l2, int configuration, int& status)
{
    s_vector3D v1, v2, q1, q2;
    SCReal r1, r2;
    StraightRow(l1, v1, r1);
    StraightRow(l2, v2, r2);
    const int count = TwoPlanesAndSurface(v1, r1, v2, r2, p, q1, q2);
    const s_circle circle =
        SelectCandidate(count, q1, q2, SCReal(0), configuration, status, [&](const s_point& centre) {
            return configuration_round_two_lines(p.centre, l1.line, l2.line, centre);
        });
    return Admissible(circle, status);
}

// With w of equal size, a point on the radical plane that satisfies p2 satisfies p1 as well, so
// only the surface of p2 is cut.
s_circle circle_from_two_round_line(const round_relation& p1, const round_relation& p2,
                                    const straight_relation& l, int configuration, int& status)
{
    s_vector3D v1, v2, q1, q2;
    SCReal r1, r2;
    RadicalRow(p1, p2, v1, r1);
    StraightRow(l, v2, r2);
    const int count = TwoPlanesAndSurface(v1, r1, v2, r2, p2, q1, q2);
    const s_circle circle =
        SelectCandidate(count, q1, q2, kZeroTolerance, configuration, status, [&](const s_point& centre) {
            return configuration_two_round(p1.centre, p2.centre, centre);
        });
    return Admissible(circle, status);
}

// Both radical planes involve b, which is why its surface is the one to cut. In the configuration
// test the deltas stand in for the radii.
s_circle circle_from_three_round(const round_relation& a, const round_relation& b, const round_relation& c,
                                 int configuration, int& status)
{
    s_vector3D v1, v2, q1, q2;
    SCReal r1, r2;
    RadicalRow(a, b, v1, r1);
    RadicalRow(b, c, v2, r2);
    const int count = TwoPlanesAndSurface(v1, r1, v2, r2, b, q1, q2);
    const s_circle circle =
        SelectCandidate(count, q1, q2, SCReal(0), configuration, status, [&](const s_point& centre) {
            return configuration_three_round(a.centre, a.delta, b.centre, b.delta, c.centre, c.delta, centre);
        });
    return Admissible(circle, status);
}

// The cast gives null for a target that is not a gbasic_circle; construct then invalidates it.
construct_c_d_d_d::construct_c_d_d_d(gcirc* target, edge* a, edge* b, edge* c)
    : edge_a_(a), edge_b_(b), edge_c_(c), target_(target), circle_(dynamic_cast<gbasic_circle*>(target))
{
    setup();
}

construct_c_d_d_d::~construct_c_d_d_d()
{
    target_.Reset();
    given_c_.Reset();
    given_b_.Reset();
    given_a_.Reset();
    edge_c_.Reset();
    edge_b_.Reset();
    edge_a_.Reset();
}

bool construct_c_d_d_d::inputs_ready() const
{
    return ready(given_a_, given_b_, given_c_);
}

void construct_c_d_d_d::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_d_d_d::construct()
{
    s_circle circle;
    if (circle_ == nullptr || solve(circle) != 0) {
        invalidate();
        return;
    }
    mark_constructed();
    circle_->set_circle(circle);
}

bool construct_c_d_d_d::solution_exists()
{
    if (!inputs_ready())
        return false;
    s_circle scratch;
    return solve(scratch) == 0;
}

void construct_c_d_d_d::refresh()
{
    const int oldConfiguration = configuration_;
    const int oldA = side_a_, oldB = side_b_, oldC = side_c_;
    setup();
    // An incidence edge may change side without the figure changing, so its side is left out.
    const bool sideChanged = (!is_incidence(*edge_a_) && side_a_ != oldA) ||
                             (!is_incidence(*edge_b_) && side_b_ != oldB) ||
                             (!is_incidence(*edge_c_) && side_c_ != oldC);
    set_changed(sideChanged || configuration_ != oldConfiguration);
}

void construct_c_d_d_d::setup()
{
    gobject* t = target_.Get();
    given_a_ = edge_a_->other_end(t);
    given_b_ = edge_b_->other_end(t);
    given_c_ = edge_c_->other_end(t);
    if (!given_a_ || !given_b_ || !given_c_)
        return; // inputs_ready answers false: never solved
    given_a_->part_hook(edge_a_.Get());
    given_b_->part_hook(edge_b_.Get());
    given_c_->part_hook(edge_c_.Get());
    configuration_ = classify();
    side_a_ = constraint_side(*edge_a_);
    side_b_ = constraint_side(*edge_b_);
    side_c_ = constraint_side(*edge_c_);
}

int construct_c_d_d_d::classify()
{
    const s_point cT = target_->as_point();
    const gobject* givens[] = {given_a_.Get(), given_b_.Get(), given_c_.Get()};
    const gobject* round[3] = {};
    const gobject* straight[3] = {};
    int roundCount = 0, straightCount = 0;
    // Sorts the givens in edge order, as solve does; a different order in one of them could turn
    // the sign that picks the candidate.
    for (const gobject* g : givens) {
        if (is_round(*g))
            round[roundCount++] = g;
        else if (is_straight(*g))
            straight[straightCount++] = g;
    }
    if (roundCount == 1 && straightCount == 2)
        return configuration_round_two_lines(round[0]->as_point(), straight[0]->as_line(),
                                             straight[1]->as_line(), cT);
    if (roundCount == 2 && straightCount == 1)
        return configuration_two_round(round[0]->as_point(), round[1]->as_point(), cT);
    if (roundCount == 3) {
        three_round_marker_ = -1;
        return configuration_three_round(round[0]->as_point(), round[0]->radius_value(), round[1]->as_point(),
                                         round[1]->radius_value(), round[2]->as_point(),
                                         round[2]->radius_value(), cT);
    }
    // Three lines leave no choice of candidate, so the value has no effect there.
    return 1;
}

int construct_c_d_d_d::solve(s_circle& out) const
{
    if (!given_a_ || !given_b_ || !given_c_)
        return 1;
    const edge* edges[] = {edge_a_.Get(), edge_b_.Get(), edge_c_.Get()};
    const gobject* givens[] = {given_a_.Get(), given_b_.Get(), given_c_.Get()};
    const int sides[] = {side_a_, side_b_, side_c_};
    round_relation round[3];
    straight_relation straight[3];
    int roundCount = 0, straightCount = 0;
    for (int i = 0; i < 3; ++i) {
        // Splits the centre distance into a fixed part, delta, and the share w of the unknown
        // radius, both for the same side.
        const SCReal delta = relation_distance(*edges[i], *target_, *givens[i], sides[i]);
        if (!delta.IsFinite())
            return 2;
        const int w = radius_coefficient(*edges[i], *target_, sides[i]);
        if (is_round(*givens[i]))
            round[roundCount++] = round_relation{givens[i]->as_point(), delta, w};
        else if (is_straight(*givens[i]))
            straight[straightCount++] = straight_relation{givens[i]->as_line(), delta, w, sides[i]};
        else
            return 1;
    }
    // The loop let through only round and straight objects, so the counts add up to three and the
    // last case has three round ones.
    int status = 1;
    if (straightCount == 3)
        out = circle_from_three_lines(straight[0], straight[1], straight[2], status);
    else if (roundCount == 1)
        out = circle_from_round_two_lines(round[0], straight[0], straight[1], configuration_, status);
    else if (roundCount == 2)
        out = circle_from_two_round_line(round[0], round[1], straight[0], configuration_, status);
    else
        out = circle_from_three_round(round[0], round[1], round[2], configuration_, status);
    return status;
}
