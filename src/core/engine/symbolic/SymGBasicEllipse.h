#pragma once
// The exact side of a conic object: the conic as formulas (centre and axis
// end, or vertex and focus, and the six coefficients) and the curve questions
// asked of it: the point and tangent at a parameter, the tangent at a point,
// the implicit equation and the parameter of a point. The symbolic conic
// constructions write the conic when the plan runs; until then it is the
// default unit circle.

#include <string>

#include "engine/symbolic/SymGCurve.h"
#include "geom/SymEllipse.h"

class SymTransform;
class gobject;
class s_ellipse;

class SymGBasicEllipse : public SymGCurve
{
public:
    explicit SymGBasicEllipse(SymConstructionFormulas* formulas) : SymGCurve(formulas) {}
    ~SymGBasicEllipse() override = default;

    // centre + (u cos - v sin, u sin + v cos), (u, v) the kind's canonical
    // point at t scaled by the semi-axes.
    SymVector point_at_parameter(const SymScalar& t) const override;
    // The polar line of the point: through s, normal the gradient of the
    // conic's form at s.
    SymLine tangent_at_point(const SymPoint& s) const override;
    // symbolic set: the conic's own equation; clear: the equation of the
    // conic's current numbers as real constants.
    bool implicit_equation(SymScalar& out, bool symbolic) const override;
    // a, b and the direction of the first axis: b is the root of the stored
    // second-axis square (of its negation for a hyperbola).
    virtual void axes(SymScalar& a, SymScalar& b, SymScalar& cosTheta, SymScalar& sinTheta) const;

    SymEllipse GetSymEllipse() const { return conic_; }
    // The exact conic's kind (0 ellipse, 1 hyperbola, 2 parabola).
    int exact_kind() const { return conic_.Kind(); }
    // Stores the conic a construction or an image computed.
    void SetSymEllipse(const SymEllipse& conic);
    // Whether a construction or an image has stored a conic since creation.
    bool HasExactConic() const { return written_; }
    // A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0 as c[0..5], up to a
    // common factor: from the geometric form when the conic has one, else
    // the stored coefficients.
    void conic_coefficients(SymScalar (&c)[6]) const;
    // The parameter at which point_at_parameter gives p, for a point of the
    // conic; an ellipse's lies in [0, 2 pi) by the current numbers.
    SymScalar parameter_of_point(const SymPoint& p) const;
    // image's conic := this conic mapped by the map (its inverse when
    // `inverse` is set).
    void image_from_transform(SymGBasicEllipse& image, const SymTransform& map, bool inverse) const;

protected:
    SymGBasicEllipse(const SymGBasicEllipse&) = default;
    SymGBasicEllipse& operator=(const SymGBasicEllipse&) = default;

    // Cached numbers from a numeric conic; the formulas stay.
    void follow_numeric_conic(const s_ellipse& conic);

private:
    // v as an intermediate variable of the context, when there is one.
    SymScalar Intermediate(const SymScalar& v) const;

    SymEllipse conic_;
    std::wstring text_;
    bool written_ = false;
};

// The exact conic part of a conic object, or null.
SymGBasicEllipse* gobject_as_SymGBasicEllipse(gobject* object);
const SymGBasicEllipse* gobject_as_SymGBasicEllipse(const gobject* object);
