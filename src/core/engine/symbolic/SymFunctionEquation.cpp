/*
 * Ties a curve's formulas to their free variables, which act as numbered components for the
 * engine. The base constructor collects the variables and fixes their order, and later calls
 * address them by position. Solved numbers go into the variables first and reach the formulas by
 * re-evaluation, while measures are read from the variables' nodes. The two concrete kinds supply
 * the storage for one or two formulas.
 */
#include "engine/symbolic/SymFunctionEquation.h"

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

// Works from the list passed in, because formula() is still pure virtual here and the derived
// members do not exist yet. For x = t + a and y = a * t + b with variable t, the components are a
// and b, so the size becomes 2.
SymCurveEquation::SymCurveEquation(gobject* curve, const std::vector<SymScalar>& formulas,
                                   const SymScalar& variable)
    : VectorSymTwin(0, curve, nullptr), variable_(variable)
{
    // One list for all formulas: it stays sorted canonically, without
    // repeats.
    SymScalarList found;
    for (const SymScalar& f : formulas)
        f.GetVariablesExcept(found, variable);
    SymScalarListIterator it(found);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        free_.push_back(*v);
    resize(static_cast<int>(free_.size()));
}

SymScalar SymCurveEquation::component(int index) const
{
    if (index < 0 || index >= static_cast<int>(free_.size()))
        return SymScalar(0);
    // The variable with the value it holds now: a drag of the curve sets it
    // through the curve's own handle, which leaves this handle's cached
    // number behind.
    const SymScalar& v = free_[static_cast<size_t>(index)];
    return SymScalar(v.GetNode(), current_component_measure(index));
}

void SymCurveEquation::set_component(int index, const SymScalar& value)
{
    if (index >= 0 && index < static_cast<int>(free_.size()))
        free_[static_cast<size_t>(index)] = value;
}

// Needs one number per free variable, in the order of free_.
void SymCurveEquation::set_numbers(const SCReal* numbers)
{
    for (size_t i = 0; i < free_.size(); ++i)
        free_[i].SetValue(numbers[i]);
    // Starts after the last variable is set; a formula in a and b would otherwise mix a new a with
    // an old b.
    for (int i = 0; i < formula_count(); ++i)
        formula(i).Reevaluate();
}

SCReal SymCurveEquation::current_component_measure(int index) const
{
    if (index < 0 || index >= static_cast<int>(free_.size()))
        return SCReal(0);
    const RValue* node = free_[static_cast<size_t>(index)].GetNode();
    return node != nullptr ? node->NumericValue() : SCReal(0);
}

void SymCurveEquation::bind_value_nodes(VariableEngine& engine)
{
    bind_component_nodes(&engine);
    for (int i = 0; i < formula_count(); ++i)
        engine.Consolidate(formula(i));
}

void SymCurveEquation::visit_expressions(SymScalarFunctional& functional)
{
    for (int i = 0; i < formula_count(); ++i) {
        SymScalar value = formula(i);
        functional.Apply(value);
        // Compares node identity, not value: if the root stays the same, the copy is dropped and
        // the stored handle is not written.
        if (value.GetNode() != formula(i).GetNode())
            formula(i) = value;
    }
}

SymFunctionEquation::SymFunctionEquation(gobject* curve, const SymScalar& expression,
                                         const SymScalar& variable)
    : SymCurveEquation(curve, {expression}, variable), expression_(expression)
{
}

SymParametricEquations::SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y,
                                               const SymScalar& t)
    : SymCurveEquation(curve, {x, y}, t), x_(x), y_(y)
{
}

void SymParametricEquations::report_values(SymValueCollector& collector) const
{
    collector.Collect(x_);
    collector.Collect(y_);
}
