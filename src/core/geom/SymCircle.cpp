/*
 * Keeps an exact circle both as centre and radius and as the coefficients d, e, f, and builds
 * symbolic distances to it. The constructors go from centre and radius to the coefficients, while
 * SetCoefficients goes the other way. The distance functions choose a formula by comparing current
 * numeric values, so a returned expression keeps its form even if those values later change order.
 */
#include "geom/SymCircle.h"

#include "geom/SymEllipse.h"
#include "geom/SymLine.h"
#include "geom/SymVector3D.h"
#include "geom/s_circle.h"

namespace {

// Margin of the containment tests of two circles.
constexpr double kCircleTolerance = 1e-12;

} // namespace

SymCircle::SymCircle() : m_centre(SymScalar(0), SymScalar(0)), m_radius(1)
{
    UpdateCoefficients();
}

SymCircle::SymCircle(const SymScalar& cx, const SymScalar& cy, const SymScalar& radius)
    : m_centre(cx, cy), m_radius(radius)
{
    UpdateCoefficients();
}

SymCircle::SymCircle(const SymPoint& centre, const SymScalar& radius) : m_centre(centre), m_radius(radius)
{
    UpdateCoefficients();
}

SymCircle::SymCircle(const SymVector3D& v) : m_centre(v.X(), v.Y()), m_radius(v.Z())
{
    UpdateCoefficients();
}

void SymCircle::UpdateCoefficients()
{
    const SymScalar cx = m_centre.GetX();
    const SymScalar cy = m_centre.GetY();
    m_d = SymScalar(-2) * cx;
    m_e = SymScalar(-2) * cy;
    m_f = ((cx * cx) + (cy * cy)) - (m_radius * m_radius);
}

void SymCircle::UpdateFromCoefficients()
{
    const SymScalar cx = (-m_d) / SymScalar(2);
    const SymScalar cy = (-m_e) / SymScalar(2);
    m_centre = SymPoint(cx, cy);
    // The centre is found first because the radius needs it. For a real radius cx^2 + cy^2 must
    // not be below f: d = -2, e = -4, f = 1 gives centre (1, 2) and radius sqrt(1 + 4 - 1) = 2.
    m_radius = Sqrt((Pow(cx, SymScalar(2)) + Pow(cy, SymScalar(2))) - m_f);
}

void SymCircle::SetCoefficients(const SymScalar& d, const SymScalar& e, const SymScalar& f)
{
    m_d = d;
    m_e = e;
    m_f = f;
    UpdateFromCoefficients();
}

SymScalar SymCircle::Equation() const
{
    const SymScalar x = EquationVariableX();
    const SymScalar y = EquationVariableY();
    return ((((x * x) + (y * y)) + (m_d * x)) + (m_e * y)) + m_f;
}

void SymCircle::PointAtAngle(const SymScalar& angle, SymScalar& x, SymScalar& y) const
{
    x = m_centre.GetX() + m_radius * Cos(angle);
    y = m_centre.GetY() + m_radius * Sin(angle);
}

s_circle SymCircle::ToNumeric() const
{
    return s_circle(m_centre.ToNumericPoint(), m_radius.GetValue());
}

SymEllipse SymCircle::ToConic(SymConstructionFormulas* formulas) const
{
    const SymScalar two(2);
    // The conic's equation counts 2 D X and 2 E Y, so d and e go in halved.
    return SymEllipse(formulas, SymScalar(1), SymScalar(1), SymScalar(0), m_d / two, m_e / two, m_f);
}

SymScalar Distance(const SymVector& p, const SymCircle& circle)
{
    const SymScalar dist = Distance(p, static_cast<const SymVector&>(circle.Centre()));
    const SymScalar r = circle.Radius();
    if (dist.GetValue() > r.GetValue())
        return dist - r;
    return r - dist;
}

SymScalar Distance(const SymLine& line, const SymCircle& circle)
{
    const SymScalar s = SignedDistance(circle.Centre(), line);
    const SymScalar r = circle.Radius();
    // Both branches give |s| - r: s = -5 with r = 2 gives 3.
    if (s.GetValue() > SCReal(0.0))
        return s - r;
    return (-s) - r;
}

SymScalar Distance(const SymCircle& first, const SymCircle& second)
{
    const SymScalar dist = Distance(static_cast<const SymVector&>(first.Centre()), second.Centre());
    const SymScalar r1 = first.Radius();
    const SymScalar r2 = second.Radius();
    const SymScalar eps{SCReal(kCircleTolerance)};
    if (dist.GetValue() > ((r1 + r2) + eps).GetValue())
        return dist - (r1 + r2);
    // The margin makes inner tangency count as containment: r1 = 3, r2 = 1, dist = 2 gives 0 here,
    // where the last line would give -2. It enters the comparison only, not the result.
    if (r1.GetValue() > ((dist + r2) - eps).GetValue())
        return r1 - (dist + r2);
    if (r2.GetValue() > ((dist + r1) - eps).GetValue())
        return r2 - (dist + r1);
    return dist - (r1 + r2);
}
