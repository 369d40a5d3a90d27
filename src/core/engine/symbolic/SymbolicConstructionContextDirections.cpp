// The construction context's exact directions: known direction edges, and
// the deductions that give a direction without coordinates (the chord of two
// points equidistant from an apex, the reflection of a known direction about
// the bisector at the apex), and segment angles from known side lengths.

#include <cmath>
#include <utility>

#include "algebra/SimplificationMorphers.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace {

// Finds exact symbolic directions between points, and angles between segments, mostly from
// relations rather than coordinates. AngleBetween tries a known direction, then a chord seen from
// an apex, then a reflection about a bisector. The last two start from directions KnownAngle can
// already give, so a deduction succeeds only once its neighbours have been settled. Where a
// deduction fixes a line but not its sense, ChordDirection and RecordDirection settle the sense
// numerically. Segment angles take a separate path: KnownDistance supplies the sides, the cosine
// or sine rule the size, and OrientBySegments the sense.
constexpr double kPi = 3.141592653589793;
constexpr int kCodeCircleAlt = 4;

bool IsCircle(const gobject* o)
{
    return o != nullptr && (o->type_code() == gobject::kCodeCircle || o->type_code() == kCodeCircleAlt);
}

bool IsPoint(const gobject* o)
{
    return o != nullptr && o->type_code() == gobject::kCodePoint;
}

// A circle whose first part is not a point is returned itself and stands for its own centre, so
// the result is non-null for a non-null circle.
const gobject* CentreOf(const gobject* circle)
{
    const gobject* centre = circle->part(0);
    return centre != nullptr && centre->type_code() == gobject::kCodePoint ? centre : circle;
}

double Numeric(const SymScalar& s)
{
    const SCReal& v = s.GetValue();
    return v.IsFinite() ? v.x : 0.0;
}

// Built from the symbolic Pi() rather than kPi, so angles formed with it stay exact; kPi serves
// only the numeric comparison in RecordDirection.
SymScalar HalfPi()
{
    return Pi() / SymScalar(2);
}

SymScalar ThreeHalvesPi()
{
    return (SymScalar(3) * Pi()) / SymScalar(2);
}

// Whether two distance values are equal once simplified.
bool EqualValues(const SymScalar& first, const SymScalar& second)
{
    QuickSimplifyMorpher simplify;
    return simplify.Morph(first - second).IsZero();
}

// The two endpoints of a segment.
bool Ends(const gobject* segment, const gobject*& first, const gobject*& second)
{
    if (segment == nullptr || segment->type_code() != gobject::kCodeSegment)
        return false;
    first = segment->part(0);
    second = segment->part(1);
    return first != nullptr && second != nullptr;
}

// The common endpoint q of two segments and their other ends r (of s1) and
// t (of s2).
bool CommonCorner(const gobject* s1, const gobject* s2, const gobject*& q, const gobject*& r,
                  const gobject*& t)
{
    // Corners are matched by object identity, so two distinct points at the same place do not join
    // the segments. For segments PQ and QR, b1 equals a2, which gives q = Q, r = P and t = R.
    const gobject *a1, *b1, *a2, *b2;
    if (!Ends(s1, a1, b1) || !Ends(s2, a2, b2))
        return false;
    if (a1 == a2 || a1 == b2) {
        q = a1;
        r = b1;
    } else if (b1 == a2 || b1 == b2) {
        q = b1;
        r = a1;
    } else {
        return false;
    }
    t = q == a2 ? b2 : a2;
    // A segment whose two ends are the same point has no direction at the corner, so it is
    // refused. The outputs are meaningful only on true.
    return r != q && t != q;
}

} // namespace

// Gives the direction from a to b, or the angle between them when they are not points. A recorded
// edge is preferred; two points with known coordinates are the fallback, and that result is
// recorded as an edge.
bool SymbolicConstructionContext::KnownAngle(const gobject* a, const gobject* b, SymScalar& out)
{
    if (const edge* e = FindKnownAngle(a, b)) {
        out = EdgeValue(*e);
        // The edge was stored from b to a, so its value must be turned round: a direction of 0
        // from b to a reads as pi from a to b, while an angle between two lines only changes sign.
        if (e->first() == b && b != a) {
            if (IsPoint(b))
                out = out + Pi();
            else
                out = -out;
        }
        return true;
    }
    // The vectors are made only when both coordinates are known.
    if (!IsPoint(a) || !IsPoint(b) || FindKnownCoordinates(a) == nullptr ||
        FindKnownCoordinates(b) == nullptr)
        return false;
    SymVector va, vb;
    if (KnownCoordinates(a, va) && KnownCoordinates(b, vb)) {
        out = NameAsAngle(DirectionAngle(vb - va), 0);
        // The value was measured along vb - va, so it is recorded in the order a, b; the reversed
        // order would make the lookup above turn it by pi.
        RecordAngle(const_cast<gobject*>(a), const_cast<gobject*>(b), out);
        return true;
    }
    return false;
}

// The chord of two points equidistant from an apex is perpendicular to the mean of their
// directions from it. The four cases hold the two senses of that perpendicular, each in two forms
// a full turn apart. With directions 0 and pi/2 the mean is pi/4, and the chord from (1,0) to
// (0,1) runs at 3pi/4, which is case 1.
SymScalar SymbolicConstructionContext::ChordDirection(const gobject* a, const gobject* b,
                                                      const SymScalar& mean) const
{
    switch (Choose(NumericChoices::kChordDirection, *a, *b, mean)) {
    case 0:
        return mean - ThreeHalvesPi();
    case 1:
        return mean + HalfPi();
    case 2:
        return mean + ThreeHalvesPi();
    default:
        return mean - HalfPi();
    }
}

// A direction may be recorded from a congruence itself or from the point it stands for, so both
// are tried, the congruence first.
bool SymbolicConstructionContext::DirectionFromApexOf(const gobject* apex, const gobject* a, SymScalar& out)
{
    if (KnownAngle(apex, a, out))
        return true;
    const auto* congruence = dynamic_cast<const gcongruence*>(apex);
    return congruence != nullptr && congruence->centre() != nullptr &&
           KnownAngle(congruence->centre(), a, out);
}

// Relies on the caller having shown that a and b are equally far from apex; without that the chord
// is not perpendicular to the mean direction.
bool SymbolicConstructionContext::DirectionFromApex(const gobject* a, const gobject* b, const gobject* apex,
                                                    SymScalar& out)
{
    SymScalar alpha, beta;
    if (!DirectionFromApexOf(apex, a, alpha) || !DirectionFromApexOf(apex, b, beta))
        return false;
    out = ChordDirection(a, b, (alpha + beta) / SymScalar(2));
    return true;
}

// Walks the edges of a for an apex equidistant from a and b. The evidence is a circle through
// both, a congruence with both as its ends, or two equal distances to one point. A candidate whose
// directions are not known is passed over and the search goes on.
bool SymbolicConstructionContext::DirectionViaApex(const gobject* a, const gobject* b, SymScalar& out)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e)) {
        const gobject* other = e->other_end(a);
        if (other == nullptr)
            continue;
        if (e->type_code() == gobject::kCodeIncidence && IsCircle(other) && IsIncident(b, other)) {
            if (DirectionFromApex(a, b, CentreOf(other), out))
                return true;
        } else if (e->type_code() == gobject::kCodeDistance &&
                   other->type_code() == gobject::kCodeCongruence3) {
            // The two ends of a shared-endpoint congruence are equally far
            // from the point it stands for.
            const auto* k = static_cast<const gcongruence3*>(other);
            const bool ends = (k->first_end() == a && k->second_end() == b) ||
                              (k->first_end() == b && k->second_end() == a);
            if (ends && DirectionFromApex(a, b, k, out))
                return true;
        } else if (e->type_code() == gobject::kCodeDistance && IsPoint(other)) {
            const SymScalar value = EdgeValue(*e);
            // A distance between the two is on both their lists: the shorter
            // is read (a centre holds a distance to every point about it).
            const gobject* from = other;
            const gobject* to = b;
            // Swapping changes only whose list is walked: the edge sought still joins b and other,
            // and other remains the apex.
            if (from->edge_list() != nullptr && to->edge_list() != nullptr &&
                to->edge_list()->GetCount() < from->edge_list()->GetCount())
                std::swap(from, to);
            for (edge* f = from->first_edge(); f != nullptr; f = from->next_edge(*f)) {
                if (f == e || f->type_code() != gobject::kCodeDistance || f->other_end(from) != to)
                    continue;
                if (EqualValues(EdgeValue(*f), value) && DirectionFromApex(a, b, other, out))
                    return true;
            }
        }
    }
    return false;
}

// Finds the direction from apex to a, given a neighbour c at the same distance from apex. The
// perpendicular to the chord c-a is the bisector at apex, and reflecting the direction to c about
// it gives the direction to a. With apex (0,0), c (1,0) and a (0,1): gamma is 3pi/4, delta pi/4,
// beta 0, and the result pi/2. Choosing the opposite sense for delta shifts the result by a full
// turn only.
bool SymbolicConstructionContext::DirectionFromApexAndNeighbour(const gobject* a, const gobject* apex,
                                                                const gobject* c, SymScalar& out)
{
    SymScalar gamma, beta;
    if (!KnownAngle(c, a, gamma) || !DirectionFromApexOf(apex, c, beta))
        return false;
    const SymScalar delta = ChordDirection(apex, a, gamma);
    out = SymScalar(2) * delta - beta;
    return true;
}

// Searches for a neighbour c of a on the same circle about apex, using the same three kinds of
// evidence as DirectionViaApex. The result runs from apex to a.
bool SymbolicConstructionContext::ApexDirectionViaNeighbour(const gobject* a, const gobject* apex,
                                                            SymScalar& out)
{
    if (a == nullptr || apex == nullptr)
        return false;
    for (edge* e = a->first_edge(); e != nullptr; e = a->next_edge(*e)) {
        const gobject* other = e->other_end(a);
        if (other == nullptr)
            continue;
        if (e->type_code() == gobject::kCodeIncidence && IsCircle(other) && CentreOf(other) == apex) {
            for (edge* f = other->first_edge(); f != nullptr; f = other->next_edge(*f)) {
                const gobject* c = f->other_end(other);
                if (f->type_code() == gobject::kCodeIncidence && IsPoint(c) && c != a &&
                    DirectionFromApexAndNeighbour(a, apex, c, out))
                    return true;
            }
        } else if (e->type_code() == gobject::kCodeDistance &&
                   other->type_code() == gobject::kCodeCongruence3) {
            const auto* k = static_cast<const gcongruence3*>(other);
            const gobject* c = k->first_end() == a ? k->second_end() : k->first_end();
            // The congruence is passed as the apex instead of its centre, so that
            // DirectionFromApexOf can find a direction recorded from either.
            if (k->centre() == apex && c != a && DirectionFromApexAndNeighbour(a, k, c, out))
                return true;
        } else if (e->type_code() == gobject::kCodeDistance && other == apex) {
            const SymScalar value = EdgeValue(*e);
            for (edge* f = apex->first_edge(); f != nullptr; f = apex->next_edge(*f)) {
                const gobject* c = f->other_end(apex);
                if (f == e || f->type_code() != gobject::kCodeDistance || !IsPoint(c) || c == a)
                    continue;
                if (EqualValues(EdgeValue(*f), value) && DirectionFromApexAndNeighbour(a, apex, c, out))
                    return true;
            }
        }
    }
    return false;
}

// Either point may play the centre. With apex as centre the search yields the direction from apex
// to a, which needs a half turn; with a as centre it already runs from a to apex.
bool SymbolicConstructionContext::DirectionToApex(const gobject* a, const gobject* apex, SymScalar& out)
{
    if (ApexDirectionViaNeighbour(a, apex, out)) {
        out = out + Pi();
        return true;
    }
    return ApexDirectionViaNeighbour(apex, a, out);
}

bool SymbolicConstructionContext::AngleBetween(const gobject* a, const gobject* b, SymScalar& out)
{
    return KnownAngle(a, b, out) || DirectionViaApex(a, b, out) || DirectionToApex(a, b, out);
}

// Stores a direction after making its sense agree with the current positions, so callers need to
// fix it only up to a half turn. If b lies left of a and angle is 0, the dot product is negative
// and pi is stored.
void SymbolicConstructionContext::RecordDirection(gobject* a, gobject* b, SymScalar angle)
{
    if (a == nullptr || b == nullptr)
        return;
    const s_vector d = b->as_point() - a->as_point();
    const double theta = Numeric(angle);
    const double dx = d.x.IsFinite() ? d.x.x : 0.0;
    const double dy = d.y.IsFinite() ? d.y.x : 0.0;
    if (std::cos(theta) * dx + std::sin(theta) * dy < 0)
        angle = theta > kPi ? angle - Pi() : angle + Pi();
    RecordAngle(a, b, angle);
}

void SymbolicConstructionContext::RecordDirectionToApex(gobject* a, gobject* apex)
{
    SymScalar value;
    if (FindKnownAngle(a, apex) == nullptr && DirectionToApex(a, apex, value))
        RecordDirection(a, apex, value);
}

void SymbolicConstructionContext::RecordCongruenceDirections(const gobject* congruence)
{
    const auto* k = dynamic_cast<const gcongruence3*>(congruence);
    if (k == nullptr)
        return;
    RecordDirectionToApex(k->shared_endpoint(), k->first_end());
    RecordDirectionToApex(k->shared_endpoint(), k->second_end());
}

// The radius to the point of contact is perpendicular to the tangent, so the line's normal gives
// the direction from the centre to a. The caller must pass the contact point as a.
void SymbolicConstructionContext::RecordTangentDirections(gobject* a, const gobject* circle,
                                                          const gobject* line)
{
    if (a == nullptr || circle == nullptr || line == nullptr)
        return;
    for (edge* e = line->first_edge(); e != nullptr; e = line->next_edge(*e)) {
        if (e->type_code() != gobject::kCodeTangency || e->other_end(line) != circle)
            continue;
        SymLine exact;
        // Only a polar normal carries its angle directly. It may point away from a, which
        // RecordDirection corrects.
        if (ExactLine(line, exact) && exact.GetNormal().RepresentationKind() == SymBaseVector::kPolar)
            RecordDirection(const_cast<gobject*>(CentreOf(circle)), a, exact.GetNormal().Angle());
    }
}

// Turns an unsigned angle into the sense the two segments have numerically. The gangle is built
// with the value 0 and read only for its orientation. When both adjustments apply, pi/3 becomes
// -4pi/3, which equals 2pi/3 up to a full turn.
SymScalar SymbolicConstructionContext::OrientBySegments(const gobject* s1, const gobject* s2, SymScalar value)
{
    const edge_ptr numeric(new gangle(const_cast<gobject*>(s1), const_cast<gobject*>(s2), SCReal(0)));
    const int orientation = static_cast<const gangle&>(*numeric).orientation();
    if ((orientation & gangle::kSignsAgree) != 0)
        value = value + Pi();
    if ((orientation & gangle::kCounterClockwise) == 0)
        value = -value;
    return value;
}

// Applies the law of cosines at the shared corner and needs all three sides known. Sides 3 and 4
// with 5 opposite give (9 + 16 - 25) / 24 = 0, so pi/2. ACos carries no sense, hence the
// orientation step.
bool SymbolicConstructionContext::SegmentAngleByCosines(const gobject* s1, const gobject* s2,
                                                        SymScalar& out) const
{
    const gobject *q, *r, *t;
    if (!CommonCorner(s1, s2, q, r, t))
        return false;
    SymScalar h, g, l;
    if (!KnownDistance(q, r, h) || !KnownDistance(q, t, g) || !KnownDistance(r, t, l))
        return false;
    out = ACos(((h * h + g * g) - l * l) / ((SymScalar(2) * h) * g));
    out = OrientBySegments(s1, s2, out);
    return true;
}

// Uses the right triangle formed by r, the corner q and the line of s2: the distance from r to s2
// over the length of s1 is the sine.
bool SymbolicConstructionContext::SegmentAngleBySine(const gobject* s1, const gobject* s2,
                                                     SymScalar& out) const
{
    const gobject *q, *r, *t;
    if (!CommonCorner(s1, s2, q, r, t))
        return false;
    SymScalar h, k;
    if (!KnownDistance(q, r, h) || !KnownDistance(r, s2, k))
        return false;
    // A distance to a line may be signed; the sign is dropped here because OrientBySegments
    // decides the sense.
    out = Numeric(k) < 0 ? ASin((-k) / h) : ASin(k / h);
    const s_vector u = r->as_point() - q->as_point();
    const s_vector w = t->as_point() - q->as_point();
    const SCReal dot = s_vector::Dot(u, w);
    // ASin cannot tell an angle from its supplement. With h = 2 and k = 1 it gives pi/6, and a
    // negative dot product makes that 5pi/6. The small tolerance keeps rounding at a right angle
    // from switching forms.
    if (dot.IsFinite() && dot.x < -1e-12)
        out = Pi() - out;
    out = OrientBySegments(s1, s2, out);
    return true;
}

bool SymbolicConstructionContext::SegmentAngleBySineEitherWay(const gobject* s1, const gobject* s2,
                                                              SymScalar& out) const
{
    if (SegmentAngleBySine(s1, s2, out))
        return true;
    if (!SegmentAngleBySine(s2, s1, out))
        return false;
    // The second attempt measured from s2 to s1, so the sign is reversed to answer for s1 to s2.
    out = -out;
    return true;
}
