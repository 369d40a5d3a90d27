#pragma once
// The image of an object under a transformation, with its exact value. It is
// the numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; its exact step is still to come, so
// a run places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_transformation_image.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructTransformationImage : public SymConstructionOn<construct_transformation_image, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
