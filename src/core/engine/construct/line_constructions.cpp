// Bodies of the line constructions: angle, angle and distance, one and two
// distances, direction, direction and distance, equation, parallel at a
// distance, perpendicular bisector and angle-bisector mid line.

#include <cmath>

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/construct/construct_l_a.h"
#include "engine/construct/construct_l_d.h"
#include "engine/construct/construct_l_dir.h"
#include "engine/construct/construct_l_equation.h"
#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gline_equation.h"

namespace {

// Serves both angles and dot products of normals. For unit normals a dot product within 1e-8 of 1
// means the lines differ by less than about 1.4e-4 radians, so that test is much coarser than the
// one on angles.
const SCReal kNearlyZero(1e-8);

bool IsFiniteVector(const s_vector& v)
{
    return v.x.IsFinite() && v.y.IsFinite();
}

// Whether a is within 1e-8 of 0, pi or -pi.
bool IsStraightAngle(const SCReal& a)
{
    const SCReal pi(SCReal::kPi);
    return Fabs(a) < kNearlyZero || Fabs(a - pi) < kNearlyZero || Fabs(a + pi) < kNearlyZero;
}

// Turns v a quarter turn counterclockwise: (1, 0) gives (0, 1).
s_vector LeftNormal(const s_vector& v)
{
    return s_vector(-v.y, v.x);
}

} // namespace

bool is_finite_line(const s_line& line)
{
    return IsFiniteVector(line.n) && line.c.IsFinite();
}

void line_construction::store(const s_line& line)
{
    // Checked before set_geometry, so a bad line never overwrites the numbers the target holds.
    // Several constructions read the target's current line or foot for their next result.
    if (!is_finite_line(line)) {
        invalidate();
        return;
    }
    target_->set_geometry(line);
    mark_constructed();
}

// Pi is added before the sign is applied and the sum is not reduced to a range: an edge value of
// 0.5 with kSignsAgree and orientation 1 gives about -3.6416. An edge that is not a gangle only
// has its sign changed.
SCReal oriented_angle(const edge& angle, int orientation)
{
    SCReal alpha = angle.edge_value();
    if (const auto* a = dynamic_cast<const gangle*>(&angle);
        a != nullptr && (a->orientation() & gangle::kSignsAgree))
        alpha = alpha + SCReal(SCReal::kPi);
    return orientation != 0 ? -alpha : alpha;
}

int angle_orientation(const edge& angle, const gobject* target)
{
    const auto* a = dynamic_cast<const gangle*>(&angle);
    int bit = a != nullptr && (a->orientation() & gangle::kCounterClockwise) ? 1 : 0;
    // The angle runs from one end of the edge to the other, so placing the first end reverses its
    // sense. A counterclockwise gangle gives 0 for its first end and 1 for its second; an edge of
    // another type gives 1 and 0.
    if (angle.first() == target)
        bit = 1 - bit;
    return bit;
}

// ---- construct_l_a

construct_l_a::construct_l_a(gline* target, edge* angle) : line_construction(target), angle_edge_(angle) {}

construct_l_a::~construct_l_a()
{
    reference_.Reset();
    angle_edge_.Reset();
}

void construct_l_a::refresh()
{
    // The constructor only stores the edge, so the reference is looked up here. A refresh must
    // come before the first construct, which invalidates without a reference.
    reference_ = far_end(angle_edge_);
    if (reference_)
        reference_->part_hook(angle_edge_.Get());
    orientation_ = angle_orientation(*angle_edge_, target_.Get());
    set_changed(false);
}

void construct_l_a::construct()
{
    const SCReal alpha = oriented_angle(*angle_edge_, orientation_);
    if (!reference_ || !is_straight(*reference_) || !is_straight(*target_) || !alpha.IsFinite()) {
        invalidate();
        return;
    }
    const s_line reference = reference_->as_line();
    s_point pivot;
    // At 0 or plus or minus pi the new line is parallel to the reference and has no single meeting
    // point with it, so the target's own foot serves as pivot. At other angles the target turns
    // about the point where its current line meets the reference.
    if (IsStraightAngle(alpha)) {
        pivot = target_->foot();
    } else {
        int parallel = 0;
        pivot = intersect_lines(reference, target_->as_line(), parallel, s_point::Origin());
    }
    store(line_at_angle_at_value(reference, -alpha, pivot, SCReal(0)));
}

// ---- construct_l_a_d

construct_l_a_d::construct_l_a_d(gline* target, edge* angle, edge* distance)
    : line_construction(target), angle_edge_(angle), distance_edge_(distance)
{
    setup();
}

construct_l_a_d::~construct_l_a_d()
{
    distance_object_.Reset();
    reference_.Reset();
    distance_edge_.Reset();
    angle_edge_.Reset();
}

// Runs from the constructor and from refresh but not from construct, so the side and orientation
// stay as remembered while the numbers change between refreshes. That keeps the line from jumping
// to the other solution during a run.
void construct_l_a_d::setup()
{
    reference_ = far_end(angle_edge_);
    distance_object_ = far_end(distance_edge_);
    if (reference_)
        reference_->part_hook(angle_edge_.Get());
    if (distance_object_)
        distance_object_->part_hook(distance_edge_.Get());
    side_ = distance_object_ ? constraint_side(*distance_edge_) : 1;
    orientation_ = angle_orientation(*angle_edge_, target_.Get());
}

void construct_l_a_d::refresh()
{
    const int oldSide = side_;
    setup();
    // A new side on an incidence edge is not reported, because with the object on the line both
    // sides name the same line.
    set_changed(!is_incidence(*distance_edge_) && side_ != oldSide);
}

void construct_l_a_d::construct()
{
    const SCReal rho = constraint_offset(*distance_edge_, side_);
    const SCReal alpha = oriented_angle(*angle_edge_, orientation_);
    // The reference must supply a line and the distance object a point, hence the two different
    // kind tests. Both offsets must be finite as well, or the target is invalidated with its old
    // geometry left in place.
    if (!reference_ || !distance_object_ || !is_straight(*reference_) || !is_round(*distance_object_) ||
        !rho.IsFinite() || !alpha.IsFinite()) {
        invalidate();
        return;
    }
    store(line_at_angle_at_value(reference_->as_line(), -alpha, distance_object_->as_point(), rho));
}

// ---- construct_l_d

construct_l_d::construct_l_d(gline* target, edge* e) : line_construction(target), edge_(e)
{
    setup();
}

construct_l_d::~construct_l_d()
{
    given_.Reset();
    edge_.Reset();
}

void construct_l_d::setup()
{
    given_ = far_end(edge_);
    if (!given_)
        return; // never ready
    given_->part_hook(edge_.Get());
    side_ = constraint_side(*edge_);
}

void construct_l_d::refresh()
{
    const int oldSide = side_;
    setup();
    set_changed(!is_incidence(*edge_) && side_ != oldSide);
}

void construct_l_d::construct()
{
    const SCReal rho = constraint_offset(*edge_, side_);
    if (!rho.IsFinite() || !given_) {
        invalidate();
        return;
    }
    // A distance to a round object leaves the direction open, so the target's current line
    // supplies the normal. For a straight object the result is the given line shifted by rho, and
    // the target's own direction is not used.
    if (is_round(*given_))
        store(line_with_normal_at_value(given_->as_point(), rho, target_->as_line()));
    else if (is_straight(*given_))
        store(offset_line(given_->as_line(), rho));
    else
        invalidate();
}

// ---- construct_l_d_d

namespace {

// Points nearer than this are one point to the orientation of a line
// through them (the numeric primitives' own zero tolerance).
constexpr double kCoincidentPoints = 1e-12;

} // namespace

construct_l_d_d::construct_l_d_d(gline* target, edge* a, edge* b)
    : line_construction(target), edge_a_(a), edge_b_(b)
{
    setup();
}

construct_l_d_d::~construct_l_d_d()
{
    object_b_.Reset();
    object_a_.Reset();
    edge_b_.Reset();
    edge_a_.Reset();
}

void construct_l_d_d::setup()
{
    object_a_ = far_end(edge_a_);
    object_b_ = far_end(edge_b_);
    if (!object_a_ || !object_b_)
        return; // never ready
    object_a_->part_hook(edge_a_.Get());
    object_b_->part_hook(edge_b_.Get());
    // Two points that meet tell no orientation (branch 0 until they part):
    // the line keeps the one it had, so that a figure taken through that
    // degenerate state comes out as it went in, not as its mirror image.
    branch_ = PointsApart(*object_a_, *object_b_) ? BranchAlong(target_->as_line()) : 0;
    side_a_ = constraint_side(*edge_a_);
    side_b_ = constraint_side(*edge_b_);
}

void construct_l_d_d::refresh()
{
    const int oldA = side_a_;
    const int oldB = side_b_;
    const int oldBranch = branch_;
    setup();
    // Setup answers 0 while the points coincide, and the old branch is put back so that their
    // meeting is not reported as a change. With -1 remembered, the branch stays -1; a remembered 0
    // stays 0 until the points part.
    if (branch_ == 0)
        branch_ = oldBranch;
    set_changed((!is_incidence(*edge_a_) && side_a_ != oldA) ||
                (!is_incidence(*edge_b_) && side_b_ != oldB) || branch_ != oldBranch);
}

// Returns 0 on success, 2 for an offset that is not finite, 1 for a missing or non-round object,
// and otherwise the status of line_at_distances. It stores nothing in the construction, so
// construct and solution_exists can share it.
int construct_l_d_d::solve(s_line& out) const
{
    const SCReal rhoA = constraint_offset(*edge_a_, side_a_);
    const SCReal rhoB = constraint_offset(*edge_b_, side_b_);
    if (!rhoA.IsFinite() || !rhoB.IsFinite())
        return 2;
    if (!object_a_ || !object_b_ || !is_round(*object_a_) || !is_round(*object_b_))
        return 1;
    int status = 0;
    // Branch 0 means the points met before an orientation could be read, so one is taken from the
    // target's line for this call only and branch_ keeps its 0.
    const int branch = branch_ != 0 ? branch_ : BranchAlong(target_->as_line());
    out = line_at_distances(object_a_->as_point(), object_b_->as_point(), rhoA, rhoB, branch, status,
                            target_->as_line());
    return status;
}

bool construct_l_d_d::PointsApart(const gobject& a, const gobject& b)
{
    const s_vector apart = b.as_point() - a.as_point();
    // Compares the larger coordinate difference, not the distance: (0, 0) and (0, 5e-13) are one
    // point, while (0, 0) and (0, 2e-12) are apart.
    return !(apart.MaxAbsComponent() < SCReal(kCoincidentPoints));
}

int construct_l_d_d::BranchAlong(const s_line& line) const
{
    const s_line through = line_through_points(object_a_->as_point(), object_b_->as_point(),
                                               s_line(SCReal(1), SCReal(0), SCReal(0)));
    // Depends on the order of the two objects, since swapping them reverses the normal of the line
    // through them. If that normal is (0, 1), a line with normal (0.6, -0.8) gives -0.8 and so
    // branch -1; a product of 0 gives 1.
    return s_vector::Dot(through.n, line.n) < SCReal(0) ? -1 : 1;
}

// A branch found here is kept in branch_, so later runs follow the same choice until a refresh
// reads it again.
void construct_l_d_d::construct()
{
    // Points that met part again: the orientation is the one the line kept.
    if (branch_ == 0 && PointsApart(*object_a_, *object_b_))
        branch_ = BranchAlong(target_->as_line());
    s_line line;
    if (solve(line) != 0) {
        invalidate();
        return;
    }
    store(line);
}

bool construct_l_d_d::solution_exists()
{
    // The solution goes into a scratch line and is dropped, so asking neither moves the target nor
    // touches its marks.
    s_line scratch;
    return solve(scratch) == 0;
}

// ---- construct_l_dir

int direction_branch(const edge& direction, const gline& target)
{
    const auto* d = dynamic_cast<const gdirection*>(&direction);
    if (d == nullptr || !d->slope_form())
        return 1; // the target's own direction: its normal agrees with itself
    const s_vector u = LeftNormal(direction.as_vector());
    // Direction (1, 0) has left normal (0, 1), so a target with normal (0, -1) gives -1. A
    // perpendicular target, with product 0, also gives -1, unlike in BranchAlong.
    return s_vector::Dot(u, target.as_line().n) > SCReal(0) ? 1 : -1;
}

construct_l_dir::construct_l_dir(gline* target, edge* direction)
    : line_construction(target), direction_edge_(direction)
{
    setup();
}

construct_l_dir::~construct_l_dir()
{
    direction_edge_.Reset();
}

void construct_l_dir::setup()
{
    branch_ = direction_branch(*direction_edge_, *target_);
}

void construct_l_dir::refresh()
{
    const int oldBranch = branch_;
    setup();
    set_changed(branch_ != oldBranch);
}

void construct_l_dir::construct()
{
    if (!is_straight(*target_)) {
        invalidate();
        return;
    }
    const s_vector v = direction_edge_->as_vector();
    if (!IsFiniteVector(v)) {
        invalidate();
        return;
    }
    // The direction fixes only the slope, so the line is laid through the target's current foot.
    // With direction (1, 0) and branch -1 the vector becomes (-1, 0), whose left normal (0, -1)
    // matches the target's, and the line does not turn over.
    store(line_with_direction_at_value(v * SCReal(branch_), target_->foot(), SCReal(0)));
}

// ---- construct_l_dir_d

construct_l_dir_d::construct_l_dir_d(gline* target, edge* direction, edge* distance)
    : line_construction(target), direction_edge_(direction), distance_edge_(distance)
{
    setup();
}

construct_l_dir_d::~construct_l_dir_d()
{
    distance_object_.Reset();
    distance_edge_.Reset();
    direction_edge_.Reset();
}

void construct_l_dir_d::setup()
{
    // Needs only the direction edge and the target, so it is set before the return for a missing
    // distance object.
    branch_ = direction_branch(*direction_edge_, *target_);
    distance_object_ = far_end(distance_edge_);
    if (!distance_object_)
        return; // never ready
    distance_object_->part_hook(distance_edge_.Get());
    side_ = constraint_side(*distance_edge_);
}

void construct_l_dir_d::refresh()
{
    const int oldSide = side_;
    const int oldBranch = branch_;
    setup();
    set_changed(branch_ != oldBranch || (!is_incidence(*distance_edge_) && side_ != oldSide));
}

void construct_l_dir_d::construct()
{
    const SCReal rho = constraint_offset(*distance_edge_, side_);
    const s_vector v = direction_edge_->as_vector();
    if (!distance_object_ || !is_round(*distance_object_) || !rho.IsFinite() || !IsFiniteVector(v)) {
        invalidate();
        return;
    }
    // The foot used by construct_l_dir gives way to the distance object's point and the signed
    // offset, which together fix the line's position.
    store(line_with_direction_at_value(v * SCReal(branch_), distance_object_->as_point(), rho));
}

// ---- construct_l_equation

construct_l_equation::construct_l_equation(gline* target, edge* equation)
    : line_construction(target), equation_edge_(equation)
{
}

construct_l_equation::~construct_l_equation()
{
    equation_edge_.Reset();
}

s_line construct_l_equation::equation() const
{
    if (const auto* e = dynamic_cast<const gline_equation*>(equation_edge_.Get()))
        return e->equation();
    return equation_edge_->as_line();
}

void construct_l_equation::refresh()
{
    const uint8_t old = flip_;
    // The equation may describe the target's line with the opposite normal. The flag remembers
    // that, so the target keeps the orientation it shows; perpendicular normals count as not
    // flipped.
    flip_ = s_vector::Dot(equation().n, target_->as_line().n) < SCReal(0) ? 1 : 0;
    set_changed(flip_ != old);
}

void construct_l_equation::construct()
{
    const s_line e = equation();
    if (!is_finite_line(e)) {
        invalidate();
        return;
    }
    // Negating the normal and the constant together keeps the same points and reverses only the
    // orientation: normal (1, 0) with constant -2 becomes (-1, 0) with 2.
    store(flip_ != 0 ? -e : e);
}

// ---- construct_l_parallel_d

construct_l_parallel_d::construct_l_parallel_d(gline* target, edge* e) : line_construction(target), edge_(e)
{
    setup();
}

construct_l_parallel_d::~construct_l_parallel_d()
{
    given_.Reset();
    edge_.Reset();
}

void construct_l_parallel_d::setup()
{
    given_ = far_end(edge_);
    if (!given_)
        return; // never ready
    given_->part_hook(edge_.Get());
    const s_line g = given_->as_line();
    // The side is judged by the target's foot against the given line's normal, and a foot exactly
    // on that line counts as -1. Orientation is remembered separately because the target may face
    // either way on either side.
    side_ = s_line::Evaluate(target_->foot(), g) > SCReal(0) ? 1 : -1;
    same_orientation_ = s_vector::Dot(target_->as_line().n, g.n) > SCReal(0) ? 1 : 0;
}

void construct_l_parallel_d::refresh()
{
    const int oldSide = side_;
    const uint8_t oldSame = same_orientation_;
    setup();
    set_changed(side_ != oldSide || same_orientation_ != oldSame);
}

void construct_l_parallel_d::construct()
{
    const SCReal d = SCReal(side_) * edge_->edge_value();
    if (!d.IsFinite() || !given_) {
        invalidate();
        return;
    }
    const s_line g = given_->as_line();
    // For a given line with normal (0, 1) and constant 0, value 3 and side 1, the result has
    // constant -3, the line y = 3. Negation for an opposite orientation comes after the shift,
    // since d is measured along the given line's normal.
    const s_line line(g.n, g.c - d);
    store(same_orientation_ != 0 ? line : -line);
}

// ---- construct_perpendicular_bisector

construct_perpendicular_bisector::construct_perpendicular_bisector(gobject* a, gobject* b, gline* target)
    : line_construction(target), a_(a), b_(b)
{
}

construct_perpendicular_bisector::~construct_perpendicular_bisector()
{
    b_.Reset();
    a_.Reset();
}

void construct_perpendicular_bisector::construct()
{
    // No branch is remembered between runs; the target's current line is handed over each time
    // instead.
    store(perpendicular_bisector_line(a_->as_point(), b_->as_point(), target_->as_line()));
}

// ---- construct_angle_bisector_mid_line

construct_angle_bisector_mid_line::construct_angle_bisector_mid_line(gobject* l1, gobject* l2, int s1, int s2,
                                                                     gline* target)
    : line_construction(target), l1_(l1), l2_(l2), s1_(s1), s2_(s2)
{
    const s_line b0 = angle_bisector_line(l1_->as_line(), s1_, l2_->as_line(), s2_);
    // Read once from the figure at creation, and no refresh changes it, so both lines and the
    // target must already hold their geometry. A product of 0 gives -1.
    flip_ = s_vector::Dot(b0.n, target_->as_line().n) > SCReal(0) ? 1 : -1;
}

construct_angle_bisector_mid_line::~construct_angle_bisector_mid_line()
{
    l2_.Reset();
    l1_.Reset();
}

void construct_angle_bisector_mid_line::construct()
{
    const s_line first = l1_->as_line();
    const s_line second = l2_->as_line();
    const SCReal k = s_vector::Dot(first.n, second.n);
    // Normals that agree give k near 1 and opposed ones near -1, and both mean parallel lines.
    // Normals (1, 0) and (0.6, 0.8) give 0.6 and pass.
    if (!k.IsFinite() || Fabs(k + SCReal(1)) < kNearlyZero || Fabs(k - SCReal(1)) < kNearlyZero) {
        invalidate();
        return;
    }
    const s_line b = angle_bisector_line(first, s1_, second, s2_);
    // The two signs select which of the two bisectors is built; flip_ only sets which way its
    // normal points.
    store(flip_ < 0 ? -b : b);
}
