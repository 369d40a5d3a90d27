/*
 * Each construct runs its numeric base first and then writes the exact value into the same target:
 * an image point or line in the first class, a mirror line in the other two. Where a symbolic part
 * is missing, the step ends there and the numeric result stands alone. A new mirror is followed by
 * UpdateExactMap, so that the map agrees with it.
 */
#include "engine/symbolic/SymConstructReflection.h"

#include "engine/graph/gtransform.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGTransform.h"

void SymConstructReflection::construct()
{
    construct_reflection::construct();
    const SymBasicGeomObj* mirror = SymbolicPartOf(mirror_.Get());
    const SymBasicGeomObj* source = SymbolicPartOf(source_.Get());
    SymBasicGeomObj* target = SymbolicPartOf(target_.Get());
    if (mirror == nullptr || source == nullptr || target == nullptr)
        return;
    const SymTransform t = SymReflection(mirror->SymbolicLine());
    const int code = source_->type_code();
    // The type code picks which exact value of the source is read. A source of another kind leaves
    // the target's exact value as it was.
    if (code == gobject::kCodePoint) {
        target->SetSymbolicPoint(SymTransform::ApplyToPoint(t, source->SymbolicPoint()));
    } else if (code == gobject::kCodeLine || code == gobject::kCodeSegment) {
        SymLine image = SymTransform::ApplyToLine(t, source->SymbolicLine());
        // Only lines and segments take the sign; a point's image has no orientation to choose.
        if (sign_ == -1)
            image = image.Negated();
        target->SetSymbolicLine(image);
    }
}

void SymConstructReflectionL::construct()
{
    construct_reflection_l::construct();
    const SymBasicGeomObj* mirror = SymbolicPartOf(mirror_.Get());
    auto* reflection = dynamic_cast<SymGReflection*>(target_.Get());
    if (mirror == nullptr || reflection == nullptr)
        return;
    reflection->SetMirror(mirror->SymbolicLine());
    reflection->UpdateExactMap();
}

void SymConstructReflectionPP::construct()
{
    construct_reflection_p_p::construct();
    const SymBasicGeomObj* a = SymbolicPartOf(a_.Get());
    const SymBasicGeomObj* b = SymbolicPartOf(b_.Get());
    auto* reflection = dynamic_cast<SymGReflection*>(target_.Get());
    if (a == nullptr || b == nullptr || reflection == nullptr || GetFormulas() == nullptr)
        return;
    // A reflection swaps two points when its mirror is their perpendicular bisector: for (0, 0)
    // and (4, 0) that is the line x = 2.
    reflection->SetMirror(GetFormulas()->PerpendicularBisectorLine(a->SymbolicPoint(), b->SymbolicPoint()));
    reflection->UpdateExactMap();
}
