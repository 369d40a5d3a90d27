/*
 * Resets the serialisation index of each node it visits to 0.
 */
#include "algebra/ZeroIndexesFunctional.h"

#include "expr/core/RValue.h"

void ZeroIndexesFunctional::Visit(SymScalar& handle)
{
    handle.GetNode()->SetSerialisationIndex(0);
}
