#pragma once
// Exact three-component vector of the symbolic constructions (cross products
// of homogeneous lines and points). A plain triple of scalars.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"

class SymVector3D : public SymGeometry
{
public:
    SymVector3D(const SymScalar& x, const SymScalar& y, const SymScalar& z) : m_x(x), m_y(y), m_z(z) {}

    const SymScalar& X() const { return m_x; }
    const SymScalar& Y() const { return m_y; }
    const SymScalar& Z() const { return m_z; }
    void SetX(SymScalar x) { m_x = x; }
    void SetY(SymScalar y) { m_y = y; }
    void SetZ(SymScalar z) { m_z = z; }
    // x, y, z for 0, 1, 2; the integer 0 otherwise.
    SymScalar Component(int index) const;

private:
    SymScalar m_x;
    SymScalar m_y;
    SymScalar m_z;
};

SymVector3D operator+(const SymVector3D& a, const SymVector3D& b);
SymVector3D operator*(const SymScalar& s, const SymVector3D& v);
SymScalar DotProduct(const SymVector3D& a, const SymVector3D& b);
SymVector3D CrossProduct(const SymVector3D& a, const SymVector3D& b);
