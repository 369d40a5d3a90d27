#pragma once

#include "geom/quadratic_form.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_region.h"
#include "geom/transform.h"

// Numeric conic A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0 with its
// geometric description: a kind and defining points (centre and semi-axis
// ends, or vertex and focus), or two lines for a line pair. Built from points
// the coefficients follow from kind and points; built from coefficients the
// classification places the points. Every kind from ellipse to parabola is the
// image of a canonical curve under GetTransform: the unit circle, the unit
// hyperbola x^2 - y^2 = 1 and the parabola y = x^2.
class s_ellipse : public s_geometry
{
public:
    static constexpr int kEllipse = 0; // circles included
    static constexpr int kHyperbola = 1;
    static constexpr int kParabola = 2;
    static constexpr int kLinePair = 3;
    static constexpr int kNotAConic = 4; // an equation the classification cannot place

    // The unit circle.
    s_ellipse();
    // The parabola with the given focus and vertex.
    s_ellipse(const s_point& focus, const s_point& vertex);
    s_ellipse(const s_point& p1, const s_point& p2, const s_point& p3, int kind_);
    // From coefficients: classified; kind 4 when the classification fails.
    s_ellipse(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_, const SCReal& E_,
              const SCReal& F_);
    explicit s_ellipse(const quadratic_form& form);

    static s_ellipse FromCircle(const s_circle& circle);
    // The image of the conic under t, built from the transformed form.
    static s_ellipse Transformed(const transform& t, const s_ellipse& conic);

    s_point GetCentre() const { return point1; }
    s_point GetPoint2() const { return point2; }
    s_point GetPoint3() const { return point3; }
    void GetPoint2AndPoint1(s_point& second, s_point& first) const;

    // A..F for 0..5, the finite 0 otherwise.
    SCReal GetCoefficient(int index) const;
    void GetCoefficients(SCReal& A_, SCReal& B_, SCReal& C_, SCReal& D_, SCReal& E_, SCReal& F_) const;
    quadratic_form GetQuadraticForm() const;
    bool IsEqual(const s_ellipse& other, const SCReal& tolerance) const;

    // Recomputes A..F from kind and points (from the two lines for a line pair).
    void UpdateCoefficients();
    // The canonical frame: carries the canonical curve of the kind onto the conic.
    transform GetTransform() const;
    void GetAxisVectors(s_vector& first, s_vector& second) const;
    // Moves the points only; the caller refreshes the coefficients.
    void Translate(const s_vector& v);
    void ScaleCoefficients(const SCReal& s);
    // k such that this conic's coefficients are about k times the other's.
    SCReal ScaleFactorTo(const s_ellipse& other) const;
    SCReal LeadingCoefficient() const;
    // A..F, negated when the leading coefficient is negative.
    void GetNormalizedCoefficients(SCReal& A_, SCReal& B_, SCReal& C_, SCReal& D_, SCReal& E_,
                                   SCReal& F_) const;
    // a = |point2 - point1|, b = |point3 - point1| (negated for a hyperbola).
    void GetSemiAxes(SCReal& a, SCReal& b) const;
    SCReal GetMajorSemiAxis() const;
    SCReal GetMinorSemiAxis() const;
    // -|point3 - point1| for a hyperbola; for every other kind the shorter of
    // |point2 - point1| and |point3 - point1|: the minor semi-axis.
    SCReal SecondSemiAxis() const { return GetMinorSemiAxis(); }
    // 1/a^2 + 1/b^2 for an ellipse, 1/a^2 - 1/b^2 for a hyperbola.
    SCReal InverseSquareSemiAxesSum() const;
    void GetFoci(s_point& f1, s_point& f2) const;
    // Through q and the centre; for a parabola through q parallel to the axis.
    s_line DiameterThrough(const s_point& q) const;

    // Sets kind, points and lines from the coefficients (not stored); false
    // when the equation cannot be placed.
    bool Classify(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_, const SCReal& E_,
                  const SCReal& F_);
    bool ClassifyParabola(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_,
                          const SCReal& E_, const SCReal& F_);
    // For a conic made from coefficients: places point2 and point3 at the
    // opposite ends of their axes.
    void FlipAxes();
    // The same for callers that speak of the conic's orientation.
    void FlipOrientation() { FlipAxes(); }
    // The conic becomes its image under t; false (and kind 4) when the image
    // cannot be classified.
    bool Transform(const transform& t);
    // The point of the canonical curve at t, mapped by GetTransform;
    // *status is always set to 0.
    s_point PointAt(const SCReal& t, int* status = nullptr) const;
    // The point of the conic towards p (to put a point back onto the curve),
    // or p itself.
    s_point ProjectPoint(s_point p) const;
    // A box around the conic, for the extent of a figure.
    s_region GetBoundingBox() const;

    s_point point1;
    s_point point2;
    s_point point3;
    s_line line1;
    s_line line2;
    SCReal A, B, C, D, E, F;
    bool definedByPoints = true;
    int kind = kEllipse;
    bool axisFlip = false;

private:
    void InitFromCoefficients(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_,
                              const SCReal& E_, const SCReal& F_);
};
