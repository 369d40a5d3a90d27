#pragma once

#include "geom/s_vector.h"

// A position in model coordinates: the two fields of s_vector under a type of
// its own. Points and vectors convert into each other by copying x and y.
class s_point : public s_vector
{
public:
    s_point() = default;
    s_point(const SCReal& x_, const SCReal& y_) : s_vector(x_, y_) {}
    s_point(const s_vector& v) : s_vector(v) {}

    // A copy of the shared point (0, 0).
    static s_point Origin();
};

// Unsigned angle at b between the rays to a and to c, in [0, pi]; 0 when
// either ray is shorter than 1e-8.
SCReal AngleAtVertex(const s_point& a, const s_point& b, const s_point& c);
// Whether a lies on the closed segment from b to c (distance sum within 1e-12).
bool IsBetween(const s_point& a, const s_point& b, const s_point& c);
s_point Midpoint(const s_point& a, const s_point& b);
