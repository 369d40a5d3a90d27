/*
 * Pairs the number of a distance or radius constraint with the formula behind it and keeps the two
 * in step. Setting a number replaces the formula too, while a transform scales the measure and
 * replaces only plain numbers. A distance reaches the variable engine only when it was created as
 * symbolic.
 */
#include "engine/symbolic/SymDistance.h"

#include "geom/transform.h"

SymDistance::SymDistance(gobject* first, gobject* second, const SymScalar& value, bool is_symbolic)
    : gdistance(first, second, value.GetValue()), value_(value), is_symbolic_(is_symbolic ? 1 : 0)
{
}

SymDistance::SymDistance(gobject* first, gobject* second, bool is_symbolic)
    : SymDistance(first, second, SymScalar(0), is_symbolic)
{
}

void SymDistance::set_number(const SCReal& x)
{
    value_ = SymScalar(x);
    gdistance::set_value(x);
}

void SymDistance::bind_value_nodes(VariableEngine& engine)
{
    if (is_symbolic_ != 0)
        bind_value_node(&engine);
}

void SymDistance::update_from_nodes(VariableEngine& engine)
{
    if (is_symbolic_ != 0)
        update_from_node(engine);
}

void SymDistance::push_to_nodes(VariableEngine&)
{
    if (is_symbolic_ != 0)
        push_value();
}

void SymDistance::register_nodes(VariableEngine& engine)
{
    if (is_symbolic_ != 0)
        register_node(engine);
}

void SymDistance::apply_transform(const transform& t)
{
    const SCReal m = current_measure() * t.GetScale();
    // A formula keeps its form: the value node hands the new measure to its
    // variables. Only a plain number is replaced.
    if (is_numeric_constant(value_))
        value_ = SymScalar(m);
    gdistance::set_value(m);
    set_node_value(m);
}

// The deep copy gives the new edge a formula of its own, so later changes to one edge's formula do
// not reach the other's.
edge* SymDistance::clone_onto(gobject* a, gobject* b) const
{
    SymScalar copy = value_;
    copy.DeepCopy();
    return new SymDistance(a, b, copy, is_symbolic_ != 0);
}

// Passing false keeps all four node methods idle for this distance.
SymDerivedDistance::SymDerivedDistance(gobject* first, gobject* second, const SymScalar& value)
    : SymDistance(first, second, value, false)
{
}

SymScalar SymDerivedDistance::Value() const
{
    SymScalar formula = value_ref();
    formula.Reevaluate();
    return formula;
}

SCReal SymDerivedDistance::edge_value() const
{
    return Value().GetValue();
}

SymRadius::SymRadius(gobject* circle, const SymScalar& value)
    : QuantitativeSymTwin(circle, value.GetValue()), value_(value)
{
}

void SymRadius::set_number(const SCReal& x)
{
    value_ = SymScalar(x);
    gradius::set_value(x);
}

bool SymRadius::fixes_scale() const
{
    // A radius near zero cannot set a scale, because zero stays zero at any scale. A plain 5 does;
    // a formula with a variable does not.
    return !(Fabs(value_.GetValue()) < SCReal(1e-8)) && is_numeric_constant(value_);
}

void SymRadius::apply_transform(const transform& t)
{
    const SCReal m = current_radius() * t.GetScale();
    if (is_numeric_constant(value_))
        value_ = SymScalar(m);
    gradius::set_value(m);
    // Measure 4 at scale 2 gives 8 to the edge and the value node, even when the formula is kept.
    set_node_value(m);
}
