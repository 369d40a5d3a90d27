#pragma once
// The exact twins of the defining equations of a function graph and of a
// parametric curve: one-ended edges on the curve that keep the typed
// formulas. Their components are the free variables of the formulas (every
// variable but the curve's own), in canonical order, each tied to the
// variable engine; the numbers the engine solves become those variables'
// values, which the curve's formulas share.

#include <vector>

#include "engine/graph/gobject.h"
#include "engine/symbolic/VectorSymEdge.h"

// What both equation kinds share: the free variables as components.
class SymCurveEquation : public VectorSymTwin<edge>
{
public:
    static constexpr int kCategory = 42;

    int solver_category() const override { return kCategory; }

    // Free variable `index` with its current value; the integer 0 outside
    // the range.
    SymScalar component(int index) const override;
    void set_component(int index, const SymScalar& value) override;
    // Each free variable takes its number, then the formulas are
    // re-evaluated.
    void set_numbers(const SCReal* numbers) override;
    // The value the free variable holds now, which is the curve's: the
    // curve's formulas share the variable.
    SCReal current_component_measure(int index) const override;

    // Binds the free variables, then makes the formulas use the engine's own
    // variable instances.
    void bind_value_nodes(VariableEngine& engine) override;
    // The functional over the formulas (the components are variables of
    // them); a replaced root is stored back.
    void visit_expressions(SymScalarFunctional& functional) override;

    // A curve's equation never counts as given.
    bool is_given() const { return false; }
    // The curve's own variable (x of y = f(x), t of (x(t), y(t))).
    const SymScalar& curve_variable() const { return variable_; }

protected:
    // Finds the free variables of `formulas` other than `variable`.
    SymCurveEquation(gobject* curve, const std::vector<SymScalar>& formulas, const SymScalar& variable);
    ~SymCurveEquation() override = default;

    // The kept formulas, in the order they are reported.
    virtual int formula_count() const = 0;
    virtual SymScalar& formula(int index) = 0;

private:
    SymScalar variable_;
    std::vector<SymScalar> free_;
};

// y = f(x): the expression f and its variable x.
class SymFunctionEquation : public SymCurveEquation
{
public:
    static constexpr int kTypeCode = 85;

    SymFunctionEquation(gobject* curve, const SymScalar& expression, const SymScalar& variable);

    int type_code() const override { return kTypeCode; }
    void report_values(SymValueCollector& collector) const override { collector.Collect(expression_); }

    const SymScalar& expression() const { return expression_; }

protected:
    int formula_count() const override { return 1; }
    SymScalar& formula(int) override { return expression_; }

private:
    SymScalar expression_;
};

// (x(t), y(t)): the two coordinate formulas and the parameter t.
class SymParametricEquations : public SymCurveEquation
{
public:
    static constexpr int kTypeCode = 86;

    SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y, const SymScalar& t);

    int type_code() const override { return kTypeCode; }
    // x(t), then y(t).
    void report_values(SymValueCollector& collector) const override;

    const SymScalar& x_formula() const { return x_; }
    const SymScalar& y_formula() const { return y_; }

protected:
    int formula_count() const override { return 2; }
    SymScalar& formula(int index) override { return index == 0 ? x_ : y_; }

private:
    SymScalar x_;
    SymScalar y_;
};
