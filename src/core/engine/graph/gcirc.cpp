#include "engine/graph/gcirc.h"

#include "engine/construct/construct_c_concentric.h"
#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/construct/construct_c_d.h"
#include "engine/construct/construct_c_d_d.h"
#include "engine/construct/construct_c_d_d_d.h"
#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_ngon.h"
#include "engine/construct/construct_p_on_curve.h"
#include "engine/construct/construct_p_vector_difference.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gngon.h"

namespace {

// A congruence object (category 3) other than a shared-endpoint congruence
// whose shared endpoint is `self`.
const gcongruence* TyingCongruence(const gobject* object, const gobject* self)
{
    if (object == nullptr || object->solver_category() != 3)
        return nullptr;
    const auto* congruence = dynamic_cast<const gcongruence*>(object);
    if (congruence == nullptr)
        return nullptr;
    const auto* shared = dynamic_cast<const gcongruence3*>(congruence);
    return shared != nullptr && shared->shared_endpoint() == self ? nullptr : congruence;
}

// A congruence that may tie `self` to `other` through an unprocessed edge.
bool CongruenceTies(const gobject* congruence, const gobject* self, const gobject* other)
{
    return TyingCongruence(congruence, self) != nullptr && congruence->has_unprocessed_edge_to(other);
}

// Whether the straight objects a and b both pass through a point other than
// self: then a point on both is that point, or the two are one line and the
// point is anywhere on it.
bool ShareAnotherPoint(const gobject& a, const gobject& b, const gobject* self)
{
    for (edge* e = a.first_edge(); e != nullptr; e = a.next_edge(*e)) {
        const gobject* point = e->other_end(&a);
        if (e->type_code() == gobject::kCodeIncidence && point != self && point != nullptr &&
            point->type_code() == gobject::kCodePoint && point->is_incident_to(&b))
            return true;
    }
    return false;
}

// Whether e puts the circle through a point, or its centre on or its outline
// touching a straight object: an incidence or a tangency, which keep no
// distance.
bool TouchesOrPassesThrough(const edge& e, const gobject& self, int kind)
{
    const gobject* far = e.other_end(&self);
    if (far == nullptr ||
        (e.type_code() != gobject::kCodeIncidence && e.type_code() != gobject::kCodeTangency))
        return false;
    return kind == gobject::kCodePoint ? far->type_code() == gobject::kCodePoint && is_incidence(e)
                                       : is_straight(*far);
}

// Whether through puts the circle through a point that lies on the straight
// far ends of a and b, which each put the circle's centre on their object
// or the circle touching it.
bool ThroughAPointOfBoth(const gobject& self, const edge& through, const edge& a, const edge& b)
{
    if (!TouchesOrPassesThrough(through, self, gobject::kCodePoint) ||
        !TouchesOrPassesThrough(a, self, gobject::kCodeLine) ||
        !TouchesOrPassesThrough(b, self, gobject::kCodeLine))
        return false;
    const gobject* point = through.other_end(&self);
    return point->is_incident_to(a.other_end(&self)) && point->is_incident_to(b.other_end(&self));
}

} // namespace

void gcirc::set_center(const s_point& p)
{
    previous_ = current_;
    current_.set_center(p);
    mark_stored();
}

bool gcirc::passes_degeneracy_test(const edge& p, const edge& q) const
{
    const gobject* a = p.other_end(this);
    const gobject* b = q.other_end(this);
    if (a == nullptr || b == nullptr)
        return false;
    if (CongruenceTies(a, this, b) || CongruenceTies(b, this, a))
        return false;
    // Two congruences that pair this point with the same partner.
    const gcongruence* ka = TyingCongruence(a, this);
    const gcongruence* kb = TyingCongruence(b, this);
    if (ka != nullptr && kb != nullptr && ka->partner_of(this) != nullptr &&
        ka->partner_of(this) == kb->partner_of(this))
        return false;
    if (a->has_edge_of_type_to(b, 54))
        return false;
    if (is_incidence(p) && is_incidence(q) && is_straight(*a) && is_straight(*b) &&
        ShareAnotherPoint(*a, *b, this))
        return false;
    return !a->has_angle_edge_to(b);
}

bool gcirc::passes_degeneracy_test(const edge& p, const edge& q, const edge& r) const
{
    // A circle through a point of a straight object that touches the object
    // or has its centre on it touches it at that point or has its centre
    // there: with two straight objects through the point the three edges
    // leave a family of circles, or only the point itself.
    return !ThroughAPointOfBoth(*this, p, q, r) && !ThroughAPointOfBoth(*this, q, p, r) &&
           !ThroughAPointOfBoth(*this, r, p, q);
}

bool gcirc::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    edge* r = q != nullptr ? next_unprocessed_edge(*q) : nullptr;
    const int cp = edge_category(p);
    const int cq = edge_category(q);
    const int cr = edge_category(r);
    const bool held = has_placement(kPinned | kHeld);
    const bool isPoint = type_code() == kCodePoint;

    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 1:
        switch (cp) {
        case 25:
            return answer_rule<construct_c_d>(out, create, this, p);
        case 31:
            return answer_rule<construct_c_radius>(out, create, this, p);
        case 34:
            return answer_rule<construct_p_on_curve>(out, create, this, p);
        case 35:
            return isPoint && answer_rule<construct_p_animation>(out, create, this, p);
        case 45:
            return far_indices_in_range(p, this) &&
                   answer_rule<construct_c_curve_approximation_point>(out, create, this, p);
        default:
            return false;
        }
    case 2:
        if (held)
            return answer_rule<null_construction>(out, create, this);
        if (cp == 21 && q == nullptr)
            return answer_rule<construct_c_concentric>(out, create, this, p);
        if (cp == 25 && cq == 25) {
            if (!passes_degeneracy_test(*p, *q))
                return false;
            if (has_display(kGivenRadius))
                return answer_rule<construct_c_d_d>(out, create, this, p, q, r);
            return answer_rule<construct_c_d_d_free_radius>(out, create, this, p, q);
        }
        if (cp == 25 && cq == 31)
            return answer_rule<construct_c_d_radius>(out, create, this, p, q);
        if (cp == 28 && q == nullptr && p->second() == this)
            return answer_rule<null_construction>(out, create, this);
        if (cp == 33 && q == nullptr)
            return answer_rule<construct_p_vector_difference>(out, create, this, p);
        if (cp == 34 && cq == 35)
            return isPoint && answer_rule<construct_p_animation>(out, create, this, q);
        if (cp == 34 && cq == 45)
            return far_indices_in_range(q, this) &&
                   answer_rule<construct_c_curve_approximation_point>(out, create, this, q);
        if (cp == 37 && q == nullptr)
            return answer_rule<null_construction>(out, create, this);
        if (cp == 41 && q == nullptr)
            return answer_rule<construct_c_coordinates>(out, create, this, p);
        if (cp == 29 && q == nullptr) {
            gobject* t = nullptr;
            gobject* other = nullptr;
            bool sourceSide = false;
            return image_link_parts(p, t, other, sourceSide) &&
                   answer_rule<construct_transformation_image>(out, create, t, other, this, sourceSide);
        }
        if (cp == 30 && q == nullptr && p->second() == this)
            return answer_rule<construct_p_central_transform>(out, create, p->first(), this);
        if (cp == 38 && q == nullptr)
            return far_indices_in_range(p, this) &&
                   answer_rule<construct_c_ngon_special_point>(out, create, this, p, false);
        return false;
    case 3:
        if (held || has_display(kGivenRadius))
            return false;
        if (cp == 21 && cq == 25) {
            if (p->other_end(this) == q->other_end(this))
                return false;
            return answer_rule<construct_c_concentric_d>(out, create, this, p, q);
        }
        if (cp == 21 && cq == 31)
            return answer_rule<construct_c_concentric_radius>(out, create, this, p, q);
        if (cp == 25 && cq == 25 && cr == 25)
            return passes_degeneracy_test(*p, *q, *r) &&
                   answer_rule<construct_c_d_d_d>(out, create, this, p, q, r);
        // Two distances and a radius: the radius edge has no far end, so the
        // circle is placed at the two distances with the given radius.
        if (cp == 25 && cq == 25 && cr == 31)
            return answer_rule<construct_c_d_d_radius>(out, create, this, p, q, r);
        if (cp == 42 && q == nullptr)
            return answer_rule<construct_c_equation>(out, create, this, p);
        return false;
    default:
        return false;
    }
}
