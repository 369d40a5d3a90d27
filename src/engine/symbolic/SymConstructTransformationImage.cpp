#include "engine/symbolic/SymConstructTransformationImage.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"

void SymConstructTransformationImage::construct()
{
    construct_transformation_image::construct();
    const SymGTransform* map = SymbolicTransformOf(transformation_.Get());
    const SymBasicGeomObj* source = SymbolicPartOf(source_.Get());
    SymBasicGeomObj* image = SymbolicPartOf(target_.Get());
    // Conics and curves take their images through their own parts; an
    // object without a basic exact part receives nothing here.
    if (map == nullptr || source == nullptr || image == nullptr)
        return;
    source->StoreTransformedInto(*image, map->GetSymTransform(), inverse(), sign_);
}
