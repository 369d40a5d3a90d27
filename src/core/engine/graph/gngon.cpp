/*
 * Keeps a regular polygon consistent with the points and sides tied to it, and picks the rule that
 * places it. Constraints reach the polygon as incident edges; their type code tells vertex ties
 * from side ties, and their vertex numbers are checked before a rule is chosen. The choice depends
 * on the counter and on the categories of the first two unprocessed edges. Two free functions let
 * other code find a polygon shared by two objects and check vertex numbers from the far end of an
 * edge.
 */
#include "engine/graph/gngon.h"

#include "engine/construct/construct_ngon.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gngon_center.h"

#include <stdexcept>

gngon::gngon(gobject* centre, gobject* first_vertex, int count)
    : centre_(centre), first_vertex_(first_vertex), count_(count)
{
    if (count < 3)
        throw std::invalid_argument("a regular polygon needs at least three vertices");
}

namespace {

// These repeat the values returned by type_code and solver_category in the polygon and its
// constraint classes, and must change together with them. The static casts below rely on the
// match.
constexpr int kCodeNgon = 75;
constexpr int kCodeNgonPoint = 77;
constexpr int kCodeNgonSide = 78;
constexpr int kCategoryCentre = 37;
constexpr int kCategoryVertex = 38;

} // namespace

bool gngon::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    bool removed = (centre_ && centre_->has_state(kRemoveMark)) ||
                   (first_vertex_ && first_vertex_->has_state(kRemoveMark));
    // Only vertex ties pass removal on to the polygon; an object tied as a side or by a centre
    // constraint does not. The walk ends at the first removed point.
    for (const edge* e = first_edge(); e != nullptr && !removed; e = next_edge(*e))
        removed = e->type_code() == kCodeNgonPoint && e->other_end(this)->has_state(kRemoveMark);
    if (removed)
        set_state(kRemoveMark);
    return removed;
}

void gngon::propagate_group_mark()
{
    // A single vertex point that is neither selected nor marked prevents the mark. With no vertex
    // ties the loop finds no objection and the mark is set.
    for (const edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        if (e->type_code() != kCodeNgonPoint)
            continue;
        const gobject* point = e->other_end(this);
        if (!point->is_selected() && !point->has_display(kGroupMark))
            return;
    }
    set_display(kGroupMark);
}

void gngon::unmark_parts()
{
    // A polygon that stays withdraws the candidate state from its two defining points. This has to
    // happen before gob_list::apply_removal_all, which turns remaining candidates into removed
    // objects.
    if (list_state() == kRemoved)
        return;
    if (centre_)
        centre_->set_state(kRemoveCandidate, false);
    if (first_vertex_)
        first_vertex_->set_state(kRemoveCandidate, false);
}

gobject* gngon::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    // The default polygon has no points to copy and therefore answers null.
    if (!centre_ || !first_vertex_)
        return nullptr;
    gobject* c = centre_->copy_for(target);
    gobject* v = first_vertex_->copy_for(target);
    if (c == nullptr || v == nullptr)
        return nullptr;
    return register_value_copy(*this, gobject_ptr(new gngon(c, v, count_)), target);
}

bool gngon::index_in_range(int k) const
{
    // For n = 5, -1 becomes 4 and -5 becomes 0, both valid; -6 becomes -1 and 5 stays 5, both out
    // of range.
    const long i = k < 0 ? static_cast<long>(k) + count_ : k;
    return i >= 0 && i < count_;
}

bool gngon::edge_in_range(const edge* e) const
{
    // Null passes because make_construction may have fewer than two unprocessed edges to check.
    if (e == nullptr)
        return true;
    if (e->type_code() == kCodeNgonPoint)
        return index_in_range(static_cast<const gngon_point*>(e)->vertex_index());
    if (e->type_code() == kCodeNgonSide) {
        const auto* side = static_cast<const gngon_side*>(e);
        return index_in_range(side->first_index()) && index_in_range(side->second_index());
    }
    return true;
}

bool gngon::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    // An out-of-range vertex number refuses the polygon before any rule is offered, whatever the
    // counter says.
    if (!edge_in_range(p) || !edge_in_range(q))
        return false;
    // Each polygon constraint weighs 2, so a counter of 2 matches one open constraint and 4
    // matches two.
    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 2:
        if (edge_category(p) == kCategoryCentre)
            return answer_rule<null_construction>(out, create, this);
        if (edge_category(p) == kCategoryVertex)
            return answer_rule<construct_ngon_p>(out, create, this, p);
        return false;
    case 4:
        if (q == nullptr)
            return false;
        // The centre is looked for in p only, so a centre constraint is expected ahead of a vertex
        // one, as ascending solver category gives (37 before 38). The rule then receives the other
        // edge, q.
        if (edge_category(p) == kCategoryCentre)
            return answer_rule<construct_ngon_p>(out, create, this, q);
        if (edge_category(p) == kCategoryVertex)
            return answer_rule<construct_ngon_p_p>(out, create, this, p, q);
        return false;
    default:
        return false;
    }
}

void gngon::set_value_from(const gobject& other)
{
    // Only the vertex count is taken over; the centre and first vertex stay, and an object of
    // another kind changes nothing.
    if (const auto* ngon = dynamic_cast<const gngon*>(&other))
        count_ = ngon->count_;
}

gngon* common_ngon(const gobject& a, const gobject& b)
{
    for (edge* ea = a.first_edge(); ea != nullptr; ea = a.next_edge(*ea)) {
        gobject* far = ea->other_end(&a);
        // A one-ended constraint has no far end and is skipped. If the objects share several
        // polygons, the first in a's edge order is returned.
        if (far == nullptr || far->type_code() != kCodeNgon)
            continue;
        for (edge* eb = b.first_edge(); eb != nullptr; eb = b.next_edge(*eb))
            if (eb->other_end(&b) == far)
                return static_cast<gngon*>(far);
    }
    return nullptr;
}

bool far_indices_in_range(const edge* e, const gobject* self)
{
    if (e == nullptr)
        return true;
    const gobject* far = e->other_end(self);
    // With a null far end both casts give null, so a one-ended constraint passes.
    if (const auto* approximation = dynamic_cast<const gcurve_approximation*>(far))
        return approximation->edge_in_range(e);
    if (const auto* ngon = dynamic_cast<const gngon*>(far))
        return ngon->edge_in_range(e);
    return true;
}
