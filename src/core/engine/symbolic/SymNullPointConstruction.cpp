/*
 * Gives a free line and a free translation new free parameters from the run's context, starting at
 * the numbers they have now. The line's exact form is stored, marked done and, if the notifier
 * accepts it, reported as an equation. Either step stops early when the symbolic object or the
 * context is absent.
 */
#include "engine/symbolic/SymNullPointConstruction.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/s_point.h"

void SymNullLineConstruction::construct()
{
    // A free line keeps its place: no numeric step.
    const gobject_ptr line = target();
    SymBasicGeomObj* part = SymbolicPartOf(line.Get());
    SymbolicConstructionContext* context = GetContext();
    if (part == nullptr || context == nullptr)
        return;
    const SymLine exact = context->FreeLine(line->as_line());
    part->SetSymbolicLine(exact);
    line->set_state(gobject::kExactDone);
    const SymScalar equation = exact.Equation(true);
    if (context->Notifier().Accepts(equation))
        context->Notifier().OnLineEquation(line, equation);
}

void SymNullTranslationConstruction::construct()
{
    // Runs before the vector is read, so the new parameters start from the numbers it leaves.
    null_construction::construct();
    auto* translation = dynamic_cast<SymGTranslation*>(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (translation == nullptr || context == nullptr)
        return;
    const s_vector v = translation->as_vector();
    translation->SetTranslationVector(context->NewPointParameters(s_point(v.x, v.y)));
}
