#pragma once
// Reflections with their exact values: the mirror image of a point or line
// in a line, and a reflection placed from its mirror line or from two points
// it swaps. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments; the exact step
// sets the exact mirror, or the image of a point or line, after the numeric
// one.

#include "engine/construct/construct_reflection.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructReflection : public SymConstructionOn<construct_reflection, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructReflectionL : public SymConstructionOn<construct_reflection_l, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructReflectionPP : public SymConstructionOn<construct_reflection_p_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
