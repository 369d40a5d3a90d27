/*
 * Works on lines written as a x + b y + c = 0 and returns exact expressions for their points.
 * Lines and feet are computed directly, while a conic crossing is handed to the linear solver in
 * matrix form. Normals need not have unit length, but they must not be zero.
 */
#include "engine/symbolic/SymConstructionFormulas.h"

#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymQuadraticForm.h"

SymScalar SymConstructionFormulas::Named(const SymScalar& value) const
{
    return m_context == nullptr ? value : m_context->ValueOf(value, 0);
}

SymLine SymConstructionFormulas::LineThroughPoints(const SymVector& p, const SymVector& q) const
{
    // Swapping p and q reverses d and with it the normal, so the argument order fixes the line's
    // orientation.
    SymVector d(q);
    d -= p;
    return SymLine(d.Perpendicular(), p);
}

SymPoint SymConstructionFormulas::IntersectLines(const SymLine& first, const SymLine& second)
{
    const SymScalar a1 = first.GetA(), b1 = first.GetB(), c1 = first.GetConstant();
    const SymScalar a2 = second.GetA(), b2 = second.GetB(), c2 = second.GetConstant();
    // For x - 2 = 0 and y - 3 = 0, k is 1, x = 2 / 1 and y = 3 / 1.
    const SymScalar k = Named(CrossProduct(first.GetNormal(), second.GetNormal()));
    const SymScalar x = ((-b2) * c1 + b1 * c2) / k;
    const SymScalar y = (a2 * c1 - a1 * c2) / k;
    return SymPoint(x, y);
}

SymPoint SymConstructionFormulas::ProjectPointOnLine(const SymVector& point, const SymLine& line) const
{
    const SymScalar a = line.GetA(), b = line.GetB(), c = line.GetConstant();
    const SymScalar px = point.GetX(), py = point.GetY();
    // Dividing by the squared normal removes its length: for 2y - 4 = 0 and the point (3, 5), n =
    // 4 gives x = 12 / 4 = 3 and y = 8 / 4 = 2.
    const SymScalar n = line.GetNormal().LengthSquared();
    const SymScalar ab = a * b;
    const SymScalar x = (((b * b) * px - ab * py) - a * c) / n;
    const SymScalar y = (((a * a) * py - ab * px) - b * c) / n;
    return SymPoint(x, y);
}

int SymConstructionFormulas::IntersectConicLine(const SymQuadraticForm& form, const SymScalar& a,
                                                const SymScalar& b, const SymScalar& c, SymVector& first,
                                                SymVector& second, int& count)
{
    SymbolicLinearSolver::EquationMatrix M;
    SymbolicLinearSolver::Vector rhs, x1, x2, d;
    SymbolicLinearSolver::FormMatrix Q;
    // The solver's arrays count from 1, and the constant moves to the right side with its sign
    // changed.
    M[1][1] = a;
    M[1][2] = b;
    rhs[1] = -c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i + 1][j + 1] = form.Entry(i, j);
    bool singular = false;
    const int result = m_solver.SolveWithQuadric(2, M, rhs, x1, x2, singular, Q, 0, d);
    count = result;
    // Outputs beyond the number of crossings keep their old contents, so read count first.
    if (result >= 1)
        first = SymVector(x1[1], x1[2]);
    if (result == 2)
        second = SymVector(x2[1], x2[2]);
    return result;
}
