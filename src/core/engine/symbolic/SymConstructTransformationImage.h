#pragma once
// The image of an object under a transformation, with its exact value. It is
// the numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; the exact step stores the image of
// the source's exact value under the exact map (or its inverse).

#include "engine/construct/construct_transformation_image.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructTransformationImage : public SymConstructionOn<construct_transformation_image, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
