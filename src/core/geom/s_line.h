#pragma once

#include "geom/s_point.h"
#include "geom/s_vector.h"

// Numeric line a x + b y + c = 0 with its normal (a, b). Lines are not kept
// normalised: every constructor stores what it is given. When (a, b) has
// length 1, Evaluate is the signed distance, positive on the side the normal
// points to.
class s_line : public s_geometry
{
public:
    // All three coefficients 0.
    s_line() = default;
    s_line(const SCReal& a, const SCReal& b, const SCReal& c_) : n(a, b), c(c_) {}
    s_line(const s_vector& normal, const SCReal& c_) : n(normal), c(c_) {}
    // The line with the given normal through p.
    s_line(const s_vector& normal, const s_point& p) : n(normal), c(s_vector::Dot(-normal, p)) {}

    s_vector GetVector() const { return n; }
    // Divides a, b and c by the length of (a, b); a normal shorter than 1e-8
    // leaves the line unchanged.
    void Normalize();
    // The point (-c) (a, b): the foot of the perpendicular from the origin
    // when the line is normalised.
    s_point GetPointNearestOrigin() const;

    // n . p + c
    static SCReal Evaluate(const s_point& p, const s_line& line);
    // The angle of the normal, in [0, 2 pi).
    static SCReal Angle(const s_line& line);

    s_vector n;
    SCReal c;
};

// Same point set, opposite normal.
s_line operator-(const s_line& line);

// Counter-clockwise angle from the first line's normal to the second's, in
// [0, 2 pi).
SCReal AngleBetween(const s_line& first, const s_line& second);

// Signed distance from `first` to `second` (when `second` is normalised) for
// distinct parallel lines; 0 for lines that cross or coincide.
SCReal LineLineGap(const s_line& first, const s_line& second);
