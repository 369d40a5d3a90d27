/*
 * Implements the shared behaviour of constraint graph nodes: flag words, the degree-of-freedom
 * counter and queries over incident edges. An edge enters its endpoints' lists through
 * attach_to_endpoints, and the vertex-side queries then walk those lists, skipping entries whose
 * list state is removed. The counter is a stored sum, so changes to edge weights, list states or
 * placement reach it only through recount or an explicit adjustment. Copying an edge into another
 * graph first copies its endpoints, then clones the edge onto them.
 */
#include "engine/graph/gobject.h"

#include <stdexcept>

#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gconic_focus.h"
#include "engine/symbolic/gobjectVisitor.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gob_list.h"

// The weight field starts at bit 2, so 2u << 2 stores a weight of 2. The edge constructor later
// lowers it to 1 for constraints.
gobject::gobject()
    : state_(static_cast<uint16_t>(kValid | (2u << 2))),
      display_(static_cast<uint16_t>(kHasValue | kGivenRadius | kVisible))
{
}

// The edge list goes before the name, as the members are declared.
gobject::~gobject() = default;

// Judges the stored counter without refreshing it, so a caller that changed edges or placement
// needs recount first. Four live edges of weight 1 give 4 and pass; pinning the object as well
// gives 6 and the answer -1.
int gobject::dof_check() const
{
    return counter_ >= 0 && counter_ <= 4 ? 1 : -1;
}

gobject* gobject::copy_for(constraint_engine&)
{
    return nullptr;
}

bool gobject::make_construction(std::unique_ptr<construction>&, bool)
{
    return false;
}

// Leaves the weight, removal marks and the exact-done flag as they were. The recount also discards
// adjustments made through add_to_counter during the previous planning run.
void gobject::reset_for_planning()
{
    set_state(kProcessed | kQueued | kContextMark | kDropped, false);
    recount();
}

void gobject::notify_change(int notification)
{
    if (has_value() && has_display(kVisible) && (is_selected() || has_display(kNotifyEnabled)))
        change_notify(notification, true);
}

// The test is one-sided: a pin on this object rules it out, while a pin on the other is not looked
// at, so swapping the two can change the answer.
bool gobject::interchangeable_with(const gobject& other) const
{
    return other.solver_category() == solver_category() && !has_placement(kPinned);
}

void gobject::copy_display_flags(const gobject& from)
{
    display_ = static_cast<uint16_t>((display_ & ~kImageDisplayMask) | (from.display_ & kImageDisplayMask));
}

void gobject::save_flags()
{
    // Display takes the high half and placement the low half: display 0x8044 with placement 1 is
    // kept as 0x80440001.
    saved_flags_ = (static_cast<uint32_t>(display_) << 16) | placement_;
}

// Swaps rather than restores, so a second call brings back the flags that were current before the
// first.
void gobject::exchange_saved_flags()
{
    const uint32_t current = (static_cast<uint32_t>(display_) << 16) | placement_;
    display_ = static_cast<uint16_t>(saved_flags_ >> 16);
    placement_ = static_cast<uint16_t>(saved_flags_ & 0xffffu);
    saved_flags_ = current;
}

sorted_by_ce_type_gob_list& gobject::ensure_edge_list()
{
    if (!edges_)
        edges_ = std::make_unique<sorted_by_ce_type_gob_list>();
    return *edges_;
}

namespace {

// The live incident edge at or after node (an edge list holds edges only).
edge* live_edge_from(const gob_list& list, SCListNode* node, bool unprocessedOnly)
{
    // A null start node falls straight through to the null answer, which covers empty lists and
    // stepping past the last entry.
    for (; node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_edge() && !(unprocessedOnly && object->is_processed()))
            return static_cast<edge*>(object);
    }
    return nullptr;
}

SCListNode* node_of(const gob_list& list, const gobject* object)
{
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        if (gob_list::object_at(node) == object)
            return node;
    return nullptr;
}

bool as_angle_query(const edge& e)
{
    const auto* angle = dynamic_cast<const gangle*>(&e);
    return angle != nullptr && angle->is_zero_angle();
}

bool image_source_side(const edge& e)
{
    const auto* image = dynamic_cast<const gimage*>(&e);
    return image != nullptr && image->source_side();
}

int focus_index_of(const edge& e)
{
    const auto* focus = dynamic_cast<const gconic_focus*>(&e);
    return focus != nullptr ? focus->focus_index() : -1;
}

} // namespace

edge* gobject::first_edge() const
{
    return edges_ ? live_edge_from(*edges_, edges_->GetFirstNode(), false) : nullptr;
}

// Finds its place again by searching the list for the given edge, so each step costs a scan from
// the head. An edge already taken out of the list ends the walk with null; one merely flagged as
// removed still marks the position.
edge* gobject::next_edge(const edge& after) const
{
    if (!edges_)
        return nullptr;
    SCListNode* node = node_of(*edges_, &after);
    return node != nullptr ? live_edge_from(*edges_, edges_->next_node(node), false) : nullptr;
}

edge* gobject::first_unprocessed_edge() const
{
    return edges_ ? live_edge_from(*edges_, edges_->GetFirstNode(), true) : nullptr;
}

// The given edge may have become processed since it was returned: its position is found by
// identity, and the filter applies only to what follows.
edge* gobject::next_unprocessed_edge(const edge& after) const
{
    if (!edges_)
        return nullptr;
    SCListNode* node = node_of(*edges_, &after);
    return node != nullptr ? live_edge_from(*edges_, edges_->next_node(node), true) : nullptr;
}

// Walks the live incident edges; stops at the first for which found answers true.
template <class F> static edge* find_incident(const gobject& v, F&& found)
{
    const gob_list* list = v.edge_list();
    if (list == nullptr)
        return nullptr;
    // The next node is read after the predicate has run, so a predicate must not take the current
    // entry out of the list.
    for (SCListNode* node = list->GetFirstNode(); node != nullptr; node = list->next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_edge() && found(*static_cast<edge*>(object)))
            return static_cast<edge*>(object);
    }
    return nullptr;
}

// A one-ended constraint has a null other end, so passing null finds the first live edge without a
// second endpoint.
edge* gobject::edge_to(const gobject* v) const
{
    return find_incident(*this, [&](const edge& e) { return e.other_end(this) == v; });
}

bool gobject::has_unprocessed_edge_to(const gobject* v) const
{
    return find_incident(*this, [&](const edge& e) { return !e.is_processed() && e.other_end(this) == v; }) !=
           nullptr;
}

bool gobject::has_edge_of_type_to(const gobject* v, int code) const
{
    return find_incident(*this, [&](const edge& e) {
               return e.type_code() == code && e.other_end(this) == v;
           }) != nullptr;
}

bool gobject::has_angle_edge_to(const gobject* v) const
{
    return find_incident(*this, [&](const edge& e) {
               return e.type_code() == kCodeAngle && e.other_end(this) == v && as_angle_query(e);
           }) != nullptr;
}

gobject* gobject::neighbour_of_type(int code) const
{
    const edge* e = find_incident(*this, [&](const edge& e) { return e.type_code() == code; });
    return e != nullptr ? e->other_end(this) : nullptr;
}

bool gobject::is_image_side() const
{
    return find_incident(*this, [](const edge& e) {
               return e.type_code() == kCodeImage && !image_source_side(e);
           }) != nullptr;
}

// Finds a point on both this object and the curve, by incidence or on-curve edges on either side.
// The point must already carry the exact-done flag; otherwise the search goes on to the next edge.
gobject* gobject::common_point_with(const gobject* curve) const
{
    const edge* e = find_incident(*this, [&](const edge& e) {
        const int code = e.type_code();
        if (code != kCodeIncidence && code != kCodeOnCurve)
            return false;
        const gobject* p = e.other_end(this);
        return p != nullptr && p->has_state(kExactDone) &&
               (p->is_incident_to(curve) || p->has_edge_of_type_to(curve, kCodeOnCurve));
    });
    return e != nullptr ? e->other_end(this) : nullptr;
}

bool gobject::lies_on_me(const gobject* v) const
{
    const edge* e = edge_to(v);
    if (e == nullptr)
        return false;
    const int code = e->type_code();
    if (code == kCodeIncidence || code == kCodeOnCurve || code == kCodeAnimation)
        return true;
    // A focus edge counts only with index 0 on a conic of kind 2, a parabola; the same edge on an
    // ellipse answers false.
    return code == kCodeConicFocus && focus_index_of(*e) == 0 && conic_kind() == 2;
}

void gobject::recount()
{
    int32_t sum = 0;
    if (edges_) {
        for (SCListNode* node = edges_->GetFirstNode(); node != nullptr; node = edges_->next_node(node)) {
            const gobject* object = gob_list::object_at(node);
            if (object->is_live())
                sum += object->weight();
        }
    }
    // Pinned and held together still add 2, not 4, because the mask test asks whether either bit
    // is set.
    if (has_placement(kPinned | kHeld))
        sum += 2;
    counter_ = sum;
}

edge::edge(gobject* first, gobject* second) : first_(first), second_(second)
{
    // The other edge methods dereference the first endpoint without a test, so null has to be
    // refused here.
    if (first == nullptr)
        throw std::invalid_argument("a constraint needs a first endpoint");
    set_weight(1);
}

void edge::attach_to_endpoints()
{
    first_->ensure_edge_list().append(this);
    if (second_ != nullptr)
        second_->ensure_edge_list().append(this);
}

// Answers true only when the mark is newly set, so a caller can repeat passes over the edges until
// nothing changes.
bool edge::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    if (first_->has_state(kRemoveMark) || (second_ != nullptr && second_->has_state(kRemoveMark))) {
        set_state(kRemoveMark);
        return true;
    }
    return false;
}

void edge::propagate_group_mark()
{
    const auto marked = [](const gobject* v) { return v->is_selected() || v->has_display(kGroupMark); };
    if (marked(first_) && (second_ == nullptr || marked(second_)))
        set_display(kGroupMark);
}

// An edge that is staying withdraws the candidate mark from its endpoints; one marked for removal
// leaves them as candidates.
void edge::unmark_parts()
{
    if (has_state(kRemoveMark))
        return;
    first_->set_state(kRemoveCandidate, false);
    if (second_ != nullptr)
        second_->set_state(kRemoveCandidate, false);
}

// The lists hold the counted references to the edge, so a caller that uses it afterwards must keep
// a reference of its own.
void edge::detach()
{
    if (first_->edge_list() != nullptr)
        first_->edge_list()->remove(this);
    if (second_ != nullptr && second_->edge_list() != nullptr)
        second_->edge_list()->remove(this);
}

gobject* edge::copy_for(constraint_engine& target)
{
    // The cache does not record which graph the copy belongs to, so clear_copy has to run before
    // copying into a different target.
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject* a = first_->copy_for(target);
    gobject* b = second_ != nullptr ? second_->copy_for(target) : nullptr;
    if (a == nullptr || (second_ != nullptr && b == nullptr))
        return nullptr;
    edge* copy = clone_onto(a, b);
    if (copy == nullptr)
        return nullptr;
    // The flag words go over before the edge is offered to the target, so add_gobject sees the
    // copied state rather than the constructor's defaults.
    copy->set_state_word(state());
    copy->set_list_state(list_state());
    copy->set_display_word(display());
    copy->set_placement_word(placement());
    gobject_ptr keep(copy); // deletes the copy when the target graph refuses it
    if (!target.add_gobject(copy))
        return nullptr;
    // Cached only after the target accepted the copy; a refused one is deleted, and caching it
    // earlier would leave a dangling pointer.
    set_cached_copy(copy);
    return copy;
}

int category_of(const gobject* object)
{
    return object != nullptr ? object->solver_category() : -1;
}

// ---- vertex ----

bool vertex::has_fixed_coordinates() const
{
    return find_incident(*this, [](const edge& e) {
               // The type code is tested first because the static_cast is valid only for
               // coordinate edges.
               return e.type_code() == kCodeCoordinates && static_cast<const gcoordinates&>(e).both_given();
           }) != nullptr;
}

gobject* vertex::incident_point_with(const gobject* other) const
{
    const edge* e = find_incident(*this, [&](const edge& e) {
        const gobject* p = e.other_end(this);
        return e.type_code() == kCodeIncidence && p != nullptr && p->type_code() == kCodePoint &&
               p->is_incident_to(other);
    });
    return e != nullptr ? e->other_end(this) : nullptr;
}

gobject* vertex::line_through_with(const gobject* other) const
{
    const edge* e = find_incident(*this, [&](const edge& e) {
        const gobject* line = e.other_end(this);
        if (e.type_code() != kCodeIncidence || line == nullptr)
            return false;
        const int code = line->type_code();
        return (code == kCodeLine || code == kCodeSegment) && line->is_incident_to(other);
    });
    if (e != nullptr)
        return e->other_end(this);
    gobject* found = nullptr;
    // The returned edge is ignored here: the predicate stores the line in found and stops the walk
    // at the first defining object that supplies one.
    find_incident(*this, [&](const edge& e) {
        if (e.type_code() != kCodeDependency)
            return false;
        const vertex* defining = dynamic_cast<const vertex*>(e.other_end(this));
        found = defining != nullptr ? defining->defined_point_line_through(this, other) : nullptr;
        return found != nullptr;
    });
    // The null test on other must precede the chain lookups, which dereference it.
    if (found != nullptr || other == nullptr)
        return found;
    // Last, the chain both points belong to: a curve approximation joining
    // them, or a regular polygon.
    if (gcurve_approximation* approximation = common_approximation(*this, *other))
        return approximation;
    return common_ngon(*this, *other);
}

void gobject::name(const char* text)
{
    std::wstring wide;
    // Null text gives an empty name. Going through unsigned char keeps bytes above 127 positive,
    // so 0xE9 widens to 0x00E9 instead of being sign-extended where char is signed.
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    name_ = SCName(wide);
}

void gobject::accept(gobjectVisitor& visitor)
{
    visitor.visit(*this);
}
