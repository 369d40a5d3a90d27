/*
 * Replaces each visited node by the result of its own expansion or combination rule. The combining
 * visitors expand first, so that products hidden in a product of sums are exposed to the combining
 * rule, and assign the handle only once both steps are done.
 */
#include "algebra/ExpandFunctional.h"

#include "expr/core/RValue.h"

void ExpandFunctional::Visit(SymScalar& handle)
{
    handle = handle.GetNode()->ExpandNode();
}

void ExpandNumDenFunctional::Visit(SymScalar& handle)
{
    handle = handle.GetNode()->ExpandNumDen();
}

void TrigCombineFunctional::Visit(SymScalar& handle)
{
    const SymScalar expanded = handle.GetNode()->ExpandNode();
    handle = expanded.GetNode()->TrigCombine();
}

void ExpCombineFunctional::Visit(SymScalar& handle)
{
    const SymScalar expanded = handle.GetNode()->ExpandNode();
    handle = expanded.GetNode()->ExpCombine();
}

void RecursiveTrigCombineFunctional::Visit(SymScalar& handle)
{
    const SymScalar expanded = handle.GetNode()->ExpandNode();
    handle = expanded.GetNode()->TrigCombine();
}

void RecursiveExpCombineFunctional::Visit(SymScalar& handle)
{
    const SymScalar expanded = handle.GetNode()->ExpandNode();
    handle = expanded.GetNode()->ExpCombine();
}
