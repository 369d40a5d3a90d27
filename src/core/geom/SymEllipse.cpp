/*
 * Describes an exact conic in two ways: by two points, a signed axis square and a kind, and by the
 * coefficients of A X^2 + B Y^2 + 2C XY + 2D X + 2E Y + F = 0. A conic made from points gets its
 * coefficients by moving a standard curve's quadratic form into place; one made from coefficients
 * gets its kind and points from the Derive methods. m_isGeometric tells which description is the
 * source, and the numeric conversion and the foci follow it. Branches are chosen by current
 * numeric values while the results stay symbolic. The foci are worked out on request and cached.
 */
#include "geom/SymEllipse.h"

#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"
#include "geom/SymLine.h"
#include "geom/SymQuadraticForm.h"
#include "geom/SymTransform.h"
#include "geom/s_ellipse.h"

namespace {

constexpr double kZeroTolerance = 1e-12;

SymScalar Half()
{
    return SymScalar(new RVRational(1, 2));
}

SymPoint IntersectLinesWith(SymConstructionFormulas* formulas, const SymLine& first, const SymLine& second)
{
    if (formulas != nullptr)
        return formulas->IntersectLines(first, second);
    // With no formulas object a temporary one, built on null, does the same computation for this
    // one call.
    SymConstructionFormulas unnamed(nullptr);
    return unnamed.IntersectLines(first, second);
}

SymPoint ProjectWith(SymConstructionFormulas* formulas, const SymVector& point, const SymLine& line)
{
    if (formulas != nullptr)
        return formulas->ProjectPointOnLine(point, line);
    SymConstructionFormulas unnamed(nullptr);
    return unnamed.ProjectPointOnLine(point, line);
}

// The square root of s, or of -s when the value of s is negative.
SymScalar RootOfMagnitude(const SymScalar& s)
{
    // A hyperbola keeps its axis square negative, so the sign is dropped here to get a real
    // semi-axis: -9 gives 3.
    return s.GetValue().x >= 0 ? Sqrt(s) : Sqrt(-s);
}

} // namespace

// --- Construction ---------------------------------------------------------------

SymEllipse::SymEllipse()
    : m_point1(SymScalar(0), SymScalar(0)), m_point2(SymScalar(1), SymScalar(0)), m_axisSquare(1)
{
    UpdateCoefficients();
    // Must come after UpdateCoefficients, because SetCoefficients clears the flag.
    m_default = true;
}

SymEllipse::SymEllipse(SymConstructionFormulas* formulas, const SymPoint& point1, const SymPoint& point2,
                       const SymScalar& axisSquare, int kind)
    : m_point1(point1), m_point2(point2), m_axisSquare(axisSquare), m_kind(kind)
{
    // Set before the coefficients are built, since UpdateCoefficients hands m_formulas to the
    // quadratic form.
    m_formulas = formulas;
    UpdateCoefficients();
}

// The parameters come as focus, then vertex, but are stored the other way round: m_point1 is the
// vertex and m_point2 the focus. The parabola's standard transform does not use the axis square,
// which is left at 0.
SymEllipse::SymEllipse(SymConstructionFormulas* formulas, const SymPoint& focus, const SymPoint& vertex)
    : m_point1(vertex), m_point2(focus), m_axisSquare(0), m_kind(kParabola)
{
    m_formulas = formulas;
    UpdateCoefficients();
}

SymEllipse::SymEllipse(SymConstructionFormulas* formulas, SymScalar A, SymScalar B, SymScalar C, SymScalar D,
                       SymScalar E, SymScalar F)
    : m_isGeometric(false)
{
    m_formulas = formulas;
    SetCoefficients(A, B, C, D, E, F);
    DeriveFromCoefficients(A, B, C, D, E, F);
}

// Passes an intermediate result through the construction context when there is one; without a
// context the expression is used as it is. The derivations below call it on parts that go into
// several later formulas.
SymScalar SymEllipse::Named(const SymScalar& s) const
{
    SymbolicConstructionContext* context = GetContext();
    return context == nullptr ? s : context->ValueOf(s, 0);
}

// --- Coefficients -----------------------------------------------------------------

void SymEllipse::SetCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E, SymScalar F)
{
    m_A = A;
    m_B = B;
    m_C = C;
    m_D = D;
    m_E = E;
    m_F = F;
    m_default = false;
}

void SymEllipse::GetCoefficients(SymScalar& A, SymScalar& B, SymScalar& C, SymScalar& D, SymScalar& E,
                                 SymScalar& F) const
{
    A = m_A;
    B = m_B;
    C = m_C;
    D = m_D;
    E = m_E;
    F = m_F;
}

SymQuadraticForm SymEllipse::GetQuadraticForm() const
{
    return SymQuadraticForm(m_formulas, m_A, m_B, m_C, m_D, m_E, m_F);
}

SymScalar SymEllipse::ImplicitEquation() const
{
    const SymScalar X = EquationVariableX();
    const SymScalar Y = EquationVariableY();
    const SymScalar two(2);
    const SymScalar lhs =
        (((((m_A * X) * X + (m_B * Y) * Y) + ((two * m_C) * X) * Y) + (two * m_D) * X) + (two * m_E) * Y) +
        m_F;
    return MakeEquation(lhs, SymScalar(0));
}

// Rebuilds the coefficients from the points, axis square and kind. The form is the symmetric
// matrix with rows (A, C, D), (C, B, E), (D, E, F), so the XY entry (0, 1) goes third, after both
// diagonal entries.
void SymEllipse::UpdateCoefficients()
{
    SymQuadraticForm form(m_formulas);
    BuildQuadraticForm(form);
    SetCoefficients(form.Entry(0, 0), form.Entry(1, 1), form.Entry(0, 1), form.Entry(0, 2), form.Entry(1, 2),
                    form.Entry(2, 2));
}

void SymEllipse::BuildQuadraticForm(SymQuadraticForm& form) const
{
    const SymScalar zero(0), one(1);
    switch (m_kind) {
    case kEllipse:
        form.SetCoefficients(one, one, zero, zero, zero, SymScalar(-1));
        break;
    case kHyperbola:
        form.SetCoefficients(one, SymScalar(-1), zero, zero, zero, SymScalar(-1));
        break;
    case kParabola:
        // The linear entries hold half the equation's coefficient, so -1/2 here means -Y and the
        // standard parabola is X^2 - Y = 0.
        form.SetCoefficients(one, zero, zero, zero, SymScalar(-1) / SymScalar(2), zero);
        break;
    case kCoefficientForm:
        form.SetCoefficients(m_A, m_B, m_C, m_D, m_E, m_F);
        break;
    default:
        break;
    }
    form.Transform(StandardTransform());
}

// Maps the standard curve onto this conic: scale, then turn, then move to m_point1. The scaling
// and the turn are about the origin, so the translation has to be applied last. The two points
// must differ, or there is no direction to normalize.
SymTransform SymEllipse::StandardTransform() const
{
    SymVector u = m_point2 - m_point1;
    u.Normalize();
    if (m_kind == kParabola) {
        const SymScalar d = Distance(m_point1, m_point2);
        // The standard parabola Y = X^2 has its focus at (0, 1/4), so scaling by 4d puts it at
        // distance d from the vertex. Its axis is the Y axis, which is why the turn below is
        // measured from (0, 1) and not from (1, 0).
        const SymTransform S = SymScaling(d * SymScalar(4));
        const SymTransform R = SymRotationBetween(u, SymVector(SymScalar(0), SymScalar(1)));
        return SymTranslation(m_point1) * (R * S);
    }
    const SymScalar a = Distance(m_point1, m_point2);
    const SymScalar b = RootOfMagnitude(m_axisSquare);
    const SymTransform S = SymScaling(a, b);
    const SymTransform R = SymRotationBetween(u, SymVector(SymScalar(1), SymScalar(0)));
    return SymTranslation(m_point1) * (R * S);
}

// --- Geometry -------------------------------------------------------------------------

SymPoint SymEllipse::MinorVertex() const
{
    const SymScalar b = RootOfMagnitude(m_axisSquare);
    // The minor vertex lies off the centre, at right angles to the axis through m_point2.
    const SymVector w = (m_point2 - m_point1).UnitPerpendicular();
    return SymPoint(m_point1 + b * w);
}

// Meant for the central kinds: a is the distance from the centre to m_point2, and b comes from the
// signed axis square, negated for a hyperbola. The direction is divided by a, so the two points
// must differ.
void SymEllipse::GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosTheta, SymScalar& sinTheta) const
{
    a = Distance(m_point1, m_point2);
    b = m_kind == kHyperbola ? Sqrt(-m_axisSquare) : Sqrt(m_axisSquare);
    const SymVector axis = m_point2 - m_point1;
    cosTheta = axis.GetX() / a;
    sinTheta = axis.GetY() / a;
}

// Takes the point at t on the standard curve and moves it with the same transform that builds the
// coefficients, so the point satisfies the conic's equation.
void SymEllipse::PointAt(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    SymVector canonical(SymScalar(0), SymScalar(0));
    switch (m_kind) {
    case kEllipse:
        canonical = SymVector(Cos(t), Sin(t));
        break;
    case kHyperbola:
        // This is (sec t, tan t), which has no value where cos t is 0.
        canonical = SymVector(SymScalar(1) / Cos(t), Sin(t) / Cos(t));
        break;
    case kParabola:
        canonical = SymVector(t / SymScalar(2), (t * t) / SymScalar(4));
        break;
    default:
        break;
    }
    const SymPoint p = SymTransform::ApplyToPoint(StandardTransform(), canonical);
    x = p.GetX();
    y = p.GetY();
}

// Inverts PointAt for a point on the conic, working from the stored points and axis square instead
// of inverting the transform.
SymScalar SymEllipse::ParameterOf(const SymPoint& p) const
{
    const SymVector d = p - m_point1;
    if (m_kind == kParabola) {
        // Across the axis the canonical x = t/2 is scaled by 4|VF|.
        const SymVector w = m_point2 - m_point1;
        // The cross product with the axis gives the offset across it times |w|. With vertex (0,
        // 0), focus (0, 1) and p = (2, 1) this is 2 / 2 = 1, and PointAt(1) leads back to (2, 1).
        return (d.GetX() * w.GetY() - d.GetY() * w.GetX()) /
               (SymScalar(2) * (w.GetX() * w.GetX() + w.GetY() * w.GetY()));
    }
    if (m_kind != kEllipse && m_kind != kHyperbola)
        return SymScalar(0);
    SymScalar a, b, cosTheta, sinTheta;
    GetAxes(a, b, cosTheta, sinTheta);
    // p in the conic's axis frame.
    const SymScalar u = cosTheta * d.GetX() + sinTheta * d.GetY();
    const SymScalar v = cosTheta * d.GetY() - sinTheta * d.GetX();
    // On the curve u = a / cos t and v = b tan t, so the two arguments reduce to sin t and cos t.
    // The sign of a / u tells the branches apart.
    if (m_kind == kHyperbola)
        return ATan2((v * a) / (u * b), a / u);
    // Dividing by the semi-axes turns the ellipse into a unit circle. The arctangent is negative
    // for the lower half, and a full turn brings it into [0, 2 pi): -pi/2 becomes 3 pi/2.
    const SymScalar t = ATan2(v / b, u / a);
    return t.GetValue() < SCReal(0) ? t + SymScalar(2) * Pi() : t;
}

SymEllipse SymEllipse::FromNumeric(SymConstructionFormulas* formulas, const s_ellipse& conic)
{
    SCReal A, B, C, D, E, F;
    conic.GetCoefficients(A, B, C, D, E, F);
    // Each coefficient becomes a plain number node, so the result is defined by its coefficients
    // and has no symbolic link to a construction.
    const auto number = [](const SCReal& v) { return SymScalar(new RVReal(v), v); };
    return SymEllipse(formulas, number(A), number(B), number(C), number(D), number(E), number(F));
}

s_ellipse SymEllipse::ToNumeric() const
{
    if (m_isGeometric)
        return s_ellipse(m_point1.ToNumericPoint(), m_point2.ToNumericPoint(), MinorVertex().ToNumericPoint(),
                         m_kind);
    s_ellipse e(Coefficient1().GetValue(), Coefficient2().GetValue(), Coefficient3().GetValue(),
                Coefficient4().GetValue(), Coefficient5().GetValue(), Coefficient6().GetValue());
    // The coefficients alone do not say which way the main axis points, so the flip is passed on
    // separately.
    if (m_axisFlip)
        e.FlipAxes();
    return e;
}

void SymEllipse::SetNumericValue(const s_ellipse& e)
{
    m_point1.SetValue(e.point1.x, e.point1.y);
    m_point2.SetValue(e.point2.x, e.point2.y);
    SCReal a, b;
    e.GetSemiAxes(a, b);
    const SCReal square = b * b;
    // Keeps the sign rule of m_axisSquare: b^2 for an ellipse, -b^2 for a hyperbola.
    m_axisSquare.SetValue(m_kind == kHyperbola ? -square : square);
    m_A.SetValue(e.A);
    m_B.SetValue(e.B);
    m_C.SetValue(e.C);
    m_D.SetValue(e.D);
    m_E.SetValue(e.E);
    m_F.SetValue(e.F);
}

// Moves the conic through its quadratic form and derives the kind and points afresh from the new
// coefficients.
void SymEllipse::Transform(const SymTransform& t)
{
    SymQuadraticForm form = GetQuadraticForm();
    form.Transform(t);
    const SymScalar A = form.Entry(0, 0), B = form.Entry(1, 1), C = form.Entry(0, 1);
    const SymScalar D = form.Entry(0, 2), E = form.Entry(1, 2), F = form.Entry(2, 2);
    DeriveFromCoefficients(A, B, C, D, E, F);
    SetCoefficients(A, B, C, D, E, F);
    m_fociValid = false;
    // From here on the coefficients are the source, so ToNumeric, Reevaluate and ComputeFoci no
    // longer treat the points as given.
    m_isGeometric = false;
}

void SymEllipse::SetKind(int kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // The coefficients stay as they are; only the points and axis square are derived again, under
    // the kind asked for instead of the one the discriminant would give.
    DeriveForKind(kind);
    m_fociValid = false;
}

void SymEllipse::FlipAxes()
{
    // A conic made from points has its axis direction fixed by m_point2, so the flip applies only
    // to one made from coefficients. There m_point2 moves to the opposite end of the same axis,
    // and a second call brings it back.
    if (m_isGeometric)
        return;
    m_axisFlip = !m_axisFlip;
    DeriveFromCoefficients(m_A, m_B, m_C, m_D, m_E, m_F);
}

void SymEllipse::Rederive()
{
    DeriveFromCoefficients(m_A, m_B, m_C, m_D, m_E, m_F);
}

void SymEllipse::Reevaluate()
{
    for (SymScalar* s : {&m_A, &m_B, &m_C, &m_D, &m_E, &m_F})
        s->Reevaluate();
    // The points depend on the coefficients here, so they are derived after the coefficients have
    // their new numbers, and the kind may change with them.
    if (!m_isGeometric)
        Rederive();
}

void SymEllipse::GetFoci(SymPoint& first, SymPoint& second)
{
    if (!m_fociValid)
        UpdateFoci();
    // The stored pair is handed back in reverse. For a parabola m_focus1 holds the vertex and
    // m_focus2 the focus, so the caller receives the focus first.
    first = m_focus2;
    second = m_focus1;
}

// --- Conic algebra ------------------------------------------------------------------

bool SymEllipse::DeriveFromCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E,
                                        SymScalar F)
{
    // The sign of AB - C^2 gives the kind: A = 1, B = 4, C = 0 gives 4, an ellipse; A = 1, B = -1
    // gives -1, a hyperbola; A = 1, B = 0 gives 0, a parabola. The band around 0 absorbs rounding,
    // since a parabola's value seldom comes out exactly 0.
    const SymScalar delta = A * B - C * C;
    if (Fabs(delta.GetValue()).x < 1e-6) {
        m_kind = kParabola;
        return DeriveParabola(A, B, C, D, E, F);
    }
    m_kind = delta.GetValue().x < 0 ? kHyperbola : kEllipse;
    return DeriveCentral(m_kind, A, B, C, D, E, F);
}

// Finds the centre, then the principal directions and squared semi-axes. For X^2 + 4Y^2 - 4 = 0
// the centre is (0, 0), the value there is -4, and the squares are 4 and 1, so m_point2 becomes
// (2, 0) and m_axisSquare 1. A parabola has no centre and is passed on, as delta would be zero in
// the divisions.
bool SymEllipse::DeriveCentral(int kind, SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E,
                               SymScalar F)
{
    if (kind == kParabola)
        return DeriveParabola(A, B, C, D, E, F);
    const SymScalar two(2);
    const SymScalar delta = Named(A * B - C * C);
    const SymScalar x0 = Named((C * E - B * D) / delta);
    const SymScalar y0 = Named((C * D - A * E) / delta);
    m_point1 = SymPoint(x0, y0);
    const SymScalar R = Named(Sqrt(((A * A + B * B) + (SymScalar(4) * C) * C) - (two * A) * B));

    SymVector e1(SymScalar(1), SymScalar(0));
    SymScalar lambda1 = A, lambda2 = B;
    // A C that is zero in value takes the axis-parallel formulas too: the
    // general ones divide by it (a circle moved by a transform has such a C).
    if (!C.IsZero() && Fabs(C.GetValue()).x >= kZeroTolerance) {
        // (s, 1) is the eigenvector of the matrix (A, C; C, B) for lambda1. With A = B = 2 and C =
        // 1, R is 2 and s is 1, so the axis runs along (1, 1) with lambda1 = 3 and lambda2 = 1.
        const SymScalar s = Named(((A - B) + R) / (C * two));
        e1 = SymVector(s, SymScalar(1));
        e1.Normalize();
        lambda1 = ((A + B) + R) / two;
        lambda2 = ((A + B) - R) / two;
    }
    // The equation's value at the centre. Measured from there along e1 and e2 the conic is lambda1
    // u^2 + lambda2 v^2 = -shifted, which gives the two squares below.
    const SymScalar shifted = Named(F + (D * x0 + E * y0));
    const SymScalar u1 = (-shifted) / lambda1;
    const SymScalar u2 = (-shifted) / lambda2;
    const SymVector e2(-e1.GetY(), e1.GetX());

    const double v1 = u1.GetValue().x, v2 = u2.GetValue().x;
    const double tolerance = -1e-12;
    SymVector axis = e1;
    SymScalar q = u1, w = u2;
    // Chooses the direction of m_point2. With both squares negative their signs are turned so that
    // the root below is real. With only the first negative, the second direction is the one that
    // meets the curve. With neither negative the larger square wins, so m_point2 ends the major
    // axis; a tie keeps e1.
    if (v1 < tolerance && v2 < tolerance) {
        q = -u1;
        w = -u2;
    } else if (v1 < tolerance) {
        axis = e2;
        q = u2;
        w = -u1;
    } else if (v2 > v1) {
        axis = e2;
        q = u2;
        w = u1;
    }
    const SymScalar a = Sqrt(q);
    m_point2 = SymPoint(m_axisFlip ? m_point1 - a * axis : m_point1 + a * axis);
    m_axisSquare = w;
    // One branch above leaves this square positive for a hyperbola, so the sign rule is restored
    // here: Y^2 - X^2 = 1 gives m_point2 = (0, 1) and m_axisSquare = -1.
    if (kind == kHyperbola && w.GetValue().x > 0)
        m_axisSquare = -w;
    return true;
}

// Writes the equation as (sA X + sB Y + t)^2 + u X + v Y + w = 0. The squared line is the axis and
// the remaining line is the tangent at the vertex, so they meet in the vertex. For X^2 - 4Y = 0
// the axis is X = 0, the tangent is -4Y = 0 and k is -4, which puts the focus at (0, 1).
bool SymEllipse::DeriveParabola(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E, SymScalar F)
{
    // Negating all six coefficients leaves the curve unchanged and makes the root of A real.
    if (A.GetValue().x < 0) {
        A = -A;
        B = -B;
        C = -C;
        D = -D;
        E = -E;
        F = -F;
    }
    if (B.GetValue().x < 0)
        return false;
    const SymScalar two(2);
    const SymScalar sA = Sqrt(A);
    SymScalar sB = Sqrt(B);
    // The product sA * sB has to equal C, so sB takes the sign of C.
    if (C.GetValue().x < 0)
        sB = -sB;
    const SymScalar S = A + B;
    // This t makes the leftover line perpendicular to the axis, which the reading of it as the
    // vertex tangent depends on.
    const SymScalar t = Named((sA * D + sB * E) / S);
    const SymLine axis(sA, sB, t);
    const SymScalar u = ((B * D - C * E) * two) / S;
    const SymScalar v = ((A * E - C * D) * two) / S;
    const SymScalar w = F - Pow(t, two);
    const SymLine tangent(u, v, w);
    m_point1 = IntersectLinesWith(m_formulas, axis, tangent);
    const SymScalar k = Named(((E * sA - D * sB) * two) / Pow(S, two));
    m_point2 = SymPoint(m_point1 - SymVector(-sB, sA) * (k / SymScalar(4)));
    return true;
}

bool SymEllipse::DeriveForKind(int kind)
{
    return DeriveCentral(kind, m_A, m_B, m_C, m_D, m_E, m_F);
}

// Minus the determinant of the symmetric 3 by 3 coefficient matrix; the unit circle, with A = B =
// 1 and F = -1, gives 1. It is cubic in the coefficients, so negating them all changes its sign.
SymScalar SymEllipse::NegDeterminant() const
{
    const SymScalar A = Coefficient1(), B = Coefficient2(), C = Coefficient3();
    const SymScalar D = Coefficient4(), E = Coefficient5(), F = Coefficient6();
    const SymScalar two(2);
    return ((((A * E) * E - (A * F) * B) - ((two * E) * D) * C) + (B * D) * D) + (C * C) * F;
}

// The difference of the two eigenvalues of (A, C; C, B), never negative. Without an XY term they
// are A and B themselves, so no root is needed.
SymScalar SymEllipse::AxisGap() const
{
    const SymScalar A = Coefficient1(), B = Coefficient2(), C = Coefficient3();
    if (C.IsZero())
        return A.GetValue().x > B.GetValue().x ? A - B : B - A;
    return Sqrt(SymScalar(4) * Pow(C, SymScalar(2)) + Pow(A - B, SymScalar(2)));
}

// The cofactors belong to the same symmetric matrix. When IsZero already rules out both products,
// a plain 0 is returned so that no dead terms enter the formulas built on it.
SymScalar SymEllipse::Cofactor00() const
{
    const SymScalar B = Coefficient2(), E = Coefficient5(), F = Coefficient6();
    if (F.IsZero() && E.IsZero())
        return SymScalar(0);
    return B * F - Pow(E, SymScalar(2));
}

SymScalar SymEllipse::Cofactor11() const
{
    const SymScalar A = Coefficient1(), D = Coefficient4(), F = Coefficient6();
    if (F.IsZero() && D.IsZero())
        return SymScalar(0);
    return F * A - Pow(D, SymScalar(2));
}

SymScalar SymEllipse::Cofactor01() const
{
    const SymScalar C = Coefficient3(), D = Coefficient4(), E = Coefficient5(), F = Coefficient6();
    if ((D.IsZero() || E.IsZero()) && (C.IsZero() || F.IsZero()))
        return SymScalar(0);
    return D * E - C * F;
}

SymScalar SymEllipse::Cofactor02() const
{
    const SymScalar B = Coefficient2(), C = Coefficient3(), D = Coefficient4(), E = Coefficient5();
    if ((C.IsZero() || E.IsZero()) && (B.IsZero() || D.IsZero()))
        return SymScalar(0);
    return C * E - B * D;
}

SymScalar SymEllipse::Cofactor12() const
{
    const SymScalar A = Coefficient1(), C = Coefficient3(), D = Coefficient4(), E = Coefficient5();
    if ((C.IsZero() || D.IsZero()) && (A.IsZero() || E.IsZero()))
        return SymScalar(0);
    return C * D - A * E;
}

SymScalar SymEllipse::Cofactor22() const
{
    const SymScalar A = Coefficient1(), B = Coefficient2(), C = Coefficient3();
    return A * B - Pow(C, SymScalar(2));
}

// Gets the foci from the coefficients alone. The numeric hints only decide which root goes to
// which focus. For a parabola the first result is the vertex and the second the focus.
void SymEllipse::FociFromCoefficients(SymPoint& first, SymPoint& second, const s_point& hint1,
                                      const s_point& hint2)
{
    SymScalar N = NegDeterminant();
    const bool toggled = N.GetValue().x < 0;
    // The roots below need N to be positive, so the conic is treated as negated while the foci are
    // worked out; the end of the method puts m_negated back.
    if (toggled) {
        N = -N;
        m_negated = !m_negated;
    }
    N = Named(N);
    const SymScalar R = Named(AxisGap());
    const SymScalar A = Coefficient1(), B = Coefficient2(), C = Coefficient3();
    const SymScalar half = Half();

    if (m_kind == kEllipse || m_kind == kHyperbola) {
        const SymScalar c02 = Named(Cofactor02());
        const SymScalar c12 = Named(Cofactor12());
        const SymScalar delta = Named(Cofactor22());
        SymScalar ox(0), oy(0);
        if (C.IsZero()) {
            // With no XY term the foci share a coordinate, so only one offset is non-zero. For X^2
            // + 4Y^2 - 4 = 0, N is 16, ox is sqrt(48) and delta is 4, giving x = +-sqrt(3).
            if (A.GetValue().x > B.GetValue().x)
                oy = Named(Sqrt(N * (A - B)));
            else
                ox = Named(Sqrt(N * (B - A)));
        } else {
            // ox^2 = N (R + B - A) / 2 and oy^2 = N (R - B + A) / 2, so
            // ox oy = N |C|. With axes along the plane's axes C is zero in
            // value and one of the two sums cancels to a rounding error that
            // may be negative (its root is nan), so that one is taken from
            // the other, whose sum does not cancel. A circle (both zero)
            // keeps the two roots.
            const SymScalar gap = A - B;
            const bool xLarger = gap.GetValue().x < 0;
            const SymScalar larger = Named(Sqrt((N * (xLarger ? (R - gap) : (R + gap))) * half));
            if (larger.GetValue().x > 0) {
                const SymScalar smaller = Named((N * Fabs(C)) / larger);
                ox = xLarger ? larger : smaller;
                oy = xLarger ? smaller : larger;
            } else {
                ox = Named(Sqrt((N * ((R + B) - A)) * half));
                oy = Named(Sqrt((N * ((R - B) + A)) * half));
            }
        }
        const double d = delta.GetValue().x;
        SymScalar x1, x2, y1, y2;
        // Gives the larger x to the focus whose hint has the larger x. Dividing by a negative
        // delta reverses the order, hence the factor d. The same test on y pairs the signs of the
        // two coordinates correctly when the axis is slanted.
        if ((hint1.x.x - hint2.x.x) * d > 0) {
            x1 = (c02 + ox) / delta;
            x2 = (c02 - ox) / delta;
        } else {
            x1 = (c02 - ox) / delta;
            x2 = (c02 + ox) / delta;
        }
        if ((hint1.y.x - hint2.y.x) * d > 0) {
            y1 = (c12 + oy) / delta;
            y2 = (c12 - oy) / delta;
        } else {
            y1 = (c12 - oy) / delta;
            y2 = (c12 + oy) / delta;
        }
        first = SymPoint(x1, y1);
        second = SymPoint(x2, y2);
    } else if (m_kind == kParabola) {
        const SymScalar D = Coefficient4(), E = Coefficient5(), F = Coefficient6();
        const SymScalar two(2);
        // With only X squared the axis is vertical and the result is direct: X^2 - 4Y = 0 gives
        // the vertex (0, 0) and the focus (0, 1). The general formulas below cover the other
        // positions.
        if (B.IsZero() && C.IsZero()) {
            const SymScalar x = (-D) / A;
            const SymScalar y = (Pow(D, two) / ((two * A) * E)) - (F / (two * E));
            first = SymPoint(x, y);
            second = SymPoint(x, y - (Pow(E, two) / ((two * A) * E)));
        } else {
            const SymScalar c00 = Named(Cofactor00());
            const SymScalar c11 = Named(Cofactor11());
            const SymScalar c01 = Named(Cofactor01());
            const SymScalar c02 = Named(Cofactor02());
            const SymScalar c12 = Named(Cofactor12());
            const SymScalar M = Pow(c02, two) + Pow(c12, two);
            const SymPoint focus((c01 * c12 + ((c00 - c11) * c02) * half) / M,
                                 (c01 * c02 + ((c11 - c00) * c12) * half) / M);
            second = focus;
            const SymLine directrix(c02, c12, (-(c00 + c11)) * half);
            const SymPoint foot = ProjectWith(m_formulas, focus, directrix);
            // The vertex lies halfway between the focus and its foot on the directrix. For Y^2 =
            // 4X the focus is (1, 0), the directrix X = -1 and the vertex (0, 0).
            first = SymPoint(half * (focus + foot));
        }
    }
    if (toggled)
        m_negated = !m_negated;
}

// Uses the points directly when they are the source, and then needs no hints.
void SymEllipse::ComputeFoci(SymPoint& first, SymPoint& second, const s_point& hint1, const s_point& hint2)
{
    if (!m_isGeometric) {
        FociFromCoefficients(first, second, hint1, hint2);
        return;
    }
    if (m_kind == kParabola) {
        first = m_point1;
        second = m_point2;
        return;
    }
    const SymVector span = m_point1 - m_point2;
    const SymScalar aSquare = Named(DotProduct(span, span));
    SymVector u = m_point2 - m_point1;
    u.Normalize();
    SymVector direction = u;
    SymScalar c(0);
    if (m_kind == kHyperbola) {
        // The axis square is negative here, so this adds: a^2 = 16 with -9 gives c = 5.
        c = Named(Sqrt(aSquare - m_axisSquare));
    } else if (m_kind == kEllipse) {
        // m_point2 need not end the longer axis. When the other one is longer, the foci lie
        // across: a^2 = 9 with 25 gives c = 4 along the perpendicular.
        if (m_axisSquare.GetValue().x > aSquare.GetValue().x) {
            c = Named(Sqrt(m_axisSquare - aSquare));
            direction = u.Perpendicular();
        } else {
            c = Named(Sqrt(aSquare - m_axisSquare));
        }
    }
    first = SymPoint(m_point1 - c * direction);
    second = SymPoint(m_point1 + c * direction);
}

void SymEllipse::UpdateFoci()
{
    // A numeric copy of the conic, flipped in the same way, supplies approximate foci as hints, so
    // the symbolic pair comes out in the numeric conic's order.
    s_ellipse numeric(Coefficient1().GetValue(), Coefficient2().GetValue(), Coefficient3().GetValue(),
                      Coefficient4().GetValue(), Coefficient5().GetValue(), Coefficient6().GetValue());
    if (m_axisFlip)
        numeric.FlipAxes();
    s_point hint1, hint2;
    numeric.GetFoci(hint1, hint2);
    ComputeFoci(m_focus1, m_focus2, hint1, hint2);
    m_fociValid = true;
}
