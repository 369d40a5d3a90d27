#pragma once

#include "expr/numbers/SCReal.h"
#include "geom/s_geometry.h"

class s_circle;

// Numeric vector of three extended reals. The circle constructions write a
// circle as (cx, cy, cx^2 + cy^2 - r^2) and combine such triples.
class s_vector3D : public s_geometry
{
public:
    s_vector3D() = default;
    s_vector3D(const SCReal& x_, const SCReal& y_, const SCReal& z_) : x(x_), y(y_), z(z_) {}

    // x, y, z for 0, 1, 2; the finite 0 for any other index.
    SCReal Component(int index) const;

    SCReal x;
    SCReal y;
    SCReal z;
};

s_vector3D operator+(const s_vector3D& a, const s_vector3D& b);
s_vector3D operator*(const SCReal& s, const s_vector3D& v);
// The cross product a x b.
s_vector3D CrossProduct(const s_vector3D& a, const s_vector3D& b);
// (cx, cy, (cx^2 + cy^2) - r^2).
s_vector3D CircleToVector3D(const s_circle& circle);
