/*
 * Computes conics numerically, either from foci with a semi-axis or a point, or as a member of the
 * pencil spanned by two line pairs. The routines through points reduce to that pencil: opposite
 * sides of the quadrilateral p1 p2 p3 p4 are paired, and a single lambda is fixed by a fifth point
 * or by closeness to a reference conic. Nothing here keeps state or signals failure, so a result
 * has to pass is_usable_conic before it is stored.
 */
#include "engine/construct/central_conic_routines.h"

#include "engine/construct/numeric_primitives.h"

#include <initializer_list>

namespace {

const SCReal kZeroTolerance(1e-12);

// Two points within 1e-12 in each coordinate.
bool SamePoint(const s_point& a, const s_point& b)
{
    return (a - b).MaxAbsComponent() < kZeroTolerance;
}

s_line LineThrough(const s_point& a, const s_point& b)
{
    return line_through_points(a, b, s_line(SCReal(1), SCReal(0), SCReal(0)));
}

// The six coefficients A..F of a form, in the conic's order.
void Coefficients(const quadratic_form& form, SCReal (&out)[6])
{
    for (int i = 0; i < 6; ++i)
        out[i] = quadratic_form_coefficient(form, i);
}

SCReal Dot6(const SCReal (&a)[6], const SCReal (&b)[6])
{
    SCReal sum(0);
    for (int i = 0; i < 6; ++i)
        sum = sum + a[i] * b[i];
    return sum;
}

// The conic a + lambda b.
s_ellipse Combination(const quadratic_form& a, const SCReal& lambda, const quadratic_form& b)
{
    SCReal ca[6];
    SCReal cb[6];
    Coefficients(a, ca);
    Coefficients(b, cb);
    for (int i = 0; i < 6; ++i)
        ca[i] = ca[i] + lambda * cb[i];
    return s_ellipse(ca[0], ca[1], ca[2], ca[3], ca[4], ca[5]);
}

} // namespace

// The first semi-axis a follows from s and the focal half-distance c: a² = s² + c² for the
// ellipse, c² - s² for the hyperbola. Foci (-3, 0) and (3, 0) with s = 4 give an ellipse with c =
// 3, a = 5 and the defining points (0, 0), (5, 0) and (0, 4).
s_ellipse central_conic_from_foci_and_axis(const s_point& f1, const s_point& f2, const SCReal& s, int kind)
{
    const s_point m = Midpoint(f1, f2);
    s_vector u = f2 - f1;
    const SCReal length = u.Length();
    // For coincident foci u stays zero instead of being divided by zero; the second defining point
    // then falls on the centre, which is_usable_conic turns down.
    if (length > kZeroTolerance)
        u = u * length.Reciprocal();
    const s_vector n(-u.y, u.x);
    const SCReal c = s_vector::Distance(f1, m);
    const SCReal a = kind == s_ellipse::kEllipse ? Sqrt(s * s + c * c) : Sqrt(c * c - s * s);
    // Only the two central kinds can be written: any kind but the ellipse is
    // a hyperbola here.
    const int word = kind == s_ellipse::kEllipse ? s_ellipse::kEllipse : s_ellipse::kHyperbola;
    return s_ellipse(m, m + a * u, m + s * n, word);
}

// Half the sum of the focal distances (ellipse) or half their difference (hyperbola) is the first
// semi-axis, and the second follows from it. With foci (-3, 0), (3, 0) and p = (0, 4) on an
// ellipse both distances are 5, so s2 = 25 - 9 = 16 and s = 4 is passed on.
s_ellipse central_conic_from_foci_and_point(const s_point& f1, const s_point& f2, const s_point& p, int kind)
{
    const SCReal d1 = s_vector::Distance(p, f1);
    const SCReal d2 = s_vector::Distance(p, f2);
    const SCReal c = s_vector::Distance(f1, f2) * SCReal(0.5);
    SCReal s2;
    if (kind == s_ellipse::kEllipse) {
        const SCReal a = (d1 + d2) * SCReal(0.5);
        s2 = a * a - c * c;
    } else {
        const SCReal a = Fabs(d1 - d2) * SCReal(0.5);
        s2 = c * c - a * a;
    }
    return central_conic_from_foci_and_axis(f1, f2, Sqrt(s2), kind);
}

quadratic_form line_pair_conic(const s_line& first, const s_line& second)
{
    SCReal A, B, C, D, E, F;
    line_pair_form(first, second, A, B, C, D, E, F);
    return quadratic_form(A, B, C, D, E, F);
}

// Minimises |q1 + lambda q2 - mu r|² over lambda and mu, with mu eliminated from the two normal
// equations. If the coefficients start q1 = (1, 0), q2 = (0, 1), r = (1, 2) and are zero after
// that, den = 4 - 5 = -1 and the numerator is 0 - 2, so lambda = 2 and q1 + 2 q2 equals r.
SCReal nearest_pencil_parameter(const quadratic_form& q1, const quadratic_form& q2, const quadratic_form& r)
{
    SCReal a[6];
    SCReal b[6];
    SCReal c[6];
    Coefficients(q1, a);
    Coefficients(q2, b);
    Coefficients(r, c);
    const SCReal q2r = Dot6(b, c);
    const SCReal rr = Dot6(c, c);
    const SCReal den = q2r * q2r - Dot6(b, b) * rr;
    // By the Cauchy-Schwarz inequality den is, up to rounding, at most zero, and it reaches zero
    // when q2 and r are proportional; the division must not be reached then.
    if (!den.IsFinite() || Fabs(den) < kZeroTolerance)
        return SCReal(1);
    return (rr * Dot6(a, b) - Dot6(a, c) * q2r) / den;
}

s_ellipse pencil_conic_nearest(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                               const quadratic_form& reference)
{
    const quadratic_form q1 = line_pair_conic(l1, l3);
    const quadratic_form q2 = line_pair_conic(l2, l4);
    return Combination(q1, nearest_pencil_parameter(q1, q2, reference), q2);
}

s_ellipse conic_through_four_points(const s_point& p1, const s_point& p2, const s_point& p3,
                                    const s_point& p4, const quadratic_form& reference)
{
    return pencil_conic_nearest(LineThrough(p1, p2), LineThrough(p2, p3), LineThrough(p3, p4),
                                LineThrough(p4, p1), reference);
}

s_ellipse pencil_conic_through_point(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                     const s_point& p5)
{
    const SCReal e1 = s_line::Evaluate(p5, l1);
    const SCReal e2 = s_line::Evaluate(p5, l2);
    const SCReal e3 = s_line::Evaluate(p5, l3);
    const SCReal e4 = s_line::Evaluate(p5, l4);
    const SCReal e24 = e2 * e4;
    // The member vanishes at p5 when e1 e3 - lambda e2 e4 = 0, hence the minus sign in the
    // combination below. With e1 = 2, e3 = 3, e2 = 1 and e4 = 2, lambda is 3 and 6 - 3 * 2 = 0.
    const SCReal lambda = Fabs(e24) < kZeroTolerance ? SCReal(0) : (e1 * e3) / e24;
    return Combination(line_pair_conic(l1, l3), -lambda, line_pair_conic(l2, l4));
}

s_ellipse conic_through_five_points(const s_point& p1, const s_point& p2, const s_point& p3,
                                    const s_point& p4, const s_point& p5)
{
    return pencil_conic_through_point(LineThrough(p1, p2), LineThrough(p2, p3), LineThrough(p3, p4),
                                      LineThrough(p4, p1), p5);
}

s_ellipse central_conic_through_three_points(const s_point& o, const s_point& p1, const s_point& p2,
                                             const s_point& p3, const s_ellipse& current)
{
    const s_point twice = SCReal(2) * o;
    const s_point r1 = twice - p1;
    const s_point r2 = twice - p2;
    const s_point r3 = twice - p3;
    const quadratic_form reference = current.GetQuadraticForm();
    // When two given points mirror each other in o, their images add nothing new and four points
    // remain. These are the corners of a parallelogram about o, so the members of their pencil
    // share that centre and the reference can choose among them freely.
    if (SamePoint(r1, p2))
        return conic_through_four_points(p1, p2, p3, r3, reference);
    if (SamePoint(r1, p3))
        return conic_through_four_points(p1, p2, p3, r2, reference);
    if (SamePoint(r2, p3))
        return conic_through_four_points(p1, p2, p3, r1, reference);
    // Five of the six points fix the conic. Since p1, p2, r1 and r2 form a parallelogram about o,
    // the centre comes out right and r3 lies on the conic without being passed.
    return conic_through_five_points(p1, p2, p3, r1, r2);
}

s_ellipse central_conic_through_two_points(const s_point& o, const s_point& p1, const s_point& p2,
                                           const s_ellipse& current)
{
    const s_point twice = SCReal(2) * o;
    const s_point r1 = twice - p1;
    const s_point r2 = twice - p2;
    if (!SamePoint(r1, p2))
        return conic_through_four_points(p1, p2, r1, r2, current.GetQuadraticForm());
    // The points are mirror images in o: the foci keep their offset from the
    // centre. A conic without foci leaves them at the centre, which no
    // caller stores.
    s_point f1 = current.GetCentre();
    s_point f2 = f1;
    current.GetFoci(f1, f2);
    const s_vector offset = f1 - current.GetCentre();
    return central_conic_from_foci_and_point(o + offset, o - offset, p1, current.kind);
}

bool is_usable_conic(const s_ellipse& conic)
{
    SCReal largest(0);
    for (int i = 0; i < 6; ++i) {
        const SCReal v = conic.GetCoefficient(i);
        if (!v.IsFinite())
            return false;
        if (Fabs(v) > largest)
            largest = Fabs(v);
    }
    if (!(largest > kZeroTolerance))
        return false;
    // The points have to be finite even for a conic given by its coefficients; the distance tests
    // further down concern only one defined by points.
    for (const s_point* p : {&conic.point1, &conic.point2, &conic.point3})
        if (!p->x.IsFinite() || !p->y.IsFinite())
            return false;
    if (!conic.definedByPoints)
        return true;
    switch (conic.kind) {
    case s_ellipse::kEllipse:
    case s_ellipse::kHyperbola:
        return s_vector::Distance(conic.point1, conic.point2) > kZeroTolerance &&
               s_vector::Distance(conic.point1, conic.point3) > kZeroTolerance;
    case s_ellipse::kParabola:
        return s_vector::Distance(conic.point1, conic.point2) > kZeroTolerance;
    default:
        return true;
    }
}
