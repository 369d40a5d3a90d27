#pragma once
// Numeric routines of the central conic constructions: conics from their foci
// and a semi-axis or a point, and conics through given points, found in the
// pencil of two line pairs. Where the points leave a family of conics open,
// the member nearest to a reference conic is taken, so that a dragged conic
// moves continuously.

#include "geom/quadratic_form.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

// The ellipse (kind 0) or hyperbola (any other kind) with foci f1 and f2 and
// second semi-axis s: centre at the midpoint, first semi-axis along f2 - f1.
// Coincident foci or a hyperbola whose |s| exceeds the focal half-distance
// give a conic that is_usable_conic rejects.
s_ellipse central_conic_from_foci_and_axis(const s_point& f1, const s_point& f2, const SCReal& s, int kind);

// The ellipse (kind 0) or hyperbola (any other kind) with foci f1 and f2 that
// passes through p.
s_ellipse central_conic_from_foci_and_point(const s_point& f1, const s_point& f2, const s_point& p, int kind);

// The conic made of two lines: the product of their equations.
quadratic_form line_pair_conic(const s_line& first, const s_line& second);

// The lambda for which q1 + lambda q2 comes nearest, up to a factor, to the
// reference r (least squares over the six coefficients); 1 when r is
// proportional to q2 or the system is singular.
SCReal nearest_pencil_parameter(const quadratic_form& q1, const quadratic_form& q2, const quadratic_form& r);

// The member of the pencil of the line pairs (l1, l3) and (l2, l4) nearest to
// the reference.
s_ellipse pencil_conic_nearest(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                               const quadratic_form& reference);

// The conic through four points nearest to the reference.
s_ellipse conic_through_four_points(const s_point& p1, const s_point& p2, const s_point& p3,
                                    const s_point& p4, const quadratic_form& reference);

// The member of the pencil of the line pairs (l1, l3) and (l2, l4) through p5;
// the pair (l1, l3) itself when p5 lies on l2 or l4.
s_ellipse pencil_conic_through_point(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                     const s_point& p5);

// The conic through five points.
s_ellipse conic_through_five_points(const s_point& p1, const s_point& p2, const s_point& p3,
                                    const s_point& p4, const s_point& p5);

// The conic with centre o through three points (and so through their mirror
// images in o), nearest to `current` where the points leave a family open.
s_ellipse central_conic_through_three_points(const s_point& o, const s_point& p1, const s_point& p2,
                                             const s_point& p3, const s_ellipse& current);

// The conic with centre o through two points, nearest to `current`; when the
// points are mirror images in o, the conic keeps the shape of `current`'s foci
// about o and passes through p1.
s_ellipse central_conic_through_two_points(const s_point& o, const s_point& p1, const s_point& p2,
                                           const s_ellipse& current);

// Whether a computed conic may be stored: finite coefficients and points,
// not every coefficient zero, and, for a conic given by points, semi-axes (or
// a focal distance) that do not vanish.
bool is_usable_conic(const s_ellipse& conic);
