/*
 * Keeps a numeric conic both as defining points and as coefficients A to F, and derives its
 * measures from one or the other. Construction from points runs UpdateCoefficients, which carries
 * a canonical curve into place with GetTransform, or multiplies two line equations for a line
 * pair. Axis, focus and diameter queries read the points; scale and sign queries read the
 * coefficients. Code that changes the points must call UpdateCoefficients before it relies on the
 * coefficients again.
 */
#include "geom/s_ellipse.h"

#include "geom/numeric_primitives.h"

#include <utility>

namespace {

const SCReal kNearlyZero(1e-8);

// Only the normal (1, 0) of this line is used, when two points coincide and give no direction.
s_line AxisFallback()
{
    return s_line(SCReal(1), SCReal(0), SCReal(0));
}

} // namespace

s_ellipse::s_ellipse() : s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 1), kEllipse) {}

// The arguments change places: point1 holds the vertex and point2 the focus. The parabola's frame
// does not use point3.
s_ellipse::s_ellipse(const s_point& focus, const s_point& vertex)
    : s_ellipse(vertex, focus, s_point(0, 0), kParabola)
{
}

s_ellipse::s_ellipse(const s_point& p1, const s_point& p2, const s_point& p3, int kind_)
    : point1(p1), point2(p2), point3(p3), definedByPoints(true), kind(kind_), axisFlip(false)
{
    UpdateCoefficients();
}

void s_ellipse::GetPoint2AndPoint1(s_point& second, s_point& first) const
{
    second = point2;
    first = point1;
}

SCReal s_ellipse::GetCoefficient(int index) const
{
    switch (index) {
    case 0:
        return A;
    case 1:
        return B;
    case 2:
        return C;
    case 3:
        return D;
    case 4:
        return E;
    case 5:
        return F;
    default:
        return SCReal(0);
    }
}

void s_ellipse::GetCoefficients(SCReal& A_, SCReal& B_, SCReal& C_, SCReal& D_, SCReal& E_, SCReal& F_) const
{
    A_ = A;
    B_ = B;
    C_ = C;
    D_ = D;
    E_ = E;
    F_ = F;
}

quadratic_form s_ellipse::GetQuadraticForm() const
{
    return quadratic_form(A, B, C, D, E, F);
}

bool s_ellipse::IsEqual(const s_ellipse& other, const SCReal& tolerance) const
{
    // Only coefficients are compared; kind and defining points play no part.
    return GetQuadraticForm().IsEqual(other.GetQuadraticForm(), tolerance);
}

void s_ellipse::UpdateCoefficients()
{
    if (kind == kLinePair) {
        // A line pair needs no canonical frame: its equation is the product
        // of the two line equations.
        line_pair_form(line1, line2, A, B, C, D, E, F);
        return;
    }

    quadratic_form q; // the unit circle, also for kinds that have no curve
    if (kind == kEllipse)
        q.Set(SCReal(1), SCReal(1), SCReal(0), SCReal(0), SCReal(0), SCReal(-1));
    else if (kind == kHyperbola)
        q.Set(SCReal(1), SCReal(-1), SCReal(0), SCReal(0), SCReal(0), SCReal(-1));
    else if (kind == kParabola)
        q.Set(SCReal(1), SCReal(0), SCReal(0), SCReal(0), SCReal(-0.5), SCReal(0)); // x^2 - y = 0
    // Transform works with the inverse of the frame, so the defining lengths must not be zero. An
    // ellipse at the origin with semi-axes 3 and 2 along x and y gets A = 1/9, B = 1/4, F = -1.
    q.Transform(GetTransform());
    A = q.m[0][0];
    B = q.m[1][1];
    C = q.m[0][1];
    D = q.m[0][2];
    E = q.m[1][2];
    F = q.m[2][2];
}

transform s_ellipse::GetTransform() const
{
    const s_vector u = (point2 - point1).Normalized();
    if (kind == kParabola) {
        // Vertex (0, 0) to point1, focus (0, 1/4) to point2.
        const SCReal d = s_vector::Distance(point1, point2);
        // Scaling by 4d puts the canonical focus at distance d from the vertex: for d = 2 the
        // factor is 8, and 8 * 1/4 = 2. Scaling and rotation act about the origin, so the
        // translation has to come last.
        return transform::Translation(point1) *
               (transform::RotationToFrom(u, s_vector(SCReal(0), SCReal(1))) *
                transform::UniformScaling(d * SCReal(4)));
    }
    const SCReal a = s_vector::Distance(point1, point2);
    // Only the distance to point3 counts; the second axis is always laid perpendicular to the
    // first.
    const SCReal b = s_vector::Distance(point1, point3);
    return transform::Translation(point1) *
           (transform::RotationToFrom(u, s_vector(SCReal(1), SCReal(0))) * transform::Scaling(a, b));
}

void s_ellipse::GetAxisVectors(s_vector& first, s_vector& second) const
{
    first = point2 - point1;
    second = point3 - point1;
}

void s_ellipse::Translate(const s_vector& v)
{
    point1 += v;
    point2 += v;
    point3 += v;
}

void s_ellipse::ScaleCoefficients(const SCReal& s)
{
    // The curve stays the same under a non-zero factor, and a later UpdateCoefficients discards
    // the scaling.
    A = A * s;
    B = B * s;
    C = C * s;
    D = D * s;
    E = E * s;
    F = F * s;
}

SCReal s_ellipse::ScaleFactorTo(const s_ellipse& other) const
{
    // Geometric mean of the ratios of the coefficients both conics have,
    // negative when a quadratic term changes sign.
    SCReal product(1);
    int count = 0;
    bool negative = false;
    for (int i = 0; i < 6; ++i) {
        const SCReal o = other.GetCoefficient(i);
        const SCReal t = GetCoefficient(i);
        // A coefficient that nearly vanishes in either conic would give a meaningless ratio or a
        // division by almost zero.
        if (Fabs(o) < kNearlyZero || Fabs(t) < kNearlyZero)
            continue;
        const SCReal r = t * o.Reciprocal();
        // Only A, B and C decide the sign; a sign change in D, E or F does not.
        if (r < SCReal(0) && i < 3)
            negative = true;
        product = product * r;
        ++count;
    }
    if (count == 0)
        return SCReal(1);
    if (Fabs(product) < kNearlyZero)
        return product;
    // The root is taken of the absolute value and the sign put back afterwards. Three ratios of 2
    // give 8^(1/3) = 2.
    const SCReal mean = Pow(Fabs(product), SCReal(1.0 / count));
    return negative ? -mean : mean;
}

SCReal s_ellipse::LeadingCoefficient() const
{
    for (int i = 0; i < 5; ++i) {
        const SCReal v = GetCoefficient(i);
        if (!(Fabs(v) < kNearlyZero))
            return v;
    }
    // F is returned even when it is nearly zero, so a caller can still receive 0.
    return F;
}

void s_ellipse::GetNormalizedCoefficients(SCReal& A_, SCReal& B_, SCReal& C_, SCReal& D_, SCReal& E_,
                                          SCReal& F_) const
{
    GetCoefficients(A_, B_, C_, D_, E_, F_);
    // Equations that differ only in sign come out alike: -x^2 - y^2 + 1 becomes x^2 + y^2 - 1. The
    // magnitude is not normalised.
    if (LeadingCoefficient() < SCReal(0)) {
        A_ = -A_;
        B_ = -B_;
        C_ = -C_;
        D_ = -D_;
        E_ = -E_;
        F_ = -F_;
    }
}

void s_ellipse::GetSemiAxes(SCReal& a, SCReal& b) const
{
    a = s_vector::Distance(point1, point2);
    b = s_vector::Distance(point1, point3);
    // The negative sign marks the hyperbola's second axis; InverseSquareSemiAxesSum relies on it
    // to subtract that term.
    if (kind == kHyperbola)
        b = -b;
}

SCReal s_ellipse::GetMajorSemiAxis() const
{
    SCReal a, b;
    GetSemiAxes(a, b);
    // For a hyperbola a is returned even when the other axis is longer.
    if (kind == kHyperbola)
        return a;
    return b > a ? b : a;
}

SCReal s_ellipse::GetMinorSemiAxis() const
{
    SCReal a, b;
    GetSemiAxes(a, b);
    if (kind == kHyperbola)
        return b;
    return b > a ? a : b;
}

SCReal s_ellipse::InverseSquareSemiAxesSum() const
{
    SCReal a, b;
    GetSemiAxes(a, b);
    // A nearly zero axis contributes its own length instead of being inverted. A hyperbola with a
    // = 2 and b = -1 gives 1/4 - 1 = -0.75.
    const SCReal qa = Fabs(a) < kNearlyZero ? a : SCReal(1) * (a * a).Reciprocal();
    SCReal qb = b;
    if (!(Fabs(b) < kNearlyZero))
        qb = b > SCReal(0) ? SCReal(1) * (b * b).Reciprocal() : SCReal(-1) * (b * b).Reciprocal();
    return qa + qb;
}

void s_ellipse::GetFoci(s_point& f1, s_point& f2) const
{
    if (kind == kParabola) {
        // A parabola has one focus, returned in f2; f1 receives the vertex.
        f1 = point1;
        f2 = point2;
        return;
    }
    SCReal a = s_vector::Distance(point1, point2);
    SCReal b = s_vector::Distance(point1, point3);
    s_vector u = (point2 - point1).Normalized();
    SCReal c(0);
    if (kind == kHyperbola) {
        c = Sqrt(a * a + b * b);
    } else if (kind == kEllipse) {
        // The larger length must be in a, or the radicand below turns negative. Lengths 3 and 5
        // are swapped, giving c = 4 along the normal of the first axis.
        if (b > a) {
            // The second axis is the major one.
            std::swap(a, b);
            u = s_vector::UnitNormal(u);
        }
        c = Sqrt(a * a - b * b);
    }
    // Kinds other than ellipse and hyperbola keep c = 0 here, so both results are point1.
    f1 = point1 - c * u;
    f2 = point1 + c * u;
}

s_line s_ellipse::DiameterThrough(const s_point& q) const
{
    if (kind == kParabola) {
        const s_line axis = line_through_points(point1, point2, AxisFallback());
        // Reusing the axis normal at q makes the line parallel to the axis.
        return s_line(axis.GetVector(), q);
    }
    // When q is the centre itself, the fallback normal gives the vertical line through it.
    return line_through_points(q, point1, AxisFallback());
}
