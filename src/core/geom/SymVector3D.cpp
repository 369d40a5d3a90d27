/*
 * Componentwise sum, scaling, dot and cross product of exact triples; each result is a new value
 * and the operands stay as they are.
 */
#include "geom/SymVector3D.h"

SymScalar SymVector3D::Component(int index) const
{
    switch (index) {
    case 0:
        return m_x;
    case 1:
        return m_y;
    case 2:
        return m_z;
    default:
        return SymScalar(0);
    }
}

SymVector3D operator+(const SymVector3D& a, const SymVector3D& b)
{
    return SymVector3D(a.X() + b.X(), a.Y() + b.Y(), a.Z() + b.Z());
}

SymVector3D operator*(const SymScalar& s, const SymVector3D& v)
{
    return SymVector3D(s * v.X(), s * v.Y(), s * v.Z());
}

SymScalar DotProduct(const SymVector3D& a, const SymVector3D& b)
{
    return (a.X() * b.X() + a.Y() * b.Y()) + a.Z() * b.Z();
}

SymVector3D CrossProduct(const SymVector3D& a, const SymVector3D& b)
{
    // Operand order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them negates
    // the result.
    return SymVector3D(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                       a.X() * b.Y() - a.Y() * b.X());
}
