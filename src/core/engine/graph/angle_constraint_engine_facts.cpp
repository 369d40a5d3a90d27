// The angle planner's facts: the direction graph it builds from the
// figure's lines, incidences, constraints, congruences, reflections,
// tangents and regular polygons.
#include <cstddef>
#include <utility>
#include <vector>

#include "algebra/SimplificationMorphers.h"
#include "engine/graph/AEVertex.h"
#include "engine/graph/angle_constraint_engine.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymAngleValue.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/gobjectVisitor.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/SymScalar.h"
#include "geom/s_vector.h"

namespace {

// Compares type codes only. A null object is given -1 in place of its code, so callers may pass an
// edge's far end without checking it first.
bool is_line_kind(const gobject* o)
{
    const int code = o != nullptr ? o->type_code() : -1;
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

bool is_point(const gobject* o)
{
    return o != nullptr && o->type_code() == gobject::kCodePoint;
}

// The centre point of a circle: its defining centre, else a point
// concentric with it; null when it has none.
gobject* centre_of(const gobject& circle)
{
    // The defining centre wins. The edges are searched only when the circle has none, and the
    // first point found there is used even if several qualify.
    if (gobject* c = circle.part(0))
        return c;
    for (const edge* e = circle.first_edge(); e != nullptr; e = circle.next_edge(*e))
        if (e->type_code() == 54 && is_point(e->other_end(&circle)))
            return e->other_end(&circle);
    return nullptr;
}

} // namespace

// Both legs are radii, so they are equal. The legs run from the centre and the base from x to y,
// but get_segment may hand back a direction already stored the other way round. Without a centre
// point no fact is added.
void CircleIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                              gobject* x, gobject* y) const
{
    gobject* c = centre_of(carrier);
    // A leg from the centre to itself would have no direction, so a pair that includes the centre
    // is skipped.
    if (c == nullptr || c == x || c == y)
        return;
    engine.add_isosceles(engine.get_segment(c, x), engine.get_segment(c, y), engine.get_segment(x, y));
}

// The line's vertex holds the angle of its normal, hence kind 1 (perpendicular) rather than
// parallel. Two points on a horizontal line have direction 0 or 180 degrees while the normal
// stands at 90. A carrier without a direction vertex gets no fact.
void LineIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                            gobject* x, gobject* y) const
{
    if (auto* line = static_cast<AEVertex*>(engine.line_vertex(&carrier)))
        engine.add_same_direction(engine.get_segment(x, y), line, 1);
}

void NgonIncidenceConstraintCreator::create(angle_constraint_engine& engine, const gobject& carrier,
                                            gobject* x, gobject* y) const
{
    // The cast is unchecked: the carrier must be a gngon. add_ngon_facts, which selects this
    // creator, has already tested that with a dynamic_cast.
    gobject* c = static_cast<const gngon&>(carrier).centre();
    if (c == nullptr || c == x || c == y)
        return;
    engine.add_isosceles(engine.get_segment(c, x), engine.get_segment(c, y), engine.get_segment(x, y));
}

// Gathers the far ends of the carrier's edges of one type, then hands each unordered pair to the
// chosen creator. The creator argument indexes the array below: 0 circle, 1 line, 2 regular
// polygon; it is not range checked.
void angle_constraint_engine::pair_incidences(const gobject& carrier, int edge_code, bool points_only,
                                              int creator)
{
    static const CircleIncidenceConstraintCreator circle;
    static const LineIncidenceConstraintCreator line;
    static const NgonIncidenceConstraintCreator ngon;
    const IncidenceBasedConstraintCreator* creators[3] = {&circle, &line, &ngon};
    std::vector<gobject*> others;
    for (const edge* e = carrier.first_edge(); e != nullptr; e = carrier.next_edge(*e)) {
        if (e->type_code() != edge_code)
            continue;
        gobject* other = e->other_end(&carrier);
        if (other != nullptr && (!points_only || is_point(other)))
            others.push_back(other);
    }
    // Starting j at i + 1 visits a pair once: four points on a circle give 4 * 3 / 2 = 6
    // triangles. The pointer test drops an object paired with itself, which happens when two edges
    // lead to it.
    for (size_t i = 0; i < others.size(); ++i)
        for (size_t j = i + 1; j < others.size(); ++j)
            if (others[i] != others[j])
                creators[creator]->create(*this, carrier, others[i], others[j]);
}

// Reads the congruence as segment ab equal to segment cd. If they share an endpoint they are the
// legs of an isosceles triangle. Otherwise a second congruence between the remaining two sides is
// looked for, and only then is ab made parallel to cd.
void angle_constraint_engine::add_congruence_facts(const gobject& congruence)
{
    const gobject* s1 = congruence.part(0);
    const gobject* s2 = congruence.part(1);
    if (s1 == nullptr || s2 == nullptr)
        return;
    gobject* a = s1->part(0);
    gobject* b = s1->part(1);
    gobject* c = s2->part(0);
    gobject* d = s2->part(1);
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr)
        return;
    // A shared endpoint: an isosceles triangle.
    gobject* apex = nullptr;
    gobject* p = nullptr;
    gobject* q = nullptr;
    // Finds the shared end whichever way the segments are stored. For segments AB and CA, a equals
    // d, so the apex is A, p is B and q is C.
    if (a == c || a == d) {
        apex = a;
        p = b;
        q = a == c ? d : c;
    } else if (b == c || b == d) {
        apex = b;
        p = a;
        q = b == c ? d : c;
    }
    if (apex != nullptr) {
        // Equal p and q mean both segments join the same two points, which leaves no base and no
        // triangle.
        if (p != q)
            add_isosceles(get_segment(apex, p), get_segment(apex, q), get_segment(p, q));
        return;
    }
    // Two congruences closing a parallelogram: opposite sides are parallel.
    const bool same_sense =
        s_vector::Dot(b->as_point() - a->as_point(), d->as_point() - c->as_point()) > SCReal(0);
    // The current positions decide which ends are neighbours. With a (0,0), b (2,0), c (1,1), d
    // (3,1) the dot product is 4, so the other two sides are b-d and c-a. With c and d exchanged
    // it is -4, and they are b-c and d-a.
    const gobject* want1a = b;
    const gobject* want1b = same_sense ? d : c;
    const gobject* want2a = same_sense ? c : d;
    const gobject* want2b = a;
    // True when one of the two segments of the other congruence joins u and v, in either order.
    auto joins = [](const gobject& other, const gobject* u, const gobject* v) {
        for (int i = 0; i < 2; ++i) {
            const gobject* s = other.part(i);
            if (s != nullptr &&
                ((s->part(0) == u && s->part(1) == v) || (s->part(0) == v && s->part(1) == u)))
                return true;
        }
        return false;
    };
    // One of the wanted sides ends at a, so searching the edges at a is enough to look for the
    // second congruence. The congruence being handled is passed over, and the return after the
    // first match keeps the fact from being added twice.
    for (const edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e)) {
        if (e->type_code() != gobject::kCodeDistance)
            continue;
        const gobject* other = e->other_end(a);
        if (other == nullptr || other == &congruence || other->type_code() != gobject::kCodeCongruence4)
            continue;
        if (joins(*other, want1a, want1b) && joins(*other, want2a, want2b)) {
            add_same_direction(get_segment(a, b), get_segment(c, d), 0);
            return;
        }
    }
}

// Two distances of equal value from one point make it the apex of an isosceles triangle whose base
// joins the two far ends. Distances are compared pairwise, so the cost grows with the square of
// their number at the point.
void angle_constraint_engine::add_equal_distance_facts(const gobject& point)
{
    std::vector<const edge*> distances;
    for (const edge* e = point.first_edge(); e != nullptr; e = point.next_edge(*e))
        if (e->type_code() == gobject::kCodeDistance)
            distances.push_back(e);
    for (size_t i = 0; i < distances.size(); ++i) {
        const edge* d1 = distances[i];
        gobject* x = d1->other_end(&point);
        const auto* v1 = dynamic_cast<const SymEdge*>(d1);
        // Distance edges of a point can also lead to congruence objects, as add_congruence_facts
        // relies on; those are screened out here, as are edges that carry no symbolic value.
        if (!is_point(x) || v1 == nullptr)
            continue;
        for (size_t j = i + 1; j < distances.size(); ++j) {
            const edge* d2 = distances[j];
            gobject* y = d2->other_end(&point);
            const auto* v2 = dynamic_cast<const SymEdge*>(d2);
            if (!is_point(y) || v2 == nullptr || x == y)
                continue;
            bool equal = false;
            try {
                // Equality is decided on the formulas: the difference is simplified and must come
                // out as zero. Lengths r and r leave 0, while r and s leave r - s and give no
                // fact.
                SymScalar difference = v1->Value() - v2->Value();
                difference.Rebuild();
                QuickSimplifyMorpher simplify;
                equal = simplify.Morph(difference).IsZero();
            } catch (const AlgebraException&) {
                // A difference that cannot be worked out counts as unequal, so only this pair
                // loses its fact and the loop goes on.
                equal = false;
            }
            if (equal)
                add_isosceles(get_segment(d1->first(), d1->second()), get_segment(d2->first(), d2->second()),
                              get_segment(x, y));
        }
    }
}

// An object and its image are found through two linked image edges: link leads to one and its
// partner to the other. Points and lines yield different facts, and both kinds need the mirror to
// have a direction vertex.
void angle_constraint_engine::add_reflection_facts(const gobject& reflection)
{
    const gobject* mirror = nullptr;
    for (const edge* e = reflection.first_edge(); e != nullptr; e = reflection.next_edge(*e))
        if (e->type_code() == gobject::kCodeTransformDefinition)
            mirror = e->other_end(&reflection);
    if (mirror == nullptr)
        return;
    auto* mirror_line = static_cast<AEVertex*>(line_vertex(mirror));
    for (const edge* e = reflection.first_edge(); e != nullptr; e = reflection.next_edge(*e)) {
        if (e->type_code() != gobject::kCodeImage)
            continue;
        const auto* link = dynamic_cast<const gimage*>(e);
        if (link == nullptr || link->partner() == nullptr)
            continue;
        gobject* x = link->other_end(&reflection);
        gobject* y = link->partner()->other_end(&reflection);
        // Each pair once.
        if (x == nullptr || y == nullptr || x == y || !(x < y))
            continue;
        // The segment from a point to its image crosses the mirror at a right angle, so it is
        // parallel to the mirror's normal, which is what mirror_line holds; hence kind 0.
        if (is_point(x)) {
            if (mirror_line != nullptr)
                add_same_direction(get_segment(x, y), mirror_line, 0);
        } else if (x->type_code() == gobject::kCodeLine || x->type_code() == gobject::kCodeSegment) {
            // The mirror's normal bisects the normals of a line and its image: with the mirror's
            // at 90 degrees, a normal at 60 is reflected to one at 120.
            auto* xl = static_cast<AEVertex*>(line_vertex(x));
            auto* yl = static_cast<AEVertex*>(line_vertex(y));
            if (xl != nullptr && yl != nullptr && mirror_line != nullptr)
                add_bisector(xl, yl, mirror_line);
        }
    }
}

// Two tangents that meet at a point p are mirror images in the line from p to the centre, so that
// line bisects them. The fact needs p to exist in the figure as a point on both lines.
void angle_constraint_engine::add_tangent_pair_facts(const gobject& circle)
{
    gobject* c = centre_of(circle);
    if (c == nullptr)
        return;
    std::vector<gobject*> tangents;
    for (const edge* e = circle.first_edge(); e != nullptr; e = circle.next_edge(*e))
        if (e->type_code() == gobject::kCodeTangency)
            tangents.push_back(e->other_end(&circle));
    for (size_t i = 0; i < tangents.size(); ++i) {
        gobject* x = tangents[i];
        if (!is_line_kind(x))
            continue;
        for (size_t j = i + 1; j < tangents.size(); ++j) {
            gobject* y = tangents[j];
            if (!is_line_kind(y) || x == y)
                continue;
            gobject* p = nullptr;
            // Stops at the first point lying on both lines. The point is expected as the first end
            // of the incidence edge.
            for (const edge* e = x->first_edge(); e != nullptr && p == nullptr; e = x->next_edge(*e))
                if (e->type_code() == gobject::kCodeIncidence && is_point(e->first()) &&
                    e->first()->has_edge_of_type_to(y, gobject::kCodeIncidence))
                    p = e->first();
            auto* xl = static_cast<AEVertex*>(line_vertex(x));
            auto* yl = static_cast<AEVertex*>(line_vertex(y));
            // The vertices hold normals, yet the bisector still fits: tangents at 30 and -30
            // degrees have normals at 120 and 60, whose two bisectors stand at 90 and 0, and the
            // line to the centre is the one at 0.
            if (p != nullptr && p != c && xl != nullptr && yl != nullptr)
                add_bisector(xl, yl, get_segment(p, c));
        }
    }
}

// Adds the isosceles triangles of centre and vertex pairs first, then the exact angle at the
// centre between the first vertex and each other one present.
void angle_constraint_engine::add_ngon_facts(const gobject& ngon)
{
    const auto* polygon = dynamic_cast<const gngon*>(&ngon);
    if (polygon == nullptr)
        return;
    pair_incidences(ngon, angle_graph::kTypeNgonPoint, false, 2);
    gobject* c = polygon->centre();
    gobject* v = polygon->first_vertex();
    if (c == nullptr || v == nullptr || c == v)
        return;
    for (const edge* e = ngon.first_edge(); e != nullptr; e = ngon.next_edge(*e)) {
        if (e->type_code() != angle_graph::kTypeNgonPoint)
            continue;
        const int k = static_cast<const gngon_point&>(*e).vertex_index();
        gobject* p = e->other_end(&ngon);
        // Vertex 0 is the one the angles are measured from, so it would only be compared with
        // itself.
        if (k == 0 || p == nullptr || p == c)
            continue;
        // The downcasts hold because get_segment returns either a vertex with the segment type
        // code or a new AESegment.
        auto* from = static_cast<AESegment*>(get_segment(c, v));
        auto* to = static_cast<AESegment*>(get_segment(c, p));
        // Vertex k lies k steps of a full turn over the count away: in a pentagon vertex 2 gives 4
        // pi / 5. If just one of the two directions is stored towards the centre, this becomes 4
        // pi / 5 - pi = -pi / 5; if both are, the half turns cancel.
        SymScalar value = angle_graph::two_pi() * SymScalar(k) / SymScalar(polygon->count());
        // A direction stored towards the centre reads the other way.
        if ((from->first_point() != c) != (to->first_point() != c))
            value = value - Pi();
        auto* angle = new SymAngle(from, to, SymAngleValue(value, false, false), 1, 1);
        angle->set_orientation(0);
        init_gobject(angle);
    }
}

namespace {

// Copies the figure's exact angle and direction constraints onto the
// directions of their lines.
class angle_fact_copier : public gobjectVisitor
{
public:
    explicit angle_fact_copier(angle_constraint_engine& engine) : engine_(engine) {}

    void visit_angle(SymAngle& angle) override
    {
        // Both ends must already have direction vertices, so an angle with an end that is not a
        // line of the graph is left out.
        gobject* first = engine_.line_vertex(angle.first());
        gobject* second = engine_.line_vertex(angle.second());
        if (first == nullptr || second == nullptr)
            return;
        // The copy keeps the figure's orientation bits.
        auto* copy = static_cast<SymAngle*>(angle.clone_onto(first, second));
        copy->set_orientation(angle.orientation());
        engine_.init_gobject(copy);
    }

    void visit_direction(SymDirection& direction) override
    {
        // Only directions given as an angle are carried over; those in slope form add nothing.
        gobject* line = engine_.line_vertex(direction.first());
        if (!direction.slope_form() && line != nullptr)
            engine_.init_gobject(new SymDirection(line, direction.angle(), false));
    }

private:
    angle_constraint_engine& engine_;
};

} // namespace

// The figure's list is walked while new objects go into this engine's own graph, so the walk is
// not disturbed. Lines must come first, since the later steps drop a fact whose line has no vertex
// yet. Facts from different steps connect because get_segment returns the same vertex for the same
// two points.
void angle_constraint_engine::build_from_incidences(const constraint_engine& figure)
{
    const gob_list& list = figure.objects();
    // 1. Directions of lines.
    gob_list_iterator it(list);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->solver_category() == angle_graph::kCategoryLine && !o->is_edge())
            init_gobject(new AELine(this, o));
    // 2. Copies of angle and direction facts.
    angle_fact_copier copies(*this);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        o->accept(copies);
    // 3. Pairs of objects on a circle (points only) or on a line.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->is_edge())
            continue;
        if (o->type_code() == gobject::kCodeCircle)
            pair_incidences(*o, gobject::kCodeIncidence, true, 0);
        else if (is_line_kind(o))
            pair_incidences(*o, gobject::kCodeIncidence, false, 1);
    }
    // 4. Tangency at a point: the radius is parallel to the line's normal.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->type_code() != gobject::kCodeTangency || !o->is_edge())
            continue;
        // The document names the two ends in the order they were selected.
        const auto& t = static_cast<const edge&>(*o);
        gobject* line = t.first();
        gobject* circle = t.second();
        if (circle != nullptr && line->type_code() == gobject::kCodeCircle)
            std::swap(line, circle);
        // Two circles touching each other also end here: after the swap the first end is still a
        // circle, not a line.
        if (line == nullptr || line->solver_category() != angle_graph::kCategoryLine || circle == nullptr ||
            circle->type_code() != gobject::kCodeCircle)
            continue;
        auto* direction = static_cast<AEVertex*>(line_vertex(line));
        gobject* c = centre_of(*circle);
        if (direction == nullptr || c == nullptr)
            continue;
        // Only a point of the figure lying on both the line and the circle can serve as the point
        // of contact; without one the tangency adds no direction fact.
        for (const edge* e = line->first_edge(); e != nullptr; e = line->next_edge(*e)) {
            gobject* p = e->other_end(line);
            if (e->type_code() == gobject::kCodeIncidence && is_point(p) && p != c &&
                p->is_incident_to(circle))
                add_same_direction(direction, get_segment(c, p), 0);
        }
    }
    // 5. Congruences; 6. equal distances from a point; 7. reflections;
    // 8. two tangents from a point; 9. regular polygons.
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeCongruence3 || o->type_code() == gobject::kCodeCongruence4)
            add_congruence_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (is_point(o))
            add_equal_distance_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeReflection && !o->is_edge())
            add_reflection_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == gobject::kCodeCircle)
            add_tangent_pair_facts(*o);
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == angle_graph::kTypeNgon)
            add_ngon_facts(*o);
}
