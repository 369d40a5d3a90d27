/*
 * Stores a conic as a symmetric matrix and evaluates, maps, intersects or splits it through those
 * entries. Set fixes the layout that the other methods read back, and Transform rewrites the
 * matrix in place. Line crossings are handed to the shared numeric solver routine.
 */
#include "geom/quadratic_form.h"

#include "geom/numeric_primitives.h"
#include "geom/transform.h"

namespace {

const SCReal kPairingTolerance(1e-8);

} // namespace

quadratic_form::quadratic_form()
{
    Set(SCReal(1), SCReal(1), SCReal(0), SCReal(0), SCReal(0), SCReal(-1));
}

quadratic_form::quadratic_form(const SCReal& A, const SCReal& B, const SCReal& C, const SCReal& D,
                               const SCReal& E, const SCReal& F)
{
    Set(A, B, C, D, E, F);
}

void quadratic_form::Set(const SCReal& A, const SCReal& B, const SCReal& C, const SCReal& D, const SCReal& E,
                         const SCReal& F)
{
    // The off-diagonal entries are half the polynomial's xy, x and y coefficients, so x^2 - y = 0
    // is stored with E = -0.5.
    m = {{{A, C, D}, {C, B, E}, {D, E, F}}};
}

bool quadratic_form::IsEqual(const quadratic_form& other, const SCReal& tolerance) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Fabs(m[i][j] - other.m[i][j]) > tolerance)
                return false;
    return true;
}

void quadratic_form::Transform(const transform& T)
{
    // p is on the image exactly when N p is on the conic: m := N^T m N.
    const Matrix& N = T.GetInverse();
    // The first product needs its own matrix because m is still being read. The second pass reads
    // only N and mn, so it can overwrite m. Moving the unit circle by (1, 0) gives D = -1 and F =
    // 0, that is x^2 + y^2 - 2x = 0.
    Matrix mn;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCReal sum(0);
            for (int k = 0; k < 3; ++k)
                sum = sum + m[i][k] * N[k][j];
            mn[i][j] = sum;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCReal sum(0);
            for (int k = 0; k < 3; ++k)
                sum = sum + N[k][i] * mn[k][j];
            m[i][j] = sum;
        }
    }
}

SCReal quadratic_form::Evaluate(const s_point& p) const
{
    const SCReal& A = m[0][0];
    const SCReal& B = m[1][1];
    const SCReal& C = m[0][1];
    const SCReal& D = m[0][2];
    const SCReal& E = m[1][2];
    const SCReal& F = m[2][2];
    const SCReal two(2);
    return ((A * p.x) * p.x + (B * p.y) * p.y + ((two * C) * p.x) * p.y) +
           (((two * D) * p.x + (two * E) * p.y) + F);
}

int quadratic_form::IntersectLine(const SCReal& a, const SCReal& b, const SCReal& c, s_point& first,
                                  s_point& second, int& degenerate) const
{
    return solve_with_quadratic_form(*this, a, b, c, degenerate, first, second);
}

void quadratic_form::SplitIntoLines(s_line& first, s_line& second) const
{
    const SCReal& A = m[0][0];
    const SCReal& B = m[1][1];
    const SCReal& C = m[0][1];
    const SCReal& D = m[0][2];
    const SCReal& E = m[1][2];
    const SCReal& F = m[2][2];
    // For a pair of real lines both radicands are non-negative: s1 separates the y coefficients of
    // the two lines, s2 their constants.
    const SCReal s1 = Sqrt(C * C - A * B);
    const SCReal s2 = Sqrt(D * D - A * F);

    // Both pairings multiply out to A times the conic in every term but the
    // y term; keep the first one when it matches that term too.
    const SCReal yTermError = (C - s1) * (D - s2) + (C + s1) * (D + s2) - (SCReal(2) * A) * E;
    // For x^2 - y^2 + x + y, s1 = 1 and s2 = 0.5 give error 0, hence the lines x + y and x - y +
    // 1. With -y as the last term the error is 2 and the constants change places.
    if (Fabs(yTermError) < kPairingTolerance) {
        first = s_line(A, C + s1, D - s2);
        second = s_line(A, C - s1, D + s2);
    } else {
        first = s_line(A, C + s1, D + s2);
        second = s_line(A, C - s1, D - s2);
    }
    first.Normalize();
    second.Normalize();
}
