/*
 * Gives a circle the centre of another round object and, depending on the class, leaves its radius
 * alone, reads it from an edge or derives it from a distance relation. The constructors store just
 * the edges and the target; refresh looks up the objects at the far ends, so it has to run before
 * construct can succeed. An unusable input leads to invalidate instead of a store.
 */
#include "engine/construct/construct_c_concentric.h"

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/graph/gbasic_circle.h"

namespace {

// A zero radius is accepted. The finiteness test is needed because a NaN compares false with zero
// and would pass the sign test alone.
bool UsableRadius(const SCReal& r)
{
    return r.IsFinite() && !(r < SCReal(0));
}

} // namespace

construct_c_concentric::construct_c_concentric(gcirc* target, edge* concentric)
    : edge_(concentric), target_(target)
{
}

construct_c_concentric::~construct_c_concentric()
{
    target_.Reset();
    given_.Reset();
    edge_.Reset();
}

void construct_c_concentric::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_concentric::construct()
{
    if (!given_ || !is_round(*given_)) {
        invalidate();
        return;
    }
    mark_constructed();
    target_->set_center(given_->as_point());
}

void construct_c_concentric::refresh()
{
    given_ = edge_->other_end(target_.Get());
    if (given_)
        given_->part_hook(edge_.Get());
    set_changed(false);
}

construct_c_concentric_radius::construct_c_concentric_radius(gcirc* target, edge* concentric, edge* radius)
    : construct_c_concentric(target, concentric), radius_source_(radius)
{
}

construct_c_concentric_radius::~construct_c_concentric_radius()
{
    radius_source_.Reset();
}

void construct_c_concentric_radius::construct()
{
    const SCReal v = radius_source_->numeric_value();
    if (!UsableRadius(v)) {
        invalidate();
        return;
    }
    // The radius goes in first and the base class then places the centre; an unusable radius has
    // already returned above, leaving both as they were.
    target_->set_radius(v);
    construct_c_concentric::construct();
}

construct_c_concentric_d::construct_c_concentric_d(gcirc* target, edge* concentric, edge* distance)
    : concentric_edge_(concentric), distance_edge_(distance), target_(target)
{
}

construct_c_concentric_d::~construct_c_concentric_d()
{
    target_.Reset();
    distance_object_.Reset();
    centre_object_.Reset();
    distance_edge_.Reset();
    concentric_edge_.Reset();
}

bool construct_c_concentric_d::inputs_ready() const
{
    return ready(centre_object_, distance_object_) && distance_edge_->is_valid();
}

void construct_c_concentric_d::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_concentric_d::construct()
{
    auto* circle = dynamic_cast<gbasic_circle*>(target_.Get());
    if (circle == nullptr || !centre_object_ || !distance_object_ || !is_round(*centre_object_)) {
        invalidate();
        return;
    }
    const SCReal delta = relation_distance(*distance_edge_, *target_, *distance_object_, side_);
    const SCReal w(radius_coefficient(*distance_edge_, *target_, side_));
    if (!delta.IsFinite()) {
        invalidate();
        return;
    }
    const s_point c = centre_object_->as_point();
    SCReal r;
    if (is_straight(*distance_object_)) {
        const SCReal e = s_line::Evaluate(c, distance_object_->as_line());
        // The absolute value makes the result independent of which side of the line the centre is
        // on: with e = -5, delta = 2 and w = 1 the radius is 3.
        r = w * (Fabs(e) - delta);
    } else if (is_round(*distance_object_)) {
        const SCReal D = s_vector::Distance(c, distance_object_->as_point());
        const SCReal rT = target_->radius_value();
        // The circle's current radius selects the solution. With D = 3 and delta = 1, a current
        // radius of 5 exceeds both and gives 4, while a radius of 2 with w = 1 gives 3 - 1 = 2.
        // For positive D and delta the sum again exceeds both, so the next run stays with the same
        // solution.
        r = (rT > D && rT > delta) ? D + delta : w * (D - delta);
    } else {
        invalidate();
        return;
    }
    if (!UsableRadius(r) || !c.x.IsFinite() || !c.y.IsFinite()) {
        invalidate();
        return;
    }
    mark_constructed();
    circle->set_circle(s_circle(c, r));
}

void construct_c_concentric_d::refresh()
{
    gobject* t = target_.Get();
    centre_object_ = concentric_edge_->other_end(t);
    distance_object_ = distance_edge_->other_end(t);
    if (centre_object_)
        centre_object_->part_hook(concentric_edge_.Get());
    if (distance_object_)
        distance_object_->part_hook(distance_edge_.Get());
    side_ = constraint_side(*distance_edge_);
    set_changed(false);
}
