#pragma once
// The exact twins of a given line, circle and conic equation: the numeric
// edge the planner uses, the line, circle or conic the typed equation
// describes, and the equation itself. The components are the equation's
// coefficients, each tied to the variable engine when it holds variables.

#include "engine/graph/gline_equation.h"
#include "engine/symbolic/VectorSymEdge.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymLine.h"

// Components a, b, c of a x + b y + c = 0.
class SymLineEquation : public VectorSymTwin<gline_equation>
{
public:
    // not_given: the equation does not count as given (is_given answers
    // false whatever its coefficients).
    SymLineEquation(gobject* line, const SymLine& exact, const SymScalar& equation, bool not_given);

    SymScalar component(int index) const override;
    void set_component(int index, const SymScalar& value) override;
    void set_numbers(const SCReal* numbers) override;
    // The coefficient of the line's current (normalised) equation.
    SCReal current_component_measure(int index) const override;
    bool is_scalable() const override { return true; }

    void report_values(SymValueCollector& collector) const override { collector.Collect(equation_text_); }

    // Some coefficient is a plain number.
    bool is_given() const override;
    const SymLine& exact_line() const { return line_; }
    const SymScalar& typed_equation() const { return equation_text_; }

private:
    SymLine line_;
    SymScalar equation_text_;
    uint8_t not_given_;
};

// Components D, E, F of x^2 + y^2 + D x + E y + F = 0.
class SymCircleEquation : public VectorSymTwin<gcircle_equation>
{
public:
    SymCircleEquation(gobject* circle, const SymCircle& exact, const SymScalar& equation);

    SymScalar component(int index) const override;
    void set_component(int index, const SymScalar& value) override;
    // From D, E, F: centre (-D/2, -E/2) and radius sqrt(cx^2 + cy^2 - F),
    // which is 0 when that is negative.
    void set_numbers(const SCReal* numbers) override;
    // -2 cx, -2 cy and cx^2 + cy^2 - r^2 of the current circle.
    SCReal current_component_measure(int index) const override;

    void report_values(SymValueCollector& collector) const override { collector.Collect(equation_text_); }

    // The centre's x, its y or the radius is a plain number.
    bool is_given() const override;
    const SymCircle& exact_circle() const { return circle_; }
    const SymScalar& typed_equation() const { return equation_text_; }

private:
    SymCircle circle_;
    SymScalar equation_text_;
};

// Components A .. F of A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F = 0, each
// re-evaluated when read. Its nodes are never registered with the engine.
class SymEllipseEquation : public gellipse_equation, public VectorSymEdge
{
public:
    SymEllipseEquation(gobject* conic, const SymEllipse& exact, const SymScalar& equation);

    SymScalar component(int index) const override;
    void set_component(int index, const SymScalar& value) override;
    void set_numbers(const SCReal* numbers) override;
    // The coefficient of the conic the edge holds now (the figure's conic
    // objects do not report a numeric conic of their own).
    SCReal current_component_measure(int index) const override;
    bool is_scalable() const override { return true; }

    void bind_value_nodes(VariableEngine& engine) override { bind_component_nodes(&engine); }
    // Also re-evaluates the kept coefficients.
    void update_from_nodes(VariableEngine& engine) override;
    void push_to_nodes(VariableEngine&) override { push_values(); }
    bool has_bound_nodes() const override { return any_bound(); }
    void visit_expressions(SymScalarFunctional& functional) override { visit_components(functional); }
    void report_values(SymValueCollector& collector) const override { collector.Collect(equation_text_); }

    // Some coefficient is a plain number.
    bool is_given() const override;
    const SymEllipse& exact_conic() const { return conic_; }

private:
    SymEllipse conic_;
    SymScalar equation_text_;
};
