/*
 * Keeps a line and the two point objects that bound it in step. The endpoints are held by handle,
 * and the stored line is computed from them at construction and by update_line, while attach adds
 * an incidence for each endpoint so that the graph knows the tie. Copies and images are made
 * endpoints first, then joined through new_same_kind, which lets a derived kind reproduce itself.
 * Removal marks travel both ways between the segment and its endpoints.
 */
#include "engine/graph/gsegment.h"

#include "engine/construct/numeric_primitives.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "geom/s_region.h"

#include <stdexcept>

namespace {

const SCReal kDegenerateLength(1e-8);
// Ends nearer than this meet, for the orientation of the line through them
// (the line's own fallback tolerance).
const SCReal kCoincidentEnds(1e-12);

} // namespace

gsegment::gsegment(gobject* first, gobject* second) : first_(first), second_(second)
{
    if (first == nullptr || second == nullptr)
        throw std::invalid_argument("gsegment: both endpoints are needed");
    // A new segment stands where its ends put it and has not turned: a point
    // kept at a distance from it follows a turn from the previous record
    // (construct_c_d), and the default line the store replaced is no place
    // the segment ever stood. A figure read back from its file makes its
    // segments anew, and its first solve must leave them where they were.
    update_line();
    save_previous();
}

gsegment::~gsegment()
{
    // The incidences refer to both the points and this segment, so they are released before the
    // endpoint handles.
    second_incidence_.Reset();
    first_incidence_.Reset();
    second_.Reset();
    first_.Reset();
}

bool gsegment::has_value() const
{
    return gline::has_value() && second_ && second_->has_value();
}

bool gsegment::propagate_removal()
{
    // A segment already marked answers false, so the result tells the caller whether this call
    // changed anything.
    if (has_state(kRemoveMark))
        return false;
    // One lost endpoint is enough: the segment cannot stand on the other alone.
    if ((first_ && first_->has_state(kRemoveMark)) || (second_ && second_->has_state(kRemoveMark))) {
        set_state(kRemoveMark);
        return true;
    }
    return false;
}

bool gsegment::mark_parts_for_removal()
{
    if (!has_state(kRemoveMark))
        return false;
    // Read before the marks are set, so that the answer is true only when at least one endpoint
    // was not yet a candidate.
    const bool had = first_->has_state(kRemoveCandidate) && second_->has_state(kRemoveCandidate);
    first_->set_state(kRemoveCandidate);
    second_->set_state(kRemoveCandidate);
    return !had;
}

void gsegment::unmark_parts()
{
    // A segment that is itself being removed must not withdraw the candidate marks of its
    // endpoints.
    if (has_state(kRemoveMark))
        return;
    first_->set_state(kRemoveCandidate, false);
    second_->set_state(kRemoveCandidate, false);
}

void gsegment::detach()
{
    first_incidence_.Reset();
    second_incidence_.Reset();
}

void gsegment::clear_part_candidates()
{
    if (first_incidence_)
        first_incidence_->set_state(kRemoveCandidate, false);
    if (second_incidence_)
        second_incidence_->set_state(kRemoveCandidate, false);
}

gobject* gsegment::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    // The endpoints go first because the new segment needs their copies; their own caches let
    // neighbouring segments share one copied point.
    gobject* a = first_->copy_for(target);
    gobject* b = second_->copy_for(target);
    if (a == nullptr || b == nullptr)
        return nullptr;
    return register_copy(new_same_kind(a, b), target);
}

void gsegment::attach(constraint_engine& engine)
{
    first_incidence_ = gobject_ptr(new_incidence(first_.Get()));
    second_incidence_ = gobject_ptr(new_incidence(second_.Get()));
    engine.init_gobject(first_incidence_.Get());
    engine.init_gobject(second_incidence_.Get());
}

edge* gsegment::new_incidence(gobject* point)
{
    return new gincidence(point, this);
}

gobject* gsegment::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    // The endpoint images are made with a null collector, so only the segment's image is handed to
    // the caller's collector below.
    gobject* a = engine.add_image(transformation, *first_, nullptr);
    gobject* b = engine.add_image(transformation, *second_, nullptr);
    if (a == nullptr || b == nullptr)
        return nullptr;
    // The handle owns the new image from here on, so the early return below releases it if the
    // engine refuses it.
    gobject_ptr image(new_same_kind(a, b));
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    if (type_code() == kCodeVector)
        engine.name_image(*image, *this);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}

bool gsegment::bounding_region(s_region& out) const
{
    out = s_region(first_->as_point(), second_->as_point());
    return true;
}

bool gsegment::intersects_region(const s_region& region) const
{
    return has_value() && has_display(kVisible) &&
           region.IntersectsSegment(first_->as_point(), second_->as_point());
}

void gsegment::mark_parts_group()
{
    if (!is_selected())
        return;
    first_->set_display(kGroupMark);
    second_->set_display(kGroupMark);
}

void gsegment::clear_copy()
{
    gline::clear_copy();
    // copy_for left cached copies in the endpoints as well; a stale one would be taken for the
    // copy in the next target.
    first_->clear_copy();
    second_->clear_copy();
}

s_point gsegment::point_at(const SCReal& t) const
{
    // t = 0 gives the first end, 1 the second and 0.5 the midpoint; values outside 0 to 1 run on
    // along the line.
    return (SCReal(1) - t) * first_->as_point() + t * second_->as_point();
}

s_point gsegment::nearest_point(const s_point& p, SCReal& t) const
{
    const s_point P = first_->as_point();
    const s_vector D = second_->as_point() - P;
    const s_point foot = foot_of_perpendicular(as_line(), p);
    const SCReal dd = s_vector::Dot(D, D);
    // dd is the squared length, so the bound of 1e-8 corresponds to a length of 1e-4, below which
    // t is 0 and no reciprocal is taken. With P = (0, 0), Q = (4, 0) and p = (3, 2) the foot is
    // (3, 0), and t = 12 / 16 = 0.75.
    t = Fabs(dd) < kDegenerateLength ? SCReal(0) : s_vector::Dot(foot - P, D) * dd.Reciprocal();
    return foot;
}

gobject* gsegment::part(int index) const
{
    return index == 0 ? first_.Get() : index == 1 ? second_.Get() : nullptr;
}

void gsegment::reverse()
{
    // The incidences change places with their points, so that each slot still pairs an endpoint
    // with its own edge. The stored line is not touched.
    std::swap(first_, second_);
    std::swap(first_incidence_, second_incidence_);
}

void gsegment::turn_line_over()
{
    current_.set_line(-current_.line());
}

void agree_ends_and_line(gobject& object)
{
    const gobject* a = object.part(0);
    const gobject* b = object.part(1);
    if (a == nullptr || b == nullptr)
        return;
    const s_vector along = b->as_point() - a->as_point();
    // Ends that meet tell no orientation: the line keeps the one it has.
    if (along.MaxAbsComponent() < kCoincidentEnds)
        return;
    // For ends (0, 0) and (2, 0) the left normal is (0, 1). A stored normal of (0, -1) gives a dot
    // product of -1, so the object is turned; a product of zero or more leaves it alone.
    if (!(s_vector::Dot(s_vector::UnitNormal(along), object.as_line().n) < SCReal(0)))
        return;
    // Swapping the ends in that example makes the direction (-2, 0), whose left normal (0, -1)
    // matches the stored line.
    if (object.type_code() != gobject::kCodeVector)
        object.reverse();
    else if (auto* vector = dynamic_cast<gsegment*>(&object))
        vector->turn_line_over();
}

s_point gsegment::foot() const
{
    return Midpoint(first_->as_point(), second_->as_point());
}

s_line gsegment::line() const
{
    // Passes the stored line as the fallback, so ends that meet keep the present orientation;
    // update_line passes a fixed one instead.
    return line_through_points(first_->as_point(), second_->as_point(), as_line());
}

s_vector gsegment::displacement() const
{
    return second_->as_point() - first_->as_point();
}

gsegment* gsegment::new_same_kind(gobject* first, gobject* second) const
{
    return new gsegment(first, second);
}

void gsegment::update_line()
{
    set_geometry(line_through_points(first_->as_point(), second_->as_point(),
                                     s_line(SCReal(1), SCReal(0), SCReal(0))));
}

gobject* gsegment::common_endpoint(const gsegment& other) const
{
    // When both endpoints are shared, this segment's first one is the answer.
    if (other.is_endpoint(first_.Get()))
        return first_.Get();
    if (other.is_endpoint(second_.Get()))
        return second_.Get();
    return nullptr;
}
