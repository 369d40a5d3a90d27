/*
 * Keeps an exact node count and parameter range for an approximated curve, and measures polygon
 * sides that run along it. The numeric base works with an integer count, while the expression is
 * stored beside it. SetStartAndStep and SetEnd store the range that the perimeter and area methods
 * read, so it must be set before measuring. A polygon side passes its measures to the
 * approximation when an exact circular arc exists, and otherwise measures as its chord.
 */
#include "engine/symbolic/SymGCurveApproximation.h"

#include "engine/construct/construction_rule.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructCurveApproximation.h"
#include "engine/symbolic/SymGSegment.h"
#include "geom/SymCircle.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kCodeApproximationPoint = 88;
constexpr int kCategoryDependency = 28;
constexpr int kCategoryApproximationPoint = 45;

int floor_count(const SymScalar& n)
{
    // The range is tested before the cast, because converting a floating value that does not fit
    // an int is undefined. A count of 7.9 gives 7; a non-finite or huge one gives 0.
    const SCReal& x = n.GetValue();
    return x.IsFinite() && std::abs(x.x) < 1e9 ? static_cast<int>(std::floor(x.x)) : 0;
}

int node_index(gobject* point, const gobject* approximation)
{
    // The type code must match before the static cast. A point not attached this way counts as
    // node 0.
    const edge* e = point->edge_to(approximation);
    return e != nullptr && e->type_code() == kCodeApproximationPoint
               ? static_cast<const gcurve_approximation_point*>(e)->node()
               : 0;
}

} // namespace

SymGCurveApproximation::SymGCurveApproximation(SymConstructionFormulas* formulas, gobject* curve,
                                               const SymScalar& n, bool closed, bool joins_any_nodes)
    : gcurve_approximation(curve, floor_count(n), closed, joins_any_nodes), SymGeomObj(formulas),
      count_exact_(n)
{
}

bool SymGCurveApproximation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* e1 = first_unprocessed_edge();
    edge* e2 = e1 != nullptr ? next_unprocessed_edge(*e1) : nullptr;
    edge* e3 = e2 != nullptr ? next_unprocessed_edge(*e2) : nullptr;
    if (edge_category(e1) != kCategoryDependency)
        return false;
    SymConstructionFormulas* f = GetFormulas();
    // The counter is 2 with the dependency edge alone and grows by one for each attached point.
    // The edges must arrive in that order, dependency first, and two points are accepted only on
    // an open approximation.
    switch (counter()) {
    case 2:
        return answer_rule<SymConstructCurveApproximation>(out, create, f, this);
    case 3:
        if (edge_category(e2) != kCategoryApproximationPoint)
            return false;
        return answer_rule<SymConstructCurveApproximationP>(out, create, f, this, e2);
    case 4:
        if (edge_category(e2) != kCategoryApproximationPoint ||
            edge_category(e3) != kCategoryApproximationPoint || is_closed())
            return false;
        return answer_rule<SymConstructCurveApproximationPP>(out, create, f, this, e2, e3);
    default:
        return false;
    }
}

bool SymGCurveApproximation::joins_end_points(int i, int j) const
{
    return (i == lowest_ && j == highest_) || (i == highest_ && j == lowest_);
}

SymScalar& SymGCurveApproximation::value_ref()
{
    // Reevaluating first brings the cached number up to date. The caller receives the stored count
    // itself, so writing through the reference changes it.
    count_exact_.Reevaluate();
    return count_exact_;
}

void SymGCurveApproximation::set_number(const SCReal& x)
{
    // An unusable number leaves the old count in place. Others are cut towards zero, unlike the
    // floor in the constructor: -2.5 becomes -2 here and -3 there.
    if (!x.IsFinite() || std::abs(x.x) > 1e9)
        return;
    count_exact_.SetValue(SCReal(static_cast<int>(std::trunc(x.x))));
}

// Negative indices count back from the end. With a count of 12, index -1 is 11 on a closed curve,
// but 12 on an open one, whose nodes run from 0 to 12.
SymScalar SymGCurveApproximation::IndexScalar(int i) const
{
    if (i >= 0)
        return SymScalar(i);
    return is_closed() ? count_exact_ + SymScalar(i) : count_exact_ + SymScalar(i + 1);
}

void SymGCurveApproximation::UpdateIndexBounds()
{
    // A constant count needs no bounds; lowest_ and highest_ keep their earlier values.
    if (is_numeric_constant(count_exact_)) {
        spans_zero_ = 0;
        return;
    }
    bool any = false;
    lowest_ = highest_ = 0;
    for (const edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        if (e->type_code() != kCodeApproximationPoint)
            continue;
        const int k = static_cast<const gcurve_approximation_point*>(e)->node();
        // The first node replaces the initial zeros; otherwise nodes 3 and 5 would give a lowest
        // of 0.
        if (!any) {
            lowest_ = highest_ = k;
            any = true;
        } else if (k < lowest_)
            lowest_ = k;
        else if (k > highest_)
            highest_ = k;
    }
    // The flag needs strictly opposite signs: bounds -1 and 5 set it, 0 and 5 do not.
    spans_zero_ = static_cast<long>(lowest_) * highest_ < 0 ? 1 : 0;
}

void SymGCurveApproximation::SetStartAndStep(const SymScalar& start, const SymScalar& step)
{
    start_ = start;
    step_ = step;
    end_given_ = 0;
}

void SymGCurveApproximation::SetEnd(const SymScalar& e)
{
    end_ = e;
    end_given_ = 1;
    // The step becomes the whole span here, so start_ must already be set. A later SetStartAndStep
    // marks the end as not given again.
    step_ = end_ - start_;
}

bool SymGCurveApproximation::HasExactArc() const
{
    // Both measures rely on this test, since they dereference the same cast without checking it.
    return joins_any_nodes() && curve() != nullptr && curve()->type_code() == kCodeCircle &&
           dynamic_cast<const SymBasicGeomObj*>(curve()) != nullptr;
}

SymScalar SymGCurveApproximation::PerimeterBetween(int, int) const
{
    if (!HasExactArc())
        return SymScalar(0);
    const SymScalar r = dynamic_cast<const SymBasicGeomObj*>(curve())->SymbolicCircle().Radius();
    const SymScalar t0 = start_;
    SymScalar t1 = EndParameter();
    // An end below the start means the arc passes the zero angle, so a full turn is added: from
    // 3π/2 to π/2 the span is π.
    if (t1.GetValue().x < t0.GetValue().x)
        t1 = t1 + SymScalar(2) * Pi();
    return r * (t1 - t0);
}

SymScalar SymGCurveApproximation::AreaBetween(const gobject* from, const gobject* to, int a, int b) const
{
    if (!HasExactArc())
        return SymScalar(0);
    // Running the side backwards negates its area, so one formula for ascending indices serves
    // both directions.
    if (b < a)
        return -AreaBetween(to, from, b, a);
    const SymCircle circle = dynamic_cast<const SymBasicGeomObj*>(curve())->SymbolicCircle();
    const SymScalar r = circle.Radius();
    // The sector counts as negative for a rising parameter: radius 2 and a span of π/2 give -π.
    // The two straight pieces then lead from one end to the centre and on to the other.
    SymScalar area = (start_ - EndParameter()) * r * r / SymScalar(2);
    const SymPoint c = circle.Centre();
    const SegmentAreaContribution piece;
    area += piece.Evaluate(exact_point_of(from), c);
    area += piece.Evaluate(c, exact_point_of(to));
    return area;
}

// ---- SymGCurveApproximationPolygonSegment

SymGCurveApproximationPolygonSegment::SymGCurveApproximationPolygonSegment(
    SymConstructionFormulas* formulas, gobject* first, gobject* second, SymGCurveApproximation* approximation)
    : SymGPolygonSegment(formulas, first, second), approximation_(approximation),
      start_(node_index(first, approximation)), end_(node_index(second, approximation))
{
}

SymGCurveApproximation& SymGCurveApproximationPolygonSegment::approximation() const
{
    // The cast holds because the constructor accepts only a SymGCurveApproximation.
    return static_cast<SymGCurveApproximation&>(*approximation_);
}

bool SymGCurveApproximationPolygonSegment::follows_curve() const
{
    // Sums over the chords between attached nodes are not built yet: such a
    // side measures as its chord.
    return approximation().HasExactArc();
}

SymScalar SymGCurveApproximationPolygonSegment::PerimeterContribution() const
{
    return follows_curve() ? approximation().PerimeterBetween(start_, end_)
                           : SymGPolygonSegment::PerimeterContribution();
}

SymScalar SymGCurveApproximationPolygonSegment::AreaContribution() const
{
    return follows_curve() ? approximation().AreaBetween(first(), second(), start_, end_)
                           : SymGPolygonSegment::AreaContribution();
}

void SymGCurveApproximationPolygonSegment::reverse()
{
    SymGPolygonSegment::reverse();
    // The indices must turn with the end points, or AreaBetween would pair each point with the
    // wrong node.
    std::swap(start_, end_);
}
