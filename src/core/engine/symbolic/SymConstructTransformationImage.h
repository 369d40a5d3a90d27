#pragma once
// The image of an object under a transformation, with its exact value. It is
// the numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; the exact step stores the image of
// the source's exact value under the exact map (or its inverse).

#include <array>
#include <vector>

#include "engine/construct/construct_transformation_image.h"
#include "engine/symbolic/SymConstruction.h"
#include "expr/core/SymScalar.h"

class SymGTransform;

class SymConstructTransformationImage : public SymConstructionOn<construct_transformation_image, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // For a point, line, circle or vector: the numeric base places the
    // image, and the exact step only adds its formula.
    bool HasNumericStep() const override;
    // The image of a point, line, circle or vector, stored from the very
    // trees its source and the map hold now, keeps its trees, which
    // re-evaluate.
    bool ReplayNumbers() override;

private:
    // Whether source and image are basic objects (neither conics nor curves).
    bool BasicImage() const;
    // The handles of the map's trees that a stored image holds: a
    // translation's vector, else the entries of both matrices.
    static std::vector<SymScalar> MapTrees(const SymGTransform& map);

    // What the last build stored the image from, and what it stored.
    std::array<SymScalar, 4> m_source;
    std::vector<SymScalar> m_map;
    std::array<SymScalar, 4> m_stored;
    int m_storedSign = 0;
    bool m_replayable = false;
};
