// constraint_engine: initialising objects, the placement transform that
// follows the first given dimension and position, congruence classes and
// the image links of transformations.

#include "engine/graph/constraint_engine.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/graph/gcoordinates.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gradius.h"
#include "engine/graph/gtransform.h"

namespace {

// A measure smaller than this counts as zero, a ratio this close to 1 as no scaling, and a shift
// with no larger component as no move.
constexpr double kPlacementThreshold = 1e-8;

// These two codes are the constraints renumber_congruences gathers; adding an object with either
// one makes init_gobject number the classes again.
bool is_congruence(int code)
{
    return code == gobject::kCodeCongruence3 || code == gobject::kCodeCongruence4;
}

// What count_anchors answers, outside the class.
struct anchor_counts
{
    // This is a weight rather than a count of objects: a fixed point, a given line equation and a
    // given circle equation add 1 each, given coordinates add 2. Given coordinates plus a given
    // line come to 3.
    int fixed = 0;
    int scale = 0;
    gobject* anchor = nullptr;
};

// The counts of count_anchors over the list. The walk stops as soon as
// fixed reaches enough_fixed, or (with stop_at_scale) a scale is found: the
// counts answered then are at least those thresholds, and the anchor is not
// meant to be read.
anchor_counts count_placement_anchors(const gob_list& objects, int enough_fixed, bool stop_at_scale)
{
    anchor_counts a;
    // Set once a coordinates object has supplied the anchor. Coordinates that are not given may
    // take over from a free point, but only the first of them does, and only while nothing is
    // fixed.
    bool coordinates_anchor = false;
    for (SCListNode* node = objects.GetFirstNode(); node != nullptr; node = objects.next_node(node)) {
        // The test comes before each object, so the last step can overshoot: with a limit of 1,
        // given coordinates still leave fixed at 2. Callers must therefore compare with a range,
        // not with the exact limit.
        if (a.fixed >= enough_fixed || (stop_at_scale && a.scale > 0))
            break;
        gobject* object = gob_list::object_at(node);
        if (!object->is_live())
            continue;
        switch (object->type_code()) {
        case gobject::kCodePoint:
            if (object->has_fixed_position()) {
                // A fixed point replaces whatever anchor was found before it, while a free point
                // only fills an empty one.
                ++a.fixed;
                a.anchor = object;
            } else if (a.anchor == nullptr) {
                a.anchor = object;
            }
            continue;
        case gobject::kCodeCoordinates: {
            const auto* c = dynamic_cast<const gcoordinates*>(object);
            if (c != nullptr && c->is_given()) {
                // The weight of 2 means that given coordinates alone exceed the limit of 1 in
                // scale_to_dimension and stop any rescaling.
                a.fixed += 2;
                a.anchor = c->first();
                coordinates_anchor = true;
            } else if (c != nullptr && a.fixed == 0 && !coordinates_anchor) {
                a.anchor = c->first();
                coordinates_anchor = true;
            }
            continue;
        }
        case gobject::kCodeLineEquation: {
            const auto* l = dynamic_cast<const gline_equation*>(object);
            if (l != nullptr && l->is_given())
                ++a.fixed;
            continue;
        }
        case gobject::kCodeCircleEquation: {
            const auto* c = dynamic_cast<const gcircle_equation*>(object);
            if (c != nullptr && c->is_given()) {
                ++a.fixed;
                gobject* circle = c->first();
                // The centre is preferred as anchor; the circle itself stands in when the object
                // is of another kind or has no centre part.
                gobject* centre = circle->type_code() == gobject::kCodeCircle ? circle->part(0) : nullptr;
                a.anchor = centre != nullptr ? centre : circle;
            }
            // Unlike the cases above, which continue, this one falls through to the fixes_scale
            // test, so one circle equation can count both as fixed and as a scale.
            break;
        }
        default:
            break;
        }
        if (object->fixes_scale())
            ++a.scale;
    }
    return a;
}

} // namespace

// The drawing is moved or scaled before the object joins objects_. Prepended first, the object
// would be counted by count_placement_anchors, and a first dimension would then find itself as the
// existing scale and never rescale anything.
void constraint_engine::init_gobject(gobject* object)
{
    if (object == nullptr)
        return;
    object->set_list_state(gobject::kNewlyAdded);
    switch (object->type_code()) {
    case gobject::kCodeDistance:
        if (object->fixes_scale()) {
            const auto* d = dynamic_cast<const gdistance*>(object);
            if (d != nullptr)
                scale_to_dimension(d->edge_value(), d->current_measure());
        }
        break;
    case gobject::kCodeRadius:
        if (object->fixes_scale()) {
            const auto* r = dynamic_cast<const gradius*>(object);
            if (r != nullptr)
                scale_to_dimension(r->edge_value(), r->current_radius());
        }
        break;
    case gobject::kCodeCoordinates: {
        const auto* c = dynamic_cast<const gcoordinates*>(object);
        if (c != nullptr && c->is_given())
            move_to_position(c->as_vector(), c->first()->as_vector());
        break;
    }
    case gobject::kCodeLineEquation: {
        const auto* l = dynamic_cast<const gline_equation*>(object);
        // Lines are compared by their points nearest the origin. The shift carries the drawn line
        // through that point of the given line, but it does not turn it, so the directions may
        // still differ.
        if (l != nullptr && l->is_given())
            move_to_position(l->equation().GetPointNearestOrigin(),
                             l->first()->as_line().GetPointNearestOrigin());
        break;
    }
    case gobject::kCodeCircleEquation: {
        const auto* c = dynamic_cast<const gcircle_equation*>(object);
        if (c != nullptr && c->is_given())
            move_to_position(c->equation().centre, c->first()->as_circle().centre);
        break;
    }
    default:
        break;
    }
    objects_.prepend(object);
    ++membership_;
    object->attach(*this);
    changed_ = 1;
    // This has to follow the prepend, because the renumbering walks objects_ and would otherwise
    // miss the new congruence.
    if (is_congruence(object->type_code()))
        renumber_congruences();
}

constraint_engine::anchors constraint_engine::count_anchors() const
{
    // No early stop here: the whole list is walked, so the anchor is meaningful to the caller.
    const anchor_counts counts = count_placement_anchors(objects_, INT_MAX, false);
    anchors a;
    a.fixed = counts.fixed;
    a.scale = counts.scale;
    a.anchor = counts.anchor;
    return a;
}

void constraint_engine::scale_to_dimension(const SCReal& given, const SCReal& current)
{
    // Past a scale or a second fixed object the figure does not rescale.
    const anchor_counts a = count_placement_anchors(objects_, 2, true);
    const SCReal threshold(kPlacementThreshold);
    if (a.scale == 0 && a.fixed <= 1 && !(Fabs(given) < threshold) && !(Fabs(current) < threshold)) {
        // For example, a given length of 10 on a segment now drawn with length 5 gives the ratio
        // 2, and the whole drawing doubles.
        const SCReal ratio = given / current;
        // A non-finite or vanishing ratio (a measure at infinity) would
        // collapse the drawing: such a dimension does not rescale.
        if (ratio.IsFinite() && !(Fabs(ratio) < SCReal(SCReal::kZeroTolerance))) {
            if (Fabs(ratio - SCReal(1)) < threshold) {
                // The drawing already has the right size. The flag is raised all the same, but
                // placement_ and placement_count_ stay as they were.
                placement_changed_ = 1;
            } else {
                // The anchor may be read here although the walk could stop early: with no scale
                // and fixed at most 1, neither threshold was reached, so the whole list was seen.
                // As centre of the dilation the anchor keeps its place.
                const s_point centre = a.anchor != nullptr ? a.anchor->as_point() : s_point();
                apply_placement(transform::DilationAbout(ratio, centre));
            }
        }
    }
    // Counted for each call, including those that left the drawing unscaled.
    ++dimension_count_;
}

void constraint_engine::move_to_position(const s_vector& given, const s_vector& current)
{
    // Only the first given position moves the figure; once anything is fixed, a shift would carry
    // it away from its place. The limit of 1 suffices since the anchor is not used.
    if (count_placement_anchors(objects_, 1, false).fixed != 0)
        return;
    const s_vector d = given - current;
    // A shift with an infinite or undefined component would throw every object out of the plane,
    // so the drawing stays put.
    if (!d.x.IsFinite() || !d.y.IsFinite())
        return;
    if (d.MaxAbsComponent() < SCReal(kPlacementThreshold))
        return;
    apply_placement(transform::Translation(d));
}

void constraint_engine::apply_placement(const transform& T)
{
    // placement_ keeps only the latest transform, not the product of all so far; whoever needs the
    // accumulated motion must follow the handler's calls.
    placement_ = T;
    ++placement_count_;
    objects_.apply_transform_all(T);
    // The handler runs after the objects have been transformed, so it finds the drawing already in
    // its new place. The changed flag is raised after it returns, so clearing the flag inside the
    // handler has no lasting effect.
    if (transform_handler_)
        transform_handler_->on_transform(T);
    placement_changed_ = 1;
}

// Segments joined by a chain of congruences end up with the same number, and segments in none keep
// 0. Each congruence first stamps its own number on both parts, then the smaller number spreads
// until nothing changes, and the gaps are closed last.
void constraint_engine::renumber_congruences()
{
    std::vector<gobject*> congruences;
    int32_t m = 0;
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live())
            continue;
        if (object->type_code() == gobject::kCodeSegment)
            object->set_index(0);
        else if (is_congruence(object->type_code()))
            congruences.push_back(object);
    }
    int32_t number = 0;
    // Numbers start at 1 because 0 means no class. A segment in several congruences holds the last
    // number stamped here; the loop below repairs that.
    for (gobject* c : congruences) {
        ++number;
        for (int i = 0; i < 2; ++i)
            if (gobject* segment = c->part(i))
                segment->set_index(number);
    }
    // Take congruences AB, CD and BC, stamped in that order: A=1, B=3, C=3, D=2. The first pass
    // gives A=1, B=1, C=1, D=2, the second brings D to 1 and the third finds nothing to do.
    // Numbers only ever go down and stay at least 1, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (gobject* c : congruences) {
            gobject* a = c->part(0);
            gobject* b = c->part(1);
            if (a == nullptr || b == nullptr || a->index() == b->index())
                continue;
            const int32_t smaller = std::min(a->index(), b->index());
            a->set_index(smaller);
            b->set_index(smaller);
            changed = true;
        }
    }
    // Compact: classes numbered 1, 2, ... in the order of their numbers.
    std::vector<gobject*> segments;
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->type_code() == gobject::kCodeSegment) {
            segments.push_back(object);
            m = std::max(m, object->index());
        }
    }
    // One entry more than the highest number, so that rank can be indexed by the number itself;
    // without numbered segments it holds just entry 0.
    std::vector<int32_t> rank(static_cast<size_t>(m) + 1, 0);
    for (const gobject* s : segments)
        if (s->index() > 0)
            rank[static_cast<size_t>(s->index())] = 1;
    // The marks turn into new numbers in place. If classes 1 and 4 survive, the entries 0,1,0,0,1
    // become 0,1,0,0,2, and class 4 is renumbered 2.
    for (int32_t i = 1, next = 0; i <= m; ++i)
        if (rank[static_cast<size_t>(i)] != 0)
            rank[static_cast<size_t>(i)] = ++next;
    for (gobject* s : segments)
        if (s->index() > 0)
            s->set_index(rank[static_cast<size_t>(s->index())]);
}

// ---- Images ----

namespace {

// Calls f with each live edge of the object until it answers true; the walk
// goes over the list nodes, since stepping by edge searches the list anew.
template <typename F> void for_each_live_edge(const gobject& object, F&& f)
{
    const gob_list* list = object.edge_list();
    if (list == nullptr)
        return;
    for (SCListNode* node = list->GetFirstNode(); node != nullptr; node = list->next_node(node)) {
        gobject* entry = gob_list::object_at(node);
        // The is_edge test is what makes the static_cast valid, so it must stay ahead of the call.
        if (entry->is_live() && entry->is_edge() && f(static_cast<const edge*>(entry)))
            return;
    }
}

} // namespace

// Looks in two places: first among the objects that define the transformation, which count as
// their own images, then along the image links of the object to the partner link's other end.
gobject* constraint_engine::find_image(gobject& transformation, gobject& object) const
{
    const bool reflection = transformation.type_code() == gobject::kCodeReflection;
    int definitions = 0;
    gobject* found = nullptr;
    for_each_live_edge(transformation, [&](const edge* e) {
        if (e->type_code() != gobject::kCodeTransformDefinition)
            return false;
        ++definitions;
        if (e->other_end(&transformation) == &object) {
            found = &object;
            return true;
        }
        // A reflection has up to two definition edges examined, any other transformation only the
        // first.
        return !reflection || definitions >= 2;
    });
    if (found != nullptr)
        return found;
    for_each_live_edge(object, [&](const edge* e) {
        if (e->type_code() != gobject::kCodeImage || e->other_end(&object) != &transformation)
            return false;
        const auto* link = dynamic_cast<const gimage*>(e);
        // A reflection undoes itself, so its links may be followed from the image back to the
        // source as well. Other transformations are followed from source to image only.
        if (link == nullptr || (!link->source_side() && !reflection))
            return false;
        if (const gimage* partner = link->partner()) {
            found = partner->second();
            return true;
        }
        return false;
    });
    return found;
}

// Asking twice for the same image yields the existing one. A new image is named and linked only
// after the graph has accepted it, so a refusal leaves no links behind.
gobject* constraint_engine::add_image(gobject& transformation, gobject& object, image_collector* collector)
{
    if (!is_transformation(&transformation))
        return nullptr;
    if (gobject* found = find_image(transformation, object))
        return found;
    gobject_ptr image(object.create_image(transformation));
    if (!image)
        return nullptr;
    image->copy_display_flags(object);
    if (!add_gobject(image.Get()))
        return nullptr;
    name_image(*image, object);
    link_images(transformation, object, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(&object), 1);
    return image.Get();
}

void constraint_engine::name_image(gobject& image, const gobject& source)
{
    // An unnamed source leaves its image unnamed.
    if (!source.name().GetText().empty())
        image.set_name(source.name().Primed());
}

gobject* constraint_engine::add_image(gobject* transformation, gobject* object, image_collector* collector)
{
    if (transformation == nullptr || object == nullptr)
        return nullptr;
    return add_image(*transformation, *object, collector);
}

bool constraint_engine::link_images(gobject* transformation, gobject* source, gobject* image, int weight)
{
    if (transformation == nullptr || source == nullptr || image == nullptr)
        return false;
    return link_images(*transformation, *source, *image, weight);
}

bool constraint_engine::link_images(gobject& transformation, gobject& source, gobject& image, int weight)
{
    if (!is_transformation(&transformation))
        return false;
    // The links of a central conic carry weight 0, whatever weight the caller passed.
    const int w = source.type_code() == gobject::kCodeCentralConic ? 0 : weight;
    gobject_ptr e1(new gimage(&transformation, &source, true, w));
    gobject_ptr e2(new gimage(&transformation, &image, false, w));
    // The links enter through init_gobject directly, without the duplicate and validity checks of
    // add_gobject.
    init_gobject(e1.Get());
    init_gobject(e2.Get());
    // find_image reaches the image only through the partner, so an unpaired link would not lead to
    // it.
    gimage::pair(static_cast<gimage&>(*e1), static_cast<gimage&>(*e2));
    return true;
}

void constraint_engine::map_selected(gobject& transformation, image_collector* collector)
{
    // Images are prepended while the walk goes on: collect the selection first.
    std::vector<gobject_ptr> selected;
    // The smart pointers keep a reference to each selected object while image_under changes the
    // graph.
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_selected())
            selected.emplace_back(object);
    }
    for (const gobject_ptr& object : selected)
        object->image_under(*this, transformation, collector);
}
