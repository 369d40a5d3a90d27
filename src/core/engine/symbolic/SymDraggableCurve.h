#pragma once
// Curves defined by typed formulas whose free parameters (variables other
// than the curve's own) follow a drag: the mix-in SymDraggableCurve finds the
// free parameters, chooses the one a drag changes and solves its new value;
// SymGFunction (y = f(x)), SymGPolarFunction (r = f(theta)) and
// SymGDraggableParametricCurve ((x(t), y(t))) carry it. The solves evaluate
// a prepared copy of the formulas (generic functions resolved, simplified)
// and leave every variable as they found it: the caller stores an answered
// value with set_parameter_value and resolves the figure.

#include <vector>

#include "engine/symbolic/SymGParametricCurve.h"

class SymGDraggableParametricCurve;
class SymScalarList;
class SymTransform;

class SymDraggableCurve
{
public:
    // The settings of the one-parameter root search.
    static constexpr double kRootTolerance = 1e-4;
    static constexpr int kRootRounds = 3;
    static constexpr double kRootGrowth = 100.0;
    static constexpr int kRootDomain = 0;
    // The settings of the two-unknown Newton solve.
    static constexpr int kNewtonIterations = 10;
    static constexpr double kNewtonTolerance = 1e-8;
    // How far a two-step drag may differ from the direct solve, and how deep
    // the path is split when it does.
    static constexpr double kPathTolerance = 0.001;
    static constexpr int kRefineDepth = 4;

    virtual ~SymDraggableCurve() = default;

    // The value of parameter i when the grabbed point moves from (x0, y0) to
    // (x1, y1), p0 its value at the start; status 2 when solved, else p0.
    virtual SCReal drag_parameter(int i, const SCReal& p0, const SCReal& x0, const SCReal& y0,
                                  const SCReal& x1, const SCReal& y1, int& status);
    // The root of drag_equation(a, b) in parameter i searched from an
    // over-extended Newton step from p0; p0 when none is found.
    virtual SCReal solve_parameter_near(int i, const SCReal& p0, const SCReal& a, const SCReal& b,
                                        int& status);
    // The root searched from [-1, 1]; 0 when none is found.
    virtual SCReal solve_parameter(int i, const SCReal& a, const SCReal& b, int& status);
    // The free parameter, outside the excluded list, to which the curve at t
    // is most sensitive (the first of equals); 0 when none moves it.
    virtual int choose_parameter(const SCReal& t, const SymScalarList& excluded);
    // The expression whose root in a free parameter puts the curve through
    // (a, b); 0 for kinds that solve otherwise.
    virtual SymScalar drag_equation(const SCReal& a, const SCReal& b) const;

    int parameter_count() const { return static_cast<int>(parameters_.size()); }
    // The value parameter i holds now; 0 outside the range.
    SCReal parameter_value(int i) const;
    // Ignored outside the range.
    void set_parameter_value(int i, const SCReal& value);
    // The first index whose parameter compares canonically equal; -1 if none.
    int index_of_parameter(const SymScalar& parameter) const;
    // Parameter i; the integer 0 outside the range.
    SymScalar parameter_at(int i) const;
    // Every free parameter whose value is exactly 0 takes the value 1.
    void start_parameters();

protected:
    SymDraggableCurve() = default;
    SymDraggableCurve(const SymDraggableCurve&) = delete;
    SymDraggableCurve& operator=(const SymDraggableCurve&) = delete;

    // The free parameters: the variables of the prepared formulas other than
    // the curve's own, in canonical order.
    void collect_parameters(const std::vector<SymScalar>& prepared, const SymScalar& variable);
    bool has_parameter(int i) const { return i >= 0 && i < parameter_count(); }
    const SymScalar& parameter_ref(int i) const { return parameters_[static_cast<size_t>(i)]; }

private:
    // Checks the direct solve q by two half steps and follows the path
    // through the middle when they disagree.
    SCReal refine_drag(int i, const SCReal& p0, const SCReal& q, const SCReal& x0, const SCReal& y0,
                       const SCReal& x1, const SCReal& y1, int depth);

    std::vector<SymScalar> parameters_;
};

// The formula rebuilt, its generic functions resolved, simplified: what a
// drag evaluates.
SymScalar prepared_drag_formula(const SymScalar& formula);

// The graph y = f(x): the parametric curve (x, f(x)) without a range.
class SymGFunction : public SymGAbstractParametricCurve, public SymGCurve, public SymDraggableCurve
{
public:
    void accept(gobjectVisitor& visitor) override;
    static constexpr int kTypeCode = 18;
    // The step of the numeric tangent.
    static constexpr double kTangentStep = 0.00001;

    SymGFunction(SymConstructionFormulas* formulas, const SymScalar& f, const SymScalar& x);

    SymConstructionFormulas* GetFormulas() const { return SymGCurve::GetFormulas(); }

    // f := the new expression; the free parameters are found again.
    void set_function(const SymScalar& f);
    // f and its variable both new.
    void redefine(const SymScalar& f, const SymScalar& x);
    const SymScalar& function() const { return f_; }
    const SymScalar& variable() const { return x_; }
    const SymScalar& drag_expression() const { return drag_; }

    int type_code() const override { return kTypeCode; }
    // Its equation edge, or an image link (from the source side only through
    // a translation or a dilatation).
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // A translation or dilatation gives a function graph in x; any other
    // transformation a draggable parametric curve in a new variable "T" on
    // [-10, 10].
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    // (t, f(t)).
    s_point point_at(const SCReal& t) const override;
    // t := p.x, the point (p.x, f(p.x)).
    s_point nearest_point(const s_point& p, SCReal& t) const override;
    // From (t, f(t)) towards (t + 0.00001, f(t + 0.00001)).
    s_line tangent_at(const s_point& p, const SCReal& t) const override;

    SymScalar x_formula() const override { return x_; }
    SymScalar y_formula() const override { return f_; }
    SymScalar parameter() const override { return x_; }

    SymVector point_at_parameter(const SymScalar& t) const override;
    // Through the point at t with normal (f'(t), -1).
    SymLine tangent_at_parameter(const SymScalar& t) const override;
    SymLine tangent_at_point(const SymPoint& s) const override;
    int owner_kind() const override { return type_code(); }
    bool coordinate_formulas(SymScalar& x, SymScalar& y, bool as_stored) const override;
    // "Y" = f, simplified (other variables frozen unless keep_variables).
    bool implicit_equation(SymScalar& out, bool keep_variables) const override;

    // f(x) - drag expression at x = a, minus b.
    SymScalar drag_equation(const SCReal& a, const SCReal& b) const override;

    // f(x - a) + b.
    SymScalar translated_function(const SymVector& by) const;
    // k f(u) + (1 - k) cy with u = (x - (1 - k) cx) / k.
    SymScalar dilated_function(const SymVector& centre, const SymScalar& k) const;
    // The image's function from this one (the inverse map when inverse).
    void image_from_translation(SymGFunction& image, const SymVector& by, bool inverse) const;
    void image_from_dilatation(SymGFunction& image, const SymVector& centre, const SymScalar& k,
                               bool inverse) const;
    // The image's formulas: (T, f(T)) in a new variable "T", mapped.
    void image_from_transform(SymGDraggableParametricCurve& image, const SymTransform& map,
                              bool inverse) const;

private:
    void collect();

    SymScalar drag_;
    SymScalar f_;
    SymScalar x_;
};

// The polar curve r = f(theta): (r cos theta, r sin theta) over the range.
class SymGPolarFunction : public SymGParametricCurve, public SymDraggableCurve
{
public:
    static constexpr int kTypeCode = 19;

    // Throws std::invalid_argument unless thetaMin < thetaMax, both finite.
    SymGPolarFunction(SymConstructionFormulas* formulas, const SymScalar& r, const SymScalar& theta,
                      const SCReal& thetaMin, const SCReal& thetaMax);

    void set_radius_formula(const SymScalar& r);
    // r and its angle variable both new.
    void redefine(const SymScalar& r, const SymScalar& theta);
    const SymScalar& radius_formula() const { return r_; }
    const SymScalar& drag_expression() const { return drag_; }

    int type_code() const override { return kTypeCode; }
    // Only its equation edge.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    // r(a) - b.
    SymScalar drag_equation(const SCReal& a, const SCReal& b) const override;
    // The target (x, y) read as (theta of the nearest curve point, its
    // distance from the origin).
    SCReal solve_parameter_near(int i, const SCReal& p0, const SCReal& x, const SCReal& y,
                                int& status) override;
    SCReal solve_parameter(int i, const SCReal& x, const SCReal& y, int& status) override;

private:
    static SymParametricCurve polar_formulas(const SymScalar& r, const SymScalar& theta);
    void collect();

    SymScalar drag_;
    SymScalar r_;
};

// A typed parametric curve whose free parameters follow a drag.
class SymGDraggableParametricCurve : public SymGParametricCurve, public SymDraggableCurve
{
public:
    static constexpr int kTypeCode = 26;

    // Throws std::invalid_argument unless tmin < tmax, both finite.
    SymGDraggableParametricCurve(SymConstructionFormulas* formulas, const SymScalar& x, const SymScalar& y,
                                 const SymScalar& t, const SCReal& tmin, const SCReal& tmax);

    void set_formulas(const SymScalar& x, const SymScalar& y, const SymScalar& t);
    const SymParametricCurve& drag_formulas() const { return drag_; }

    int type_code() const override { return kTypeCode; }
    // Free with nothing on it, its equation edge, or an image link.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    // Newton in (t, parameter i) from the nearest curve point and p0.
    SCReal solve_parameter_near(int i, const SCReal& p0, const SCReal& x, const SCReal& y,
                                int& status) override;
    SCReal solve_parameter(int i, const SCReal& x, const SCReal& y, int& status) override;
    // The largest |dx/dp dy/dt - dy/dp dx/dt| at t.
    int choose_parameter(const SCReal& t, const SymScalarList& excluded) override;

private:
    void collect();

    SymParametricCurve drag_;
};

// The draggable part of a curve vertex (kinds 18, 19, 26), else null.
SymDraggableCurve* AsDraggableCurve(gobject* object);
