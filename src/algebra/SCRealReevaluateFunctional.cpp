/*
 * Copies a node's numeric value into its handle, skipping an empty handle.
 */
#include "algebra/SCRealReevaluateFunctional.h"

#include "expr/core/RValue.h"

void SCRealReevaluateFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode() != nullptr)
        handle.SetValue(handle.GetNode()->NumericValue());
}
