/*
 * Builds, evaluates and converts exact lines a x + b y + c = 0. The displayed equations are
 * assembled from fresh X and Y variables, while the numeric lines are read from the cached values
 * of the same normal and constant. Normalising scales normal and constant by one factor, and the
 * distance between two lines depends on it.
 */
#include "geom/SymLine.h"

#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "geom/s_line.h"

SymScalar EquationVariableX()
{
    return SymScalar(std::wstring(L"X"), SCReal(1));
}

SymScalar EquationVariableY()
{
    return SymScalar(std::wstring(L"Y"), SCReal(1));
}

SymScalar MakeEquation(const SymScalar& lhs, const SymScalar& rhs)
{
    return SymScalar(new EqualRValue(lhs, rhs), SCReal(0));
}

SymLine::SymLine() : m_normal(SymScalar(1), SymScalar(0)), m_c(0) {}

SymLine::SymLine(const SymVector& normal, const SymScalar& c) : m_normal(normal), m_c(c) {}

// The point must satisfy n . p + c = 0, so c = -n . p: normal (1, 2) through (3, 4) gives c = -11.
SymLine::SymLine(const SymVector& normal, const SymVector& point)
    : m_normal(normal), m_c(DotProduct(normal.Negated(), point))
{
}

SymLine::SymLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool unitNormal)
    : m_normal(a, b, unitNormal), m_c(c)
{
}

// Assignment is defaulted and, unlike this constructor, does take over the formulas pointer.
SymLine::SymLine(const SymLine& other) : SymGeometry(), m_normal(other.m_normal), m_c(other.m_c) {}

SymLine SymLine::Negated() const
{
    return SymLine(-GetA(), -GetB(), -m_c);
}

// The normal must not be zero. 3x + 4y + 10 = 0 has length 5 and becomes (3/5, 4/5) with constant
// 2.
void SymLine::Normalize()
{
    const SymScalar length = m_normal.Length();
    if (length.IsOne())
        return;
    const SymScalar inverse = SymScalar(1) / length;
    m_c = m_c * inverse;
    m_normal = m_normal * inverse;
}

SymScalar SymLine::ImplicitEquation() const
{
    const SymScalar lhs = ((GetA() * EquationVariableX()) + (GetB() * EquationVariableY())) + m_c;
    return MakeEquation(lhs, SymScalar(0));
}

SymScalar SymLine::ExplicitEquation() const
{
    const SymScalar a = GetA();
    const SymScalar b = GetB();
    const SymScalar x = EquationVariableX();
    SymScalar equation;
    if (b.IsZero())
        equation = MakeEquation(x, (-m_c) / a);
    else if (b.IsOne())
        equation = MakeEquation(EquationVariableY(), ((-a) * x) - m_c);
    else
        equation = MakeEquation(EquationVariableY(), (((-a) / b) * x) - (m_c / b));
    return SymScalar(equation.GetNode()->SimplifiedCopy().GetNode(), SCReal(0));
}

// For 3x + 4y - 25 = 0, m is 25 and the foot is (3, 4); t = 1 gives (7, 1). One unit of t moves
// the point by the normal's length, so t is a distance only for a unit normal.
void SymLine::PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    const SymScalar a = GetA();
    const SymScalar b = GetB();
    const SymScalar m = (a * a) + (b * b);
    const SymScalar x0 = ((-m_c) * a) / m;
    const SymScalar y0 = ((-m_c) * b) / m;
    x = x0 + (t * b);
    y = y0 - (t * a);
}

void SymLine::SetValue(const s_line& line)
{
    const s_vector n = line.GetVector();
    m_normal.SetValue(n.x, n.y);
    m_c.SetValue(line.c);
}

s_line SymLine::ToNumeric() const
{
    return s_line(m_normal.ToNumeric(), m_c.GetValue());
}

s_line SymLine::ToNumericNormalized() const
{
    s_vector n = m_normal.ToNumeric();
    const SCReal inverse = n.Length().Reciprocal();
    n *= inverse;
    return s_line(n, m_c.GetValue() * inverse);
}

SymScalar SignedDistance(const SymVector& p, const SymLine& line)
{
    const SymVector normal = line.GetNormal();
    return (DotProduct(p, normal) + line.GetConstant()) / normal.Length();
}

// Meaningful only when both normals point the same way. For x - 2 = 0 and x - 5 = 0 the result is
// -3: negative when the second line lies on the side the normals point to.
SymScalar Distance(const SymLine& first, const SymLine& second)
{
    SymLine a(first);
    SymLine b(second);
    a.Normalize();
    b.Normalize();
    return b.GetConstant() - a.GetConstant();
}

SymScalar AngleBetween(const SymLine& first, const SymLine& second)
{
    return AngleBetween(first.GetNormal(), second.GetNormal());
}
