#pragma once
// Exact circle: centre and radius together with the coefficients of its
// equation X^2 + Y^2 + d X + e Y + f = 0. The constructors and
// SetCoefficients keep both descriptions of one circle; assigning a centre or
// a radius alone does not update the coefficients.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"
#include "geom/SymPoint.h"

class SymEllipse;
class SymLine;
class SymVector3D;
class s_circle;

class SymCircle : public SymGeometry
{
public:
    SymCircle(); // the unit circle
    SymCircle(const SymScalar& cx, const SymScalar& cy, const SymScalar& radius);
    SymCircle(const SymPoint& centre, const SymScalar& radius);
    // Centre (x, y), radius z.
    explicit SymCircle(const SymVector3D& v);

    SymPoint Centre() const { return m_centre; }
    SymScalar Radius() const { return m_radius; }
    void SetCentre(const SymPoint& centre) { m_centre = centre; }
    void SetRadius(const SymScalar& radius) { m_radius = radius; }
    SymScalar GetD() const { return m_d; }
    SymScalar GetE() const { return m_e; }
    SymScalar GetF() const { return m_f; }

    // d, e, f from the centre and the radius.
    void UpdateCoefficients();
    // The centre and the radius from d, e, f.
    void UpdateFromCoefficients();
    void SetCoefficients(const SymScalar& d, const SymScalar& e, const SymScalar& f);
    // X^2 + Y^2 + d X + e Y + f, without "= 0".
    SymScalar Equation() const;
    void PointAtAngle(const SymScalar& angle, SymScalar& x, SymScalar& y) const;
    s_circle ToNumeric() const;
    // The coefficient-defined conic (1, 1, 0, d / 2, e / 2, f).
    SymEllipse ToConic(SymConstructionFormulas* formulas) const;

private:
    SymPoint m_centre;
    SymScalar m_radius;
    SymScalar m_d;
    SymScalar m_e;
    SymScalar m_f;
};

// Distance of a point from the circle line (never negative).
SymScalar Distance(const SymVector& p, const SymCircle& circle);
// Negative when the line cuts the circle.
SymScalar Distance(const SymLine& line, const SymCircle& circle);
// Negative when the circles cross.
SymScalar Distance(const SymCircle& first, const SymCircle& second);
