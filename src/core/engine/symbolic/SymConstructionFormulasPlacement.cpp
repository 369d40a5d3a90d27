// The formulas that place a point or a circle centre from distance terms:
// crossings of lines and circles given by centres and distances, touching
// points, and points moving on a circle or a line with a new free parameter;
// and the exact conic an image link carries over from its source.

#include "engine/symbolic/SymConstructionFormulas.h"

#include "engine/construct/construct_transformation_image.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/SymbolicGraphAccess.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/RVRational.h"
#include "geom/SymBaseVector.h"
#include "geom/SymEllipse.h"
#include "geom/s_point.h"

namespace {

// A power whose exponent is a rational with an even denominator, such as a
// square root.
bool IsRootExpression(const SymScalar& s)
{
    // A null node or anything other than a power answers false. Exponents 1/2 and 3/4 count as
    // roots, 1/3 does not.
    const RValue* node = s.GetNode();
    if (node == nullptr || node->Kind() != RValue::kPower)
        return false;
    const SymScalar exponent = node->GetNumericExponent();
    const RValue* e = exponent.GetNode();
    return e != nullptr && e->Kind() == RValue::kRational && e->Denominator().IsEven();
}

// Tests the magnitude, so a value just under zero passes too; a value that is not finite fails.
bool IsBelow(const SCReal& v, double tolerance)
{
    return v.IsFinite() && v.x < tolerance && v.x > -tolerance;
}

} // namespace

// Without a construction context there is nowhere to register a name, and the formula comes back
// as it was given.
SymScalar SymConstructionFormulas::NamedDistance(const SymScalar& value, int id) const
{
    return m_context == nullptr ? value : m_context->NameAsDistance(value, id);
}

// Moves p against the normal by the signed distance t. Dividing by the normal's length lets the
// line's equation have any scale: with normal (0, 2), t = 3 and p = (1, 5), k is 1.5 and the
// result is (1, 2).
SymPoint SymConstructionFormulas::OffsetPointAlongNormal(const SymVector& p, const SymLine& line,
                                                         const SymScalar& t) const
{
    const SymVector n = line.GetNormal();
    const SymScalar k = t / n.Length();
    return SymPoint(p.GetX() - k * n.GetX(), p.GetY() - k * n.GetY());
}

// Walks from the centre of the larger circle towards the smaller one by the larger radius, which
// is right for inner and outer contact alike. With radius 5 at (0, 0) and radius 2 at (3, 0) or
// (7, 0), both give (5, 0). Starting from the smaller circle would go the wrong way for inner
// contact. The centres must differ, or there is no direction to follow.
SymPoint SymConstructionFormulas::TouchingPointOfCircles(const SymCircle& a, const SymCircle& b) const
{
    const bool swap = a.Radius().GetValue() < b.Radius().GetValue();
    const SymCircle& larger = swap ? b : a;
    const SymCircle& smaller = swap ? a : b;
    SymVector v = smaller.Centre() - larger.Centre();
    v.Normalize();
    return SymPoint(larger.Centre() + larger.Radius() * v);
}

// Drops the centre onto the line, then goes half a chord along it. Here e is the centre's signed
// distance from the line and d the wanted distance from the centre, so d must be at least |e| for
// a real point.
SymPoint SymConstructionFormulas::LineCircleIntersection(const SymVector& centre, const SymScalar& d,
                                                         const SymLine& line, const SymScalar& e, int branch,
                                                         int& flag)
{
    flag = 0;
    const SymVector n = line.GetNormal();
    SymPoint foot;
    SymScalar h;
    if (e.IsZero()) {
        foot = SymPoint(centre);
        // The centre lies on the line, so the half chord is d itself and no root enters the
        // formula.
        h = d / n.Length();
    } else {
        foot = OffsetPointAlongNormal(centre, line, e);
        // The half chord is divided by the normal's length because it later multiplies a vector of
        // that length. With normal (0, 2), e = 3 and d = 5, h is 4 / 2 = 2, and 2 times a vector
        // of length 2 gives the offset 4.
        h = NamedDistance(Sqrt(d * d - e * e) / n.Length(), 0);
    }
    if (branch < 0)
        h = -h;
    return SymPoint(foot + h * n.Perpendicular());
}

// Shifts both lines by their signed distances and crosses the results, so the lines must not be
// parallel. The const_cast is there to call LineIntersection from a const method.
SymPoint SymConstructionFormulas::PointAtDistancesFromLines(const SymLine& first, const SymScalar& t1,
                                                            const SymLine& second, const SymScalar& t2,
                                                            const SymVector& /*unused*/) const
{
    return const_cast<SymConstructionFormulas*>(this)->LineIntersection(OffsetLine(first, t1),
                                                                        OffsetLine(second, t2));
}

SymPoint SymConstructionFormulas::PointAtDistancesFromLineAndPoint(const SymVector& centre,
                                                                   const SymScalar& t2, const SymLine& line,
                                                                   const SymScalar& t1, const SymScalar& e,
                                                                   int branch, int& flag)
{
    // The shifted line is t1 nearer to the centre, so e, measured from the original line, becomes
    // e - t1. With e = 5, t1 = 2 and t2 = 5 the remaining distance is 3 and the half chord 4.
    return LineCircleIntersection(centre, t2, OffsetLine(line, t1), e - t1, branch, flag);
}

SymPoint SymConstructionFormulas::PointOnCircleAtFreeAngle(const SymVector& centre, const SymScalar& r,
                                                           const s_point& pnum, SymScalar& theta)
{
    const s_point c = centre.ToNumericPoint();
    // The new angle starts at the direction of the drawn point, so the point begins where the
    // figure shows it. Only the direction is taken from pnum; the distance from the centre is r.
    const SCReal alpha = s_vector::Angle(pnum - c);
    theta = m_context != nullptr ? m_context->NewAngleParameter(alpha) : SymScalar(L"\u03b8", alpha);
    const SymVector v(new SymPolarVector(r, theta));
    return SymPoint(centre + v);
}

SymPoint SymConstructionFormulas::PointOnLineAtFreeParameter(const SymLine& line, const s_point& pnum)
{
    if (m_context != nullptr && m_context->OriginPlaced())
        return m_context->PointOnLineFromOrigin(line, pnum);
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    // The parameter measures position along the line, scaled by the normal's length, and starts at
    // the projection of pnum. For 2y - 4 = 0 and pnum (3, 2), s is 6 and m is 4, which gives x =
    // 12 / 4 = 3 and y = 8 / 4 = 2. Whatever value s takes later, a*x + b*y + c stays zero.
    const SCReal s0 = b.GetValue() * pnum.x - a.GetValue() * pnum.y;
    const SymScalar s = m_context != nullptr ? m_context->NewDistanceParameter(s0) : SymScalar(L"d", s0);
    const SymScalar x = (-a) * c + b * s;
    const SymScalar y = (-a) * s - b * c;
    const SymScalar m = Pow(line.GetNormal().Length(), SymScalar(2));
    return SymPoint(x / m, y / m);
}

SymPoint SymConstructionFormulas::PointOnOffsetLineAtFreeParameter(const SymLine& line, const SymScalar& g,
                                                                   const s_point& pnum)
{
    return PointOnLineAtFreeParameter(OffsetLine(line, g), pnum);
}

SymPoint SymConstructionFormulas::CircleCircleIntersection(const SymVector& c1, const SymScalar& t1,
                                                           const SymVector& c2, const SymScalar& t2,
                                                           const SymScalar& D, int branch, int& flag,
                                                           const s_point& pnum)
{
    flag = 0;
    // Coinciding circles share all their points, so the point gets a free angle on the first
    // circle instead of a crossing.
    if (IsBelow(D.GetValue(), 1e-8) && IsBelow(t1.GetValue() - t2.GetValue(), 1e-8)) {
        SymScalar theta;
        return PointOnCircleAtFreeAngle(c1, t1, pnum, theta);
    }
    const SymVector v = c2 - c1;
    const SymScalar two(2);
    // Unequal radii need the general formula: lambda is the share of the way from c1 to c2, and mu
    // the sideways share from Heron's product. With D = 5, t1 = 3 and t2 = 4, lambda is 18 / 50 =
    // 0.36, the root is sqrt(12 * 4 * 6 * 2) = 24 and mu is 0.48, a sideways offset of 2.4.
    if (t1.Compare(t2, CanonicalComparison()) != 0) {
        const SymScalar lambda =
            NamedDistance((Pow(D, two) + Pow(t1, two)) - Pow(t2, two), 0) / (Pow(D, two) * two);
        const SymScalar root =
            Sqrt((D + t1) + t2) * Sqrt((D + t1) - t2) * Sqrt((D - t1) + t2) * Sqrt((t1 + t2) - D);
        SymScalar mu = NamedDistance(root, 0) / (Pow(D, two) * two);
        if (branch < 0)
            mu = -mu;
        return SymPoint((c1 + lambda * v) + mu * v.Perpendicular());
    }
    const SymPoint middle(SymScalar(new RVRational(1, 2)) * (c1 + c2));
    // With equal radii the foot is the midpoint, and both forms have the same value. A D or t1
    // that is itself a root is squared, which removes that root; otherwise the factored form is
    // kept. D = 6 and t1 = 5 give 8 / 12, hence an offset of 4.
    SymScalar mu = IsRootExpression(D) || IsRootExpression(t1)
                       ? NamedDistance(Sqrt(SymScalar(4) * Pow(t1, two) - Pow(D, two)), 0)
                       : NamedDistance(Sqrt(two * t1 + D) * Sqrt(two * t1 - D), 0);
    mu = mu / (two * D);
    if (branch < 0)
        mu = -mu;
    return SymPoint(middle + mu * v.Perpendicular());
}

// The centre must be equally far from p and q and lie on the perpendicular to the line at p, so it
// is where those two lines cross. Only the line's normal is used: p is taken to lie on the line,
// and q must not. For y = 0, p = (0, 0) and q = (2, 2), the centre is (0, 2) and the radius 2.
SymCircle SymConstructionFormulas::CircleTangentToLineAtPoint(const SymVector& p, const SymVector& q,
                                                              const SymLine& line, int& flag)
{
    flag = 0;
    const SymLine bisector = PerpendicularBisectorLine(p, q);
    const SymVector u = line.GetNormal().Perpendicular();
    const SymLine normal(u, p);
    const SymPoint m = LineIntersection(bisector, normal);
    const SymScalar r = NamedDistance(Distance(m, p), 1);
    return SymCircle(m, r);
}

// Writes out only on success, so a caller's conic survives a false return.
bool SymConstructionFormulas::ConicImageUnderTransform(const edge* image, SymEllipse& out)
{
    gobject* transformation = nullptr;
    gobject* source = nullptr;
    bool inverse = false;
    if (!image_link_parts(image, transformation, source, inverse) || !source->has_state(gobject::kExactDone))
        return false;
    const SymGTransform* map = SymbolicTransformOf(transformation);
    if (map == nullptr)
        return false;
    SymEllipse conic;
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(source);
    if (part != nullptr && part->stored_kind() == SymBasicGeomObj::kCircle) {
        conic = part->SymbolicCircle().ToConic(this);
    } else {
        const SymbolicGraphAccess* access = m_context != nullptr ? m_context->GetGraphAccess() : nullptr;
        // A default conic counts as no answer, even when the lookup itself reports success.
        if (access == nullptr || !access->SymbolicConic(*source, conic) || conic.IsDefault())
            return false;
    }
    SymTransform t = map->GetSymTransform();
    // The link may run from image to source, in which case the map has to be undone rather than
    // applied.
    if (inverse)
        t.Invert();
    conic.Transform(t);
    out = conic;
    return true;
}
