/*
 * Keeps a polygon as an ordered list of sides, each holding counted handles to its two end points,
 * and fills that list from selected points or selected sides. Both builders finish their ordering
 * and checks before any side is appended, so a refused selection leaves the polygon unchanged. New
 * sides come from virtual makers, so a derived polygon gets its own side kinds out of the same
 * ordering code. Removal marks travel from end points to sides to polygon, and candidate marks
 * travel the other way.
 */
#include "engine/graph/gcurvilinear_polygon.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gngon.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kCodeApproximation = 28;

// Keeps the list order, which matters to the builders: the first selected item stays the start of
// the chain.
std::vector<gobject*> selected_of(const gob_list& list)
{
    std::vector<gobject*> out;
    gob_list_iterator it(list);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->is_selected())
            out.push_back(o);
    return out;
}

// Orders items so that each one is linked to the one before it, by swapping
// a linked later item into each position; false when one has no successor.
template <class Linked> bool chain_in_place(std::vector<gpolygon_segment*>& items, Linked linked)
{
    // Positions before j are settled and never revisited: the first linked item found is taken,
    // and item 0 keeps its place.
    for (size_t j = 1; j < items.size(); ++j) {
        size_t found = j;
        while (found < items.size() && !linked(*items[j - 1], *items[found]))
            ++found;
        if (found == items.size())
            return false;
        std::swap(items[j], items[found]);
    }
    return true;
}

// Whether the oriented sides close into one boundary: each side starts where
// the one before it ends and the last ends where the first starts. Straight
// sides need at least three; two close only when one of them is curved.
bool closes(const std::vector<gpolygon_segment*>& sides)
{
    constexpr int kCodeCurvedSide = 37;
    if (sides.size() < 2)
        return false;
    bool curved = false;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // Side 0 is compared with the last side, so this one loop also tests the closing joint.
        const gpolygon_segment* before = sides[i == 0 ? sides.size() - 1 : i - 1];
        if (sides[i]->first() != before->second())
            return false;
        // Two straight sides between the same two points would enclose no area, so a pair passes
        // only if a side has the curved type code.
        curved = curved || sides[i]->type_code() == kCodeCurvedSide;
    }
    return sides.size() >= 3 || curved;
}

} // namespace

// ---- gpolygon_segment

gpolygon_segment::gpolygon_segment(gobject* first, gobject* second) : first_(first), second_(second)
{
    if (first == nullptr || second == nullptr)
        throw std::invalid_argument("a polygon side needs two end points");
}

bool gpolygon_segment::has_value() const
{
    return gobject::has_value() && first_->has_value() && second_->has_value();
}

bool gpolygon_segment::propagate_removal()
{
    // One marked end is enough to take the side away. A side already marked answers false, so true
    // means a new mark was set.
    if (has_state(kRemoveMark) || !(first_->has_state(kRemoveMark) || second_->has_state(kRemoveMark)))
        return false;
    set_state(kRemoveMark);
    return true;
}

bool gpolygon_segment::mark_parts_for_removal()
{
    if (list_state() != kRemoved && !has_state(kRemoveMark))
        return false;
    // Read before the marks are set below, so that the result tells whether at least one end was
    // newly made a candidate.
    const bool both = first_->has_state(kRemoveCandidate) && second_->has_state(kRemoveCandidate);
    first_->set_state(kRemoveCandidate);
    second_->set_state(kRemoveCandidate);
    return !both;
}

void gpolygon_segment::unmark_parts()
{
    if (list_state() == kRemoved)
        return;
    first_->set_state(kRemoveCandidate, false);
    second_->set_state(kRemoveCandidate, false);
}

void gpolygon_segment::mark_parts_group()
{
    if (!is_selected())
        return;
    first_->set_display(kGroupMark);
    second_->set_display(kGroupMark);
}

gobject* gpolygon_segment::copy_for(constraint_engine& target)
{
    // The ends are copied first because the new side can only be built on objects of the target;
    // the state and display words then carry over this side's flags.
    gobject* a = first_->copy_for(target);
    gobject* b = second_->copy_for(target);
    if (a == nullptr || b == nullptr)
        return nullptr;
    gpolygon_segment* copy = new_same_kind(a, b);
    copy->set_state_word(state());
    copy->set_display_word(display());
    return copy;
}

gobject* gpolygon_segment::image_under(constraint_engine& engine, gobject& transformation,
                                       image_collector* collector)
{
    gobject* a = engine.add_image(transformation, *first_, nullptr);
    gobject* b = engine.add_image(transformation, *second_, nullptr);
    if (a == nullptr || b == nullptr)
        return nullptr;
    // The counted handle owns the image until the engine has taken it, so a refused image is
    // released on return.
    gobject_ptr image(new_same_kind(a, b));
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}

SCReal gpolygon_segment::length() const
{
    return s_vector::Distance(first_->as_point(), second_->as_point());
}

void gpolygon_segment::reverse()
{
    std::swap(first_, second_);
}

gobject* gpolygon_segment::common_endpoint(const gpolygon_segment& other) const
{
    // When both ends are shared, as with two sides between the same points, the first end is the
    // answer; build_from_sides relies on getting just one.
    if (first_ == other.first_ || first_ == other.second_)
        return first_.Get();
    if (second_ == other.first_ || second_ == other.second_)
        return second_.Get();
    return nullptr;
}

// ---- gcurvilinear_polygon

bool gcurvilinear_polygon::has_value() const
{
    if (!vertex::has_value())
        return false;
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live())
        if (!side->has_value())
            return false;
    return true;
}

bool gcurvilinear_polygon::propagate_removal()
{
    bool any = false;
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        // The return value is not used, because a side marked earlier answers false; the state
        // test on the next line catches old and new marks alike.
        side->propagate_removal();
        any = any || side->has_state(kRemoveMark);
    }
    if (!any || has_state(kRemoveMark))
        return false;
    set_state(kRemoveMark);
    return true;
}

bool gcurvilinear_polygon::mark_parts_for_removal()
{
    if (list_state() != kRemoved && !has_state(kRemoveMark))
        return false;
    bool any = false;
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        // Sides that are already candidates are skipped, so a repeated call with nothing new
        // returns false.
        if (side->has_state(kRemoveCandidate))
            continue;
        side->set_state(kRemoveCandidate);
        // The side's own mark_parts_for_removal returns at once unless the side is removed or
        // carries this mark, so it must be set before that call.
        side->set_state(kRemoveMark);
        side->mark_parts_for_removal();
        any = true;
    }
    return any;
}

void gcurvilinear_polygon::unmark_parts()
{
    if (list_state() == kRemoved)
        return;
    gob_list_iterator it(sides_);
    // Walks all entries, not just the live ones as the marking loop does, so a side that has since
    // left the live ones is cleared too.
    for (gobject* side = it.first_all(); side != nullptr; side = it.next_all()) {
        side->set_state(kRemoveCandidate, false);
        side->unmark_parts();
    }
}

gobject* gcurvilinear_polygon::copy_for(constraint_engine& target)
{
    // A polygon reached twice during one copy must give the same object, so the cached copy comes
    // first.
    if (cached_copy() != nullptr)
        return cached_copy();
    gobject_ptr copy(new_same_kind());
    auto* polygon = static_cast<gcurvilinear_polygon*>(copy.Get());
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        gobject* side_copy = side->copy_for(target);
        // The handle frees the half-filled polygon, and with it the side copies it already holds.
        if (side_copy == nullptr)
            return nullptr;
        polygon->add_side(side_copy);
    }
    return register_value_copy(*this, std::move(copy), target);
}

bool gcurvilinear_polygon::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return counter() == 0 && answer_rule<null_construction>(out, create, this);
}

void gcurvilinear_polygon::mark_parts_group()
{
    if (!is_selected())
        return;
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        side->set_display(kGroupMark);
        if (side->type_code() == 36) {
            static_cast<gpolygon_segment*>(side)->first()->set_display(kGroupMark);
            static_cast<gpolygon_segment*>(side)->second()->set_display(kGroupMark);
        }
    }
}

gpolygon_segment* gcurvilinear_polygon::make_side(gobject* a, gobject* b)
{
    return new gpolygon_segment(a, b);
}

gpolygon_segment* gcurvilinear_polygon::make_curved_side(gobject* a, gobject* b, gcurve_approximation&)
{
    return new_straight_side(a, b);
}

gpolygon_segment* gcurvilinear_polygon::make_ngon_side(gobject* a, gobject* b, gngon&)
{
    return new_straight_side(a, b);
}

gpolygon_segment* gcurvilinear_polygon::side_between(gobject* a, gobject* b, bool curved)
{
    // The approximation is asked before the regular polygon. One that joins any nodes would also
    // claim points far apart on the curve, so it counts only when the caller asks for curved
    // sides; otherwise the search goes on to the regular polygon and then to a straight side.
    if (gcurve_approximation* approximation = common_approximation(*a, *b))
        if (curved || !approximation->joins_any_nodes())
            return make_curved_side(a, b, *approximation);
    if (gngon* ngon = common_ngon(*a, *b))
        return make_ngon_side(a, b, *ngon);
    return new_straight_side(a, b);
}

void gcurvilinear_polygon::add_sides(gobject* const* points, int count)
{
    // Points A, B, C give the sides AB and BC here, and CA from the closing step. Sides are
    // appended to those already present, so a polygon laid out again needs clear_sides first.
    for (int i = 0; i + 1 < count; ++i)
        add_side(side_between(points[i], points[i + 1], true));
    if (count > 0)
        add_side(side_between(points[count - 1], points[0], true));
}

bool gcurvilinear_polygon::build_from_points(const gob_list& list, bool create)
{
    std::vector<gobject*> points = selected_of(list);
    if (points.size() <= 2)
        return false;
    for (const gobject* p : points)
        if (p->type_code() != kCodePoint)
            return false;
    const auto joined = [](const gobject* a, const gobject* b) {
        const auto* v = dynamic_cast<const vertex*>(a);
        return v != nullptr && v->line_through_with(b) != nullptr;
    };
    // Three points need no joining lines, as any order of them gives the same triangle.
    if (points.size() > 3) {
        for (size_t j = 1; j < points.size(); ++j) {
            // For a square A, B, C, D selected as A, C, B, D, C is not joined to A but B is, so
            // the two swap and the order becomes A, B, C, D.
            size_t found = j;
            while (found < points.size() && !joined(points[j - 1], points[found]))
                ++found;
            if (found == points.size())
                return false;
            std::swap(points[j], points[found]);
        }
        // The loop links neighbours only; the joint from the last point back to the first needs
        // its own test.
        if (!joined(points.back(), points.front()))
            return false;
    }
    if (create)
        add_sides(points.data(), static_cast<int>(points.size()));
    return true;
}

bool gcurvilinear_polygon::build_from_sides(const gob_list& list, bool create)
{
    std::vector<gobject*> counted;
    for (gobject* o : selected_of(list)) {
        // Segments, vectors and approximations that join any nodes become sides. Other
        // approximations, points and the two congruence codes are passed over, and so are hidden
        // objects, but any other visible object refuses the selection.
        const int code = o->type_code();
        if (code == kCodeSegment || code == kCodeVector)
            counted.push_back(o);
        else if (code == kCodeApproximation) {
            if (static_cast<gcurve_approximation*>(o)->joins_any_nodes())
                counted.push_back(o);
        } else if (code == kCodePoint || code == kCodeCongruence3 || code == kCodeCongruence4)
            continue;
        else if (o->has_display(kVisible))
            return false;
    }
    if (counted.empty())
        return false;

    // Sides are built first and only kept when the answer is yes.
    std::vector<gobject_ptr> keep;
    std::vector<gpolygon_segment*> sides;
    // The handle in keep owns the side, so every early return releases what was built; the plain
    // pointers beside it can be reordered freely.
    const auto hold = [&](gpolygon_segment* side) {
        keep.emplace_back(side);
        sides.push_back(side);
    };
    for (gobject* o : counted) {
        if (o->type_code() == kCodeApproximation) {
            auto* approximation = static_cast<gcurve_approximation*>(o);
            gobject* low = nullptr;
            gobject* high = nullptr;
            int low_index = 0;
            int high_index = 0;
            if (!approximation->extreme_nodes(low, high, low_index, high_index))
                return false;
            hold(make_curved_side(low, high, *approximation));
            // A single approximation is closed by a straight side from its highest attached node
            // back to its lowest.
            if (counted.size() == 1)
                hold(new_straight_side(high, low));
        } else {
            gobject* a = o->part(0);
            gobject* b = o->part(1);
            if (a == nullptr || b == nullptr)
                return false;
            // With curved false, a selected segment whose ends lie on an approximation that joins
            // any nodes is not replaced by a curved side.
            hold(side_between(a, b, false));
        }
    }
    // Sharing an end is a loose test: AB, AC and AD pass it although they only meet at A. The
    // closes check below turns such a star down.
    if (sides.size() > 1 && !chain_in_place(sides, [](const gpolygon_segment& s, const gpolygon_segment& t) {
            return s.common_endpoint(t) != nullptr;
        }))
        return false;
    // Each side runs from the end the one before it reached: the outline and
    // the area walk the sides' first points in order.
    if (sides.size() > 1) {
        // The first side must end where the second one touches it. With AB, CB, CA the shared end
        // is B, so AB stays, CB is turned into BC, and CA already starts at C.
        if (sides[0]->common_endpoint(*sides[1]) == sides[0]->first())
            sides[0]->reverse();
        for (std::size_t i = 1; i < sides.size(); ++i)
            if (sides[i]->first() != sides[i - 1]->second())
                sides[i]->reverse();
    }
    if (!closes(sides))
        return false;
    // The polygon's list takes its own use of each side here, so the sides outlive the handles in
    // keep.
    if (create)
        for (gpolygon_segment* side : sides)
            add_side(side);
    return true;
}

bool gcurvilinear_polygon::build_from_selection(const gob_list& list, bool create)
{
    // A failed attempt from points appends nothing, so the attempt from sides starts with the
    // polygon as it was.
    return build_from_points(list, create) || build_from_sides(list, create);
}

void gcurvilinear_polygon::visit_vertices(gob_list& out) const
{
    gob_list_iterator it(sides_);
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live())
        if (side->type_code() == 36)
            out.append(static_cast<gpolygon_segment*>(side)->first());
}
