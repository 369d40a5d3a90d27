#pragma once
// The exact twins of the distance and radius constraints: the numeric edge
// the planner and the constructions use, and the formula the user gave for
// its value, tied to the variable engine when it holds variables.

#include "engine/graph/gdistance.h"
#include "engine/graph/gradius.h"
#include "engine/symbolic/QuantitativeSymEdge.h"

class SymDistance : public gdistance, public QuantitativeSymEdge
{
public:
    void accept(gobjectVisitor& visitor) override;
    // is_symbolic: the value was given as a formula; without it the twin
    // keeps its value but ties nothing to the variable engine.
    SymDistance(gobject* first, gobject* second, const SymScalar& value, bool is_symbolic);
    SymDistance(gobject* first, gobject* second, bool is_symbolic);

    using gdistance::set_value;
    const SymScalar& value_ref() const override { return value_; }
    SymScalar& value_ref() override { return value_; }
    void set_value(const SymScalar& s) override { value_ = s; }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return current_measure(); }

    void bind_value_nodes(VariableEngine& engine) override;
    void update_from_nodes(VariableEngine& engine) override;
    void push_to_nodes(VariableEngine& engine) override;
    void register_nodes(VariableEngine& engine) override;
    bool has_bound_nodes() const override { return is_symbolic_ != 0 && is_bound(); }
    void visit_expressions(SymScalarFunctional& functional) override { visit_value(functional); }
    void refresh_numeric_value() override { gdistance::set_value(value_.GetValue()); }
    // Only a plain number sets the drawing's scale.
    bool fixes_scale() const override { return gdistance::fixes_scale() && is_numeric_constant(value_); }
    // The measure scaled by the transform: a plain number is replaced by it,
    // a formula keeps its form and its variables take the new measure.
    void apply_transform(const transform& t) override;
    edge* clone_onto(gobject* a, gobject* b) const override;

    bool is_symbolic() const { return is_symbolic_ != 0; }

private:
    SymScalar value_;
    uint8_t is_symbolic_;
};

// A distance a graph rewrite derives from other constraints' values, for
// one planning run. No value node ties it to the variables, and a kept plan
// still reads it after the run's reset has taken it out of the object list,
// where no change of a variable refreshes it: its formula and its number are
// evaluated for the variables as they are each time they are read.
class SymDerivedDistance : public SymDistance
{
public:
    SymDerivedDistance(gobject* first, gobject* second, const SymScalar& value);
    SymScalar Value() const override;
    SCReal edge_value() const override;
};

class SymRadius : public QuantitativeSymTwin<gradius>
{
public:
    SymRadius(gobject* circle, const SymScalar& value);

    using gradius::set_value;
    const SymScalar& value_ref() const override { return value_; }
    SymScalar& value_ref() override { return value_; }
    void set_value(const SymScalar& s) override { value_ = s; }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return current_radius(); }

    void refresh_numeric_value() override { gradius::set_value(value_.GetValue()); }
    bool fixes_scale() const override;
    void apply_transform(const transform& t) override;
    edge* clone_onto(gobject*, gobject*) const override { return nullptr; }

private:
    SymScalar value_;
};
