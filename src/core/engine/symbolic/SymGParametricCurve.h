#pragma once
// Curves given by two exact coordinate formulas x(t), y(t) in one parameter
// variable t over a numeric range [tmin, tmax]. SymGAbstractParametricCurve
// is the curve vertex that the drawing and the point-on-curve constructions
// query numerically; SymGParametricCurve holds the formulas and the range and
// answers, once for function graphs, polar curves, draggable curves, loci and
// envelopes, the numeric point, nearest point and tangent, the exact point
// and tangent, the frozen formulas, the implicit equation, the image under a
// transformation and the planning rule.

#include "algebra/SCFunction.h"
#include "engine/construct/construct_curve_tangent.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/SymGCurve.h"
#include "geom/SymParametricCurve.h"
#include "geom/s_circle.h"

class SymTransform;

// The curve vertex: the numeric queries every curve kind answers besides
// those of gobject.
class SymGAbstractParametricCurve : public vertex, public tangent_curve
{
public:
    void accept(gobjectVisitor& visitor) override;
    // nearest_point with a scratch parameter.
    virtual s_point project(const s_point& p) const;
    // The numeric tangent at parameter t; p is not read.
    s_line tangent_at(const s_point& p, const SCReal& t) const override = 0;
    // The default circle; nothing is flagged.
    virtual s_circle circle_at(const s_point& /*p*/, const SCReal& /*t*/, int& /*flag*/) const
    {
        return s_circle();
    }
    // flag := 0, then project(p).
    virtual s_point project_flagged(const s_point& p, int& flag) const;

    // The formulas and the parameter variable, as copies.
    virtual SymScalar x_formula() const = 0;
    virtual SymScalar y_formula() const = 0;
    virtual SymScalar parameter() const = 0;

protected:
    SymGAbstractParametricCurve() = default;
};

// A curve (x(t), y(t)) with t in [tmin, tmax]. The facade makes such curves
// as draggable parametric curves; plain ones arise as images.
class SymGParametricCurve : public SymGAbstractParametricCurve, public SymGCurve
{
public:
    static constexpr int kTypeCode = 25;

    // Throws std::invalid_argument unless tmin < tmax, both finite.
    SymGParametricCurve(SymConstructionFormulas* formulas, const SymScalar& x, const SymScalar& y,
                        const SymScalar& t, const SCReal& tmin, const SCReal& tmax);
    // The formulas (0, 0) in t, for kinds that fill them later.
    SymGParametricCurve(SymConstructionFormulas* formulas, const SymScalar& t, const SCReal& tmin,
                        const SCReal& tmax);

    // Both exact parts hold the same formulas object.
    SymConstructionFormulas* GetFormulas() const { return SymGCurve::GetFormulas(); }

    int type_code() const override { return kTypeCode; }
    // Free with nothing on it; the image of another curve through one image
    // link; nothing else.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // A curve in the same parameter and range whose formulas are the mapped
    // ones, linked to this one by image edges of weight 2. An image made
    // before is answered again.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    // (x(t), y(t)) evaluated with the parameter at t.
    s_point point_at(const SCReal& t) const override;
    // The point of the range nearest to p by golden-section search (tolerance
    // 0.0005 of the range); t receives its parameter.
    s_point nearest_point(const s_point& p, SCReal& t) const override;
    // The line from the point at t towards the point at t + 0.001 of the
    // range; upright through the point when the two coincide.
    s_line tangent_at(const s_point& p, const SCReal& t) const override;

    SymScalar x_formula() const override { return formulas_.GetX(); }
    SymScalar y_formula() const override { return formulas_.GetY(); }
    SymScalar parameter() const override { return formulas_.GetParameter(); }

    // The exact curve.
    SymVector point_at_parameter(const SymScalar& t) const override;
    // The line through the point at t along (x'(t), y'(t)).
    SymLine tangent_at_parameter(const SymScalar& t) const override;
    // The tangent at the numeric parameter nearest to the point's value.
    SymLine tangent_at_point(const SymPoint& s) const override;
    int owner_kind() const override { return type_code(); }
    // as_stored: the formulas as kept, rebuilt. Otherwise independent copies
    // in t alone, every other variable frozen at its value, simplified.
    bool coordinate_formulas(SymScalar& x, SymScalar& y, bool as_stored) const override;
    // The unevaluated implicit form of the formulas (other variables frozen
    // unless keep_variables).
    bool implicit_equation(SymScalar& out, bool keep_variables) const override;

    const SymParametricCurve& curve_formulas() const { return formulas_; }
    const SCReal& tmin() const { return tmin_; }
    const SCReal& tmax() const { return tmax_; }
    // Throws std::invalid_argument, nothing changed, unless tmin < tmax, both
    // finite.
    void set_range(const SCReal& tmin, const SCReal& tmax);
    // The image's formulas := these mapped by the map (its inverse when
    // inverse), its range := this range.
    void image_from_transform_parametric(SymGParametricCurve& image, const SymTransform& map,
                                         bool inverse) const;

protected:
    // The formulas change; the parameter variable is the one given.
    void set_curve_formulas(const SymParametricCurve& formulas) { formulas_ = formulas; }

private:
    SCReal tmin_;
    SCReal tmax_;
    SymParametricCurve formulas_;
};

// The formula with every variable but t frozen at its current value (on an
// independent copy), intermediate variables substituted where that
// simplifies, simplified.
SymScalar frozen_curve_formula(const SymScalar& formula, const SymScalar& t);

// Whether [tmin, tmax] is a usable parameter range: both finite, tmin < tmax.
bool is_valid_curve_range(const SCReal& tmin, const SCReal& tmax);

// The distance of the curve point at t from a fixed point; an indeterminate
// coordinate passes through as the value.
class DistanceFromParametricCurveFunction : public SCFunction
{
public:
    DistanceFromParametricCurveFunction(const SymPoint& curve, const SymScalar& t, const s_point& target);

    SCReal Evaluate(SCReal t) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SymPoint curve_;
    SymScalar parameter_;
    s_point target_;
};

// The numeric tangent of the curve at t with the step h: the line from the
// point at t towards the point at t + h, upright when they coincide.
s_line numeric_curve_tangent(const gobject& curve, const SCReal& t, const SCReal& h);
