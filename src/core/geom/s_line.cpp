/*
 * Rescales and evaluates lines held as a normal n and an offset c, and compares two lines through
 * their normals.
 */
#include "geom/s_line.h"

#include "geom/numeric_primitives.h"

namespace {

const SCReal kDegenerateNormal(1e-8);

} // namespace

void s_line::Normalize()
{
    const SCReal length = n.Length();
    if (Fabs(length) < kDegenerateNormal)
        return;
    // Scaling c together with n keeps the same points and the sign of Evaluate: (3, 4, -10)
    // becomes (0.6, 0.8, -2).
    const SCReal f = SCReal(1) * length.Reciprocal();
    c = c * f;
    n = n * f;
}

s_point s_line::GetPointNearestOrigin() const
{
    return (-c) * n;
}

SCReal s_line::Evaluate(const s_point& p, const s_line& line)
{
    return s_vector::Dot(p, line.n) + line.c;
}

SCReal s_line::Angle(const s_line& line)
{
    return s_vector::Angle(line.n);
}

s_line operator-(const s_line& line)
{
    return s_line(-line.n.x, -line.n.y, -line.c);
}

SCReal AngleBetween(const s_line& first, const s_line& second)
{
    return AngleBetween(first.n, second.n);
}

SCReal LineLineGap(const s_line& first, const s_line& second)
{
    int parallel = 0;
    intersect_lines(first, second, parallel, s_point::Origin());
    if (parallel == 0)
        return SCReal(0);
    // Parallel lines keep the same gap everywhere, so one point of the first line is enough.
    const s_point foot = foot_of_perpendicular(first, s_point::Origin());
    return s_line::Evaluate(foot, second);
}
