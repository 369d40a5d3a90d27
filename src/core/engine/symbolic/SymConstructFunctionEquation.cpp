/*
 * Passes the formulas held by an equation edge to its curve and marks the curve as placed. The
 * curve's type code selects the setter, and the equation's own class supplies either one
 * expression or a pair of formulas with their variable.
 */
#include "engine/symbolic/SymConstructFunctionEquation.h"

#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymFunctionEquation.h"

SymConstructFunctionEquation::SymConstructFunctionEquation(SymConstructionFormulas* formulas, gobject* curve,
                                                           edge* equation)
    : SymConstruction(formulas), equation_(equation), curve_(curve)
{
}

SymConstructFunctionEquation::~SymConstructFunctionEquation()
{
    curve_.Reset();
    equation_.Reset();
}

void SymConstructFunctionEquation::construct()
{
    gobject* curve = curve_.Get();
    // A cast that does not fit gives null, which the cases below test before they read a formula.
    const auto* function = dynamic_cast<const SymFunctionEquation*>(equation_.Get());
    const auto* parametric = dynamic_cast<const SymParametricEquations*>(equation_.Get());
    // The type code settles the curve's class, which is what permits the static casts; another
    // curve kind needs its own case here.
    switch (curve->type_code()) {
    case SymGFunction::kTypeCode:
        if (function != nullptr)
            static_cast<SymGFunction*>(curve)->set_function(function->expression());
        break;
    case SymGPolarFunction::kTypeCode:
        if (function != nullptr)
            static_cast<SymGPolarFunction*>(curve)->set_radius_formula(function->expression());
        break;
    case SymGDraggableParametricCurve::kTypeCode:
        if (parametric != nullptr)
            static_cast<SymGDraggableParametricCurve*>(curve)->set_formulas(
                parametric->x_formula(), parametric->y_formula(), parametric->curve_variable());
        break;
    default:
        break;
    }
    curve->set_state(gobject::kValid | gobject::kExactDone);
    curve->set_display(gobject::kHasValue);
    mark_constructed();
}
