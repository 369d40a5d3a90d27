/*
 * Keeps a point's numeric position and its exact coordinates in step, and chooses the construction
 * that places a point or circle. Moves and copies update the numeric side and then the exact one;
 * transform_symbolic works the other way round, from an exact map to its numeric form. Planning
 * goes through symbolic_circ_rule, which reads the counter and the categories of up to three
 * unprocessed edges and answers with the first matching rule, or false if there is none.
 * image_point and ValueAt work from the exact coordinates and leave the point as it is.
 */
#include "engine/symbolic/SymGPoint.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gmidpoint.h"
#include "engine/graph/gngon.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymConstructCConcentric.h"
#include "engine/symbolic/SymConstructCConicFocus.h"
#include "engine/symbolic/SymConstructCCurveApproximationPoint.h"
#include "engine/symbolic/SymConstructCD.h"
#include "engine/symbolic/SymConstructCDD.h"
#include "engine/symbolic/SymConstructCDDD.h"
#include "engine/symbolic/SymConstructCTouchesEllipse.h"
#include "engine/symbolic/SymConstructNgonCenter.h"
#include "engine/symbolic/SymConstructPOnCurve.h"
#include "engine/symbolic/SymConstructPVectorDifference.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "geom/SymTransform.h"
#include "geom/transform.h"

// The numeric base takes its position from the value of p, and the exact part then stores p
// itself, so both start from the same expression.
SymGPoint::SymGPoint(SymConstructionFormulas* formulas, const SymPoint& p)
    : gpoint(p.ToNumericPoint()), SymGCirc(formulas, kPoint)
{
    SetSymbolicPoint(p);
}

void SymGPoint::translate_by(const s_vector& d)
{
    gpoint::translate_by(d);
    // Only a coordinate that is free takes the shift; one tied to an expression keeps it. The new
    // value starts from the exact coordinate's own number: 3 moved by 2 becomes 5.
    scalar_ref(0).SetValueIfFree(scalar(0).GetValue() + d.x);
    scalar_ref(1).SetValueIfFree(scalar(1).GetValue() + d.y);
}

void SymGPoint::after_transform()
{
    const s_point p = as_point();
    // The numeric position is the source here, and both coordinates are overwritten with its
    // numbers, without the free test used by translate_by.
    scalar_ref(0).SetValue(p.x);
    scalar_ref(1).SetValue(p.y);
}

void SymGPoint::set_value_from(const gobject& other)
{
    gpoint::set_value_from(other);
    // Another kind of object has no exact point to copy, so in that case only the numeric value
    // changes. The qualified assignment copies just the symbolic base and leaves graph data such
    // as edges alone.
    if (const auto* o = dynamic_cast<const SymGPoint*>(&other))
        SymBasicGeomObj::operator=(*o);
}

bool SymGPoint::is_pinned() const
{
    // The placement flag is not enough: a point with a variable in either coordinate can still
    // move, so it does not count as pinned.
    return has_placement(kPinned) && is_numeric_constant(scalar(0)) && is_numeric_constant(scalar(1));
}

bool SymGPoint::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // The point is passed twice because the rule takes the graph object and its symbolic part as
    // separate arguments.
    return symbolic_circ_rule(*this, *this, out, create);
}

bool symbolic_circ_rule(gcirc& self, const SymBasicGeomObj& part, std::unique_ptr<construction>& out,
                        bool create)
{
    gcirc* const me = &self;
    // The edges are fetched as a chain, so q is null when p is, and r when q is. The tests below
    // expect categories in ascending order, such as 25 before 31; the same pair the other way
    // round would match nothing.
    edge* p = self.first_unprocessed_edge();
    edge* q = p != nullptr ? self.next_unprocessed_edge(*p) : nullptr;
    edge* r = q != nullptr ? self.next_unprocessed_edge(*q) : nullptr;
    const int cp = edge_category(p);
    const int cq = edge_category(q);
    const int cr = edge_category(r);
    SymConstructionFormulas* f = part.GetFormulas();
    // The animation rules apply to points only, so a circle with the same edges is turned down.
    const bool point = part.stored_kind() == SymBasicGeomObj::kPoint;

    switch (self.counter()) {
    case 0:
        return answer_rule<SymNullPointConstruction>(out, create, f, me);
    case 1:
        switch (cp) {
        case 24:
            return answer_rule<SymConstructCTouchesEllipse>(out, create, f, me, p);
        case 25:
            return answer_rule<SymConstructCD>(out, create, f, me, p);
        case 31:
            return answer_rule<SymConstructCRadius>(out, create, f, me, p);
        case 34: {
            // The far end decides between two rules: a point there is handled like a category 25
            // edge, and anything else as a curve to lie on.
            const gobject* far = p->other_end(me);
            if (far != nullptr && far->type_code() == gobject::kCodePoint)
                return answer_rule<SymConstructCD>(out, create, f, me, p);
            return answer_rule<SymConstructPOnCurve>(out, create, f, me, p);
        }
        case 35:
            return point && answer_rule<SymConstructPAnimation>(out, create, f, me, p);
        case 45:
            return far_indices_in_range(p, me) &&
                   answer_rule<SymConstructCCurveApproximationPoint>(out, create, f, me, p);
        default:
            return false;
        }
    case 2:
        // Placement is tested before the edges, so a held or pinned object gets its null rule
        // whatever its edges are. Held comes first and therefore wins when both flags are set.
        if (self.has_placement(gobject::kHeld))
            return answer_rule<SymNullPointConstruction>(out, create, f, me);
        if (self.has_placement(gobject::kPinned))
            return answer_rule<null_construction>(out, create, me);
        // Tests with q == nullptr require p to be the one unprocessed edge; a second edge must not
        // be silently left out of the rule.
        if (cp == 21 && q == nullptr)
            return answer_rule<SymConstructCConcentric>(out, create, f, me, p);
        if (cp == 25 && cq == 25) {
            // The pair must pass the degeneracy test before a rule is offered. The given-radius
            // flag then selects the rule that also receives r, which may be null; without the flag
            // the radius is left free.
            if (!self.passes_degeneracy_test(*p, *q))
                return false;
            if (self.has_display(gobject::kGivenRadius))
                return answer_rule<SymConstructCDD>(out, create, f, me, p, q, r);
            return answer_rule<SymConstructCDDFreeRadius>(out, create, f, me, p, q);
        }
        if (cp == 25 && cq == 31)
            return answer_rule<SymConstructCDRadius>(out, create, f, me, p, q);
        if (cp == 25 && cq == 35)
            return p->type_code() == gobject::kCodeIncidence && p->other_end(me) == q->other_end(me) &&
                   point && answer_rule<SymConstructPAnimation>(out, create, f, me, q);
        if (cp == 25 && cq == 45)
            return p->type_code() == gobject::kCodeIncidence && far_indices_in_range(q, me) &&
                   answer_rule<SymConstructCCurveApproximationPoint>(out, create, f, me, q);
        if (cp == 24 && q == nullptr)
            return answer_rule<SymConstructCTouchesEllipse>(out, create, f, me, p);
        if (cp == 25 && cq == 34 && p->type_code() == gobject::kCodeIncidence && r == nullptr) {
            // The rule takes the conic edge before the line edge, so q is passed ahead of p. The
            // far types are checked first because the categories alone do not tell a line from
            // other objects.
            const int line = p->other_end(me)->type_code();
            const int conic = q->other_end(me)->type_code();
            return (line == gobject::kCodeLine || line == gobject::kCodeSegment ||
                    line == gobject::kCodeVector) &&
                   (conic == 2 || conic == gobject::kCodeCentralConic) &&
                   answer_rule<SymConstructCTouchesEllipseOnLine>(out, create, f, me, q, p);
        }
        // Only the second end of the edge is answered here; an object at its first end falls
        // through to false.
        if (cp == 28 && q == nullptr && p->second() == me)
            return answer_rule<null_construction>(out, create, me);
        if (cp == 33 && q == nullptr)
            return answer_rule<SymConstructPVectorDifference>(out, create, f, me, p);
        if (cp == 34 && cq == 35)
            return p->other_end(me) == q->other_end(me) && point &&
                   answer_rule<SymConstructPAnimation>(out, create, f, me, q);
        if (cp == 34 && cq == 45)
            return far_indices_in_range(q, me) &&
                   answer_rule<SymConstructCCurveApproximationPoint>(out, create, f, me, q);
        if (cp == 37 && q == nullptr)
            return answer_rule<null_construction>(out, create, me);
        if (cp == 40 && q == nullptr)
            return answer_rule<SymConstructCConicFocus>(out, create, f, me, p);
        if (cp == 41 && q == nullptr)
            return answer_rule<SymConstructCCoordinates>(out, create, f, me, p);
        if (cp == 29 && q == nullptr) {
            gobject* t = nullptr;
            gobject* other = nullptr;
            bool sourceSide = false;
            // The parts are filled by image_link_parts, so the rule is reached only after that
            // call has succeeded.
            return image_link_parts(p, t, other, sourceSide) &&
                   answer_rule<SymConstructTransformationImage>(out, create, f, t, other, me, sourceSide);
        }
        if (cp == 38 && q == nullptr)
            return far_indices_in_range(p, me) &&
                   answer_rule<SymConstructCNgonSpecialPoint>(out, create, f, me, p, false);
        return false;
    case 3:
        if (self.has_placement(gobject::kPinned | gobject::kHeld) || self.has_display(gobject::kGivenRadius))
            return false;
        if (cp == 21 && cq == 25) {
            // Being concentric with an object and also bound to that same object does not give two
            // independent conditions, so the pair is refused.
            if (p->other_end(me) == q->other_end(me))
                return false;
            return answer_rule<SymConstructCConcentricD>(out, create, f, me, p, q);
        }
        if (cp == 21 && cq == 31)
            return answer_rule<SymConstructCConcentricRadius>(out, create, f, me, p, q);
        if (cp == 25 && cq == 25 && cr == 25)
            return self.passes_degeneracy_test(*p, *q, *r) &&
                   answer_rule<SymConstructCDDD>(out, create, f, me, p, q, r);
        if (cp == 25 && cq == 25 && cr == 31)
            return answer_rule<SymConstructCDDRadius>(out, create, f, me, p, q, r);
        if (cp == 42 && q == nullptr)
            return answer_rule<SymConstructCEquation>(out, create, f, me, p);
        // A point that a proportional point already fixes on a line keeps
        // its value.
        if (cp == 25 && cq == 28 && r == nullptr && q->second() == me && p->type_code() == gobject::kCodeIncidence) {
            // The cast gives null when the first end is not a proportional point. The incidence p
            // must also hold for that point's members; otherwise the line would be a condition of
            // its own.
            const auto* ratio = dynamic_cast<const gproportionalpoint*>(q->first());
            return ratio != nullptr && ratio->members_incident_to(*p) &&
                   answer_rule<null_construction>(out, create, me);
        }
        // A vertex of a regular polygon that also lies on an object joined to
        // the polygon.
        if (cp == 25 && cq == 38 && p->type_code() == gobject::kCodeIncidence) {
            const gobject* on = p->other_end(me);
            const gobject* ngon = q->other_end(me);
            // The incidence edge p serves only as a check. The rule receives the polygon tie q
            // alone, and its vertex index must be in range first.
            return on != nullptr && ngon != nullptr && on->is_joined_to(ngon) &&
                   far_indices_in_range(q, me) &&
                   answer_rule<SymConstructCNgonSpecialPoint>(out, create, f, me, q, false);
        }
        return false;
    default:
        return false;
    }
}

void SymGPoint::transform_symbolic(const SymTransform& t)
{
    // The exact coordinates are mapped first, and the numeric side then uses the same map reduced
    // to numbers, so both undergo one transformation.
    ApplySymbolicTransform(t);
    transform_numeric(t.ToNumeric());
}

SymGPoint* SymGPoint::image_point(const gobject& transformation) const
{
    SymTransform t;
    // Without an exact form of the transformation there is no image and the answer is null.
    // Otherwise the caller receives a newly allocated point that is not yet joined to anything by
    // this method.
    if (!exact_map_of(transformation, t))
        return nullptr;
    return new SymGPoint(GetFormulas(), SymTransform::ApplyToPoint(t, SymbolicPoint()));
}

bool SymGPoint::ValueAt(const SymScalar& variable, const SCReal& x, s_point& out) const
{
    // The output is written before the test, so it holds the computed value even when the method
    // returns false; callers must check the result before using it.
    out = exact_value_at(SymbolicPoint(), variable, x);
    return is_finite_value(out);
}
