/*
 * Gives a free line its exact form, built by the context from the line's numeric position, and
 * then offers the equation to the notifier.
 */
#include "engine/symbolic/SymNullPointConstruction.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

void SymNullLineConstruction::construct()
{
    // A free line keeps its place: no numeric step.
    const gobject_ptr line = target();
    SymBasicGeomObj* part = SymbolicPartOf(line.Get());
    SymbolicConstructionContext* context = GetContext();
    // Leaving here skips the exact-done mark, so the line counts as placed numerically only.
    if (part == nullptr || context == nullptr)
        return;
    const SymLine exact = context->FreeLine(line->as_line());
    part->SetSymbolicLine(exact);
    line->set_state(gobject::kExactDone);
    const SymScalar equation = exact.Equation(true);
    if (context->Notifier().Accepts(equation))
        context->Notifier().OnLineEquation(line, equation);
}
