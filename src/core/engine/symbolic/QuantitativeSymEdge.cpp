#include "engine/symbolic/QuantitativeSymEdge.h"

#include <algorithm>
#include <cmath>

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
    if (!node_)
        return;
    // The figure measures its own value back only to within rounding (an
    // angle read from its images, say). Where the measure agrees with the
    // number the value's variables give it now, that number stands, so that
    // binding the value again leaves every variable where it was; a measure
    // that moved (an image dragged) is pushed as it is.
    const SCReal measured = current_measure_value();
    const SCReal kept = value_ref().GetValue();
    constexpr double kRounding = 1e-12;
    if (measured.IsFinite() && kept.IsFinite() &&
        std::fabs(measured.x - kept.x) <= kRounding * std::max(1.0, std::fabs(kept.x)))
        node_->set_value(kept);
    else
        node_->set_value(measured);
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
