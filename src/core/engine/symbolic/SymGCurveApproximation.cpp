/*
 * Represents a curve by n chords, where n may be a formula, and gives exact lengths and areas
 * between its nodes or along the curve itself. The start and step, or the start and end, turn a
 * node index into a curve parameter. Chords are summed over a bound index as unevaluated sums,
 * whereas true arcs use closed forms for circles and integrals for other curves. Polygon sides on
 * the approximation ask it for their contribution when they join its end nodes or follow the arc,
 * and otherwise use the plain segment's.
 */
#include "engine/symbolic/SymGCurveApproximation.h"

#include "engine/construct/construction_rule.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructCurveApproximation.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/calculus/UnevaluatedSumRValue.h"
#include "geom/SymCircle.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kCodeApproximationPoint = 88;
constexpr int kCategoryDependency = 28;
constexpr int kCategoryApproximationPoint = 45;

// Rounds down, so 7.9 gives 7 and -0.5 gives -1. Non-finite values and magnitudes from 1e9 on give
// 0, which keeps the cast inside the range of int.
int floor_count(const SymScalar& n)
{
    const SCReal& x = n.GetValue();
    return x.IsFinite() && std::abs(x.x) < 1e9 ? static_cast<int>(std::floor(x.x)) : 0;
}

// The kinds whose exact points come from their curve part.
bool IsCurveKind(int code)
{
    return code == 2 || code == 18 || code == 19 || (code >= 22 && code <= 27);
}

SymScalar Integral(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                   const SymScalar& upper)
{
    return SymScalar(new IntegralRValue(integrand, variable, lower, upper));
}

// The answer 0 is ambiguous: it is the first node's index and also the result for a point with no
// approximation-point edge to this approximation.
int node_index(gobject* point, const gobject* approximation)
{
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
    if (edge_category(e1) != kCategoryDependency || !edge_in_range(e2) || !edge_in_range(e3))
        return false;
    SymConstructionFormulas* f = GetFormulas();
    // The curve dependency comes first in each accepted case; counts 3 and 4 add one or two node
    // edges. Two given nodes are accepted only on an open approximation.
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

// Compares with the lowest and highest node indexes that UpdateIndexBounds last stored, in either
// direction, so the bounds have to be current before this is asked.
bool SymGCurveApproximation::joins_end_points(int i, int j) const
{
    return (i == lowest_ && j == highest_) || (i == highest_ && j == lowest_);
}

SymScalar& SymGCurveApproximation::value_ref()
{
    count_exact_.Reevaluate();
    return count_exact_;
}

void SymGCurveApproximation::set_number(const SCReal& x)
{
    if (!x.IsFinite() || std::abs(x.x) > 1e9)
        return;
    // Truncates toward zero, unlike floor_count: -7.9 becomes -7 here and -8 there.
    count_exact_.SetValue(SCReal(static_cast<int>(std::trunc(x.x))));
}

void SymGCurveApproximation::SetCount(const SymScalar& count)
{
    count_exact_ = count;
    const int n = floor_count(count);
    // The exact count is stored in any case, but the numeric count changes only when the floor is
    // at least 1; a formula whose current value is 0.5 leaves it alone.
    if (n >= 1)
        set_count(n);
}

SymScalar SymGCurveApproximation::IndexScalar(int i) const
{
    if (i >= 0)
        return SymScalar(i);
    // Negative indexes count back from the last node. A closed approximation with n = 6 has nodes
    // 0 to 5, so -1 means 5; an open one has nodes 0 to 6, so -1 means 6.
    return is_closed() ? count_exact_ + SymScalar(i) : count_exact_ + SymScalar(i + 1);
}

void SymGCurveApproximation::UpdateIndexBounds()
{
    // With a plain number as count only the flag is cleared, and the stored bounds stay as they
    // were.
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
        if (!any) {
            lowest_ = highest_ = k;
            any = true;
        } else if (k < lowest_)
            lowest_ = k;
        else if (k > highest_)
            highest_ = k;
    }
    // The product is negative only when indexes from both ends are in use: -2 and 3 set the flag,
    // while 0 and 3 do not.
    spans_zero_ = static_cast<long>(lowest_) * highest_ < 0 ? 1 : 0;
}

void SymGCurveApproximation::SetStartAndStep(const SymScalar& start, const SymScalar& step)
{
    start_ = start;
    step_ = step;
    // Giving a step withdraws an end given earlier.
    end_given_ = 0;
}

void SymGCurveApproximation::SetEnd(const SymScalar& e)
{
    end_ = e;
    end_given_ = 1;
    // The step becomes the whole span from start to end, so the start has to be set before this
    // call.
    step_ = end_ - start_;
}

SymScalar SymGCurveApproximation::NewBoundParameter() const
{
    SymbolicConstructionContext* context = GetFormulas() != nullptr ? GetFormulas()->GetContext() : nullptr;
    // A direction parameter: like the context's angle parameters, but never
    // chosen as a measurement's normalising angle.
    return context != nullptr ? context->NewDirectionParameter(SCReal(0)) : SymScalar(L"k", SCReal(0));
}

// Curve kinds answer through their curve part and other exact objects through PointAt. With
// neither, the parameter runs along the x axis.
SymVector SymGCurveApproximation::CurvePoint(const SymScalar& t) const
{
    const gobject* c = curve();
    if (c != nullptr && IsCurveKind(c->type_code()))
        if (const auto* exact = dynamic_cast<const SymGCurve*>(c))
            return exact->point_at_parameter(t);
    if (const auto* basic = dynamic_cast<const SymBasicGeomObj*>(c))
        return basic->PointAt(t);
    return SymVector(t, SymScalar(0));
}

SymVector SymGCurveApproximation::PointAtIndex(const SymScalar& k) const
{
    // When the sides follow the arc, the index already is the curve parameter; otherwise it counts
    // steps from the start.
    return CurvePoint(joins_any_nodes() ? k : start_ + k * step_);
}

// Adds up f over the chords from node a to node b, chord k running from node k to node k + 1. For
// nodes 2 and 5 this sums k = 2 to 4. Exchanging the nodes flips the sign only for an oriented
// quantity such as area; a length stays positive.
SymScalar SymGCurveApproximation::ContributionSum(const SegmentFunction& f, int a, int b) const
{
    if (a == b)
        return SymScalar(0);
    if (a > b) {
        const SymScalar sum = ContributionSum(f, b, a);
        return f.IsOriented() ? -sum : sum;
    }
    const SymScalar k = NewBoundParameter();
    const SymScalar term = f.Evaluate(PointAtIndex(k), PointAtIndex(k + SymScalar(1)));
    const auto sum = [&](const SymScalar& lower, const SymScalar& upper) {
        return SymScalar(new UnevaluatedSumRValue(term, k, lower, upper));
    };
    const SymScalar lower = IndexScalar(a);
    const SymScalar upper = IndexScalar(b);
    if (a >= 0 || b < 0)
        return sum(lower, upper - SymScalar(1));
    // From a node counted from the end round to node b: every chord but
    // those before b and those from a on.
    const SymScalar last = count_exact_ - SymScalar(1);
    // After the swap above, a is negative and b is not. On a closed approximation with n = 10, a =
    // -2 and b = 3, a is node 8: the sum over 0 to 9 loses 0 to 2 and 8 to 9, leaving chords 3 to
    // 7. They run from b to a, hence the sign change at the end for an oriented f.
    SymScalar result = sum(SymScalar(0), last);
    // For b = 0 no chord comes before b, and the upper limit would be -1.
    if (b != 0)
        result -= sum(SymScalar(0), upper - SymScalar(1));
    // On an open approximation -1 is node n, after the last chord n - 1, so there is nothing to
    // take off.
    if (!(a == -1 && !is_closed()))
        result -= sum(lower, last);
    return f.IsOriented() ? -result : result;
}

SymScalar SymGCurveApproximation::ArcLength() const
{
    const gobject* c = curve();
    const SymScalar t0 = start_;
    SymScalar t1 = EndParameter();
    if (c != nullptr && c->type_code() == kCodeCircle) {
        const auto* circle = dynamic_cast<const SymBasicGeomObj*>(c);
        if (circle == nullptr)
            return SymScalar(0);
        // An arc that passes angle 0 gets a full turn: from 3 pi/2 to pi/2 the span becomes pi and
        // the length pi r. The choice rests on the current numbers.
        if (t1.GetValue().x < t0.GetValue().x)
            t1 = t1 + SymScalar(2) * Pi();
        return circle->SymbolicScalar() * (t1 - t0);
    }
    const SymScalar t = NewBoundParameter();
    if (const auto* polar = dynamic_cast<const SymGPolarFunction*>(c)) {
        const SymScalar theta = polar->parameter();
        const SymScalar rho = polar->radius_formula();
        // The derivative is taken in the curve's own angle first; only the finished integrand is
        // rewritten in the bound variable t, which keeps the two variables apart.
        const SymScalar drho = rho.Derivative(theta);
        const SymScalar integrand = Sqrt(rho * rho + drho * drho);
        return Integral(integrand.GetNode()->Substitute(theta, t, 0), t, t0, t1);
    }
    const SymVector p = CurvePoint(t);
    const SymScalar dx = p.GetX().Derivative(t);
    const SymScalar dy = p.GetY().Derivative(t);
    // The general case integrates the speed, the root of x'(t)^2 + y'(t)^2, over the parameter
    // range.
    return Integral(Sqrt(dx * dx + dy * dy), t, t0, t1);
}

// Signed so that it adds up with the straight sides' contributions, in the convention of the
// integral of y dx. Circles and polar curves take the sector swept about a centre and close it
// with two straight pieces through that centre; other curves integrate directly.
SymScalar SymGCurveApproximation::ArcArea(const gobject* from, const gobject* to) const
{
    const gobject* c = curve();
    const SymScalar t0 = start_;
    const SymScalar t1 = EndParameter();
    const SegmentAreaContribution piece;
    // The pieces from the side's first end to a centre and on to its second.
    const auto through = [&](const SymVector& centre) {
        return piece.Evaluate(exact_point_of(from), centre) + piece.Evaluate(centre, exact_point_of(to));
    };
    if (c != nullptr && c->type_code() == kCodeCircle) {
        const auto* circle = dynamic_cast<const SymBasicGeomObj*>(c);
        if (circle == nullptr)
            return SymScalar(0);
        const SymScalar r = circle->SymbolicScalar();
        // The sector counts negative for growing angles: r = 2 from 0 to pi/2 gives -pi, which
        // matches the integral of y dx along that arc.
        return (t0 - t1) * r * r / SymScalar(2) + through(circle->SymbolicPoint());
    }
    const SymScalar t = NewBoundParameter();
    if (const auto* polar = dynamic_cast<const SymGPolarFunction*>(c)) {
        const SymScalar rho = polar->radius_formula();
        const SymScalar half = (rho * rho / SymScalar(2)).GetNode()->Substitute(polar->parameter(), t, 0);
        // A polar sector is swept about the origin, so the closing pieces pass through (0, 0).
        return -Integral(half, t, t0, t1) + through(SymVector(SymScalar(0), SymScalar(0)));
    }
    const SymVector p = CurvePoint(t);
    return Integral(p.GetY() * p.GetX().Derivative(t), t, t0, t1);
}

SymScalar SymGCurveApproximation::PerimeterBetween(int a, int b) const
{
    // In this mode the length comes from the stored start and end parameters, and the node indexes
    // are not read.
    if (joins_any_nodes())
        return ArcLength();
    return ContributionSum(SegmentPerimeterContribution(), a, b);
}

SymScalar SymGCurveApproximation::AreaBetween(const gobject* from, const gobject* to, int a, int b) const
{
    if (!joins_any_nodes())
        return ContributionSum(SegmentAreaContribution(), a, b);
    // A side running from the higher index to the lower takes the arc with its ends exchanged and
    // negates the area, so that reversing a side flips its sign.
    if (b < a)
        return -ArcArea(to, from);
    return ArcArea(from, to);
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
    return static_cast<SymGCurveApproximation&>(*approximation_);
}

// True for the side that joins the lowest and highest nodes, and for every side when the
// approximation joins any nodes; other sides are plain segments.
bool SymGCurveApproximationPolygonSegment::follows_curve() const
{
    const SymGCurveApproximation& a = approximation();
    return a.joins_end_points(start_, end_) || a.joins_any_nodes();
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
    // The indexes were read from the first and second ends, so they have to change places with
    // them; otherwise the area would keep the sign of the old direction.
    std::swap(start_, end_);
}
