#pragma once
// A translation from a vector object and a rotation or dilatation from its
// centre point, with their exact maps. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; the exact step sets the exact centre or vector and rebuilds
// the exact map.

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructTranslationV : public SymConstructionOn<construct_translation_v, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCentralTransformP : public SymConstructionOn<construct_central_transform_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
