/*
 * Gives indexed access, sums, multiples and cross products for triples of extended reals, and
 * turns a circle into such a triple.
 */
#include "geom/s_vector3D.h"

#include "geom/s_circle.h"

SCReal s_vector3D::Component(int index) const
{
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return SCReal(0);
    }
}

s_vector3D operator+(const s_vector3D& a, const s_vector3D& b)
{
    return s_vector3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

s_vector3D operator*(const SCReal& s, const s_vector3D& v)
{
    return s_vector3D(s * v.x, s * v.y, s * v.z);
}

s_vector3D CrossProduct(const s_vector3D& a, const s_vector3D& b)
{
    return s_vector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

s_vector3D CircleToVector3D(const s_circle& circle)
{
    const SCReal& cx = circle.centre.x;
    const SCReal& cy = circle.centre.y;
    const SCReal& r = circle.radius;
    // The third entry is the constant term of the expanded circle equation: centre (1, 2) with
    // radius 2 gives 1 + 4 - 4 = 1.
    return s_vector3D(cx, cy, (cx * cx + cy * cy) - r * r);
}
