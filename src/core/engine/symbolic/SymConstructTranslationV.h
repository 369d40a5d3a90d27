#pragma once
// A translation from a vector object and a rotation or dilatation from its
// centre point, with their exact maps. Each is its numeric construction with
// the symbolic mix-in: built from the formulas object and then the numeric
// arguments; the exact step sets the exact centre or vector and rebuilds
// the exact map.

#include <array>

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/symbolic/SymConstruction.h"
#include "expr/core/SymScalar.h"

class SymConstructTranslationV : public SymConstructionOn<construct_translation_v, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The numeric base sets the vector; the exact step only adds its formula.
    bool HasNumericStep() const override { return true; }
    // The exact vector built from the very trees the vector's ends hold now
    // keeps those trees, which re-evaluate.
    bool ReplayNumbers() override;

private:
    // The trees of the vector's ends, when both have them.
    bool ReadInputs(std::array<SymScalar, 4>& out) const;

    // The ends' trees the exact vector was built from, and the vector built.
    std::array<SymScalar, 4> m_inputs;
    std::array<SymScalar, 2> m_built;
    bool m_replayable = false;
};

class SymConstructCentralTransformP : public SymConstructionOn<construct_central_transform_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
