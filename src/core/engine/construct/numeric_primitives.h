#pragma once

#include "geom/numeric_primitives.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/transform.h"

class edge;
class quadratic_form;

// Stateless numeric routines of the constructions, the drawing modes and the
// nearest-point queries. Lines built here have a unit normal, so the value
// of a point on a line (s_line::Evaluate) is its signed distance, positive
// on the side the normal points to. The routines the geometric values use
// themselves (line_through_points, foot_of_perpendicular, intersect_lines,
// solve_with_quadratic_form, line_pair_form) live in geom/numeric_primitives.h.

// The line through p1 whose normal is the left normal of p2 - p1 when
// orientation > 0, of p1 - p2 otherwise; the fallback's normal when the two
// points coincide within 1e-12.
s_line line_through_points_oriented(const s_point& p1, const s_point& p2, int orientation,
                                    const s_line& fallback);

// The points whose value on `line` is t: (n, c - t).
s_line offset_line(const s_line& line, const SCReal& t);

// The line with `line`'s normal on which p has the value d.
s_line line_with_normal_at_value(const s_point& p, const SCReal& d, const s_line& line);

// The line whose normal is the left normal of `direction`, on which p has the
// value d.
s_line line_with_direction_at_value(const s_vector& direction, const s_point& p, const SCReal& d);

// The line whose normal is `line`'s normal turned by `angle`, on which p has
// the value d.
s_line line_at_angle_at_value(const s_line& line, const SCReal& angle, const s_point& p, const SCReal& d);

// Whether p1 and p2 lie too close (|p2 - p1| squared below 1e-12) to give a
// line at distances from both a direction: line_at_distances then keeps the
// current line's normal, and the exact line keeps it too.
bool distance_centres_meet(const s_point& p1, const s_point& p2);

// The line on which p1 has the value d1 and p2 the value d2; orientation 1
// picks one of the two such lines, any other value the other. `status` is 0
// on success and 1 when no such line exists (coincident points with other
// distances, or |d1 - d2| beyond |p2 - p1|); `current` is then returned.
s_line line_at_distances(const s_point& p1, const s_point& p2, const SCReal& d1, const SCReal& d2,
                         int orientation, int& status, const s_line& current);

// The perpendicular bisector of a and b, normal pointing towards b; through
// a with the fallback's normal when they coincide (bisector_points_meet).
s_line perpendicular_bisector_line(const s_point& a, const s_point& b, const s_line& fallback);
// Whether a and b lie within 1e-12 of each other in both coordinates, where
// their perpendicular bisector keeps the direction it had.
bool bisector_points_meet(const s_point& a, const s_point& b);

// The mirror image of p in the normalised `line`.
s_point reflect_point_in_line(const s_line& line, const s_point& p);

// (u + v) normalised; u itself when u + v vanishes (opposite vectors).
s_vector bisector_direction(const s_vector& u, const s_vector& v);

// The bisector of two lines whose normals are taken negated for an
// orientation of -1: the line on which both values agree; for parallel lines
// the perpendicular through the midpoint of the origin's two feet.
s_line angle_bisector_line(const s_line& first, int firstOrientation, const s_line& second,
                           int secondOrientation);

// The signed offset an incidence, tangency or distance edge imposes between
// the centres or lines of its ends, for the orientation a (see the side
// values of the circle constructions). Other edges give their value or 0.
SCReal constraint_offset(const edge& constraint, int a);

// The entry of the symmetric form selected by index: 0 m00, 1 m11, 2 m01,
// 3 m02, 4 m12, 5 m22; indeterminate for any other index.
SCReal quadratic_form_coefficient(const quadratic_form& form, int index);

// 0 when the lines meet or coincide; for distinct parallels the value on
// `second` of the origin's foot on `first`.
SCReal parallel_offset(const s_line& first, const s_line& second);

// The rigid motion taking `from` onto `to`: the rotation about their common
// point, the translation between parallels of one orientation, or the
// reflection in the midway parallel when the orientations are opposite.
transform motion_between_lines(const s_line& from, const s_line& to);

// The point of the normalised `line` at distance `radius` from `centre`, on
// the side given by branch (+1 or -1) along the line's direction, the left
// normal of its normal. When they do not meet, `flag` is -1 and the result is
// the foot of the centre on the line; a tangent line (within 1e-12) gives the
// foot; a centre or radius that is not finite gives flag 2 and the centre.
// Otherwise `flag` is left as it was.
s_point intersect_line_circle(const s_point& centre, const SCReal& radius, const s_line& line, int branch,
                              int& flag);

// A point at distance ra from a and rb from b; the two branches give the two
// crossings of circles that meet twice, branch +1 the one on the left of
// a -> b. Circles touching within 1e-12 give their touching point. Circles
// with one centre give the point of the first nearest `reference` (flag -1
// unless the radii agree); circles that do not meet give a point with
// flag -1; a centre or radius that is not finite gives flag 2 and a.
// Otherwise flag is 0.
s_point intersect_circles(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb, int branch,
                          int& flag, const s_point& reference);
