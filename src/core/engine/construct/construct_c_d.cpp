/*
 * Places a point or circle from a single relation: a distance to a line or round object, a radius,
 * coordinates or an equation. For the distance case, setup finds the given object and the side,
 * both at construction and on refresh, and construct then moves the target to the nearest place
 * that satisfies the relation, starting from where it is now. The other classes read their value
 * straight from the edge. Values are checked before they are stored, and a bad one leads to
 * invalidate.
 */
#include "engine/construct/construct_c_d.h"

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gline_equation.h"

namespace {

const SCReal kZeroTolerance(1e-12);
// How far a line may turn between two stores before a point at a distance
// from it is turned along with it.
const SCReal kTurnTolerance(0.001);

bool UsableRadius(const SCReal& r)
{
    return r.IsFinite() && !(r < SCReal(0));
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

} // namespace

// Scales the direction from the centre to p to length rho: for c = (0, 0), rho = 5 and p = (6, 8)
// the length is 10 and the result (3, 4).
s_point nearest_point_on_circle(const s_point& c, const SCReal& rho, const s_point& p)
{
    const s_vector d = p - c;
    const SCReal length = d.Length();
    // A point on the centre has no nearest place of its own: it goes to the
    // place at angle 0, which is as near as any and keeps the distance.
    if (!(length > kZeroTolerance))
        return c + s_vector(rho, SCReal(0));
    return c + rho * (d * length.Reciprocal());
}

s_point nearest_point_on_offset_line(const s_line& line, const SCReal& t, const s_point& p)
{
    return foot_of_perpendicular(offset_line(line, t), p);
}

construct_c_d::construct_c_d(gcirc* target, edge* e) : edge_(e), target_(target)
{
    setup();
}

construct_c_d::~construct_c_d()
{
    target_.Reset();
    given_.Reset();
    edge_.Reset();
}

bool construct_c_d::inputs_ready() const
{
    return ready(given_) && edge_->is_valid();
}

void construct_c_d::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_d::construct()
{
    const SCReal rho = constraint_offset(*edge_, side_);
    if (!rho.IsFinite() || !given_) {
        invalidate();
        return;
    }
    s_point p = target_->as_point();
    s_point result;
    if (is_straight(*given_)) {
        const s_line line = given_->as_line();
        const auto* basic = dynamic_cast<const gbasic_geomobj*>(given_.Get());
        const s_line before = basic != nullptr ? basic->previous_line() : line;
        // Compares the line's normals before and now; the absolute value keeps a mere reversal of
        // the normal from counting as a turn. For unit normals the limit is about 2.6 degrees: a
        // turn of 1 degree gives roughly 0.00015 and leaves p alone, one of 90 degrees gives 1.
        // Past the limit p is carried along with the line first, so that the projection below
        // starts from the moved position and not from the old one.
        if (SCReal(1) - Fabs(s_vector::Dot(before.n, line.n)) > kTurnTolerance)
            p = transform::ApplyToPoint(motion_between_lines(before, line), p);
        result = nearest_point_on_offset_line(line, rho, p);
    } else if (is_round(*given_)) {
        result = nearest_point_on_circle(given_->as_point(), rho, p);
    } else {
        invalidate();
        return;
    }
    if (!IsFinitePoint(result)) {
        invalidate();
        return;
    }
    mark_constructed();
    target_->set_center(result);
}

void construct_c_d::refresh()
{
    const int oldSide = side_;
    setup();
    // Reports a change only when the side has flipped, and never for an incidence. The old side
    // must be saved before setup overwrites it; if the given object is gone, setup leaves side_ as
    // it was and no change is reported.
    set_changed(!is_incidence(*edge_) && side_ != oldSide);
}

void construct_c_d::setup()
{
    given_ = edge_->other_end(target_.Get());
    if (!given_)
        return; // never ready
    given_->part_hook(edge_.Get());
    side_ = constraint_side(*edge_);
}

construct_c_d_radius::construct_c_d_radius(gcirc* target, edge* e, edge* radius)
    : construct_c_d(target, e), radius_source_(radius)
{
}

construct_c_d_radius::~construct_c_d_radius()
{
    radius_source_.Reset();
}

bool construct_c_d_radius::inputs_ready() const
{
    return radius_source_->is_valid() || construct_c_d::inputs_ready();
}

void construct_c_d_radius::construct()
{
    const SCReal v = radius_source_->numeric_value();
    if (!UsableRadius(v)) {
        invalidate();
        return;
    }
    // The base class computes the centre from the distance relation alone, so the radius can be
    // stored ahead of it; a negative or non-finite radius has returned before either is touched.
    target_->set_radius(v);
    construct_c_d::construct();
}

construct_c_radius::construct_c_radius(gcirc* target, edge* radius) : radius_source_(radius), target_(target)
{
}

construct_c_radius::~construct_c_radius()
{
    target_.Reset();
    radius_source_.Reset();
}

void construct_c_radius::invalidate()
{
    invalidate_with_target(*target_);
}

// Only the radius is determined here, so the centre is not computed and this method marks the
// target valid and as having a value itself.
void construct_c_radius::construct()
{
    const SCReal v = radius_source_->numeric_value();
    if (!UsableRadius(v)) {
        invalidate();
        return;
    }
    target_->set_radius(v);
    target_->set_state(gobject::kValid);
    target_->set_display(gobject::kHasValue);
    mark_constructed();
}

construct_c_coordinates::construct_c_coordinates(gcirc* target, edge* coordinates)
    : edge_(coordinates), target_(target)
{
}

construct_c_coordinates::~construct_c_coordinates()
{
    target_.Reset();
    edge_.Reset();
}

void construct_c_coordinates::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_coordinates::construct()
{
    // The edge's vector is taken directly as the position, so there is no given object to look up
    // and no refresh step to depend on.
    const s_vector v = edge_->as_vector();
    if (!IsFinitePoint(v)) {
        invalidate();
        return;
    }
    mark_constructed();
    target_->set_point(v);
}

construct_c_equation::construct_c_equation(gcirc* target, edge* equation) : edge_(equation), target_(target)
{
}

construct_c_equation::~construct_c_equation()
{
    target_.Reset();
    edge_.Reset();
}

void construct_c_equation::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_equation::construct()
{
    auto* circle = dynamic_cast<gbasic_circle*>(target_.Get());
    // The equation kind keeps its circle to itself; other edges answer as_circle.
    const auto* equation = dynamic_cast<const gcircle_equation*>(edge_.Get());
    const s_circle value = equation != nullptr ? equation->equation() : edge_->as_circle();
    // The value is read before the target's type is tested, so a target that is no gbasic_circle,
    // a non-finite centre and an unusable radius share one exit, and set_circle is reached with
    // centre and radius both checked.
    if (circle == nullptr || !IsFinitePoint(value.centre) || !UsableRadius(value.radius)) {
        invalidate();
        return;
    }
    circle->set_circle(value);
    mark_constructed();
}
