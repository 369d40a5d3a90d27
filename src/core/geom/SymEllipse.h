#pragma once
// Exact conic: an ellipse, hyperbola or parabola whose points, coefficients
// and foci are formulas. It is made either geometrically (centre or vertex,
// a second point, the signed square of the second semi-axis, a kind; the
// coefficients follow by mapping a canonical curve into place) or from the
// six coefficients of A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0 (the
// geometric fields follow by the conic algebra). Both descriptions are kept
// in step; decisions between formulas are taken on cached values.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"
#include "geom/SymPoint.h"

class SymQuadraticForm;
class SymTransform;
class s_ellipse;
class s_point;

class SymEllipse : public SymGeometry
{
public:
    static constexpr int kEllipse = 0;
    static constexpr int kHyperbola = 1;
    static constexpr int kParabola = 2;
    static constexpr int kCoefficientForm = 3; // the stored coefficients are the canonical form

    // The unit circle, marked as the default value until coefficients are
    // set on it.
    SymEllipse();
    // point1 the centre, point2 the end of the first semi-axis, axisSquare
    // b^2 (ellipse) or -b^2 (hyperbola).
    SymEllipse(SymConstructionFormulas* formulas, const SymPoint& point1, const SymPoint& point2,
               const SymScalar& axisSquare, int kind);
    // The parabola with the given focus and vertex.
    SymEllipse(SymConstructionFormulas* formulas, const SymPoint& focus, const SymPoint& vertex);
    // From the coefficients; kind and geometric fields are derived.
    SymEllipse(SymConstructionFormulas* formulas, SymScalar A, SymScalar B, SymScalar C, SymScalar D,
               SymScalar E, SymScalar F);
    SymEllipse(const SymEllipse&) = default;
    SymEllipse& operator=(const SymEllipse&) = default;

    int Kind() const { return m_kind; }
    bool IsGeometric() const { return m_isGeometric; }
    bool AxisFlip() const { return m_axisFlip; }
    SymPoint GetPoint1() const { return m_point1; }
    SymPoint GetPoint2() const { return m_point2; }
    SymScalar GetAxisSquare() const { return m_axisSquare; }
    // Still the default value: no construction has given this conic yet.
    bool IsDefault() const { return m_default; }

    void SetCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E, SymScalar F);
    // Raw copies; the negated flag is ignored.
    void GetCoefficients(SymScalar& A, SymScalar& B, SymScalar& C, SymScalar& D, SymScalar& E,
                         SymScalar& F) const;
    // A .. F, negated while the negated flag is set.
    SymScalar Coefficient1() const { return Signed(m_A); }
    SymScalar Coefficient2() const { return Signed(m_B); }
    SymScalar Coefficient3() const { return Signed(m_C); }
    SymScalar Coefficient4() const { return Signed(m_D); }
    SymScalar Coefficient5() const { return Signed(m_E); }
    SymScalar Coefficient6() const { return Signed(m_F); }
    SymQuadraticForm GetQuadraticForm() const;

    // A X^2 + B Y^2 + 2C XY + 2D X + 2E Y + F = 0 with the raw coefficients.
    SymScalar ImplicitEquation() const;
    // The coefficients from the geometric definition.
    void UpdateCoefficients();
    // The form of the conic from its kind and definition.
    void BuildQuadraticForm(SymQuadraticForm& form) const;
    // Carries the kind's canonical curve onto the conic.
    SymTransform StandardTransform() const;
    SymPoint MinorVertex() const;
    void GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosTheta, SymScalar& sinTheta) const;
    void PointAt(const SymScalar& t, SymScalar& x, SymScalar& y) const;
    // The parameter t at which PointAt gives p, for a point p of the conic;
    // the ellipse's angle lies in [0, 2pi). 0 for any other kind.
    SymScalar ParameterOf(const SymPoint& p) const;
    // The conic of a numeric record, its coefficients as number nodes.
    static SymEllipse FromNumeric(SymConstructionFormulas* formulas, const s_ellipse& conic);
    s_ellipse ToNumeric() const;
    // Cached numbers from a numeric conic (dragging); no expression changes.
    void SetNumericValue(const s_ellipse& e);
    // The value becomes the coefficient-defined image under t.
    void Transform(const SymTransform& t);
    void SetKind(int kind);
    void FlipAxes();
    void Rederive();
    void Reevaluate();
    // The foci, computed once per definition: a parabola answers (focus,
    // vertex), a central conic the focus on point2's side first. The
    // defining points are left alone.
    void GetFoci(SymPoint& first, SymPoint& second);

    // --- Conic algebra --------------------------------------------------------
    bool DeriveFromCoefficients(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E, SymScalar F);
    bool DeriveCentral(int kind, SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E,
                       SymScalar F);
    bool DeriveParabola(SymScalar A, SymScalar B, SymScalar C, SymScalar D, SymScalar E, SymScalar F);
    bool DeriveForKind(int kind);
    // Minus the determinant of the conic's matrix.
    SymScalar NegDeterminant() const;
    // The difference of the two eigenvalues of [[A, C], [C, B]].
    SymScalar AxisGap() const;
    // Entries of the adjugate matrix (the integer 0 where structurally zero).
    SymScalar Cofactor00() const;
    SymScalar Cofactor11() const;
    SymScalar Cofactor01() const;
    SymScalar Cofactor02() const;
    SymScalar Cofactor12() const;
    SymScalar Cofactor22() const;
    void ComputeFoci(SymPoint& first, SymPoint& second, const s_point& hint1, const s_point& hint2);
    void FociFromCoefficients(SymPoint& first, SymPoint& second, const s_point& hint1, const s_point& hint2);
    void UpdateFoci();

private:
    SymScalar Signed(const SymScalar& s) const { return m_negated ? -s : s; }
    SymScalar Named(const SymScalar& s) const;

    SymPoint m_point1;
    SymPoint m_point2;
    SymScalar m_axisSquare;
    SymPoint m_focus1;
    SymPoint m_focus2;
    SymScalar m_A, m_B, m_C, m_D, m_E, m_F;
    bool m_isGeometric = true;
    int m_kind = kEllipse;
    bool m_fociValid = false;
    bool m_negated = false;
    bool m_axisFlip = false;
    bool m_default = false;
};
