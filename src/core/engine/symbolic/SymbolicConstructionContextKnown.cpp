// The construction context's known quantities: lookups of the edges that
// state a distance, direction, coordinates or curve parameter, and the exact
// distances computed when none does.

#include <cmath>

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "geom/SymBaseVector.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace {

// Answers what is already known about the objects of a construction, and computes exact distances
// when nothing is recorded. The Find methods go through FindKnown to an edge, and the Known
// methods turn that edge into a symbolic value. DistanceBetween and DistanceToLine try such an
// edge first, then compute from the exact parts and record the result once both objects are marked
// kExactDone. Signs that depend on the drawing go through Choose, which also notes the outcome.
// The last two methods place points on a line relative to the origin, if there is one.
constexpr int kCategoryDistance = 25; // distances, incidences and tangencies
constexpr int kCategoryAngle = 26;
constexpr int kCategoryDirection = 27;
constexpr int kCategoryAnimation = 35;
constexpr int kCategoryCoordinates = 41;
constexpr int kCodeCircleAlt = 4;
constexpr int kCodeVectorDifference = 69;
constexpr int kCodeEllipse = 2;
// Choices of the context enter the choice digest after the vector kinds.
constexpr int kSideChoiceDigestKinds = 16;

bool IsCircle(const gobject* o)
{
    return o != nullptr && (o->type_code() == gobject::kCodeCircle || o->type_code() == kCodeCircleAlt);
}

bool IsCongruence(const gobject* o)
{
    return o->type_code() == gobject::kCodeCongruence3 || o->type_code() == gobject::kCodeCongruence4;
}

// A congruence stands for a point (the centre its endpoint's circle is
// drawn about) or for a line (the perpendicular bisector its shared
// endpoint lies on), whichever its construction last made it.
bool IsPointLike(const gobject* o)
{
    if (o == nullptr)
        return false;
    if (IsCongruence(o))
        return o->effective_kind() != gobject::kCodeLine;
    return o->type_code() == gobject::kCodePoint;
}

// A vector is a segment with a sense: its exact value is the line through
// its ends, and a distance to it is a distance to that line. Left out, a
// distance to it would fall to the 0 of an uncovered pair of kinds and be
// recorded as known.
bool IsLineLike(const gobject* o)
{
    if (o == nullptr)
        return false;
    if (IsCongruence(o))
        return o->effective_kind() == gobject::kCodeLine;
    const int code = o->type_code();
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector;
}

// The centre object of a circle drawn around a point, else the object itself
// (whose exact point is its centre).
const gobject* CoreOf(const gobject* o)
{
    if (IsCircle(o)) {
        const gobject* centre = o->part(0);
        if (centre != nullptr && centre->type_code() == gobject::kCodePoint)
            return centre;
    }
    return o;
}

// The point a congruence object stands for, else the object itself.
const gobject* StandIn(const gobject* o)
{
    if (o == nullptr ||
        (o->type_code() != gobject::kCodeCongruence3 && o->type_code() != gobject::kCodeCongruence4))
        return o;
    const auto* congruence = dynamic_cast<const gcongruence*>(o);
    // A congruence without a centre is returned unchanged, so callers can still receive a
    // congruence here.
    return congruence != nullptr && congruence->centre() != nullptr ? congruence->centre() : o;
}

double Numeric(const SymScalar& s)
{
    const SCReal& v = s.GetValue();
    // A non-finite value reads as 0. PointOnLineFromOrigin depends on this: a normal with both
    // parts lost gets length 0 and takes the guarded branch.
    return v.IsFinite() ? v.x : 0.0;
}

} // namespace

// --- Exact values of the symbolic parts ------------------------------------------

// An object the run left without a value was not built by it: its part holds
// whatever the last run that placed it stored, in the parameters of that
// run's generation, which a run since may have drawn again under the same
// names for other objects. Read with this run's formulas it would mix the
// two; it has no exact value now.
bool SymbolicConstructionContext::HasExactValue(const gobject* object) const
{
    return object != nullptr && m_access != nullptr && object->is_valid();
}

bool SymbolicConstructionContext::ExactPoint(const gobject* object, SymPoint& out) const
{
    // HasExactValue must come first, since it is also the null check for both object and m_access.
    return HasExactValue(object) && m_access->SymbolicPoint(*object, out);
}

bool SymbolicConstructionContext::ExactLine(const gobject* object, SymLine& out) const
{
    return HasExactValue(object) && m_access->SymbolicLine(*object, out);
}

// A missing radius is reported as 0, so a caller cannot tell it from a real zero radius; sums that
// add it then reduce to the distance to the centre.
SymScalar SymbolicConstructionContext::ExactRadius(const gobject* object) const
{
    SymScalar r;
    if (!HasExactValue(object) || !m_access->SymbolicRadius(*object, r))
        return SymScalar(0);
    return r;
}

// --- Edges -----------------------------------------------------------------------------

SymScalar SymbolicConstructionContext::EdgeValue(const edge& e) const
{
    const int code = e.type_code();
    if (code != gobject::kCodeDistance && code != gobject::kCodeAngle && code != gobject::kCodeDirection &&
        code != SymDirectionBetweenPoints::kTypeCode)
        return SymScalar(0);
    const auto* exact = dynamic_cast<const SymEdge*>(&e);
    return exact != nullptr ? exact->Value() : SymScalar(0);
}

// Returns a vector along the edge's direction, not necessarily of unit length: slope form gives
// (1, m), an angle gives a unit polar vector, and a vector difference gives the difference itself.
// The zero vector means that the edge states no direction.
SymVector SymbolicConstructionContext::EdgeDirection(const edge& e) const
{
    if (const auto* direction = dynamic_cast<const SymDirection*>(&e)) {
        if (direction->slope_form())
            return SymVector(SymScalar(1), direction->slope());
        SymScalar theta = direction->Value();
        // A reversed edge keeps its stored angle, so the half turn has to be added on reading.
        if (direction->reversed())
            theta = theta + Pi();
        return SymVector(new SymPolarVector(SymScalar(1), theta));
    }
    if (e.type_code() == kCodeVectorDifference)
        if (const auto* difference = dynamic_cast<const SymVectorDifference*>(&e))
            return difference->exact_difference();
    return SymVector(SymScalar(0), SymScalar(0));
}

// Returns the first match in the edge list of v. A null other matches an edge that has no second
// object.
edge* SymbolicConstructionContext::FindEdgeOfKind(const gobject* v, const gobject* other, int typeCode) const
{
    if (v == nullptr)
        return nullptr;
    for (edge* e = v->first_edge(); e != nullptr; e = v->next_edge(*e))
        if (e->type_code() == typeCode && e->other_end(v) == other)
            return e;
    return nullptr;
}

bool SymbolicConstructionContext::IsIncident(const gobject* v, const gobject* other) const
{
    return FindEdgeOfKind(v, other, gobject::kCodeIncidence) != nullptr;
}

// The engine is asked first, and the index answers when there is no engine or it finds nothing.
// Directions between points skip the engine and are looked up in the index alone.
edge* SymbolicConstructionContext::FindKnown(const gobject* a, const gobject* b, int category) const
{
    if (a == nullptr)
        return nullptr;
    if (m_engine != nullptr && category != SymDirectionBetweenPoints::kSolverCategory)
        if (edge* e = m_engine->find_edge(a, b, category))
            return e;
    return FindIndexedEdge(a, b, category);
}

edge* SymbolicConstructionContext::FindKnownDistance(const gobject* a, const gobject* b) const
{
    return FindKnown(a, b, kCategoryDistance);
}

edge* SymbolicConstructionContext::FindKnownAngle(const gobject* a, const gobject* b) const
{
    // One point, circle or point-like congruence is enough to select the point category;
    // kCategoryAngle is used only when neither object is one.
    const bool betweenPoints = IsPointLike(a) || IsPointLike(b) || IsCircle(a) || IsCircle(b);
    return FindKnown(a, b, betweenPoints ? SymDirectionBetweenPoints::kSolverCategory : kCategoryAngle);
}

edge* SymbolicConstructionContext::FindKnownCoordinates(const gobject* point) const
{
    return FindKnown(point, nullptr, kCategoryCoordinates);
}

edge* SymbolicConstructionContext::FindKnownDirection(const gobject* line) const
{
    return FindKnown(line, nullptr, kCategoryDirection);
}

edge* SymbolicConstructionContext::FindKnownAnimation(const gobject* object, const gobject* curve) const
{
    return FindKnown(object, curve, kCategoryAnimation);
}

// --- Known values ------------------------------------------------------------------------

bool SymbolicConstructionContext::KnownCoordinates(const gobject* point, SymVector& out) const
{
    const edge* e = FindKnownCoordinates(point);
    return e != nullptr && m_access != nullptr && m_access->EdgeVector(*e, out);
}

// Succeeds only for a direction stored as an angle. KnownSlopeDirection takes the other form,
// because a slope of 1 and an angle of 1 are different directions and the bare value does not tell
// them apart. The cast of a null edge gives null, so a missing edge ends at the same test.
bool SymbolicConstructionContext::KnownDirection(const gobject* line, SymScalar& out) const
{
    const edge* e = FindKnownDirection(line);
    const auto* direction = dynamic_cast<const gdirection*>(e);
    if (direction == nullptr || direction->slope_form())
        return false;
    out = EdgeValue(*e);
    return true;
}

bool SymbolicConstructionContext::KnownSlopeDirection(const gobject* line, SymScalar& out) const
{
    const edge* e = FindKnownDirection(line);
    const auto* direction = dynamic_cast<const gdirection*>(e);
    if (direction == nullptr || !direction->slope_form())
        return false;
    out = EdgeValue(*e);
    return true;
}

// Reports failure when no parameter is known, unlike CurveParameterOf, which creates one if it has
// to.
bool SymbolicConstructionContext::AnimationParameterOf(const gobject* point, const gobject* curve,
                                                       SymScalar& out) const
{
    if (point == nullptr || curve == nullptr)
        return false;
    if (const edge* e = FindKnownAnimation(point, curve))
        if (m_access != nullptr && m_access->EdgeScalar(*e, out))
            return true;
    // Loci driven by the point answer through the graph access.
    return ParameterOfPointOnCurve(*point, *curve, out);
}

// Tries the recorded parameter, then the exact angle about a circle's centre, then the exact
// parameter on a conic. Only when these fail does it introduce a new parameter, so relations
// already known are not replaced by a free value. A null argument gives a default scalar.
SymScalar SymbolicConstructionContext::CurveParameterOf(const gobject* point, const gobject* curve)
{
    SymScalar parameter;
    if (point == nullptr || curve == nullptr)
        return parameter;
    if (const edge* e = FindKnownAnimation(point, curve))
        if (m_access != nullptr && m_access->EdgeScalar(*e, parameter))
            return parameter;
    SymPoint p;
    SymPoint centre;
    if (IsCircle(curve) && ExactPoint(point, p) && ExactPoint(curve, centre))
        return DirectionAngle(p - centre);
    s_ellipse conic;
    if ((curve->type_code() == kCodeEllipse || curve->type_code() == gobject::kCodeCentralConic) &&
        GetEngineConicEllipse(*curve, conic) && conic.kind <= s_ellipse::kParabola && ExactPoint(point, p)) {
        // The exact conic once it has been computed; a conic without one is
        // read from its current numbers.
        const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(curve);
        if (exact != nullptr && exact->HasExactConic())
            return exact->parameter_of_point(p);
        return SymEllipse::FromNumeric(nullptr, conic).ParameterOf(p);
    }
    // The last resort is numeric: t receives the parameter of the curve's point nearest to the
    // current position and becomes the value of a new symbolic parameter.
    SCReal t(0);
    curve->nearest_point(point->as_point(), t);
    return NewCurveParameter(t);
}

// --- Distances ---------------------------------------------------------------------------

SymScalar SymbolicConstructionContext::DistanceValue(const edge& e) const
{
    SymScalar v = EdgeValue(e);
    const gobject* a = e.first();
    const gobject* b = e.second();
    if (b == nullptr)
        return v;
    if (e.type_code() == gobject::kCodeIncidence) {
        if (IsCircle(b))
            v = v + ExactRadius(b);
    } else if (e.type_code() == gobject::kCodeTangency) {
        if (!IsCircle(a) && IsCircle(b)) {
            // The distance from a tangent line to the centre is the radius with the sign of the
            // centre's side. The side is read from the current numbers, since the tangency itself
            // does not state it.
            const SCReal side = s_line::Evaluate(b->as_point(), a->as_line());
            v = side > SCReal(0) ? v + ExactRadius(b) : v - ExactRadius(b);
        } else if (IsCircle(a) && !IsCircle(b)) {
            const SCReal side = s_line::Evaluate(a->as_point(), b->as_line());
            v = side > SCReal(0) ? v + ExactRadius(a) : v - ExactRadius(a);
        } else if (IsCircle(a) && IsCircle(b)) {
            const s_circle ca = a->as_circle();
            const s_circle cb = b->as_circle();
            const SCReal d = s_vector::Distance(ca.centre, cb.centre);
            const SymScalar ra = ExactRadius(a);
            const SymScalar rb = ExactRadius(b);
            // Circles touching from outside have centres further apart than either radius;
            // touching from inside, the gap is less than the larger radius. Radii 3 and 2 give 5
            // with centres 5 apart, and 3 - 2 = 1 with centres 1 apart. The larger radius comes
            // first so that the difference is not negative.
            if (d > ca.radius && d > cb.radius)
                v = v + ra + rb;
            else if (ra.GetValue() > rb.GetValue())
                v = ra - rb;
            else
                v = rb - ra;
        }
    }
    return v;
}

// Looks for a stated distance and computes none. A circle without an edge of its own is answered
// by the edge of its centre point.
bool SymbolicConstructionContext::KnownDistance(const gobject* a, const gobject* b, SymScalar& out) const
{
    const edge* e = FindKnownDistance(a, b);
    if (e == nullptr) {
        if (!IsCircle(a))
            return false;
        const gobject* centre = CoreOf(a);
        e = centre != a ? FindKnownDistance(centre, b) : nullptr;
        if (e == nullptr)
            return false;
        out = DistanceValue(*e);
        return true;
    }
    out = DistanceValue(*e);
    // The distance from a point or centre to a line is signed by side, so a non-zero outcome of
    // the choice flips the stored value. Both kind tests reject null, which makes the dereferences
    // valid.
    if ((IsCircle(a) || IsPointLike(a)) && IsLineLike(b) &&
        Choose(NumericChoices::kKnownDistanceSign, *a, *b, out) != 0)
        out = -out;
    return true;
}

// Picks the distance formula from the kinds of the two objects, testing for circles first, then
// points, then lines. Only point with line gives a signed result. A pair with no formula, or one
// lacking an exact point or line it needs, gives 0, so callers must not read 0 as proof of
// contact.
SymScalar SymbolicConstructionContext::SymbolicDistance(const gobject* a, const gobject* b) const
{
    SymPoint p, q;
    SymLine l, m;
    if (IsCircle(a)) {
        const SymCircle ca(ExactPoint(a, p) ? p : SymPoint(), ExactRadius(a));
        if (IsCircle(b))
            return Distance(ca, SymCircle(ExactPoint(b, q) ? q : SymPoint(), ExactRadius(b)));
        if (IsPointLike(b) && ExactPoint(b, q))
            return Distance(q, ca);
        if (IsLineLike(b) && ExactLine(b, m))
            return Distance(m, ca);
        return SymScalar(0);
    }
    if (IsPointLike(a) && ExactPoint(a, p)) {
        if (IsCircle(b))
            return Distance(p, SymCircle(ExactPoint(b, q) ? q : SymPoint(), ExactRadius(b)));
        if (IsPointLike(b) && ExactPoint(b, q))
            return Distance(p, q);
        if (IsLineLike(b) && ExactLine(b, m))
            return SignedDistance(p, m);
        return SymScalar(0);
    }
    if (IsLineLike(a) && ExactLine(a, l)) {
        if (IsCircle(b))
            return Distance(l, SymCircle(ExactPoint(b, q) ? q : SymPoint(), ExactRadius(b)));
        // The point is passed first here too, so swapping the two objects does not change the
        // sign.
        if (IsPointLike(b) && ExactPoint(b, q))
            return SignedDistance(q, l);
        if (IsLineLike(b) && ExactLine(b, m))
            return Distance(l, m);
    }
    return SymScalar(0);
}

// Returns the distance between two objects after replacing congruences by the points they stand
// for. The flag known is true only when an existing edge stated the distance; a value computed
// here leaves it false, even if it is then recorded.
SymScalar SymbolicConstructionContext::DistanceBetween(const gobject* a, const gobject* b, bool& known)
{
    known = false;
    a = StandIn(a);
    b = StandIn(b);
    SymScalar value(0);
    if (KnownDistance(a, b, value)) {
        known = true;
        return value;
    }
    const gobject* q = CoreOf(a);
    const gobject* r = CoreOf(b);
    // Both objects must be marked kExactDone before the result is recorded. The fallback below
    // serves this call alone and leaves no edge behind. For a circle drawn around a point, q or r
    // is that centre, so the radius does not enter.
    if (q != nullptr && r != nullptr && q->has_state(gobject::kExactDone) &&
        r->has_state(gobject::kExactDone)) {
        value = NameAsDistance(SymbolicDistance(q, r), 1);
        RecordDistance(const_cast<gobject*>(q), const_cast<gobject*>(r), value);
        return value;
    }
    SymPoint pa, pb;
    ExactPoint(a, pa);
    ExactPoint(b, pb);
    return NameAsDistance(Distance(pa, pb), 1);
}

// Central place for decisions that depend on numeric values. Although const, it updates the choice
// digest and, when m_choices is set, notes the outcome with the objects and value that led to it.
int SymbolicConstructionContext::Choose(NumericChoices::Kind kind, const gobject& a, const gobject& b,
                                        const SymScalar& value) const
{
    const int outcome = NumericChoices::Outcome(kind, a, b, value.GetValue());
    // Apart from the vector operations' kinds.
    MixChoiceDigest(kSideChoiceDigestKinds + kind, outcome);
    if (m_choices != nullptr)
        m_choices->Note(kind, a, b, value, outcome);
    return outcome;
}

// Gives the signed distance from a, or its centre, to a line. As in DistanceBetween, known reports
// an existing edge only.
SymScalar SymbolicConstructionContext::DistanceToLine(const gobject* a, const gobject* line, bool& known)
{
    known = false;
    SymScalar value(0);
    // A shared-endpoint congruence is kept out of this lookup so that the bisector rule below can
    // handle it.
    if (line != nullptr && line->type_code() != gobject::kCodeCongruence3 && KnownDistance(a, line, value)) {
        // KnownDistance may already have applied its own sign choice; this one is of a separate
        // kind and is made on the value as returned.
        if (Choose(NumericChoices::kDistanceToLineSign, *a, *line, value) != 0)
            value = -value;
        known = true;
        return value;
    }
    // From an end of two segments with a shared endpoint to the
    // perpendicular bisector of their other ends, which that congruence
    // stands for: half the distance of those ends, on the first end's side
    // negative (the bisector's normal runs from the first end to the
    // second).
    const auto* bisector = dynamic_cast<const gcongruence3*>(line);
    const gobject* end = StandIn(a);
    if (bisector != nullptr && IsLineLike(bisector) && bisector->has_state(gobject::kExactDone) &&
        (end == bisector->first_end() || end == bisector->second_end())) {
        bool joined = false;
        // With the ends 6 apart, the first end gets -3 and the second 3. The joined flag is
        // dropped, so known stays false even if the distance between the ends was an edge.
        const SymScalar half =
            DistanceBetween(bisector->first_end(), bisector->second_end(), joined) / SymScalar(2);
        return end == bisector->first_end() ? -half : half;
    }
    const gobject* q = CoreOf(a);
    if (q != nullptr && line != nullptr && q->has_state(gobject::kExactDone) &&
        line->has_state(gobject::kExactDone)) {
        // A point q and a line reach SignedDistance, so the recorded value keeps its side.
        value = NameAsDistance(SymbolicDistance(line, q), 1);
        RecordDistance(const_cast<gobject*>(q), const_cast<gobject*>(line), value);
        return value;
    }
    SymPoint p;
    SymLine l;
    ExactPoint(a, p);
    ExactLine(line, l);
    return NameAsDistance(SignedDistance(p, l), 1);
}

// Projects the origin point onto the line ax + by + c = 0, taking (0,0) when no origin has been
// placed. Dividing by n, the squared length of the normal, means the normal need not be a unit
// vector. For x + y - 2 = 0 and origin (0,0), n is 2 and both coordinates are 2 / 2, giving the
// foot (1,1).
SymPoint SymbolicConstructionContext::FootFromOrigin(const SymLine& line)
{
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar n = ValueOf(line.GetNormal().LengthSquared(), 0);
    SymPoint origin(SymScalar(0), SymScalar(0));
    if (m_originPlaced && m_origin)
        ExactPoint(m_origin.Get(), origin);
    const SymScalar x = origin.GetX(), y = origin.GetY();
    const SymScalar ab = a * b;
    return SymPoint((((b * b) * x - ab * y) - a * c) / n, (((a * a) * y - ab * x) - b * c) / n);
}

// Describes a point on the line that currently lies at p. With an origin placed, one new parameter
// is enough: the signed distance along the line from the foot of the origin.
SymPoint SymbolicConstructionContext::PointOnLineFromOrigin(const SymLine& line, const s_point& p)
{
    if (m_originPlaced && m_origin) {
        const s_line numeric = line.ToNumeric();
        const s_point o = m_origin->as_point();
        const double length = std::hypot(Numeric(line.GetA()), Numeric(line.GetB()));
        // Takes the part of p - o along the line, so the offset across it drops out. For normal
        // (0,1), o (0,0) and p (3,1), t is 3. A normal of length 0 gives t = 0, which avoids the
        // division.
        const SCReal t = length > 0
                             ? SCReal((numeric.n.y * (p.x - o.x) - numeric.n.x * (p.y - o.y)).x / length)
                             : SCReal(0);
        const SymScalar s = NewDistanceParameter(t);
        const SymVector u = line.GetNormal().UnitPerpendicular();
        // The minus sign belongs to the sense of t above. In that example the foot is (0,1), and
        // subtracting 3u reaches (3,1) when u is (-1,0); changing one sign alone would mirror the
        // point about the foot.
        return SymPoint(FootFromOrigin(line) - s * u);
    }
    // Without an origin there is nothing to measure from, so p gets parameters of its own and is
    // projected onto the line, which keeps the result on it when those parameters change.
    const SymPoint q = NewPointParameters(p);
    return SymConstructionFormulas(this).FootOfPerpendicular(q, line);
}
