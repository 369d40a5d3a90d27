/*
 * Builds points and lines as exact expressions from other points and lines, and finds where a line
 * meets a conic. A line is a x + b y + c = 0 whose normal (a, b) need not have unit length, so the
 * formulas carry that length along or divide it out. The two public conic routines share one setup
 * of the solver and differ in how they report a singular line. The bisector line gets its
 * direction from the mean of the two normals and its point from the intersection routine when no
 * vertex is given.
 */
#include "engine/symbolic/SymConstructionFormulas.h"

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"
#include "geom/SymQuadraticForm.h"

namespace {

// The numeric pi the bisector compares angle differences with.
constexpr double kPiValue = 3.141592653589793;

} // namespace

SymScalar SymConstructionFormulas::Named(const SymScalar& value) const
{
    return m_context == nullptr ? value : m_context->ValueOf(value, 0);
}

SymPoint SymConstructionFormulas::LineIntersection(const SymLine& first, const SymLine& second)
{
    const SymScalar a1 = first.GetA(), b1 = first.GetB(), c1 = first.GetConstant();
    const SymScalar a2 = second.GetA(), b2 = second.GetB(), c2 = second.GetConstant();
    // k = a1 b2 - a2 b1 divides both coordinates, so it is named once. For x - 2 = 0 and y - 3 =
    // 0, k is 1, x = (-1)(-2) = 2 and y = -(1)(-3) = 3.
    const SymScalar k = Named(CrossProduct(first.GetNormal(), second.GetNormal()));
    const SymScalar x = ((-b2) * c1 + b1 * c2) / k;
    const SymScalar y = (a2 * c1 - a1 * c2) / k;
    return SymPoint(x, y);
}

SymPoint SymConstructionFormulas::FootOfPerpendicular(const SymVector& point, const SymLine& line) const
{
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar px = point.GetX(), py = point.GetY();
    const SymScalar n = line.GetNormal().LengthSquared();
    const SymScalar ab = a * b;
    // Dividing by the squared length makes the foot independent of the normal's scale without a
    // square root. For 2y - 6 = 0 and the point (5, 7), n is 4, x = 20 / 4 = 5 and y = 12 / 4 = 3.
    const SymScalar x = (((b * b) * px - ab * py) - a * c) / n;
    const SymScalar y = (((a * a) * py - ab * px) - b * c) / n;
    return SymPoint(x, y);
}

SymLine SymConstructionFormulas::OffsetLine(const SymLine& line, const SymScalar& t) const
{
    const SymVector n = line.GetNormal();
    // t is a true distance, so it is scaled by the normal's length. 2y - 6 = 0 with t = 1 becomes
    // 2y - 8 = 0, that is y = 4.
    return SymLine(n, line.GetConstant() - t * n.Length());
}

SymLine SymConstructionFormulas::LineThroughPointAtAngle(const SymLine& line, const SymScalar& angle,
                                                         const SymVector& p) const
{
    SymVector n = line.GetNormal();
    n.RotateBy(angle);
    return SymLine(n, p);
}

SymLine SymConstructionFormulas::LineFromPointPair(const SymVector& p, const SymVector& q) const
{
    const SymVector n(p.GetY() - q.GetY(), q.GetX() - p.GetX());
    return SymLine(n, p);
}

int SymConstructionFormulas::SolveLineWithConic(const SymQuadraticForm& form, const SymScalar& a,
                                                const SymScalar& b, const SymScalar& c, SymVector& first,
                                                SymVector& second, bool& singular)
{
    SymbolicLinearSolver::EquationMatrix M;
    SymbolicLinearSolver::Vector rhs, x1, x2, d;
    SymbolicLinearSolver::FormMatrix Q;
    M[1][1] = a;
    M[1][2] = b;
    // The solver counts from 1 and takes the line as a x + b y = -c, hence the changed sign here
    // and the shifted indices below.
    rhs[1] = -c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i + 1][j + 1] = form.Entry(i, j);
    singular = false;
    const int result = m_solver.SolveWithQuadric(2, M, rhs, x1, x2, singular, Q, 0, d);
    // An output without a solution keeps the caller's value.
    if (result >= 1)
        first = SymVector(x1[1], x1[2]);
    if (result == 2)
        second = SymVector(x2[1], x2[2]);
    return result;
}

int SymConstructionFormulas::IntersectConicLine(const SymQuadraticForm& form, const SymScalar& a,
                                                const SymScalar& b, const SymScalar& c, SymVector& first,
                                                SymVector& second, int& count)
{
    bool singular = false;
    const int result = SolveLineWithConic(form, a, b, c, first, second, singular);
    count = result;
    return result;
}

int SymConstructionFormulas::SolveQuadraticFormSystem(const SymQuadraticForm& form, const SymScalar& p,
                                                      const SymScalar& q, const SymScalar& r,
                                                      SymVector& first, SymVector& second, int& count)
{
    // Solving into copies keeps the caller's vectors intact when the line turns out singular,
    // because the shared setup writes its solutions whatever the singular flag says.
    SymVector x1 = first;
    SymVector x2 = second;
    bool singular = false;
    const int result = SolveLineWithConic(form, p, q, r, x1, x2, singular);
    count = singular ? 1 : 0;
    if (count == 0 && (result == 1 || result == 2)) {
        first = x1;
        if (result == 2)
            second = x2;
    }
    return result;
}

SymLine SymConstructionFormulas::PerpendicularBisectorLine(const SymVector& a, const SymVector& b) const
{
    const SymVector n = b - a;
    const SymVector middle = (a + b) / SymScalar(2);
    return SymLine(n, middle);
}

SymVector SymConstructionFormulas::BisectorDirection(SymVector first, SymVector second) const
{
    if (first.RepresentationKind() == SymBaseVector::kPolar &&
        second.RepresentationKind() == SymBaseVector::kPolar) {
        const SymScalar t1 = first.Angle();
        const SymScalar t2 = second.Angle();
        SymScalar theta = (t1 + t2) / SymScalar(2);
        const SCReal gap = t1.GetValue() - t2.GetValue();
        // Angles of 170 and -170 degrees have mean 0, which points the wrong way; their gap of 340
        // degrees exceeds pi, so half a turn is added to give 180.
        if (gap.IsFinite() && (gap.x > kPiValue || gap.x < -kPiValue))
            theta = theta + Pi();
        return SymVector(new SymPolarVector(SymScalar(1), theta));
    }
    // Unit length gives both directions equal weight; opposite directions cancel to a zero vector.
    // The arguments are copies, so the caller's vectors stay as they are.
    first.Normalize();
    second.Normalize();
    return first + second;
}

SymLine SymConstructionFormulas::AngleBisectorLine(const SymLine& first, int orientation1,
                                                   const SymLine& second, int orientation2, bool vertexKnown,
                                                   const SymVector& vertex)
{
    SymVector n1 = first.GetNormal();
    SymVector n2 = second.GetNormal();
    if (orientation1 == -1)
        n1 = n1.Negated();
    if (orientation2 == -1)
        n2 = n2.Negated();
    const SymVector mean = BisectorDirection(n1, n2);
    // The quarter turn makes the line run along the mean of the normals. Normals (1, 0) and (0, 1)
    // give the mean (1, 1) and the normal (-1, 1), the line y = x; reversing one normal gives the
    // other bisector.
    const SymVector normal(-mean.GetY(), mean.GetX());
    // The intersection is formed only without a known vertex, so parallel lines with a vertex
    // never reach its division.
    const SymVector through = vertexKnown ? vertex : SymVector(LineIntersection(second, first));
    return SymLine(normal, through);
}
