/*
 * Ties a construction to the symbolic context and supplies the exact distances its formulas use.
 * One part follows which edges of a target the plan consumed. The other turns an edge into a
 * signed term, chosen by whether its ends are centred (circle or point) or straight (line or
 * segment) and then by its type code. The context is reached through the formulas object; without
 * it no known edges are recorded and edge values read as 0.
 */
#include "engine/symbolic/SymConstruction.h"

#include <algorithm>

#include "engine/CachedDynamicCast.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

SymbolicConstructionContext* SymConstruction::GetContext() const
{
    return m_formulas != nullptr ? m_formulas->GetContext() : nullptr;
}

void SymConstruction::RestartContextParameters()
{
    if (SymbolicConstructionContext* context = GetContext())
        context->RestartParameters();
}

bool SymConstruction::WasConsumed(const edge* e) const
{
    const SymbolicConstructionContext* context = GetContext();
    // Once the context has a record its answer is final: an edge missing there is not looked up in
    // the construction's own list.
    if (context != nullptr && context->HasConsumedRecord())
        return context->IsConsumedEdge(e);
    // SymConstruction does not derive from construction, so this is a cast across to the other
    // base of the complete object. It gives null for an object that has no such base.
    const auto* self = dynamic_cast<const construction*>(this);
    if (self == nullptr)
        return false;
    const auto& record = self->consumed_edges();
    return std::any_of(record.begin(), record.end(), [e](const edge_ptr& c) { return c.Get() == e; });
}

void SymConstruction::RecordKnownEdges(const gobject_ptr& target)
{
    SymbolicConstructionContext* context = GetContext();
    if (!target || context == nullptr)
        return;
    for (edge* e = target->first_edge(); e != nullptr; e = target->next_edge(*e)) {
        if (!e->is_edge() || !WasConsumed(e))
            continue;
        const gobject* other = e->other_end(target.Get());
        if (other == nullptr || other->has_state(gobject::kExactDone))
            context->AddKnownEdge(e);
    }
}

bool SymConstruction::EdgesConsumedAsBefore(const gobject& target) const
{
    const SymbolicConstructionContext* context = GetContext();
    if (context == nullptr || !context->HasConsumedRecord())
        return false;
    // One edge that differs is enough for false. A target without edges gives true, provided the
    // context has a record.
    for (const edge* e = target.first_edge(); e != nullptr; e = target.next_edge(*e))
        if (!context->ConsumedAsBefore(e))
            return false;
    return true;
}

SymBasicGeomObj* SymConstruction::SymbolicPartOf(gobject* object)
{
    return CachedDynamicCast<SymBasicGeomObj>(object);
}

const SymBasicGeomObj* SymConstruction::SymbolicPartOf(const gobject* object)
{
    return CachedDynamicCast<const SymBasicGeomObj>(object);
}

// --- Distance terms -------------------------------------------------------------------

namespace {

bool IsCentred(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

bool IsStraight(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeLine || kind == gobject::kCodeSegment;
}

// Circle kinds whose radius a condition may use (1 is the curve kind
// that stands for a circle).
bool IsRadiusCircleCode(int code)
{
    return code == gobject::kCodeCircle || code == 1;
}

// Ends that make an incidence something other than a point on the circle.
bool IsCurveLikeCode(int code)
{
    return code == 1 || code == gobject::kCodeCircle || code == gobject::kCodeLine ||
           code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

} // namespace

SymScalar SymConstruction::ExactRadiusOf(const gobject& object)
{
    const SymBasicGeomObj* part = SymbolicPartOf(&object);
    // Anything without a stored circle, such as a point, gives 0. That lets the tangency and
    // distance terms treat a point as a circle of radius 0.
    if (part == nullptr || part->stored_kind() != SymBasicGeomObj::kCircle)
        return SymScalar(0);
    return part->SymbolicScalar();
}

bool SymConstruction::StoreExactLine(gobject& target, const SymLine& line)
{
    SymBasicGeomObj* part = SymbolicPartOf(&target);
    if (part == nullptr)
        return false;
    // A valid target takes the line unchecked. For an invalid one both parts of the normal and the
    // constant must be finite, and a failure returns before the line or the kExactDone mark is
    // changed.
    if (!target.is_valid()) {
        const SymVector n = line.GetNormal();
        if (!n.GetX().GetValue().IsFinite() || !n.GetY().GetValue().IsFinite() ||
            !line.GetConstant().GetValue().IsFinite())
            return false;
    }
    part->SetSymbolicLine(line);
    target.set_state(gobject::kExactDone);
    return true;
}

SymScalar SymConstruction::EdgeValueOf(const edge& e) const
{
    const SymbolicConstructionContext* context = GetContext();
    return context != nullptr ? context->EdgeValue(e) : SymScalar(0);
}

SymScalar SymConstruction::EdgeDistanceTerm(const edge& e, int side) const
{
    const gobject* q = e.first();
    const gobject* r = e.second();
    if (q == nullptr || r == nullptr)
        return SymScalar(0);
    if (IsCentred(*q) && IsCentred(*r))
        return CentreCentreDistanceTerm(e, *q, *r, side);
    if (IsCentred(*q) && IsStraight(*r))
        return CentreLineDistanceTerm(e, *q, *r, side);
    // The ends are swapped so that the centred one comes first, while side is passed on unchanged.
    if (IsStraight(*q) && IsCentred(*r))
        return CentreLineDistanceTerm(e, *r, *q, side);
    if (IsStraight(*q) && IsStraight(*r)) {
        // Both side signs negate; only a side of 0 keeps the value, as the
        // numeric offset does.
        const SymScalar d = EdgeValueOf(e);
        return side != 0 ? -d : d;
    }
    return SymScalar(0);
}

SymScalar SymConstruction::CentreLineDistanceTerm(const edge& e, const gobject& centred,
                                                  const gobject& /*line*/, int side) const
{
    // With a radius of 2, a tangency gives 2, or -2 for a positive side; a distance edge of 3
    // gives 3 + 2 = 5, or -5. Other edge types return the edge's own value, and side has no effect
    // on them.
    const int code = e.type_code();
    SymScalar term;
    if (code == gobject::kCodeTangency)
        term = ExactRadiusOf(centred);
    else if (code == gobject::kCodeDistance)
        term = EdgeValueOf(e) + ExactRadiusOf(centred);
    else
        return EdgeValueOf(e);
    return side > 0 ? -term : term;
}

SymScalar SymConstruction::CentreCentreDistanceTerm(const edge& e, const gobject& first,
                                                    const gobject& second, int side) const
{
    const SymScalar rq = ExactRadiusOf(first);
    const SymScalar rr = ExactRadiusOf(second);
    // Keeps the difference of the radii from being negative: 5 and 2 give 3 in either order, and
    // equal radii give 0. The values at the time of the call choose the order, and the returned
    // formula then has that order fixed in it.
    const auto largerMinusSmaller = [&rq, &rr]() {
        return rr.GetValue() > rq.GetValue() ? rr - rq : rq - rr;
    };
    switch (e.type_code()) {
    case gobject::kCodeIncidence:
        // A point on a circle lies one radius from the centre, whichever end of the edge the
        // circle is. Two points give 0, as neither holds a radius.
        return first.effective_kind() == gobject::kCodeCircle ? rq : rr;
    case gobject::kCodeTangency:
        // For radii 5 and 2, circles touching from outside have centres 5 + 2 = 7 apart, and with
        // one inside the other 5 - 2 = 3.
        return side > 0 ? largerMinusSmaller() : rq + rr;
    case gobject::kCodeDistance: {
        const SymScalar d = EdgeValueOf(e);
        // The gap widens the outer case and narrows the inner one: with radii 5 and 2 and a
        // distance of 1, the centres are 7 + 1 = 8 or 3 - 1 = 2 apart.
        return side > 0 ? largerMinusSmaller() - d : (rq + rr) + d;
    }
    default:
        return SymScalar(0);
    }
}

SymScalar SymConstruction::InputTerm(const edge& e, const gobject& target, const gobject& input,
                                     int side) const
{
    // A point also takes the circle route, but it leaves CircleInputTerm early with the plain edge
    // value, because its type code is not that of a circle.
    if (IsCentred(input)) {
        const SymBasicGeomObj* part = SymbolicPartOf(&target);
        const SymScalar radius = part != nullptr ? part->SymbolicCircle().Radius() : SymScalar(0);
        return CircleInputTerm(e, input, radius, side);
    }
    if (IsStraight(input))
        return LineInputTerm(e, target, input, side);
    return SymScalar(0);
}

SymScalar SymConstruction::CircleInputTerm(const edge& e, const gobject& input,
                                           const SymScalar& /*targetRadius*/, int side) const
{
    SymScalar value = EdgeValueOf(e);
    if (!IsRadiusCircleCode(input.type_code()))
        return value;
    // An incidence with a line, vector or other curve does not put a point on this circle, so the
    // radius stays out of the term. A missing other end does not stop here and goes on to the
    // radius.
    if (e.type_code() == gobject::kCodeIncidence) {
        const gobject* other = e.other_end(&input);
        if (other != nullptr && IsCurveLikeCode(other->type_code()))
            return value;
    }
    // With radius 5 and edge value 2, a side of 0 or more gives 5 - 2 = 3 and a negative side 5 +
    // 2 = 7. Note that 0 goes with the positive sides here, while the two centre distance terms
    // group it with the negative ones.
    if (side >= 0)
        value = -value;
    const SymBasicGeomObj* part = SymbolicPartOf(&input);
    return value + (part != nullptr ? part->SymbolicCircle().Radius() : SymScalar(0));
}

SymScalar SymConstruction::LineInputTerm(const edge& e, const gobject& /*target*/, const gobject& /*input*/,
                                         int /*side*/) const
{
    // A line has no radius to add, so the edge value is its whole share, and side does not change
    // it.
    return EdgeValueOf(e);
}

bool SymConstruction::IsPointIncidence(const edge& e, const gobject& circle)
{
    if (e.type_code() != gobject::kCodeIncidence || !IsRadiusCircleCode(circle.type_code()))
        return false;
    // A one-ended incidence gives false, although CircleInputTerm adds the radius for such an
    // edge, so the two tests are not interchangeable.
    const gobject* other = e.other_end(&circle);
    return other != nullptr && !IsCurveLikeCode(other->type_code());
}
