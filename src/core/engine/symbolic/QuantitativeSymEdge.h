#pragma once
// The exact value part of a constraint with one value (distance, radius,
// angle, direction, animation parameter). It keeps the value's link to the
// variable engine: when the formula holds variables, a value node of the
// engine stands for it, the measured number is pushed into that node after
// the figure is placed, and the number the engine solves comes back through
// set_number. The kinds keep the value itself and say how their numeric edge
// takes a number.

#include "engine/graph/gobject.h"
#include "engine/symbolic/SymEdge.h"

class QuantitativeSymEdge : public SymEdge
{
public:
    // The kept value (angles: its radians).
    SymScalar Value() const override { return value_ref(); }
    void report_values(SymValueCollector& collector) const override { collector.Collect(value_ref()); }
    virtual const SymScalar& value_ref() const = 0;
    virtual SymScalar& value_ref() = 0;
    virtual void set_value(const SymScalar& s) = 0;
    // The value becomes the number x, and the numeric edge takes x.
    virtual void set_number(const SCReal& x) = 0;
    // The numeric edge's measure on the current figure.
    virtual SCReal current_measure_value() const = 0;

    // Consolidates the value with the engine and, when the engine makes a
    // value node for it, keeps the node and pushes the measure into it. A
    // null engine binds nothing.
    void bind_value_node(VariableEngine* engine);
    // The current measure into the bound node.
    void push_value();
    void set_node_value(const SCReal& x);
    bool is_bound() const { return static_cast<bool>(node_); }
    void release_node() { node_.Reset(); }
    // Adds the bound node to the engine as a marked object; nothing when
    // unbound.
    void register_node(VariableEngine& engine);
    // The bound node's number, or without one the value's own, into
    // set_number; the kept formula stays, with that number cached.
    void update_from_node(const VariableEngine& engine);
    void update_from_value() { take_number(value_ref().GetValue()); }
    // The functional over the kept value, in place.
    void visit_value(SymScalarFunctional& functional);
    const gobject_ptr& node() const { return node_; }

protected:
    QuantitativeSymEdge() = default;
    ~QuantitativeSymEdge() override { node_.Reset(); }

private:
    // set_number turns the kept value into the plain number; refreshing
    // must not lose the formula the constraint was given.
    void take_number(const SCReal& x);

    gobject_ptr node_;
};

// Whether the value is a plain number (no variable, no operation).
bool is_numeric_constant(const SymScalar& value);

// A constraint twin of one value: its numeric edge kind, whose value hooks
// go to the value part unconditionally.
template <class NumericEdge> class QuantitativeSymTwin : public NumericEdge, public QuantitativeSymEdge
{
public:
    using NumericEdge::NumericEdge;

    void bind_value_nodes(VariableEngine& engine) override { bind_value_node(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_from_node(engine); }
    void push_to_nodes(VariableEngine&) override { push_value(); }
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }
    void visit_expressions(SymScalarFunctional& functional) override { visit_value(functional); }
};
