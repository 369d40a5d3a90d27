/*
 * Builds affine maps of the plane as pairs of matrices and applies them to vectors, points, lines,
 * circles and boxes. The factories write both matrices directly, and maps such as RotationAbout or
 * Reflection are products of simpler ones. Points are carried by the forward matrix, lines by the
 * inverse and radii by the scale. The scale is derived from the forward matrix, so code that
 * changes that matrix must call UpdateScale afterwards.
 */
#include "geom/transform.h"

#include "geom/numeric_primitives.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_region.h"

#include <utility>

namespace {

const SCReal kZeroTolerance(1e-12);

transform::Matrix Identity()
{
    transform::Matrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = SCReal(i == j ? 1 : 0);
    return m;
}

transform::Matrix Product(const transform::Matrix& a, const transform::Matrix& b)
{
    transform::Matrix p;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCReal sum(0);
            for (int k = 0; k < 3; ++k)
                sum = sum + a[i][k] * b[k][j];
            p[i][j] = sum;
        }
    }
    return p;
}

// A linear map given by its rows and the rows of its inverse.
transform Linear(const s_vector& r0, const s_vector& r1, const s_vector& ir0, const s_vector& ir1)
{
    const s_vector zero;
    return transform(r0, r1, zero, ir0, ir1, zero);
}

} // namespace

transform::transform() : forward(Identity()), inverse(Identity()), det(1), scale(1) {}

transform::transform(const s_vector& r0, const s_vector& r1, const s_vector& t, const s_vector& ir0,
                     const s_vector& ir1, const s_vector& it)
    : forward{{{r0.x, r0.y, t.x}, {r1.x, r1.y, t.y}, {SCReal(0), SCReal(0), SCReal(1)}}},
      inverse{{{ir0.x, ir0.y, it.x}, {ir1.x, ir1.y, it.y}, {SCReal(0), SCReal(0), SCReal(1)}}}
{
    UpdateScale();
}

void transform::UpdateScale()
{
    det = forward[0][0] * forward[1][1] - forward[1][0] * forward[0][1];
    const SCReal magnitude = Fabs(det);
    // The determinant is the factor for areas, so its root is the factor for lengths: Scaling(2,
    // 8) has determinant 16 and scale 4.
    scale = magnitude > kZeroTolerance ? Sqrt(magnitude) : SCReal(0);
}

void transform::Invert()
{
    std::swap(forward, inverse);
    // The determinant belongs to the matrix that was just swapped in, so it must be taken again: a
    // doubling with scale 2 becomes a halving with scale 0.5.
    UpdateScale();
}

transform transform::Inverse() const
{
    transform t(*this);
    t.Invert();
    return t;
}

transform operator*(const transform& A, const transform& B)
{
    transform result;
    result.forward = Product(A.forward, B.forward);
    // B acts first, so undoing the product has to undo A first; hence the reversed order.
    result.inverse = Product(B.inverse, A.inverse);
    result.UpdateScale();
    return result;
}

transform transform::RotationFromCosSin(const SCReal& c, const SCReal& s)
{
    // The inverse is written as the transpose, which holds only when c * c + s * s is 1. The
    // caller must supply such a pair.
    return Linear(s_vector(c, -s), s_vector(s, c), s_vector(c, s), s_vector(-s, c));
}

transform transform::Rotation(const SCReal& angle)
{
    return RotationFromCosSin(Cos(angle), Sin(angle));
}

transform transform::RotationToFrom(const s_vector& to, const s_vector& from)
{
    // For unit vectors d is the cosine of the turn and k its negated sine. Taking (1, 0) onto (0,
    // 1) gives d = 0 and k = -1, hence the rows (0, -1) and (1, 0), a quarter turn
    // counter-clockwise.
    const SCReal d = s_vector::Dot(to, from);
    const SCReal k = Cross(to, from);
    return Linear(s_vector(d, k), s_vector(-k, d), s_vector(d, -k), s_vector(k, d));
}

transform transform::Scaling(const SCReal& sx, const SCReal& sy)
{
    const SCReal zero(0);
    return Linear(s_vector(sx, zero), s_vector(zero, sy), s_vector(SCReal(1) * sx.Reciprocal(), zero),
                  s_vector(zero, SCReal(1) * sy.Reciprocal()));
}

transform transform::UniformScaling(const SCReal& s)
{
    return Scaling(s, s);
}

transform transform::Translation(const s_vector& v)
{
    const s_vector e1(SCReal(1), SCReal(0));
    const s_vector e2(SCReal(0), SCReal(1));
    return transform(e1, e2, v, e1, e2, -v);
}

transform transform::ReflectionInYAxis()
{
    const s_vector r0(SCReal(-1), SCReal(0));
    const s_vector r1(SCReal(0), SCReal(1));
    // A reflection undoes itself, so the same rows serve as forward and inverse.
    return Linear(r0, r1, r0, r1);
}

transform transform::ReflectionInXAxis()
{
    const s_vector r0(SCReal(1), SCReal(0));
    const s_vector r1(SCReal(0), SCReal(-1));
    return Linear(r0, r1, r0, r1);
}

transform transform::RotationAbout(const SCReal& angle, const s_point& centre)
{
    const transform toOrigin = Translation(-centre);
    // Products read from right to left: move the centre to the origin, rotate there, then move
    // back. The centre itself stays fixed.
    return toOrigin.Inverse() * Rotation(angle) * toOrigin;
}

transform transform::DilationAbout(const SCReal& factor, const s_point& centre)
{
    const transform toOrigin = Translation(-centre);
    return toOrigin.Inverse() * UniformScaling(factor) * toOrigin;
}

transform transform::LineToYAxis(const s_line& line)
{
    const s_point p = line.GetPointNearestOrigin();
    // The translation must act first, so that the line passes through the origin before it is
    // turned. The rotation has the rows (n.x, n.y) and (-n.y, n.x), which send a unit normal to
    // (1, 0).
    return RotationFromCosSin(line.n.x, -line.n.y) * Translation(-p);
}

transform transform::Reflection(const s_line& line)
{
    const transform M = LineToYAxis(line);
    const transform N = M.Inverse();
    // Carries the line onto the y axis, flips x there and carries the result back.
    return N * ReflectionInYAxis() * M;
}

transform transform::LineOntoLine(s_line L1, s_line L2)
{
    int parallel = 0;
    const s_point crossing = intersect_lines(L1, L2, parallel, s_point::Origin());
    if (parallel == 0)
        return RotationAbout(AngleBetween(L1, L2), crossing);
    // With equal normals, the lines x = 1 (c = -1) and x = 3 (c = -3) give a shift of 2 along the
    // normal. With opposite normals the constants have opposite signs too: x = 1 written as -x + 1
    // = 0 gives (-3 - 1) / 2 = -2, which is the mirror x = 2.
    if (s_vector::Dot(L1.n, L2.n) > SCReal(0))
        return Translation((L1.c - L2.c) * L1.n);
    // Opposite normals: reflect in the parallel halfway between the lines.
    return Reflection(s_line(L2.n, (L2.c - L1.c) * SCReal(0.5)));
}

s_vector transform::ApplyToVector(const transform& T, const s_vector& v)
{
    // The translation column is left out because a displacement does not depend on where it
    // starts.
    const Matrix& m = T.forward;
    return s_vector(m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y);
}

s_point transform::ApplyToPoint(const transform& T, const s_point& p)
{
    return ApplyToVector(T, p) + s_vector(T.forward[0][2], T.forward[1][2]);
}

s_line transform::ApplyToLine(const transform& T, const s_line& line)
{
    // The image of the row (a, b, c) is (a, b, c) times the inverse.
    const Matrix& i = T.inverse;
    const SCReal& a = line.n.x;
    const SCReal& b = line.n.y;
    s_vector n(i[0][0] * a + i[1][0] * b, i[0][1] * a + i[1][1] * b);
    // Moving the line x - 1 = 0 by (3, 0) uses the inverse entry -3, so c becomes -3 - 1 = -4, the
    // line x = 4.
    SCReal c = (i[0][2] * a + i[1][2] * b) + line.c;
    // The length has to be taken before Normalize, because the constant must be divided by the
    // same length as the normal or the line would shift. If the length is 0, the normal becomes
    // (1, 0) and c is left undivided.
    const SCReal length = n.Length();
    n.Normalize();
    if (Fabs(length) > kZeroTolerance)
        c = c * length.Reciprocal();
    return s_line(n, c);
}

s_circle transform::ApplyToCircle(const transform& T, s_circle circle)
{
    return s_circle(ApplyToPoint(T, circle.centre), Fabs(T.GetScale() * circle.radius));
}

s_region transform::ApplyToRegion(const transform& T, const s_region& box)
{
    const s_point first = ApplyToPoint(T, s_point(box.minX, box.maxY));
    // The box starts as a single mapped corner and grows by the other three. All four are needed,
    // since after a rotation an extreme may come from a different corner than before.
    s_region image(first, first);
    image.Extend(ApplyToPoint(T, s_point(box.maxX, box.maxY)));
    image.Extend(ApplyToPoint(T, s_point(box.maxX, box.minY)));
    image.Extend(ApplyToPoint(T, s_point(box.minX, box.minY)));
    return image;
}
