#pragma once
// Exact affine transformation of the plane acting on column vectors
// (x, y, 1), with its exact inverse built alongside by each builder rather
// than computed. Row 2 of both matrices is (0, 0, 1). det and scale are set
// by the builders; only UpdateScale derives them from the matrix.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"

class SymbolicConstructionContext;
class transform;

class SymTransform : public SymGeometry
{
public:
    SymTransform(); // identity
    SymTransform(const SymTransform& other);
    SymTransform& operator=(const SymTransform& other);
    SymTransform(const SymVector& row0, const SymVector& row1, const SymVector& t,
                 const SymVector& inverseRow0, const SymVector& inverseRow1, const SymVector& inverseT,
                 const SymScalar& det, const SymScalar& scale);
    // As above with det and scale from UpdateScale.
    SymTransform(const SymVector& row0, const SymVector& row1, const SymVector& t,
                 const SymVector& inverseRow0, const SymVector& inverseRow1, const SymVector& inverseT);

    SymScalar Det() const { return m_det; }
    SymScalar Scale() const { return m_scale; }
    SymScalar TranslationY() const { return m_forward[1][2]; }
    const SymScalar& Forward(int row, int column) const { return m_forward[row][column]; }
    const SymScalar& InverseEntry(int row, int column) const { return m_inverse[row][column]; }

    // det from the linear part; scale sqrt|det|, or 0 when |det| <= 1e-12.
    void UpdateScale();
    // Swaps forward and inverse; det and scale become their reciprocals.
    void Invert();
    SymTransform Inverse() const;
    transform ToNumeric() const;

    static SymVector ApplyToVector(const SymTransform& t, SymVector v);
    static SymPoint ApplyToPoint(const SymTransform& t, SymVector p);
    static SymLine ApplyToLine(const SymTransform& t, SymLine line);

    // B applied first, then A.
    friend SymTransform operator*(const SymTransform& a, const SymTransform& b);

private:
    SymScalar m_forward[3][3];
    SymScalar m_inverse[3][3];
    SymScalar m_det;
    SymScalar m_scale;
};

SymTransform SymRotation(const SymScalar& c, const SymScalar& s);
SymTransform SymRotation(const SymScalar& angle);
SymTransform SymRotate(const SymScalar& angle, const SymVector& centre);
// The rotation taking the direction v onto u (both unit).
SymTransform SymRotationBetween(const SymVector& u, const SymVector& v);
SymTransform SymScaling(const SymScalar& sx, const SymScalar& sy);
SymTransform SymScaling(const SymScalar& k);
SymTransform SymDilation(const SymScalar& k, const SymVector& centre);
SymTransform SymTranslation(const SymVector& v);
// Its own inverse; the context, when given, names |n|^2.
SymTransform SymReflection(const SymLine& line, SymbolicConstructionContext* context = nullptr);
