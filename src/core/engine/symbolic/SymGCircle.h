#pragma once
// A circle of the figure as the engine holds it: the numeric gcircle on its
// centre and circumference point, its exact centre and radius, and its exact
// curve questions. Its rule is that of symbolic points.

#include "engine/graph/gcircle.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGCurve.h"

class SymGCircle : public gcircle, public SymGCirc, public SymGCurve
{
public:
    void accept(gobjectVisitor& visitor) override;
    // The circle about the centre's exact point through the other point's.
    SymGCircle(SymConstructionFormulas* formulas, gobject* centre, gobject* through);

    // Both exact parts hold the same formulas object.
    SymConstructionFormulas* GetFormulas() const { return static_cast<const SymGCirc&>(*this).GetFormulas(); }

    // Only with a held radius that is a plain number.
    bool fixes_scale() const override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // The exact image, then the numeric one.
    void transform_symbolic(const SymTransform& t) override;
    // An image made before, else a new symbolic circle on the images of the
    // centre and the circumference point, whether or not the map keeps
    // circles.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    void set_value_from(const gobject& other) override;
    gcircle* new_same_kind(gobject* centre, gobject* through) const override
    {
        return new SymGCircle(GetFormulas(), centre, through);
    }

    // centre + r (cos t, sin t).
    SymPoint PointAt(const SymScalar& t) const override;
    // The angle of p about the exact centre, in [0, 2 pi).
    SymScalar ParameterOf(const SymVector& p) const;
    // The centre and the circumference point with the variable taken at x;
    // false when a coordinate is not finite (both are written in any case).
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_point& centre, s_point& through) const;

    // The exact curve.
    SymVector point_at_parameter(const SymScalar& t) const override { return PointAt(t); }
    // The line through p whose normal runs from the centre to p.
    SymLine tangent_at_point(const SymPoint& p) const override;
    // x and y in a new variable "T" (valued 1).
    bool coordinate_formulas(SymScalar& x, SymScalar& y, bool as_stored) const override;
    // X^2 + Y^2 + d X + e Y + f.
    bool implicit_equation(SymScalar& out, bool keep_variables) const override;

protected:
    edge* new_incidence(gobject* point) override;
};
