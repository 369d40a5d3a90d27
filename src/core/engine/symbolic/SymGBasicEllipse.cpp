/*
 * Computes with a conic held as exact formulas: points from parameters and back, implicit
 * coefficients, tangents and images. The steps depend on the conic's kind and on whether it is
 * stored geometrically or by six coefficients. tangent_at_point builds on conic_coefficients.
 * point_at_parameter and parameter_of_point share the same axes and must remain inverse to each
 * other.
 */
#include "engine/symbolic/SymGBasicEllipse.h"

#include "engine/graph/gobject.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/numbers/RVReal.h"
#include "geom/SymLine.h"
#include "geom/SymTransform.h"
#include "geom/s_ellipse.h"

namespace {

SymScalar Number(const SCReal& v)
{
    return SymScalar(new RVReal(v), v);
}

} // namespace

void SymGBasicEllipse::axes(SymScalar& a, SymScalar& b, SymScalar& cosTheta, SymScalar& sinTheta) const
{
    conic_.GetAxes(a, b, cosTheta, sinTheta);
}

SymVector SymGBasicEllipse::point_at_parameter(const SymScalar& t) const
{
    if (conic_.Kind() == SymEllipse::kParabola) {
        SymScalar x, y;
        conic_.PointAt(t, x, y);
        return SymPoint(x, y);
    }
    SymScalar a, b, c, s;
    axes(a, b, c, s);
    // For a kind other than ellipse or hyperbola both stay 0, and the centre is returned.
    SymScalar u(0), v(0);
    if (conic_.Kind() == SymEllipse::kEllipse) {
        u = a * Cos(t);
        v = b * Sin(t);
    } else if (conic_.Kind() == SymEllipse::kHyperbola) {
        // Satisfies (u/a)^2 - (v/b)^2 = 1. The sign of Cos(t) picks the branch: with a = 3, t = 0
        // gives u = 3 and t = pi gives u = -3.
        u = a / Cos(t);
        v = (b * Sin(t)) / Cos(t);
    }
    // Turns (u, v) from the axis frame into the figure's and then shifts it by the centre.
    const SymPoint centre = conic_.GetPoint1();
    return SymPoint(centre.GetX() + (u * c - v * s), centre.GetY() + (u * s + v * c));
}

void SymGBasicEllipse::conic_coefficients(SymScalar (&k)[6]) const
{
    // The layout is k0 x^2 + k1 y^2 + 2 k2 xy + 2 k3 x + 2 k4 y + k5 = 0, with the mixed and
    // linear terms halved. tangent_at_point relies on it for stored coefficients too.
    if (!conic_.IsGeometric()) {
        k[0] = conic_.Coefficient1();
        k[1] = conic_.Coefficient2();
        k[2] = conic_.Coefficient3();
        k[3] = conic_.Coefficient4();
        k[4] = conic_.Coefficient5();
        k[5] = conic_.Coefficient6();
        return;
    }
    // With w = (dx, dy) the first semi-axis (or vertex to focus), q = |w|^2
    // and d = (X, Y) - centre, the curve is, times a common factor,
    //   ellipse / hyperbola: p (w.d)^2 + q (w'.d)^2 - p q^2 = 0, p the stored
    //   square of the second semi-axis (negative for a hyperbola);
    //   parabola: (w'.d)^2 - 4 q (w.d) = 0,
    // w' = (-dy, dx). No root is taken.
    const SymPoint o = conic_.GetPoint1();
    const SymVector w = conic_.GetPoint2() - o;
    const SymScalar dx = w.GetX(), dy = w.GetY();
    const SymScalar x0 = o.GetX(), y0 = o.GetY();
    const SymScalar q = dx * dx + dy * dy;
    const SymScalar u0 = -(dx * x0 + dy * y0); // constant term of w.d
    const SymScalar v0 = dy * x0 - dx * y0;    // constant term of w'.d
    if (conic_.Kind() == SymEllipse::kParabola) {
        const SymScalar two(2);
        k[0] = dy * dy;
        k[1] = dx * dx;
        k[2] = -(dx * dy);
        k[3] = -(dy * v0) - (two * q) * dx;
        k[4] = dx * v0 - (two * q) * dy;
        k[5] = v0 * v0 - (SymScalar(4) * q) * u0;
        return;
    }
    const SymScalar p = conic_.GetAxisSquare();
    // With centre (0, 0), w = (3, 0) and p = 4, q is 9 and the result is 36 x^2 + 81 y^2 - 324 =
    // 0, that is x^2/9 + y^2/4 = 1.
    k[0] = p * (dx * dx) + q * (dy * dy);
    k[1] = p * (dy * dy) + q * (dx * dx);
    k[2] = (p - q) * (dx * dy);
    k[3] = p * (dx * u0) - q * (dy * v0);
    k[4] = p * (dy * u0) + q * (dx * v0);
    k[5] = (p * (u0 * u0) + q * (v0 * v0)) - p * (q * q);
}

SymLine SymGBasicEllipse::tangent_at_point(const SymPoint& s) const
{
    SymScalar k[6];
    conic_coefficients(k);
    const SymScalar x = s.GetX(), y = s.GetY();
    // Half the gradient at s, which is normal to the curve if s lies on it. On 36 x^2 + 81 y^2 =
    // 324 the point (3, 0) gives (108, 0), a vertical tangent.
    const SymVector normal((k[0] * x + k[2] * y) + k[3], (k[2] * x + k[1] * y) + k[4]);
    return SymLine(normal, static_cast<const SymVector&>(s));
}

bool SymGBasicEllipse::implicit_equation(SymScalar& out, bool symbolic) const
{
    if (symbolic) {
        out = conic_.ImplicitEquation();
        return true;
    }
    // The other form freezes the conic's present numbers into constants, so the equation no longer
    // refers to the figure's variables.
    SCReal A, B, C, D, E, F;
    conic_.ToNumeric().GetCoefficients(A, B, C, D, E, F);
    SymEllipse numbers(GetFormulas(), Number(A), Number(B), Number(C), Number(D), Number(E), Number(F));
    out = numbers.ImplicitEquation();
    return true;
}

SymScalar SymGBasicEllipse::Intermediate(const SymScalar& v) const
{
    SymbolicConstructionContext* context = GetFormulas() != nullptr ? GetFormulas()->GetContext() : nullptr;
    // Without formulas or a context the value is used written out, so parameter_of_point works in
    // that case too.
    return context != nullptr ? context->AsIntermediate(v, true) : v;
}

SymScalar SymGBasicEllipse::parameter_of_point(const SymPoint& p) const
{
    const int kind = conic_.Kind();
    if (kind == SymEllipse::kParabola) {
        const SymPoint vertex = conic_.GetPoint1();
        const SymPoint focus = conic_.GetPoint2();
        const SymScalar k = Intermediate(Distance(vertex, focus));
        // Oriented so that the side the parametrisation runs to for growing
        // t is the positive one.
        SymLine axis;
        if (GetFormulas() != nullptr) {
            axis = GetFormulas()->LineThroughPoints(focus, vertex);
        } else {
            const SymVector along = vertex - focus;
            axis = SymLine(SymVector(-along.GetY(), along.GetX()), static_cast<const SymVector&>(focus));
        }
        // The parameter is the signed distance from the axis over twice the focal distance: 4 away
        // with k = 1 gives 2 or -2, depending on the side.
        return Intermediate(SignedDistance(p, axis)) / (SymScalar(2) * k);
    }
    if (kind != SymEllipse::kEllipse && kind != SymEllipse::kHyperbola)
        return SymScalar(0);
    SymScalar a, b, c, s;
    axes(a, b, c, s);
    const SymVector d = p - conic_.GetPoint1();
    // Undoes the shift and rotation of point_at_parameter.
    const SymScalar u = c * d.GetX() + s * d.GetY();
    const SymScalar v = c * d.GetY() - s * d.GetX();
    // The arguments are the sine and cosine of t, recovered from u = a / Cos(t) and v = b Sin(t) /
    // Cos(t). The sign of a / u keeps the branch.
    if (kind == SymEllipse::kHyperbola)
        return ATan2((v * a) / (u * b), a / u);
    const SymScalar t = ATan2(v / b, u / a);
    // Moves the angle into the range from 0 up to 2 pi: -pi/2 becomes 3 pi/2. The current number
    // decides which formula is built.
    return t.GetValue() < SCReal(0) ? t + SymScalar(2) * Pi() : t;
}

void SymGBasicEllipse::SetSymEllipse(const SymEllipse& conic)
{
    conic_ = conic;
    written_ = true;
}

// Maps a copy, so this conic stays unchanged, and stores it through SetSymEllipse so that the
// image is also marked as written.
void SymGBasicEllipse::image_from_transform(SymGBasicEllipse& image, const SymTransform& map,
                                            bool inverse) const
{
    SymEllipse mapped = conic_;
    mapped.Transform(inverse ? map.Inverse() : map);
    image.SetSymEllipse(mapped);
}

// Passes numbers to the conic and leaves written_ alone, unlike SetSymEllipse.
void SymGBasicEllipse::follow_numeric_conic(const s_ellipse& conic)
{
    conic_.SetNumericValue(conic);
}

SymGBasicEllipse* gobject_as_SymGBasicEllipse(gobject* object)
{
    // Checked at run time: null, or an object without this part, gives null.
    return dynamic_cast<SymGBasicEllipse*>(object);
}

const SymGBasicEllipse* gobject_as_SymGBasicEllipse(const gobject* object)
{
    return dynamic_cast<const SymGBasicEllipse*>(object);
}
