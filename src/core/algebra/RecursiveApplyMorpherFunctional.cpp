/*
 * Replaces each visited handle with what the borrowed morpher returns for it.
 */
#include "algebra/RecursiveApplyMorpherFunctional.h"

#include "algebra/ExpressionMorpher.h"

void RecursiveApplyMorpherFunctional::Visit(SymScalar& handle)
{
    handle = m_morpher->Morph(handle);
}
