#pragma once
// Exact line a x + b y + c = 0 held as its normal (a, b), in any vector
// representation, and the constant c. Nothing keeps the normal at unit length
// or non-zero. Symbolic constructions build it; it gives the equations the
// user sees and the numeric line for drawing.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"
#include "geom/SymVector.h"

class s_line;

class SymLine : public SymGeometry
{
public:
    SymLine(); // x = 0
    SymLine(const SymVector& normal, const SymScalar& c);
    // The line with the given normal through the point.
    SymLine(const SymVector& normal, const SymVector& point);
    // A unit representation of the normal when `unitNormal` is set.
    SymLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool unitNormal = false);
    SymLine(const SymLine& other); // the formulas reference is not copied
    SymLine& operator=(const SymLine& other) = default;

    SymScalar GetA() const { return m_normal.GetX(); }
    SymScalar GetB() const { return m_normal.GetY(); }
    SymScalar GetConstant() const { return m_c; }
    SymVector GetNormal() const { return m_normal; }

    // (-a, -b, -c) with a Cartesian normal.
    SymLine Negated() const;
    // Divides by the normal's length unless that is the literal one.
    void Normalize();

    // a X + b Y + c = 0, not simplified; X and Y are variables valued 1.
    SymScalar ImplicitEquation() const;
    // X = -c/a when b is the literal 0, else Y = ..., simplified.
    SymScalar ExplicitEquation() const;
    SymScalar Equation(bool explicitForm) const
    {
        return explicitForm ? ExplicitEquation() : ImplicitEquation();
    }
    // The foot of the perpendicular from the origin plus t (b, -a).
    void PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const;

    // Cached numbers only, from a numeric line.
    void SetValue(const s_line& line);
    s_line ToNumeric() const;
    s_line ToNumericNormalized() const;

private:
    SymVector m_normal;
    SymScalar m_c;
};

// (p . n + c) / |n|: positive on the side the normal points to.
SymScalar SignedDistance(const SymVector& p, const SymLine& line);
// c2 - c1 of the normalised lines: signed distance of parallel lines.
SymScalar Distance(const SymLine& first, const SymLine& second);
SymScalar AngleBetween(const SymLine& first, const SymLine& second);

// The variables "X" and "Y" of the equations of lines, circles and conics,
// each made new with the cached value 1.
SymScalar EquationVariableX();
SymScalar EquationVariableY();
// The equation node lhs = rhs in a handle valued 0.
SymScalar MakeEquation(const SymScalar& lhs, const SymScalar& rhs);
