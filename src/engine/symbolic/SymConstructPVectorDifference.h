#pragma once
// A point at an exact vector offset from a base point. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments; its exact step is still to come, so a run
// places the target numerically and leaves exact_done clear.

#include "engine/construct/construct_p_vector_difference.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructPVectorDifference : public SymConstructionOn<construct_p_vector_difference, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
};
