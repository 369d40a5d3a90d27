#include "engine/symbolic/QuantitativeSymEdge.h"

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"
#include "expr/core/RValue.h"

bool is_numeric_constant(const SymScalar& value)
{
    return value.GetNode() != nullptr && value.GetNode()->IsNumeric();
}

void QuantitativeSymEdge::bind_value_node(VariableEngine* engine)
{
    if (engine == nullptr)
        return;
    SymScalar& value = value_ref();
    engine->Consolidate(value);
    gobject_ptr made;
    if (!engine->MakeValueNode(value, made) || !made)
        return;
    node_ = made;
    push_value();
}

void QuantitativeSymEdge::push_value()
{
    if (node_)
        node_->set_value(current_measure_value());
}

void QuantitativeSymEdge::set_node_value(const SCReal& x)
{
    if (node_)
        node_->set_value(x);
}

void QuantitativeSymEdge::register_node(VariableEngine& engine)
{
    if (node_)
        engine.AddValueNode(node_);
}

void QuantitativeSymEdge::update_from_node(const VariableEngine& engine)
{
    if (!node_) {
        update_from_value();
        return;
    }
    take_number(engine.NodeValue(*node_));
}

void QuantitativeSymEdge::take_number(const SCReal& x)
{
    SymScalar formula = value_ref();
    set_number(x);
    formula.SetCachedValue(x);
    set_value(formula);
}

void QuantitativeSymEdge::visit_value(SymScalarFunctional& functional)
{
    functional.Apply(value_ref());
}
