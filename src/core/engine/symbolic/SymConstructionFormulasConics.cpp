// Conic formulas: central conics from their foci and conics through points,
// tangents with a given normal and the chords that lines cut.

#include "engine/construct/central_conic_routines.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/quadratic_form.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"

namespace {

// The form of six cached coefficient values.
quadratic_form NumericForm(const SymScalar (&c)[6])
{
    // The values are read in the order x², y², half xy, half x, half y, constant, which is the
    // order LinePairCoefficients writes.
    return quadratic_form(c[0].GetValue(), c[1].GetValue(), c[2].GetValue(), c[3].GetValue(), c[4].GetValue(),
                          c[5].GetValue());
}

// Below this a numeric determinant or factor counts as zero.
constexpr double kParallelTolerance = 1e-8;

} // namespace

// Here c is the whole distance between the foci and a the semi-axis along them. The centre is the
// midpoint, and v is the vertex at distance a from it towards f2. c must not be zero, since it
// divides the focal vector.
SymEllipse SymConstructionFormulas::CentralConicFromFoci(const SymPoint& f1, const SymPoint& f2,
                                                         const SymScalar& c, const SymScalar& a, int kind)
{
    const SymPoint m((f1 + f2) / SymScalar(2));
    const SymVector w = f2 - f1;
    const SymScalar half = c / SymScalar(2);
    // This is the signed square of the other semi-axis. With c = 6, a = 5 gives 25 - 9 = 16 for an
    // ellipse, while a = 2 gives 4 - 9 = -5 for a hyperbola.
    SymScalar s = a * a - half * half;
    SymScalar named = a;
    if (m_context != nullptr) {
        named = m_context->NameAsDistance(a, 1);
        s = m_context->NameAsDistance(s, 1);
    }
    // w has length c, so named / c scales it to length a. Foci (-3,0) and (3,0) with a = 5 give
    // (0,0) + 5/6 * (6,0) = (5,0).
    const SymPoint v(m + (named / c) * w);
    return SymEllipse(this, m, v, s, kind);
}

// r1 and r2 are the distances of one point of the conic from the foci. Their sum is 2a on an
// ellipse (kind 0) and their absolute difference is 2a on a hyperbola, so 7 and 3 give a = 5 or a
// = 2.
SymEllipse SymConstructionFormulas::CentralConicFromFocalDistances(const SymPoint& f1, const SymPoint& f2,
                                                                   const SymScalar& c, const SymScalar& r1,
                                                                   const SymScalar& r2, int kind)
{
    const SymScalar a = kind == 0 ? (r1 + r2) / SymScalar(2) : Fabs(r1 - r2) / SymScalar(2);
    return CentralConicFromFoci(f1, f2, c, a, kind);
}

SymEllipse SymConstructionFormulas::ParabolaFromFocusAndVertex(const SymPoint& focus, const SymPoint& vertex)
{
    return SymEllipse(this, focus, vertex);
}

// Multiplies the two line equations into one degenerate conic, stored as x², y², half xy, half x,
// half y, constant. The mixed terms are halved because the other formulas here read them as
// entries of a symmetric matrix. For x - 1 = 0 and y - 2 = 0 the result is 0, 0, 1/2, -1, -1/2, 2,
// that is xy - 2x - y + 2.
void SymConstructionFormulas::LinePairCoefficients(const SymLine& l1, const SymLine& l2, SymScalar (&c)[6])
{
    const SymScalar a1 = l1.GetA(), b1 = l1.GetB(), c1 = l1.GetConstant();
    const SymScalar a2 = l2.GetA(), b2 = l2.GetB(), c2 = l2.GetConstant();
    const SymScalar two(2);
    c[0] = a1 * a2;
    c[1] = b1 * b2;
    c[2] = (a1 * b2 + b1 * a2) / two;
    c[3] = (a1 * c2 + c1 * a2) / two;
    c[4] = (b1 * c2 + c1 * b2) / two;
    c[5] = c1 * c2;
}

// Combines the two pairs of opposite sides as l12*l34 - lambda*l23*l41. Each corner lies on one
// side of each pair, so both products vanish there whatever lambda is, and lambda is then chosen
// to make the conic pass through p5.
SymEllipse SymConstructionFormulas::ConicThroughQuadrilateralAndPoint(const SymLine& l12, const SymLine& l23,
                                                                      const SymLine& l34, const SymLine& l41,
                                                                      const SymPoint& p5)
{
    const auto value = [this, &p5](const SymLine& l) {
        return Named(DotProduct(SymVector(l.GetA(), l.GetB()), p5) + l.GetConstant());
    };
    const SymScalar e12 = value(l12), e23 = value(l23), e34 = value(l34), e41 = value(l41);
    // p5 must not lie on l23 or l41, or the divisor is zero. For the unit square with sides y, x -
    // 1, y - 1, x and p5 = (2,3), lambda is (3*2)/(1*2) = 3, and y(y-1) - 3x(x-1) is 6 - 6 = 0 at
    // p5.
    const SymScalar lambda = Named((e12 * e34) / (e23 * e41));
    SymScalar first[6], second[6];
    LinePairCoefficients(l12, l34, first);
    LinePairCoefficients(l23, l41, second);
    for (int i = 0; i < 6; ++i)
        first[i] = Named(first[i] - lambda * second[i]);
    return SymEllipse(this, first[0], first[1], first[2], first[3], first[4], first[5]);
}

SymEllipse SymConstructionFormulas::ConicThroughFivePoints(const SymPoint& p1, const SymPoint& p2,
                                                           const SymPoint& p3, const SymPoint& p4,
                                                           const SymPoint& p5)
{
    return ConicThroughQuadrilateralAndPoint(LineFromPointPair(p1, p2), LineFromPointPair(p2, p3),
                                             LineFromPointPair(p3, p4), LineFromPointPair(p4, p1), p5);
}

// Four corners leave one degree of freedom, so the factor of the second side pair stays a
// parameter t. It starts at a value computed from the drawn conic. Without a context t is a plain
// constant.
SymEllipse SymConstructionFormulas::ConicPencilWithParameter(const SymLine& l12, const SymLine& l23,
                                                             const SymLine& l34, const SymLine& l41,
                                                             const quadratic_form& drawn)
{
    SymScalar first[6], second[6];
    LinePairCoefficients(l12, l34, first);
    LinePairCoefficients(l23, l41, second);
    // Only numeric values go into this search, so t0 carries no symbolic link to the points. The
    // coefficients below stay symbolic in the lines and in t.
    const SCReal t0 = nearest_pencil_parameter(NumericForm(first), NumericForm(second), drawn);
    const SymScalar t = m_context != nullptr ? m_context->NewCurveParameter(t0) : SymScalar(t0);
    for (int i = 0; i < 6; ++i)
        first[i] = first[i] + t * second[i];
    return SymEllipse(this, first[0], first[1], first[2], first[3], first[4], first[5]);
}

SymEllipse SymConstructionFormulas::ConicThroughFourPoints(const SymPoint& p1, const SymPoint& p2,
                                                           const SymPoint& p3, const SymPoint& p4,
                                                           const quadratic_form& drawn)
{
    return ConicPencilWithParameter(LineFromPointPair(p1, p2), LineFromPointPair(p2, p3),
                                    LineFromPointPair(p3, p4), LineFromPointPair(p4, p1), drawn);
}

// Reflecting p in the centre x gives 2x - p, so x = (1,1) takes (3,2) to (-1,0). p1, p2 and their
// reflections form a parallelogram around x, and a central conic through its corners has its
// centre there. The reflection of p3 is therefore not needed.
SymEllipse SymConstructionFormulas::CentredConicThroughThreePoints(const SymPoint& x, const SymPoint& p1,
                                                                   const SymPoint& p2, const SymPoint& p3)
{
    const SymVector w = x * SymScalar(2);
    return ConicThroughFivePoints(p1, p2, p3, SymPoint(w - p1), SymPoint(w - p2));
}

SymEllipse SymConstructionFormulas::CentredConicThroughTwoPoints(const SymPoint& x, const SymPoint& p1,
                                                                 const SymPoint& p2,
                                                                 const quadratic_form& drawn)
{
    const SymVector w = x * SymScalar(2);
    // The order p1, p2, reflected p1, reflected p2 walks round the parallelogram, so the
    // consecutive pairs passed on are its sides and not its diagonals.
    return ConicThroughFourPoints(p1, p2, SymPoint(w - p1), SymPoint(w - p2), drawn);
}

// ---- Tangents and chords of conics

SymScalar SymConstructionFormulas::DirectionForm(const SymEllipse& conic, const SymScalar& p,
                                                 const SymScalar& q) const
{
    // Evaluates the conic's quadratic part along (-q, p), the direction of a line with normal (p,
    // q). A zero result means that direction is asymptotic, or parallel to the axis of a parabola.
    // The xy term is skipped when its coefficient is zero.
    const SymScalar two(2);
    SymScalar r = conic.Coefficient1() * Pow(q, two);
    r = r + conic.Coefficient2() * Pow(p, two);
    const SymScalar c3 = conic.Coefficient3();
    if (!c3.IsZero())
        r = r - ((two * p) * q) * c3;
    return r;
}

// Finds k so that nx*x + ny*y + k = 0 touches the conic. Tangency is quadratic in k when delta is
// not zero, and branch picks the root. For a parabola it becomes linear, so branch is ignored. A
// line is returned even on failure, so the caller must check fail first.
SymLine SymConstructionFormulas::TangentLineWithNormal(const SymEllipse& conic, const SymScalar& nx,
                                                       const SymScalar& ny, const SymScalar& s,
                                                       const SymScalar& r, int branch, int& fail)
{
    fail = 0;
    SymScalar k(0);
    // B is the half xy coefficient and C the y² one here; TangentBranch uses these two letters the
    // other way round.
    const SymScalar A = conic.Coefficient1(), C = conic.Coefficient2(), B = conic.Coefficient3();
    const SymScalar D = conic.Coefficient4(), E = conic.Coefficient5(), F = conic.Coefficient6();
    SymScalar delta = C * A - B * B;
    const SymScalar two(2);
    if (conic.Kind() != SymEllipse::kParabola && !(Fabs(delta.GetValue()) < SCReal(kParallelTolerance))) {
        SymScalar g = (((E * A) * ny + (D * C) * nx) - (E * B) * nx) - (D * B) * ny;
        // For a true tangent s * r must equal minus the determinant of the conic's matrix times
        // DirectionForm of the normal. For x² + y² - 4 and normal (1,0) it is 4, so w becomes 2
        // and k is -2 or 2. A negative product means no real tangent; its sign is flipped only so
        // that the root can still be evaluated.
        SymScalar w = s * r;
        if (w.GetValue() < SCReal(0)) {
            fail = 1;
            w = -w;
        }
        w = Sqrt(w);
        g = Named(g);
        w = Named(w);
        delta = Named(delta);
        k = branch < 1 ? (g - w) / delta : (g + w) / delta;
    } else {
        const SymScalar j = Named(A * ny - B * nx);
        const SymScalar h = Named(E * A - D * B);
        if (Fabs(j.GetValue()) < SCReal(kParallelTolerance) ||
            Fabs(h.GetValue()) < SCReal(kParallelTolerance)) {
            fail = 1;
        } else {
            // This is the constant term of the tangency equation multiplied by A, with A*C
            // replaced by B*B because delta is zero. For x² - y = 0 and normal (2,-1), the
            // numerator is -1, j is -1 and h is -1/2, so k = -1 and the tangent is 2x - y - 1 = 0.
            const SymScalar numerator =
                ((((-A * D * D * ny * ny + two * E * D * ny * nx * A) - A * E * E * nx * nx) +
                  A * A * F * ny * ny) +
                 B * B * F * nx * nx) -
                two * A * F * B * ny * nx;
            k = numerator / ((j * h) * two);
        }
    }
    return SymLine(nx, ny, k);
}

// s must be DirectionForm of this line's own a and b, and not zero. The normal need not have unit
// length, as numerators and s scale alike. For x² + y² - 25 and x - 3 = 0, s is 1 and the midpoint
// (3,0).
SymPoint SymConstructionFormulas::ChordMidpoint(const SymEllipse& conic, const SymLine& line,
                                                const SymScalar& s)
{
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar c1 = conic.Coefficient1(), c2 = conic.Coefficient2(), c3 = conic.Coefficient3();
    const SymScalar c4 = conic.Coefficient4(), c5 = conic.Coefficient5();
    const SymScalar ca = Named(c * a), cb = Named(c * b), ab = Named(b * a), bb = Named(b * b),
                    aa = Named(a * a);
    const SymScalar xn = Named((((-c2) * ca + c3 * cb) - c4 * bb) + c5 * ab);
    const SymScalar yn = Named((((-c1) * cb + c3 * ca) + c4 * ab) - c5 * aa);
    return SymPoint(xn / s, yn / s);
}

// Returns the multiple of (-b, a) that leads from the chord's midpoint to an end, which is a
// length only for a unit normal. It sets fail but never clears it, so the caller must zero it
// beforehand.
SymScalar SymConstructionFormulas::HalfChordParameter(const SymEllipse& conic, const SymLine& line,
                                                      const SymScalar& s, int* fail)
{
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar c1 = conic.Coefficient1(), c2 = conic.Coefficient2(), c3 = conic.Coefficient3();
    const SymScalar c4 = conic.Coefficient4(), c5 = conic.Coefficient5(), c6 = conic.Coefficient6();
    const SymScalar two(2);
    const SymScalar D = (-c2) * c1 * c * c + c3 * c3 * c * c + two * c4 * c2 * c * a - two * c4 * c3 * c * b +
                        c4 * c4 * b * b + two * c5 * c1 * c * b - two * c5 * c3 * c * a -
                        two * c5 * c4 * b * a + c5 * c5 * a * a - s * c6;
    // A negative value means the line misses the conic, and zero means it touches. For x² + y² -
    // 25 and x - 3 = 0, D is -9 + 25 = 16 and the result 4.
    if (D.GetValue() < SCReal(0)) {
        *fail = 1;
        return SymScalar(0);
    }
    return Sqrt(Named(D)) / s;
}

void SymConstructionFormulas::LineConicIntersection(const SymEllipse& conic, const SymLine& line,
                                                    SymPoint* first, SymPoint* second, int* fail)
{
    const SymScalar a = line.GetA(), b = line.GetB();
    const SymScalar s = Named(DirectionForm(conic, a, b));
    const SymPoint m = ChordMidpoint(conic, line, s);
    *fail = 0;
    // On failure the function returns with first and second untouched. Otherwise, in the example
    // with midpoint (3,0) and h = 4, the ends are (3,4) and (3,-4).
    SymScalar h = HalfChordParameter(conic, line, s, fail);
    if (*fail != 0)
        return;
    h = Named(h);
    const SymVector w(-b * h, a * h);
    *first = SymPoint(m + w);
    *second = SymPoint(m - w);
}

// Takes half the gradient of the conic at p and reports on which side of it the line's vector
// lies. A zero cross product counts as -1.
int SymConstructionFormulas::LineConicBranchValue(const s_point& p, const s_line& line,
                                                  const s_ellipse& conic)
{
    SCReal c[6];
    conic.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    const s_vector g(c[0] * p.x + c[2] * p.y + c[3], c[2] * p.x + c[1] * p.y + c[4]);
    return Cross(g, line.GetVector()) > SCReal(0) ? 1 : -1;
}

int SymConstructionFormulas::TangentBranch(const s_ellipse& conic, const s_point& p, const s_line& line)
{
    // In this order B is the y² coefficient and C the half xy one.
    SCReal A, B, C, D, E, F;
    conic.GetCoefficients(A, B, C, D, E, F);
    // The diameter through P, pointed from P towards the point M where the
    // polar of P crosses it: the polar there is Q(P) + t (g . axis) = 0,
    // with g half the gradient at P. The touching points are M plus and
    // minus a vector along the polar, so they lie on either side of it.
    s_vector axis = conic.kind == s_ellipse::kParabola ? conic.point2 - conic.point1 : p - conic.GetCentre();
    const s_vector g(A * p.x + C * p.y + D, C * p.x + B * p.y + E);
    const SCReal atP = g.x * p.x + g.y * p.y + D * p.x + E * p.y + F;
    // The polar is met at t = -Q(P) / (g . axis). When the product is positive t is negative, so
    // the axis has to be reversed to point towards M.
    if (atP * s_vector::Dot(g, axis) > SCReal(0))
        axis = -axis;
    // The pole of the line, homogeneous: the adjugate of the conic's matrix
    // times the line's coefficients. For a tangent it is the touching
    // point; for any line through P it lies on the polar of P.
    const SCReal a = line.n.x, b = line.n.y, c = line.c;
    const SCReal xx = B * F - E * E, xy = D * E - C * F, xw = C * E - B * D;
    const SCReal yy = A * F - D * D, yw = C * D - A * E, ww = A * B - C * C;
    const SCReal x = xx * a + xy * b + xw * c;
    const SCReal y = xy * a + yy * b + yw * c;
    // w is zero when the line's pole is at infinity, as for a line through the centre. That is why
    // the difference below is kept multiplied by w instead of dividing.
    const SCReal w = xw * a + yw * b + ww * c;
    // w times (pole - P); the sign of w undoes the factor.
    const s_vector toPole(x - w * p.x, y - w * p.y);
    // For x² + y² = 25, P = (7,1) and the tangent 3x + 4y - 25 = 0, axis becomes (-7,-1), w is -25
    // and toPole is (100,-75). The cross product is -625, so side is -1, and the negative w turns
    // the result into 1.
    const int side = Cross(toPole, axis) > SCReal(0) ? 1 : -1;
    // Negating all the line's coefficients flips both toPole and w, so for nonzero w and cross
    // product the result does not depend on how the line is oriented.
    return w > SCReal(0) ? side : -side;
}
