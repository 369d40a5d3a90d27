/*
 * Measures polygons exactly by letting each side contribute an area term and a length term, which
 * the polygon adds up. The make_ functions choose the kind of side, and an n-gon or approximation
 * without exact data falls back to a straight side. An n-gon side keeps the vertex numbers of its
 * ends and uses them to tell one ordinary side from the closing side of an open count. Area terms
 * carry the sign of the direction of travel, so the result can be made positive only after the
 * whole sum is known.
 */
#include "engine/symbolic/SymGCurvilinearPolygon.h"

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGNgon.h"
#include "engine/symbolic/SymGSegment.h"

#include <cstdlib>

namespace {

// These codes guard static casts in vertex_number and SymbolicArea; kCodeNgonSide has to stay
// equal to SymGNgonPolygonSegment::type_code().
constexpr int kCodeNgonPoint = 77;
constexpr int kCodeNgonSide = 38;

SymScalar straight_area(const gobject* a, const gobject* b)
{
    return SegmentAreaContribution().Evaluate(exact_point_of(a), exact_point_of(b));
}

// Gives 0 when the point has no vertex constraint on this n-gon.
int vertex_number(gobject* point, const gobject* ngon)
{
    const edge* e = point->edge_to(ngon);
    return e != nullptr && e->type_code() == kCodeNgonPoint
               ? static_cast<const gngon_point*>(e)->vertex_index()
               : 0;
}

} // namespace

SymScalar SegmentAreaContribution::Evaluate(const SymVector& p, const SymVector& q) const
{
    // Counterclockwise round the unit square from (0, 0) the terms are 0, 0, -1 and 0, so the sum
    // is -1 for an area of 1.
    return (q.GetX() - p.GetX()) * (q.GetY() + p.GetY()) / SymScalar(2);
}

SymScalar SegmentPerimeterContribution::Evaluate(const SymVector& p, const SymVector& q) const
{
    return Distance(p, q);
}

// ---- SymGPolygonSegment

SymGPolygonSegment::SymGPolygonSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second)
    : gpolygon_segment(first, second), SymGeomObj(formulas)
{
}

SymScalar SymGPolygonSegment::AreaContribution() const
{
    return straight_area(first(), second());
}

SymScalar SymGPolygonSegment::PerimeterContribution() const
{
    return SegmentPerimeterContribution().Evaluate(exact_point_of(first()), exact_point_of(second()));
}

gobject* SymGPolygonSegment::image_under(constraint_engine& engine, gobject& transformation,
                                         image_collector* collector)
{
    if (gobject* found = engine.find_image(transformation, *this))
        return found;
    gobject* a = engine.add_image(transformation, *first(), collector);
    gobject* b = engine.add_image(transformation, *second(), collector);
    if (a == nullptr || b == nullptr)
        return nullptr;
    // The new side is not added to the engine, so the caller has to take hold of the returned
    // pointer.
    auto* image = new SymGPolygonSegment(GetFormulas(), a, b);
    image->copy_display_flags(*this);
    return image;
}

// ---- SymGNgonPolygonSegment

SymGNgonPolygonSegment::SymGNgonPolygonSegment(SymConstructionFormulas* formulas, gobject* first,
                                               gobject* second, SymGNgon* ngon)
    : SymGPolygonSegment(formulas, first, second), ngon_(ngon), start_(vertex_number(first, ngon)),
      end_(vertex_number(second, ngon))
{
}

SymGNgon* SymGNgonPolygonSegment::ngon() const
{
    return static_cast<SymGNgon*>(ngon_.Get());
}

SymScalar SymGNgonPolygonSegment::PerimeterContribution() const
{
    const SymGNgon& g = *ngon();
    const SymScalar s = g.SideLength();
    if (!g.IsClosingSide(start_, end_))
        return s;
    // With the ends at vertices 4 and 1, k is 3 and the term is n s - 3 s; the three ordinary
    // sides from 1 to 4 add 3 s, which makes the full perimeter n s.
    const SymScalar k(std::abs(end_ - start_));
    return g.ExactCount() * s - k * s;
}

SymScalar SymGNgonPolygonSegment::AreaContribution() const
{
    const SymGNgon& g = *ngon();
    if (!g.IsClosingSide(start_, end_))
        return SymGPolygonSegment::AreaContribution();
    // The n - k triangles at the centre cover the part of the n-gon that has no sides of its own
    // in the polygon. The sign depends on whether the vertex numbers rise or fall from start to
    // end. The two straight terms then lead the boundary from the first end through the centre to
    // the second, so that it stays closed.
    const SymScalar t = g.TriangleArea();
    const SymScalar k(std::abs(end_ - start_));
    SymScalar c = g.ExactCount() * t - k * t;
    if (end_ - start_ > 0)
        c = -c;
    c += straight_area(first(), g.centre());
    c += straight_area(g.centre(), second());
    return c;
}

void SymGNgonPolygonSegment::reverse()
{
    SymGPolygonSegment::reverse();
    // The numbers must follow the swapped ends, because AreaContribution takes its sign from end_
    // - start_.
    std::swap(start_, end_);
}

// ---- SymGCurvilinearPolygon

gpolygon_segment* SymGCurvilinearPolygon::new_straight_side(gobject* a, gobject* b) const
{
    return new SymGPolygonSegment(GetFormulas(), a, b);
}

gpolygon_segment* SymGCurvilinearPolygon::make_ngon_side(gobject* a, gobject* b, gngon& ngon)
{
    if (auto* exact = dynamic_cast<SymGNgon*>(&ngon))
        return new SymGNgonPolygonSegment(GetFormulas(), a, b, exact);
    return new_straight_side(a, b);
}

gpolygon_segment* SymGCurvilinearPolygon::make_curved_side(gobject* a, gobject* b,
                                                           gcurve_approximation& approximation)
{
    if (auto* exact = dynamic_cast<SymGCurveApproximation*>(&approximation))
        return new SymGCurveApproximationPolygonSegment(GetFormulas(), a, b, exact);
    return new_straight_side(a, b);
}

gobject* SymGCurvilinearPolygon::image_under(constraint_engine& engine, gobject& transformation,
                                             image_collector* collector)
{
    // The smart pointer owns the unfinished polygon, so an early return releases it. Unlike
    // SymGLine::image_under, no earlier image is looked up and no image edge is linked here.
    gobject_ptr image(new SymGCurvilinearPolygon(GetFormulas()));
    auto& polygon = static_cast<SymGCurvilinearPolygon&>(*image);
    gob_list_iterator it(sides());
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        gobject_ptr mapped(side->image_under(engine, transformation, collector));
        if (!mapped)
            return nullptr;
        polygon.add_side(mapped.Get());
    }
    image->copy_display_flags(*this);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}

SymScalar SymGCurvilinearPolygon::SymbolicArea() const
{
    gob_list_iterator it(sides());
    gobject* first = it.first_live();
    if (first != nullptr && first->type_code() == kCodeNgonSide) {
        const SymGNgon* g = static_cast<const SymGNgonPolygonSegment*>(first)->ngon();
        // If the sides match the n-gon's count and the live ones all run along that same n-gon,
        // its closed area formula replaces the sum of side terms.
        bool whole = g->count() == sides().count_all();
        for (gobject* side = it.next_live(); side != nullptr && whole; side = it.next_live())
            whole = side->type_code() == kCodeNgonSide &&
                    static_cast<const SymGNgonPolygonSegment*>(side)->ngon() == g;
        if (whole)
            return g->Area();
    }
    SymScalar sum(0);
    gob_list_iterator walk(sides());
    for (gobject* side = walk.first_live(); side != nullptr; side = walk.next_live())
        if (const auto* exact = dynamic_cast<const SymGPolygonSegment*>(side))
            sum += exact->AreaContribution();
    // The sign test uses the present number but negates the whole expression; a sum without a
    // finite number keeps its sign.
    if (sum.GetValue().IsNegative() && sum.GetValue().IsFinite())
        sum = -sum;
    return sum;
}

SymScalar SymGCurvilinearPolygon::SymbolicPerimeter() const
{
    SymScalar sum(0);
    gob_list_iterator it(sides());
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live())
        if (const auto* exact = dynamic_cast<const SymGPolygonSegment*>(side))
            sum += exact->PerimeterContribution();
    return sum;
}

bool SymGCurvilinearPolygon::BuildFrom(const gob_list& list)
{
    // Points are tried only when the list does not work as sides.
    return build_from_sides(list, false) || build_from_points(list, false);
}

bool SymGCurvilinearPolygon::ValueAt(const SymScalar& variable, const SCReal& x,
                                     std::vector<s_point>& out) const
{
    gob_list_iterator it(sides());
    for (gobject* side = it.first_live(); side != nullptr; side = it.next_live()) {
        const SymPoint p = exact_point_of(static_cast<gpolygon_segment*>(side)->first());
        const s_point value(p.GetX().ValueAt(variable, x), p.GetY().ValueAt(variable, x));
        if (!value.x.IsFinite() || !value.y.IsFinite())
            return false;
        // Points are appended without clearing out, so after a false return it still holds those
        // found before the bad one.
        out.push_back(value);
    }
    return true;
}
