#include "geom/numeric_primitives.h"

#include "algebra/NumericLinearSolver.h"
#include "geom/quadratic_form.h"

namespace {

const SCReal kZeroTolerance(1e-12);
const SCReal kParallelTolerance(1e-6);

// Whether the conic vanishes along the whole line r0 x + r1 y + r2 = 0: its
// restriction to the line is a quadratic in the line parameter, zero when it
// is zero at three points. The solver alone reports such a line as one
// solution at an arbitrary point.
bool LineLiesInConic(const quadratic_form& form, const SCReal& r0, const SCReal& r1, const SCReal& r2)
{
    s_line line(r0, r1, r2);
    line.Normalize();
    const s_point base = line.GetPointNearestOrigin();
    const s_vector along(line.n.y, -line.n.x);
    const s_point samples[] = {base - along, base, base + along};
    for (const s_point& p : samples) {
        if (!(Fabs(form.Evaluate(p)) < kZeroTolerance))
            return false;
    }
    return true;
}

} // namespace

s_line line_through_points(const s_point& a, const s_point& b, const s_line& fallback)
{
    const s_vector d = b - a;
    const s_vector n = d.MaxAbsComponent() < kZeroTolerance ? fallback.GetVector() : s_vector::UnitNormal(d);
    return s_line(n, a);
}

s_point foot_of_perpendicular(const s_line& line, const s_point& p)
{
    const SCReal t = s_line::Evaluate(p, line);
    return p - t * line.n;
}

bool lines_coincide(const s_line& first, const s_line& second)
{
    const SCReal k = first.n.x * second.n.y - first.n.y * second.n.x;
    if (!(Fabs(k) < kParallelTolerance))
        return false;
    // With opposite normals the same line has opposite constants.
    const SCReal sameSideC2 = s_vector::Dot(first.n, second.n) < SCReal(0) ? -second.c : second.c;
    return Fabs(first.c - sameSideC2) < kZeroTolerance;
}

s_point intersect_lines(const s_line& first, const s_line& second, int& parallel, const s_point& p)
{
    parallel = 0;
    const SCReal& a1 = first.n.x;
    const SCReal& b1 = first.n.y;
    const SCReal& c1 = first.c;
    const SCReal& a2 = second.n.x;
    const SCReal& b2 = second.n.y;
    const SCReal& c2 = second.c;
    const SCReal k = a1 * b2 - b1 * a2;
    if (Fabs(k) < kParallelTolerance) {
        if (!lines_coincide(first, second))
            parallel = 1;
        return foot_of_perpendicular(first, p);
    }
    const SCReal inv = k.Reciprocal();
    return s_point((b1 * c2 - b2 * c1) * inv, (a2 * c1 - a1 * c2) * inv);
}

int solve_with_quadratic_form(const quadratic_form& form, const SCReal& r0, const SCReal& r1,
                              const SCReal& r2, int& degenerate, s_point& first, s_point& second)
{
    // Two unknowns, one linear equation r0 x + r1 y = -r2, the conic as the
    // quadric in homogeneous coordinates.
    NumericLinearSolver::EquationMatrix M{};
    NumericLinearSolver::Vector rhs{}, x1{}, x2{}, d{};
    NumericLinearSolver::FormMatrix Q{};
    M[1][1] = r0;
    M[1][2] = r1;
    rhs[1] = -r2;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Q[i + 1][j + 1] = form.m[i][j];

    bool singular = false;
    const int count = NumericLinearSolver::SolveWithQuadric(2, M, rhs, x1, x2, singular, Q, 0, d);
    degenerate = (singular || LineLiesInConic(form, r0, r1, r2)) ? 1 : 0;
    if (degenerate != 0)
        return 0;
    if (count >= 1)
        first = s_point(x1[1], x1[2]);
    if (count == 2)
        second = s_point(x2[1], x2[2]);
    return count;
}

void line_pair_form(const s_line& first, const s_line& second, SCReal& A, SCReal& B, SCReal& C, SCReal& D,
                    SCReal& E, SCReal& F)
{
    const SCReal& a1 = first.n.x;
    const SCReal& b1 = first.n.y;
    const SCReal& c1 = first.c;
    const SCReal& a2 = second.n.x;
    const SCReal& b2 = second.n.y;
    const SCReal& c2 = second.c;
    const SCReal half(0.5);
    A = a1 * a2;
    B = b1 * b2;
    C = (a1 * b2 + b1 * a2) * half;
    D = (a1 * c2 + c1 * a2) * half;
    E = (b1 * c2 + c1 * b2) * half;
    F = c1 * c2;
}
