#pragma once
// A translation from a vector object and a rotation or dilatation from its
// centre point, with their exact maps. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; its exact step is still to come, so a run places the target
// numerically and leaves exact_done clear.

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructTranslationV : public SymConstructionOn<construct_translation_v, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralTransformP : public SymConstructionOn<construct_central_transform_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
