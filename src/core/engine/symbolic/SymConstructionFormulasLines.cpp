// The formulas that place a line at distances, at an angle or with a
// direction: through a point with a free direction, at an angle or with a
// direction and a free offset, and the lines at given distances from two
// points.

#include "engine/symbolic/SymConstructionFormulas.h"

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "expr/nary/SumRValue.h"
#include "geom/SymBaseVector.h"
#include "geom/s_line.h"

namespace {

// The numeric length of an exact vector (0 when it does not evaluate).
SCReal NumericLength(const SymVector& v)
{
    const SCReal x = v.GetX().GetValue();
    const SCReal y = v.GetY().GetValue();
    return Sqrt(x * x + y * y);
}

bool IsSum(const SymScalar& s)
{
    return s.GetNode() != nullptr && s.GetNode()->Kind() == RValue::kSum;
}

// a - b, with b kept whole under the factor -1 when it is a sum instead of
// negated term by term: a line through points whose coordinates are long
// sums (images along chains of translations) then shares their trees, and
// its own trees stay a few nodes long whatever the points' trees hold.
SymScalar SharedDifference(const SymScalar& a, const SymScalar& b)
{
    if (!IsSum(b))
        return a - b;
    const SymScalar minus = SymScalar(-1) * b;
    if (a.IsZero())
        return minus;
    return SymScalar(new SumRValue(a, minus), a.GetValue() - b.GetValue());
}

} // namespace

SymLine SymConstructionFormulas::LineThroughPointFreeDirection(const s_line& drawn, const SymVector& p)
{
    s_line unit = drawn;
    unit.Normalize();
    const SCReal angle = s_line::Angle(unit);
    const SymScalar theta =
        m_context != nullptr ? m_context->NewAngleParameter(angle) : SymScalar(L"\u03b8", angle);
    const SymVector n(new SymPolarVector(SymScalar(1), theta));
    return SymLine(n, -(n.GetX() * p.GetX() + n.GetY() * p.GetY()));
}

SymLine SymConstructionFormulas::LineAtDistanceFromPoint(const s_line& drawn, const SymScalar& d,
                                                         const SymVector& p)
{
    return OffsetLine(LineThroughPointFreeDirection(drawn, p), -d);
}

SymLine SymConstructionFormulas::LineAtAngleFreeOffset(const SymLine& reference, const SymScalar& angle,
                                                       const SCReal& c0)
{
    SymVector n = reference.GetNormal();
    n.RotateBy(angle);
    const SCReal value = c0 * NumericLength(n);
    const SymScalar offset =
        m_context != nullptr ? m_context->NewLineOffsetParameter(value) : SymScalar(L"d", value);
    return SymLine(n, offset);
}

SymLine SymConstructionFormulas::LineAtAngleAndDistance(const SymVector& p, const SymScalar& angle,
                                                        const SymLine& reference, const SymScalar& d) const
{
    return OffsetLine(LineThroughPointAtAngle(reference, angle, p), -d);
}

SymLine SymConstructionFormulas::LineWithDirectionFreeOffset(const SymVector& v, const SCReal& c0)
{
    const SymVector n = v.Perpendicular();
    const SCReal value = c0 * NumericLength(n);
    const SymScalar offset =
        m_context != nullptr ? m_context->NewLineOffsetParameter(value) : SymScalar(L"d", value);
    return SymLine(n, offset);
}

SymLine SymConstructionFormulas::LineWithDirectionAtDistance(const SymVector& v, const SymVector& p,
                                                             const SymScalar& d) const
{
    const SymVector w = v.UnitPerpendicular();
    return OffsetLine(SymLine(w, p), -d);
}

SymLine SymConstructionFormulas::LineAtDistancesFromTwoPoints(const SymVector& p1, const SymScalar& d1,
                                                              const SymVector& p2, const SymScalar& d2,
                                                              int branch, int& flag)
{
    flag = 0;
    const SymVector D = branch == 1 ? p2 - p1 : p1 - p2;
    const SymScalar w = branch == 1 ? d1 - d2 : d2 - d1;
    const SymScalar q = NamedDistance(DotProduct(D, D), 0);
    const SymScalar m = w / q;
    const SymScalar e = q - w * w;
    const SymScalar r = Sqrt(e) / q;
    const SymScalar dx = D.GetX();
    const SymScalar dy = D.GetY();
    const SymScalar h = Named((-dy) * r - dx * m);
    const SymScalar g = Named((-dy) * m + dx * r);
    const SymScalar c =
        d2.IsZero() ? Named(-(h * p2.GetX() + g * p2.GetY())) : Named(-(h * p1.GetX() + g * p1.GetY()) + d1);
    return SymLine(SymVector(new SymUnitVector(h, g)), c);
}

SymLine SymConstructionFormulas::LineThroughTwoPoints(const SymVector& p1, const SymVector& p2, int o,
                                                      const SymScalar& s, bool distanceKnown,
                                                      const SymScalar& t, bool angleKnown)
{
    SymVector n;
    if (angleKnown) {
        SymVector u(new SymPolarVector(SymScalar(1), t));
        if (o < 0)
            u = u.Negated();
        n = u.Perpendicular();
    } else if (IsSum(p1.GetX()) || IsSum(p1.GetY()) || IsSum(p2.GetX()) || IsSum(p2.GetY())) {
        // The normal (-D.y, D.x) of D = from - to, and the constant -(n . p1),
        // each holding the points' coordinate trees whole.
        const SymVector& from = o < 1 ? p1 : p2;
        const SymVector& to = o < 1 ? p2 : p1;
        n = SymVector(SharedDifference(to.GetY(), from.GetY()), SharedDifference(from.GetX(), to.GetX()));
        if (distanceKnown)
            n = SymVector(n.GetX() / s, n.GetY() / s);
        return SymLine(n, NamedDistance(SymScalar(-1) * DotProduct(n, p1), 0));
    } else {
        const SymVector D = o < 1 ? p1 - p2 : p2 - p1;
        n = D.Perpendicular();
        if (distanceKnown)
            n = SymVector(n.GetX() / s, n.GetY() / s);
    }
    return SymLine(n, NamedDistance(DotProduct(n.Negated(), p1), 0));
}
