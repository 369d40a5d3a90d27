/*
 * Builds a circle from two point objects and keeps it tied to them. The constructor only computes
 * the numeric circle; attach later creates the incidence and concentricity edges and hands them to
 * the engine. Removal marks pass from the points to the circle, and candidate marks from the
 * circle back to its points. Copies and images are made by carrying over the two points first and
 * building a circle of the same kind on the results.
 */
#include "engine/graph/gcircle.h"

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "geom/transform.h"

#include <stdexcept>

namespace {

const SCReal kZeroTolerance(1e-12);

} // namespace

gcircle::gcircle(gobject* centre, gobject* through) : centre_(centre), through_(through)
{
    if (centre == nullptr || through == nullptr)
        throw std::invalid_argument("gcircle: a centre and a circumference point are needed");
    set_display(kGivenRadius, false);
    set_circle(s_circle(centre->as_point(), s_vector::Distance(centre->as_point(), through->as_point())));
}

gcircle::~gcircle()
{
    // The edges are released before the points they join.
    incidence_.Reset();
    concentric_.Reset();
    through_.Reset();
    centre_.Reset();
}

bool gcircle::propagate_removal()
{
    // True is returned only by the call that sets the mark, so repeated passes settle.
    if (has_state(kRemoveMark))
        return false;
    if (centre_->has_state(kRemoveMark) || through_->has_state(kRemoveMark)) {
        set_state(kRemoveMark);
        return true;
    }
    return false;
}

bool gcircle::mark_parts_for_removal()
{
    if (!has_state(kRemoveMark))
        return false;
    // Read before both flags are set, since the result tells whether either point is newly a
    // candidate: with the centre already marked and the other point not, it is true.
    const bool had = centre_->has_state(kRemoveCandidate) && through_->has_state(kRemoveCandidate);
    centre_->set_state(kRemoveCandidate);
    through_->set_state(kRemoveCandidate);
    return !had;
}

void gcircle::unmark_parts()
{
    if (has_state(kRemoveMark))
        return;
    centre_->set_state(kRemoveCandidate, false);
    through_->set_state(kRemoveCandidate, false);
}

void gcircle::detach()
{
    // Only the edges go; both points stay held because the other methods dereference them without
    // a test.
    concentric_.Reset();
    incidence_.Reset();
}

void gcircle::clear_part_candidates()
{
    if (concentric_)
        concentric_->set_state(kRemoveCandidate, false);
    if (incidence_)
        incidence_->set_state(kRemoveCandidate, false);
}

gobject* gcircle::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    // The points come first, as the new circle's constructor throws on a null point.
    gobject* c = centre_->copy_for(target);
    gobject* p = through_->copy_for(target);
    if (c == nullptr || p == nullptr)
        return nullptr;
    return register_copy(new_same_kind(c, p), target);
}

void gcircle::attach(constraint_engine& engine)
{
    // This calls a virtual factory, so it belongs here and not in the constructor, where an
    // override in a derived class would not be reached.
    incidence_ = gobject_ptr(new_incidence(through_.Get()));
    concentric_ = gobject_ptr(new gconcentric(centre_.Get(), this));
    engine.init_gobject(incidence_.Get());
    engine.init_gobject(concentric_.Get());
}

edge* gcircle::new_incidence(gobject* point)
{
    return new gincidence(point, this);
}

gobject* gcircle::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    transform t;
    bool keepsCircles = false;
    if (!numeric_transform_of(transformation, t, &keepsCircles))
        return nullptr;
    // Both points get their images even when the circle itself turns into a conic, and with a null
    // collector, so only the circle's own image is collected here.
    gobject* c = engine.add_image(transformation, *centre_, nullptr);
    gobject* p = engine.add_image(transformation, *through_, nullptr);
    if (!keepsCircles)
        return conic_image(engine, transformation, t, collector);
    if (c == nullptr || p == nullptr)
        return nullptr;
    gobject_ptr image(new_same_kind(c, p));
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}

void gcircle::mark_parts_group()
{
    if (!is_selected())
        return;
    centre_->set_display(kGroupMark);
    through_->set_display(kGroupMark);
}

void gcircle::clear_copy()
{
    gbasic_circle::clear_copy();
    centre_->clear_copy();
    through_->clear_copy();
}

s_point gcircle::nearest_point(const s_point& p, SCReal& t) const
{
    const s_circle c = as_circle();
    s_vector d = p - c.centre;
    const SCReal length = d.Length();
    // Guards the reciprocal: a point at the centre gives no direction to scale.
    if (length > kZeroTolerance)
        d = d * length.Reciprocal();
    SCReal angle = s_vector::Angle(d);
    // One turn is added or taken off, so -pi/2 becomes 3 pi/2.
    if (angle < SCReal(0))
        angle = angle + SCReal(SCReal::kTwoPi);
    else if (angle > SCReal(SCReal::kTwoPi))
        angle = angle - SCReal(SCReal::kTwoPi);
    t = angle;
    return c.centre + radius_value() * d;
}

gobject* gcircle::part(int index) const
{
    return index == 0 ? centre_.Get() : index == 1 ? through_.Get() : nullptr;
}

void gcircle::update_from_points()
{
    // set_center leaves the radius alone, so it has to be measured again below.
    set_center(centre_->as_point());
    previous_ = current_;
    current_.value3 = s_vector::Distance(centre_->as_point(), through_->as_point());
}
