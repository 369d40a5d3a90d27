#include "engine/symbolic/SymConstructTranslationV.h"

#include "engine/graph/gtransform.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"

void SymConstructTranslationV::construct()
{
    construct_translation_v::construct();
    auto* translation = dynamic_cast<SymGTranslation*>(target_.Get());
    if (translation == nullptr || !vector_)
        return;
    const SymBasicGeomObj* start = SymbolicPartOf(vector_->part(0));
    const SymBasicGeomObj* end = SymbolicPartOf(vector_->part(1));
    if (start != nullptr && end != nullptr) {
        translation->SetTranslationVector(end->SymbolicPoint() - start->SymbolicPoint());
    } else if (const SymBasicGeomObj* own = SymbolicPartOf(vector_.Get())) {
        translation->SetTranslationVector(own->DirectionVector());
    } else {
        return;
    }
    translation->rebuild();
}

void SymConstructCentralTransformP::construct()
{
    construct_central_transform_p::construct();
    const SymBasicGeomObj* centre = SymbolicPartOf(centre_.Get());
    auto* central = dynamic_cast<SymGCentralTransform*>(target_.Get());
    if (centre == nullptr || central == nullptr)
        return;
    central->SetCentre(centre->SymbolicPoint());
    central->UpdateExactMap();
}
