/*
 * Overwrites the node's dependency mark with kNotMarked, whatever it was.
 */
#include "algebra/ClearDependenciesFunctional.h"

#include "expr/core/RValue.h"

void ClearDependenciesFunctional::Visit(SymScalar& handle)
{
    handle.GetNode()->SetDependencyMark(RValue::kNotMarked);
}
