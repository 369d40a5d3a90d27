#pragma once

#include "geom/s_line.h"
#include "geom/s_point.h"

class quadratic_form;

// The numeric line routines that the geometric values share with the engine's
// constructions. Lines built here have a unit normal, so the value of a point
// on them is its signed distance. The constructions' own routines, built on
// these, are in engine/construct/numeric_primitives.h.

// The line through a whose normal is the left normal of b - a; when a and b
// coincide (largest component of b - a below 1e-12) the fallback's normal.
s_line line_through_points(const s_point& a, const s_point& b, const s_line& fallback);

// The point of `line` nearest to p; `line` is expected normalised.
s_point foot_of_perpendicular(const s_line& line, const s_point& p);

// Whether two normalised lines are one line: their normals' cross product
// is below 1e-6 and c1 and c2 agree within 1e-12 once c2 is taken with the
// sign of n1 . n2, so a line given with its normal reversed is still the
// same line.
bool lines_coincide(const s_line& first, const s_line& second);

// The common point of two normalised lines. Lines whose normals' cross
// product is below 1e-6 count as parallel, and the result is the foot of p on
// `first`; `parallel` becomes 1 unless they are one line: c1 and c2 agree
// within 1e-12 once c2 is taken with the sign of n1 . n2, so a line given
// with its normal reversed is still the same line. Otherwise `parallel` is 0.
s_point intersect_lines(const s_line& first, const s_line& second, int& parallel, const s_point& p);

// Intersects the conic of `form` with the line r0 x + r1 y + r2 = 0 through
// NumericLinearSolver and returns the number of solutions (0 to 2). When the
// system is singular or the line lies in the conic, `degenerate` is set and
// nothing is written (the result is then 0); otherwise the
// first solution goes to `first` for 1 or 2 solutions and the second to
// `second` for 2.
int solve_with_quadratic_form(const quadratic_form& form, const SCReal& r0, const SCReal& r1,
                              const SCReal& r2, int& degenerate, s_point& first, s_point& second);

// Coefficients (in the order of quadratic_form::Set) of the product of the
// equations of two lines: the conic made of the pair.
void line_pair_form(const s_line& first, const s_line& second, SCReal& A, SCReal& B, SCReal& C, SCReal& D,
                    SCReal& E, SCReal& F);
