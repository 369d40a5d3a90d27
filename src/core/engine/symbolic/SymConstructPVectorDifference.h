#pragma once
// A point at an exact vector offset from a base point: the base's exact
// point plus the edge's exact vector (minus it when the target is the edge's
// first end).

#include "engine/construct/construct_p_vector_difference.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructPVectorDifference : public SymConstructionOn<construct_p_vector_difference, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
