#pragma once
// The exact value part of a constraint with several components (coordinates,
// a vector, the coefficients of an equation). Each component that holds
// variables is stood for by a value node of the variable engine; the
// measured components are pushed into those nodes after the figure is
// placed, and the numbers the engine solves come back through set_numbers.
// The kinds keep the components themselves and say how their numeric edge
// takes numbers.

#include <utility>
#include <vector>

#include "engine/graph/gobject.h"
#include "engine/symbolic/SymEdge.h"

class VectorSymEdge : public SymEdge
{
public:
    SymScalar Value() const override { return SymScalar(0); }

    virtual SymScalar component(int index) const = 0;
    virtual void set_component(int index, const SymScalar& value) = 0;
    // Writes component_count() numbers into the numeric edge.
    virtual void set_numbers(const SCReal* numbers) = 0;
    // Component `index` as measured on the current figure.
    virtual SCReal current_component_measure(int index) const = 0;
    // Whether the components may all be multiplied by one factor (the
    // coefficients of an equation) without changing what they describe.
    virtual bool is_scalable() const { return false; }

    int component_count() const { return static_cast<int>(nodes_.size()); }
    // n components, none bound.
    void resize(int n) { nodes_.assign(static_cast<size_t>(n < 0 ? 0 : n), gobject_ptr()); }

    // Consolidates each component with the engine and binds a value node for
    // each that holds variables; pushes the measures when one was bound. A
    // null engine binds nothing.
    void bind_component_nodes(VariableEngine* engine);
    // Each bound node receives its component's measure, scaled to the
    // formulas by scale_ratio.
    void push_values();
    // The bound nodes' numbers, and for unbound components their own, into
    // set_numbers.
    void update_values(const VariableEngine& engine);
    // Adds the bound nodes to the engine as marked objects, last first.
    void register_component_nodes(VariableEngine& engine) const;
    void report_components(SymValueCollector& collector) const;
    // The functional over each component; a component the functional
    // replaces is stored back.
    void visit_components(SymScalarFunctional& functional);
    bool any_bound() const;
    const gobject_ptr& node(int index) const { return nodes_[static_cast<size_t>(index)]; }

    // Formula over measure of the first component where both are usable
    // (unbound components first when the kind is scalable); 1 and false when
    // there is none.
    bool scale_ratio(SCReal& ratio) const;

protected:
    explicit VectorSymEdge(int n) { resize(n); }
    ~VectorSymEdge() override = default;

private:
    std::vector<gobject_ptr> nodes_;
};

// A constraint twin of several components: its numeric edge kind, whose
// value hooks go to the value part.
template <class NumericEdge> class VectorSymTwin : public NumericEdge, public VectorSymEdge
{
public:
    // n components; the remaining arguments build the numeric edge.
    template <class... Args>
    explicit VectorSymTwin(int n, Args&&... args) : NumericEdge(std::forward<Args>(args)...), VectorSymEdge(n)
    {
    }

    void bind_value_nodes(VariableEngine& engine) override { bind_component_nodes(&engine); }
    void update_from_nodes(VariableEngine& engine) override { update_values(engine); }
    void push_to_nodes(VariableEngine&) override { push_values(); }
    void register_nodes(VariableEngine& engine) override { register_component_nodes(engine); }
    bool has_bound_nodes() const override { return any_bound(); }
    void visit_expressions(SymScalarFunctional& functional) override { visit_components(functional); }
};
