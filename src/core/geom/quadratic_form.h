#pragma once

#include "geom/s_line.h"
#include "geom/s_point.h"

#include <array>

class transform;

// The symmetric 3 x 3 matrix of a conic A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0:
// [[A, C, D], [C, B, E], [D, E, F]]; a point (x, y) lies on the conic when
// (x, y, 1) m (x, y, 1)^T = 0. Operations keep a symmetric matrix symmetric;
// nothing checks it.
class quadratic_form : public s_geometry
{
public:
    using Matrix = std::array<std::array<SCReal, 3>, 3>;

    // The unit circle x^2 + y^2 - 1 = 0.
    quadratic_form();
    quadratic_form(const SCReal& A, const SCReal& B, const SCReal& C, const SCReal& D, const SCReal& E,
                   const SCReal& F);

    void Set(const SCReal& A, const SCReal& B, const SCReal& C, const SCReal& D, const SCReal& E,
             const SCReal& F);

    // Entry by entry within the tolerance; forms of one conic that differ by a
    // factor are not equal.
    bool IsEqual(const quadratic_form& other, const SCReal& tolerance) const;
    // Becomes the form of the image of the conic under T.
    void Transform(const transform& T);
    // The value of the conic's polynomial at p.
    SCReal Evaluate(const s_point& p) const;
    // Crossings with the line a x + b y + c = 0: returns their number and
    // writes them into the points, unless `degenerate` is set (no point is then
    // written).
    int IntersectLine(const SCReal& a, const SCReal& b, const SCReal& c, s_point& first, s_point& second,
                      int& degenerate) const;
    // The two normalised lines of a line pair whose A is not 0.
    void SplitIntoLines(s_line& first, s_line& second) const;

    Matrix m;
};
