/*
 * Builds exact affine maps and applies them to vectors, points and lines. The builders at the end
 * write the forward and the inverse matrix from closed formulas, and everything after that relies
 * on the two matching: Invert merely swaps them, composition multiplies both, and lines are moved
 * by the inverse alone. Directions use the linear part, while points also take the translation.
 * The determinant and scale travel with the matrices and must be kept in step with them whenever
 * entries change.
 */
#include "geom/SymTransform.h"

#include <utility>

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/nary/SumRValue.h"
#include "geom/transform.h"

namespace {

// |det| at or below this gives the scale 0.
constexpr double kDegenerateDeterminant = 1e-12;

// The constant last row is stored too, so that products such as operator* can run as plain 3 x 3
// sums and still carry the translation along.
void FillRows(SymScalar (&m)[3][3], const SymVector& row0, const SymVector& row1, const SymVector& t)
{
    for (int j = 0; j < 2; ++j) {
        m[0][j] = row0.Component(j);
        m[1][j] = row1.Component(j);
    }
    m[0][2] = t.Component(0);
    m[1][2] = t.Component(1);
    m[2][0] = SymScalar(0);
    m[2][1] = SymScalar(0);
    m[2][2] = SymScalar(1);
}

void FillIdentity(SymScalar (&m)[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = SymScalar(i == j ? 1 : 0);
}

// The image keeps the unit mark only when the transform keeps lengths.
SymVector LinearImage(const SymScalar& x, const SymScalar& y, bool sourceIsUnit, const SymTransform& t)
{
    return SymVector(x, y, sourceIsUnit && t.Scale().IsOne());
}

// Whether the linear part is the identity by its very entries.
bool IsShiftOnly(const SymTransform& t)
{
    return t.Forward(0, 0).IsOne() && t.Forward(1, 1).IsOne() && t.Forward(0, 1).IsZero() &&
           t.Forward(1, 0).IsZero();
}

} // namespace

SymTransform::SymTransform() : m_det(1), m_scale(1)
{
    FillIdentity(m_forward);
    FillIdentity(m_inverse);
}

SymTransform::SymTransform(const SymTransform& other)
    : SymGeometry(other), m_det(other.m_det), m_scale(other.m_scale)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m_forward[i][j] = other.m_forward[i][j];
            m_inverse[i][j] = other.m_inverse[i][j];
        }
}

SymTransform& SymTransform::operator=(const SymTransform& other)
{
    SymGeometry::operator=(other);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m_forward[i][j] = other.m_forward[i][j];
            m_inverse[i][j] = other.m_inverse[i][j];
        }
    m_det = other.m_det;
    m_scale = other.m_scale;
    return *this;
}

// Nothing is derived or compared here: the inverse rows, det and scale must already belong to the
// forward rows, since later operations use them as given.
SymTransform::SymTransform(const SymVector& row0, const SymVector& row1, const SymVector& t,
                           const SymVector& inverseRow0, const SymVector& inverseRow1,
                           const SymVector& inverseT, const SymScalar& det, const SymScalar& scale)
    : m_det(det), m_scale(scale)
{
    FillRows(m_forward, row0, row1, t);
    FillRows(m_inverse, inverseRow0, inverseRow1, inverseT);
}

SymTransform::SymTransform(const SymVector& row0, const SymVector& row1, const SymVector& t,
                           const SymVector& inverseRow0, const SymVector& inverseRow1,
                           const SymVector& inverseT)
{
    FillRows(m_forward, row0, row1, t);
    FillRows(m_inverse, inverseRow0, inverseRow1, inverseT);
    UpdateScale();
}

void SymTransform::UpdateScale()
{
    m_det = m_forward[0][0] * m_forward[1][1] - m_forward[1][0] * m_forward[0][1];
    // The sign of the determinant stays in m_det and is dropped for the scale: det = -4 gives
    // scale 2. The threshold is tested on the numeric value, while the stored root stays symbolic.
    const SymScalar magnitude = Fabs(m_det);
    m_scale = magnitude.GetValue() > SCReal(kDegenerateDeterminant) ? Sqrt(magnitude) : SymScalar(0);
}

// Costs no matrix inversion, because the inverse is already at hand. With det 4 and scale 2 the
// result holds 1/4 and 1/2.
void SymTransform::Invert()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            std::swap(m_forward[i][j], m_inverse[i][j]);
    m_det = Reciprocal(m_det);
    m_scale = Reciprocal(m_scale);
}

SymTransform SymTransform::Inverse() const
{
    SymTransform result(*this);
    result.Invert();
    return result;
}

transform SymTransform::ToNumeric() const
{
    auto v = [](const SymScalar& x, const SymScalar& y) { return s_vector(x.GetValue(), y.GetValue()); };
    const auto& f = m_forward;
    const auto& n = m_inverse;
    // The linear part goes over by rows and the translation by its column, in the same argument
    // order as the exact constructors.
    return transform(v(f[0][0], f[0][1]), v(f[1][0], f[1][1]), v(f[0][2], f[1][2]), v(n[0][0], n[0][1]),
                     v(n[1][0], n[1][1]), v(n[0][2], n[1][2]));
}

// Leaves the translation out, as a direction does not change when the plane is shifted. The kind
// of the source is passed on so that LinearImage can decide about the unit mark.
SymVector SymTransform::ApplyToVector(const SymTransform& t, SymVector v)
{
    const SymScalar x = v.GetX();
    const SymScalar y = v.GetY();
    const auto& m = t.m_forward;
    return LinearImage((m[0][0] * x) + (m[0][1] * y), (m[1][0] * x) + (m[1][1] * y),
                       v.RepresentationKind() == SymBaseVector::kUnit, t);
}

SymPoint SymTransform::ApplyToPoint(const SymTransform& t, SymVector p)
{
    const SymVector image = ApplyToVector(t, p);
    if (!IsShiftOnly(t)) {
        SymPoint result(image.GetX(), image.GetY());
        // The in-place sum keeps the result a SymPoint; operator+ would return a plain SymVector.
        result += SymVector(t.m_forward[0][2], t.m_forward[1][2]);
        return result;
    }
    // A shift's terms are gathered with the point's, so that a point
    // shifted by the same vector step after step (a tile translated along a
    // row) keeps a formula of one size, x + k·u, rather than x + u + u + ...
    return SymPoint(SumRValue::GatherRepeatedTerms(image.GetX(), t.m_forward[0][2]),
                    SumRValue::GatherRepeatedTerms(image.GetY(), t.m_forward[1][2]));
}

// A point p' lies on the image when the inverse brings it back onto the line, so the coefficients
// are multiplied by the transposed inverse. Shifting x - 3 = 0 by (5, 0) uses the inverse
// translation -5: the constant becomes -5 - 3 = -8, giving x - 8 = 0.
SymLine SymTransform::ApplyToLine(const SymTransform& t, SymLine line)
{
    const SymScalar a = line.GetA();
    const SymScalar b = line.GetB();
    const auto& n = t.m_inverse;
    const SymScalar a2 = (n[0][0] * a) + (n[1][0] * b);
    const SymScalar b2 = (n[0][1] * a) + (n[1][1] * b);
    const SymScalar c2 = ((n[0][2] * a) + (n[1][2] * b)) + line.GetConstant();
    return SymLine(LinearImage(a2, b2, line.GetNormal().RepresentationKind() == SymBaseVector::kUnit, t), c2);
}

// The inverse of a product is the product of the inverses in reverse order, hence b before a in
// the second sum. Determinants and scales simply multiply, so UpdateScale is not needed.
SymTransform operator*(const SymTransform& a, const SymTransform& b)
{
    SymTransform result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SymScalar forward(0);
            SymScalar inverse(0);
            for (int k = 0; k < 3; ++k) {
                forward += a.m_forward[i][k] * b.m_forward[k][j];
                inverse += b.m_inverse[i][k] * a.m_inverse[k][j];
            }
            result.m_forward[i][j] = forward;
            result.m_inverse[i][j] = inverse;
        }
    result.m_scale = a.m_scale * b.m_scale;
    result.m_det = a.m_det * b.m_det;
    return result;
}

// --- Builders -----------------------------------------------------------------

SymTransform SymRotation(const SymScalar& c, const SymScalar& s)
{
    const SymVector zero(SymScalar(0), SymScalar(0));
    // The inverse of a rotation is its transpose. This, and the fixed determinant 1, hold only if
    // c^2 + s^2 = 1, which the caller must ensure.
    return SymTransform(SymVector(c, -s), SymVector(s, c), zero, SymVector(c, s), SymVector(-s, c), zero,
                        SymScalar(1), SymScalar(1));
}

SymTransform SymRotation(const SymScalar& angle)
{
    return SymRotation(Cos(angle), Sin(angle));
}

SymTransform SymRotate(const SymScalar& angle, const SymVector& centre)
{
    const SymScalar c = Cos(angle);
    const SymScalar s = Sin(angle);
    const SymScalar cx = centre.GetX();
    const SymScalar cy = centre.GetY();
    const SymScalar one(1);
    // The translation is the centre minus its rotated image, which keeps the centre fixed. For
    // centre (1, 0) and a quarter turn, c = 0 and s = 1 give t = (1, -1), and (1, 0) goes to (0,
    // 1) + (1, -1) = (1, 0).
    const SymVector t((cx * (one - c)) + (cy * s), (cy * (one - c)) - (cx * s));
    // The inverse turns by the opposite angle: the same formulas with the sine negated and the
    // cosine unchanged.
    const SymScalar ns = -s;
    const SymVector inverseT((cx * (one - c)) + (cy * ns), (cy * (one - c)) - (cx * ns));
    return SymTransform(SymVector(c, -s), SymVector(s, c), t, SymVector(c, -ns), SymVector(ns, c), inverseT,
                        one, one);
}

// The cosine is the dot product and the sine the cross product of v with u, so no angle is
// computed. For v = (1, 0) and u = (0, 1), c = 0 and s = 1, a quarter turn counterclockwise.
SymTransform SymRotationBetween(const SymVector& u, const SymVector& v)
{
    const SymScalar c = (u.GetX() * v.GetX()) + (u.GetY() * v.GetY());
    const SymScalar s = (u.GetY() * v.GetX()) - (u.GetX() * v.GetY());
    return SymRotation(c, s);
}

// Both factors must be nonzero for the inverse to exist. The constructor without det and scale is
// used, so factors 2 and 8 give det 16 and scale 4.
SymTransform SymScaling(const SymScalar& sx, const SymScalar& sy)
{
    const SymScalar zero(0);
    const SymVector origin(zero, zero);
    return SymTransform(SymVector(sx, zero), SymVector(zero, sy), origin, SymVector(Reciprocal(sx), zero),
                        SymVector(zero, Reciprocal(sy)), origin);
}

SymTransform SymScaling(const SymScalar& k)
{
    const SymScalar zero(0);
    const SymVector origin(zero, zero);
    const SymScalar inverse = Reciprocal(k);
    return SymTransform(SymVector(k, zero), SymVector(zero, k), origin, SymVector(inverse, zero),
                        SymVector(zero, inverse), origin, k * k, k);
}

// The translation centre (1 - k) keeps the centre fixed: with k = 2 and centre (3, 0) it is (-3,
// 0), and 3 goes to 6 - 3 = 3. The inverse is the same formula with 1/k.
SymTransform SymDilation(const SymScalar& k, const SymVector& centre)
{
    const SymScalar zero(0);
    const SymScalar one(1);
    const SymScalar inverse = Reciprocal(k);
    return SymTransform(SymVector(k, zero), SymVector(zero, k), centre * (one - k), SymVector(inverse, zero),
                        SymVector(zero, inverse), centre * (one - inverse), k * k, k);
}

SymTransform SymTranslation(const SymVector& v)
{
    const SymScalar zero(0);
    const SymScalar one(1);
    return SymTransform(SymVector(one, zero), SymVector(zero, one), v, SymVector(one, zero),
                        SymVector(zero, one), v.Negated(), one, one);
}

// Subtracts from a point p twice its offset along the normal n, 2 (n.p + c) n / |n|^2. For x - 3 =
// 0 the first row is (-1, 0) and the translation (6, 0), so x goes to 6 - x. A normal of length
// one skips the division, which keeps the formulas shorter.
SymTransform SymReflection(const SymLine& line, SymbolicConstructionContext* context)
{
    const SymScalar a = line.GetA();
    const SymScalar b = line.GetB();
    const SymScalar c = line.GetConstant();
    const SymScalar two(2);
    const SymScalar minusTwo = -two;
    const SymVector t((minusTwo * a) * c, (minusTwo * b) * c);
    const SymScalar ab = (minusTwo * a) * b;
    SymVector row0, row1;
    SymVector translation = t;
    const SymVector normal = line.GetNormal();
    if (normal.Length().IsOne()) {
        const SymScalar one(1);
        row0 = SymVector(one - ((two * a) * a), ab);
        row1 = SymVector(ab, one - ((two * b) * b));
    } else {
        SymScalar n = DotProduct(normal, normal);
        // Done before the reciprocal and the rows are formed, so that they all use the value the
        // context returns.
        if (context != nullptr)
            n = context->ValueOf(n, 0);
        const SymScalar inverse = Reciprocal(n);
        row0 = SymVector(n - ((two * a) * a), ab) * inverse;
        row1 = SymVector(ab, n - ((two * b) * b)) * inverse;
        translation = t * inverse;
    }
    return SymTransform(row0, row1, translation, row0, row1, translation, SymScalar(-1), SymScalar(1));
}
