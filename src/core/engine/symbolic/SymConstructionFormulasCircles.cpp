// Exact circles fixed by three distances, tangencies or incidences: the
// condition rows on (x, y, r), their solvers, and the sub-cases by the kinds
// of the three given objects. Every choice between candidates is taken on
// the cached numbers of the current figure.

#include "algebra/SymMatrix.h"
#include "engine/construct/construct_c_d_d_d.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace {

// Start value for rows and solutions that a later call fills in.
const SymVector3D kZeroTriple(SymScalar(0), SymScalar(0), SymScalar(0));

SymCircle CircleOf(const SymVector3D& o)
{
    return SymCircle(o);
}

// The choice among the solver's candidates: a single one unless its radius
// is negative, of two the positive ones, of two positive ones the one whose
// orientation agrees with the drawn branch. flag 1 when none is admissible.
template <class Orientation>
SymCircle ChooseCandidate(int count, const SymVector3D& o1, const SymVector3D& o2, int branch, int& flag,
                          Orientation&& orientationOfFirst)
{
    // Stays default-constructed whenever flag ends as 1, so callers must test flag before using
    // the circle.
    SymCircle result;
    flag = 0;
    if (count <= 0) {
        flag = 1;
    } else if (count == 1) {
        // A single candidate may have radius zero, whereas of two candidates only strictly
        // positive radii count.
        if (o1.Z().GetValue() < SCReal(0))
            flag = 1;
        else
            result = CircleOf(o1);
    } else if (o1.Z().GetValue() > SCReal(0)) {
        // The orientation is evaluated only when both radii are positive. An orientation of -1
        // with branch 1 gives a negative product and takes the second; a branch of 0 takes the
        // first.
        if (o2.Z().GetValue() > SCReal(0))
            result = orientationOfFirst() * branch >= 0 ? CircleOf(o1) : CircleOf(o2);
        else
            result = CircleOf(o1);
    } else if (o2.Z().GetValue() > SCReal(0)) {
        result = CircleOf(o2);
    } else {
        flag = 1;
    }
    return result;
}

// The value is not divided by the normal's length, so it is a distance only for a unit normal,
// while its sign always tells the side.
SCReal Evaluate(const s_line& line, const s_point& p)
{
    return line.n.x * p.x + line.n.y * p.y + line.c;
}

} // namespace

void SymConstructionFormulas::LineConditionRow(const SymLine& line, const SymScalar& d, int f, int s,
                                               SymVector3D& row, SymScalar& k) const
{
    const SymVector n = line.GetNormal();
    const SymScalar m = n.Length();
    // Multiplying the condition by the normal's length m avoids normalising the line. For 2y = 0
    // with d = 1 and s = 1 the row is (0, 2, -2) and k is 2, which says y = r + 1.
    row = SymVector3D(n.GetX(), n.GetY(), SymScalar(-s) * m);
    // f is only compared with zero, so -1 and 1 give the same row; the side comes from s alone.
    if (f == 0)
        row.SetZ(SymScalar(0));
    k = ((SymScalar(s) * d) * m) - line.GetConstant();
}

SymVector3D SymConstructionFormulas::SolveLinear3(const SymVector3D& row1, const SymScalar& k1,
                                                  const SymVector3D& row2, const SymScalar& k2,
                                                  const SymVector3D& row3, const SymScalar& k3)
{
    DenseMatrix A(3, 3);
    DenseMatrix B(3, 1);
    const SymVector3D* rows[] = {&row1, &row2, &row3};
    const SymScalar* ks[] = {&k1, &k2, &k3};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            A.At(i, j) = rows[i]->Component(j);
        B.At(i, 0) = *ks[i];
    }
    // The determinant divides all three unknowns, so it is named once. It is zero when the rows
    // are linearly dependent.
    const SymScalar delta = Named(A.Determinant());
    SymScalar u[3];
    for (int j = 0; j < 3; ++j)
        u[j] = ColumnReplacedMatrix(A, j, B, 0).Determinant() / delta;
    return SymVector3D(u[0], u[1], u[2]);
}

void SymConstructionFormulas::IntersectTwoPlanes(const SymVector3D& row1, const SymScalar& k1,
                                                 const SymVector3D& row2, const SymScalar& k2,
                                                 SymVector3D& p0, SymVector3D& d)
{
    // The direction of the common line is perpendicular to both rows.
    const SymVector3D cross = CrossProduct(row1, row2);
    d = SymVector3D(Named(cross.X()), Named(cross.Y()), Named(cross.Z()));
    const SymScalar A = Named(DotProduct(row1, row1));
    const SymScalar B = Named(DotProduct(row2, row2));
    const SymScalar C = Named(DotProduct(row1, row2));
    // delta equals the squared length of the cross product, so it vanishes exactly when the rows
    // are parallel and the planes have no single common line.
    const SymScalar delta = Named(A * B - Pow(C, SymScalar(2)));
    const SymScalar alpha = Named((B * k1 - C * k2) / delta);
    const SymScalar beta = Named((A * k2 - C * k1) / delta);
    // A combination of the rows is perpendicular to d, which makes it the point nearest the
    // origin. Rows (1, 0, 0) with 2 and (1, 1, 0) with 5 give delta 1, alpha -1 and beta 3, hence
    // (2, 3, 0).
    const SymVector3D p = alpha * row1 + beta * row2;
    p0 = SymVector3D(Named(p.X()), Named(p.Y()), Named(p.Z()));
}

int SymConstructionFormulas::SolveWithCylinder(const SymVector3D& row1, const SymScalar& k1,
                                               const SymVector3D& row2, const SymScalar& k2,
                                               const SymVector& c, const SymScalar& rho, SymVector3D& o1,
                                               SymVector3D& o2, const int& status, bool singleRoot)
{
    SymVector3D p0 = kZeroTriple, d = kZeroTriple;
    IntersectTwoPlanes(row1, k1, row2, k2, p0, d);
    // Callers pass their own flag as status, so a flag left non-zero from earlier work yields no
    // candidates.
    if (status != 0)
        return 0;
    const SymVector w(p0.X() - c.GetX(), p0.Y() - c.GetY());
    const SymVector e(d.X(), d.Y());
    // Putting p0 + t d into |(x, y) - c| = rho leaves a quadratic in t; its coefficients follow
    // from w + t e, the offset from the cylinder's axis.
    const SymScalar a = Named(DotProduct(e, e));
    const SymScalar b = Named(DotProduct(w, e) * SymScalar(2));
    const SymScalar c0 = Named(DotProduct(w, w) - rho * rho);
    SymScalar t1(0), t2(0);
    const int n = m_solver.SolveQuadratic(a, b, c0, t1, t2, singleRoot, true);
    t1 = Named(t1);
    t2 = Named(t2);
    // Both points are formed even when n is below 2, so the returned count decides which of them
    // may be used.
    o1 = p0 + t1 * d;
    o2 = p0 + t2 * d;
    return n;
}

int SymConstructionFormulas::SolveWithCone(const SymVector3D& row1, const SymScalar& k1,
                                           const SymVector3D& row2, const SymScalar& k2, const SymVector3D& q,
                                           const SymScalar& k, SymVector3D& o1, SymVector3D& o2,
                                           const int& status, bool singleRoot)
{
    SymVector3D p0 = kZeroTriple, d = kZeroTriple;
    IntersectTwoPlanes(row1, k1, row2, k2, p0, d);
    if (status != 0)
        return 0;
    const SymScalar u = Named(p0.X() - q.X());
    const SymScalar v = Named(p0.Y() - q.Y());
    const SymVector w(u, v);
    const SymScalar h = Named(p0.Z() - q.Z());
    const SymVector E(d.X(), d.Y());
    const SymScalar e = d.Z();
    // The squared radius term on the right is moved over and subtracted from each coefficient. a
    // is zero when the line is as steep as the cone, and the equation is then linear in t.
    const SymScalar a = Named(DotProduct(E, E) - e * e);
    const SymScalar b = Named(DotProduct(w, E) * SymScalar(2) - (e * h) * SymScalar(2));
    const SymScalar c0 = Named((DotProduct(w, w) - h * h) - k * k);
    SymScalar t1(0), t2(0);
    const int n = m_solver.SolveQuadratic(a, b, c0, t1, t2, singleRoot, true);
    t1 = Named(t1);
    t2 = Named(t2);
    o1 = p0 + t1 * d;
    o2 = p0 + t2 * d;
    return n;
}

int SymConstructionFormulas::SolveCircleConditions(const SymVector3D& row1, const SymScalar& k1,
                                                   const SymVector3D& row2, const SymScalar& k2,
                                                   SymVector3D q, const SymScalar& k, int flag,
                                                   SymVector3D& o1, SymVector3D& o2, const int& status,
                                                   bool singleRoot)
{
    if (flag != 0) {
        // Callers pass -t as the third component, so r - flag (-t) is r + flag t, whose square
        // equals (t + flag r)^2 for flag 1 or -1. With t = 3 and flag -1 this is (r - 3)^2. q is a
        // copy, so the change stays local.
        q.SetZ(SymScalar(flag) * q.Z());
        return SolveWithCone(row1, k1, row2, k2, q, k, o1, o2, status, singleRoot);
    }
    const SymVector c(q.X(), q.Y());
    // Without the radius in the condition the centre keeps a fixed distance from the given point,
    // and the cone becomes a cylinder.
    const SymScalar rho = Sqrt(Named(q.Z() * q.Z() + k * k));
    return SolveWithCylinder(row1, k1, row2, k2, c, rho, o1, o2, status, singleRoot);
}

int SymConstructionFormulas::OrientationSign(const SymPoint& p0, const SymPoint& p1, const SymPoint& p2) const
{
    const SymLine line = LineFromPointPair(p0, p1);
    // The normal is the left normal of p0 to p1, so (0, 0), (1, 0) and (0, 1) give 1. Only the
    // current value decides, and no expression is kept.
    const SymScalar v = DotProduct(line.GetNormal(), p2 - p0);
    return v.GetValue() < SCReal(0) ? -1 : 1;
}

int SymConstructionFormulas::CrossingSideSign(const SymPoint& p, const SymLine& l1, const SymLine& l2,
                                              const SymPoint& q)
{
    const SymPoint x = LineIntersection(l1, l2);
    // A positive product means that q and the crossing lie in the same half plane seen from p; a
    // right angle counts as positive. The lines must cross.
    const SymScalar v = DotProduct(x - p, q - p);
    return v.GetValue() < SCReal(0) ? -1 : 1;
}

SymCircle SymConstructionFormulas::CircleFromTwoCentresAndLine(
    const SymPoint& p1, const SymScalar& t1, int b1, const SymPoint& p2, const SymScalar& t2, int b2,
    const SymLine& line, const SymScalar& t3, int b3, int s3, int branch, int& flag, bool singleRoot)
{
    const SymVector e = p2 - p1;
    const SymScalar two(2);
    // Subtracting the squared conditions |X - P1| = t1 + b1 r and |X - P2| = t2 + b2 r leaves a
    // linear row, because the r^2 terms cancel when b1 and b2 have equal magnitude. Centres (0, 0)
    // and (4, 0) with equal distances and signs give 8x = 16.
    const SymVector3D row1(two * e.GetX(), two * e.GetY(), two * (SymScalar(b2) * t2 - SymScalar(b1) * t1));
    const SymScalar k1 = Named((t1 - t2) * (t1 + t2) + DotProduct(e, p2 + p1));
    SymVector3D row2 = kZeroTriple;
    SymScalar k2;
    LineConditionRow(line, t3, b3, s3, row2, k2);
    // The difference has used up one quadratic condition, so the second centre's own condition is
    // still needed to fix the point on the common line.
    const SymVector3D q(p2.GetX(), p2.GetY(), -t2);
    SymVector3D o1 = kZeroTriple, o2 = kZeroTriple;
    // flag is read here as the status before ChooseCandidate rewrites it, so it must be 0 on
    // entry.
    const int n = SolveCircleConditions(row1, k1, row2, k2, q, SymScalar(0), b2, o1, o2, flag, singleRoot);
    return ChooseCandidate(n, o1, o2, branch, flag,
                           [&] { return OrientationSign(p1, p2, SymPoint(o1.X(), o1.Y())); });
}

void SymConstructionFormulas::CircleThroughPointOnLine(const SymPoint& a, const SymLine& l1, int s1,
                                                       const SymLine& l2, int s2, SymCircle& c1,
                                                       SymCircle& c2, int& flag)
{
    // A circle through a with its centre on l1 touches the perpendicular to l1 at a. Its centre is
    // therefore equally far from t and l2 and lies on one of their bisectors.
    const SymLine t(l1.GetNormal().Perpendicular(), a);
    // When t and l2 are parallel, that is l1 and l2 perpendicular, the bisectors have no crossing
    // to pass through. c1 and c2 are then left alone; on success flag is not written.
    if (Fabs(Cross(t.ToNumeric().n, l2.ToNumeric().n)) < SCReal(1e-6)) {
        flag = 1;
        return;
    }
    const SymLine m1 = AngleBisectorLine(t, s1, l2, s2, false, SymPoint());
    const SymLine m2 = AngleBisectorLine(t, -s1, l2, s2, false, SymPoint());
    SymCircle* out[] = {&c1, &c2};
    const SymLine* bisectors[] = {&m1, &m2};
    for (int i = 0; i < 2; ++i) {
        const SymPoint k = LineIntersection(*bisectors[i], l1);
        SymScalar rho = SignedDistance(k, t);
        // The sign is settled on the current figure, which keeps the radius a plain expression
        // without an absolute value.
        if (rho.GetValue() < SCReal(0))
            rho = -rho;
        *out[i] = SymCircle(k, rho);
    }
}

SymCircle SymConstructionFormulas::CircleFromCentreAndTwoLines(const SymPoint& p, const SymScalar& t, int b,
                                                               const SymLine& l1, const SymScalar& t1, int b1,
                                                               int s1, bool onL1, const SymLine& l2,
                                                               const SymScalar& t2, int b2, int s2, bool onL2,
                                                               int branch, int& flag, bool singleRoot)
{
    // With all distances zero and the point on one of the lines, the centre is sought on that line
    // directly instead of through the quadratic.
    if (t.IsZero() && t1.IsZero() && t2.IsZero() && (onL1 || onL2)) {
        SymCircle c1, c2;
        if (onL1)
            CircleThroughPointOnLine(p, l1, s1, l2, s2, c1, c2, flag);
        else
            CircleThroughPointOnLine(p, l2, s2, l1, s1, c1, c2, flag);
        // A flag of 1 means perpendicular lines, and control falls through to the general
        // solution.
        if (flag == 0)
            return CrossingSideSign(p, l1, l2, c1.Centre()) * branch >= 0 ? c1 : c2;
    }
    // The shortcut may have left flag at 1, and the solver below would read that as a status and
    // return no candidates.
    flag = 0;
    SymVector3D row1 = kZeroTriple, row2 = kZeroTriple;
    SymScalar k1, k2;
    LineConditionRow(l1, t1, b1, s1, row1, k1);
    LineConditionRow(l2, t2, b2, s2, row2, k2);
    const SymVector3D q(p.GetX(), p.GetY(), -t);
    SymVector3D o1 = kZeroTriple, o2 = kZeroTriple;
    const int n = SolveCircleConditions(row1, k1, row2, k2, q, SymScalar(0), b, o1, o2, flag, singleRoot);
    // The side test matches the one in the shortcut, so branch has the same meaning on both paths.
    return ChooseCandidate(n, o1, o2, branch, flag,
                           [&] { return CrossingSideSign(p, l1, l2, SymPoint(o1.X(), o1.Y())); });
}

SymCircle SymConstructionFormulas::CircleFromThreeLines(const SymLine& l1, const SymScalar& t1, int b1,
                                                        int s1, const SymLine& l2, const SymScalar& t2,
                                                        int b2, int s2, const SymLine& l3,
                                                        const SymScalar& t3, int b3, int s3, const int&)
{
    SymVector3D row1 = kZeroTriple, row2 = kZeroTriple, row3 = kZeroTriple;
    SymScalar k1, k2, k3;
    LineConditionRow(l1, t1, b1, s1, row1, k1);
    LineConditionRow(l2, t2, b2, s2, row2, k2);
    LineConditionRow(l3, t3, b3, s3, row3, k3);
    // Three lines give three linear rows, so there is one solution and no choice by branch; the
    // radius sign is not checked. For x = 0, y = 0 and 3x + 4y = 12 with sides 1, 1 and -1, the
    // last row is 3x + 4y + 5r = 12, which gives x = y = r = 1.
    return CircleOf(SolveLinear3(row1, k1, row2, k2, row3, k3));
}

SymScalar TwiceTriangleArea(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3)
{
    const SymScalar x1 = p1.GetX(), y1 = p1.GetY();
    const SymScalar x2 = p2.GetX(), y2 = p2.GetY();
    const SymScalar x3 = p3.GetX(), y3 = p3.GetY();
    // The signed sum is negative for counter-clockwise points: (0, 0), (4, 0), (0, 3) give -12,
    // returned as 12.
    const SymScalar a = ((((y1 * x2 - y1 * x3) - y2 * x1) + y2 * x3) + y3 * x1) - y3 * x2;
    return a.GetValue() < SCReal(0) ? -a : a;
}

SymCircle SymConstructionFormulas::CircleThroughThreePoints(const SymPoint& p1, const SymPoint& p2,
                                                            const SymPoint& p3)
{
    const SymLine b13 = PerpendicularBisectorLine(p1, p3);
    const SymLine b23 = PerpendicularBisectorLine(p2, p3);
    const SymPoint m = LineIntersection(b13, b23);
    // The circumradius is the product of the sides over four times the area, so the doubled area
    // is doubled again. Sides 3, 4 and 5 give 60 / 24 = 2.5. Collinear points make q zero.
    const SymScalar q = Named(TwiceTriangleArea(p1, p2, p3) * SymScalar(2));
    const SymScalar r = ((Distance(p1, p2) * Distance(p2, p3)) * Distance(p1, p3)) / q;
    return SymCircle(m.GetX(), m.GetY(), r);
}

SymCircle SymConstructionFormulas::CircleFromThreeCentres(const SymPoint& p1, const SymScalar& t1, int nb1,
                                                          const SymPoint& p2, const SymScalar& t2, int nb2,
                                                          const SymPoint& p3, const SymScalar& t3, int nb3,
                                                          int branch, int& flag, bool touching)
{
    // The solver conditions use t + b r, so the negated coefficients are turned back first.
    const int b1 = -nb1, b2 = -nb2, b3 = -nb3;
    const SymVector d1 = p2 - p1;
    const SymVector d2 = p3 - p2;
    const SymScalar two(2);
    const SymVector3D row1(two * d1.GetX(), two * d1.GetY(), two * (SymScalar(b2) * t2 - SymScalar(b1) * t1));
    const SymScalar k1 = Named((t1 - t2) * (t1 + t2) + DotProduct(d1, p2 + p1));
    const SymVector3D row2(two * d2.GetX(), two * d2.GetY(), two * (SymScalar(b3) * t3 - SymScalar(b2) * t2));
    const SymScalar k2 = Named((t2 - t3) * (t2 + t3) + DotProduct(d2, p3 + p2));
    // The middle centre is part of both difference rows, and its own condition completes the
    // system.
    const SymVector3D q(p2.GetX(), p2.GetY(), -t2);
    flag = 0;
    SymVector3D o1 = kZeroTriple, o2 = kZeroTriple;
    const int n = SolveCircleConditions(row1, k1, row2, k2, q, SymScalar(0), b2, o1, o2, flag, touching);
    return ChooseCandidate(n, o1, o2, branch, flag, [&] {
        // The first candidate is classified on plain numbers by the numeric construction's
        // function, and the result is compared with branch.
        return configuration_three_round(p1.ToNumericPoint(), t1.GetValue(), p2.ToNumericPoint(),
                                         t2.GetValue(), p3.ToNumericPoint(), t3.GetValue(),
                                         s_point(o1.X().GetValue(), o1.Y().GetValue()));
    });
}

int SymConstructionFormulas::SoddyRadiusOutside(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3,
                                                SymScalar& first, SymScalar&)
{
    const SymScalar one(1);
    const SymScalar k1 = one / r1, k2 = one / r2, k3 = one / r3;
    const SymScalar s = Named(Sqrt((k1 * k2 + k1 * k3) + k2 * k3));
    // Descartes' theorem on curvatures, the reciprocals of the radii. Three unit circles give 1 /
    // (3 + 2 * 1.732), about 0.155. The second output is not written.
    first = Named(one / (((k1 + k2) + k3) + SymScalar(2) * s));
    return 1;
}

int SymConstructionFormulas::SoddyRadiiInsideFirst(const SymScalar& r1, const SymScalar& r2,
                                                   const SymScalar& r3, SymScalar& first, SymScalar& second)
{
    const SymScalar one(1);
    const SymScalar k1 = one / r1, k2 = one / r2, k3 = one / r3;
    // The first circle contains the others, so its curvature enters with a minus sign. Radii 2, 1
    // and 1 give s = 0, and both results are 2/3.
    const SymScalar s = Named(Sqrt(((-k1) * k2 - k1 * k3) + k2 * k3));
    first = Named(one / (((-k1 + k2) + k3) + SymScalar(2) * s));
    second = Named(one / (((-k1 + k2) + k3) - SymScalar(2) * s));
    // A negative second radius is not offered as a solution, though it has been written to the
    // output.
    return second.GetValue() < SCReal(0) ? 1 : 2;
}

int SymConstructionFormulas::SoddyRadiusEnclosing(const SymScalar& r1, const SymScalar& r2,
                                                  const SymScalar& r3, SymScalar& first, SymScalar&)
{
    const SymScalar one(1);
    const SymScalar k1 = one / r1, k2 = one / r2, k3 = one / r3;
    const SymScalar s = Named(Sqrt((k1 * k2 + k1 * k3) + k2 * k3));
    // The enclosing circle has negative curvature, so the sum is reversed to get a positive
    // radius. Three unit circles give 1 / (3.464 - 3), about 2.155.
    first = Named(one / ((((-k1) - k2) - k3) + SymScalar(2) * s));
    return 1;
}

SymCircle SymConstructionFormulas::CircleTouchingThreeTouchingCircles(const SymCircle& k1, int b1,
                                                                      const SymCircle& k2, int b2,
                                                                      const SymCircle& k3, int b3, int branch,
                                                                      const s_point& pt, int& flag)
{
    // One bit per circle whose coefficient is 1. Masks 5 and 3 are reordered so that the odd
    // circle comes first, which turns them into mask 6 after one recursive call.
    const int mask = (b1 == 1 ? 1 : 0) + (b2 == 1 ? 2 : 0) + (b3 == 1 ? 4 : 0);
    if (mask == 5)
        return CircleTouchingThreeTouchingCircles(k2, b2, k1, b1, k3, b3, branch, pt, flag);
    if (mask == 3)
        return CircleTouchingThreeTouchingCircles(k3, b3, k1, b1, k2, b2, branch, pt, flag);
    if (mask == 1 || mask == 2 || mask == 4) {
        flag = 1;
        return SymCircle(SymScalar(0), SymScalar(0), SymScalar(0));
    }
    const SymScalar r1 = k1.Radius(), r2 = k2.Radius(), r3 = k3.Radius();
    const SymPoint C1 = k1.Centre(), C2 = k2.Centre(), C3 = k3.Centre();
    const s_point c1 = C1.ToNumericPoint(), c2 = C2.ToNumericPoint(), c3 = C3.ToNumericPoint();
    SymScalar R, R2;
    SymPoint centre;
    if (mask == 6) {
        const int count = SoddyRadiiInsideFirst(r1, r2, r3, R, R2);
        // The second formula subtracts the root from the curvature, so for positive results it is
        // the larger circle, taken for branch 1.
        if (count == 2 && branch == 1)
            R = R2;
        const SCReal x = Cross(c3 - c2, c1 - c2);
        int sigma;
        // With the three centres in line, C1 has no side of C2C3, as with radii 2, 1 and 1. The
        // two solutions then mirror each other with equal radii, and the drawn point picks one.
        if (Fabs(x) < SCReal(1e-8)) {
            sigma = Cross(c3 - c2, pt - c2) > SCReal(0) ? 1 : -1;
        } else {
            // Otherwise C1's side of C2C3 is the reference, and branch -1 takes the opposite side.
            sigma = x > SCReal(0) ? 1 : -1;
            if (branch == -1)
                sigma = -sigma;
        }
        // The given circles touch from outside, so r2 + r3 is the distance of their centres and
        // needs no square root.
        centre = CircleCircleIntersection(C2, R + r2, C3, R + r3, r2 + r3, sigma, flag, pt);
    } else {
        // The centre is sought on the side of C1C2 where C3 lies. C3 is not used in placing it; r3
        // enters through R.
        const int sigma = Cross(c2 - c1, c3 - c1) > SCReal(0) ? 1 : -1;
        if (mask == 7) {
            SoddyRadiusOutside(r1, r2, r3, R, R2);
            centre = CircleCircleIntersection(C1, R + r1, C2, R + r2, r1 + r2, sigma, flag, pt);
        } else {
            SoddyRadiusEnclosing(r1, r2, r3, R, R2);
            // A circle enclosing the others touches them from within, so the centre distances are
            // differences instead of sums.
            centre = CircleCircleIntersection(C1, R - r1, C2, R - r2, r1 + r2, sigma, flag, pt);
        }
    }
    return SymCircle(centre, R);
}

SymCircle SymConstructionFormulas::CircleTouchingTwoTouchingCirclesAndLine(const SymCircle& k1, int b1,
                                                                           const SymCircle& k2, int b2,
                                                                           const SymLine& line, int& flag)
{
    const SymCircle none(SymScalar(0), SymScalar(0), SymScalar(0));
    if (b1 != 1 || b2 != 1) {
        flag = 1;
        return none;
    }
    const s_line l = line.ToNumeric();
    const s_point c1 = k1.Centre().ToNumericPoint(), c2 = k2.Centre().ToNumericPoint();
    const SCReal e1 = Evaluate(l, c1), e2 = Evaluate(l, c2);
    // Both centres must lie strictly on the same side; a centre on the line makes the product zero
    // and is refused too.
    if (!(e1 * e2 > SCReal(0))) {
        flag = 1;
        return none;
    }
    const int tau = e1 < SCReal(0) ? -1 : 1;
    const SymScalar r1 = k1.Radius(), r2 = k2.Radius();
    const SymScalar one(1);
    const SymScalar root = Sqrt(r1 * r2);
    const SymScalar q = SymScalar(2) / root;
    const SymScalar i2 = one / r2;
    const SymScalar i1 = one / r1;
    const SymScalar sum = i1 + i2;
    // This is 1/sqrt(R) = 1/sqrt(r1) + 1/sqrt(r2), squared and inverted, which holds for circles
    // that touch each other and the line. Radii 4 and 1 give 1 / (1.25 + 1) = 4/9.
    const SymScalar R = NamedDistance(one / (sum + q), 1);
    // omega is 1 when C2 lies from C1 along the normal turned left by a quarter, so the small
    // circle is placed towards C2.
    const int omega = Cross(c2 - c1, l.n) > SCReal(0) ? -1 : 1;
    // tau turns R and r1 into signed distances on the circles' side of the line.
    const SymPoint centre = PointAtDistancesFromLineAndPoint(k1.Centre(), R + r1, line, R * SymScalar(tau),
                                                             r1 * SymScalar(tau), omega, flag);
    return SymCircle(centre, R);
}

SymCircle SymConstructionFormulas::CircleInAngleTouchingInscribedCircle(const SymCircle& k, const SymLine& la,
                                                                        int sign, const SymLine& lb,
                                                                        int& flag)
{
    SymCircle result(SymScalar(0), SymScalar(0), SymScalar(0));
    const SymScalar rho = k.Radius();
    const SymPoint C = k.Centre();
    const SymVector na = la.GetNormal(), nb = lb.GetNormal();
    const s_vector nav = na.ToNumeric(), nbv = nb.ToNumeric();
    // Parallel lines have no vertex to scale from. The target then has the same radius and its
    // centre lies two radii away along la.
    if (Fabs(Cross(nav, nbv)) < SCReal(1e-8)) {
        SymVector u(-na.GetY(), na.GetX());
        u = u / u.Length();
        result = SymCircle(SymPoint(C + (SymScalar(2 * sign) * rho) * u), rho);
    } else {
        const SymPoint V = LineIntersection(la, lb);
        const SymScalar d = NamedDistance(Distance(C, V), 1);
        const s_vector w = V.ToNumeric() - C.ToNumeric();
        const SCReal len = Sqrt(nav.x * nav.x + nav.y * nav.y);
        const s_vector u(-nav.y / len, nav.x / len);
        // True when the vertex lies in the target's direction from K's centre, so the target sits
        // between K and the vertex.
        const bool between = SCReal(sign) * (w.x * u.x + w.y * u.y) > SCReal(0);
        // Scaling about the vertex keeps both lines touched, and f makes the circles touch each
        // other. With d = 3 and rho = 1, f = 1/2 puts the centre at 1.5 with radius 0.5, and f = 2
        // puts it at 6 with radius 2; the gaps 1.5 and 3 equal the sums of the radii.
        const SymScalar f = between ? (d - rho) / (d + rho) : (d + rho) / (d - rho);
        result = SymCircle(SymPoint(V + f * (C - V)), f * rho);
    }
    flag = 0;
    return result;
}
