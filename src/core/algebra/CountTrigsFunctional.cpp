/*
 * Adds one to a running count for each visited node of the wanted kind. The counts are never
 * reset, so a fresh count needs a new object.
 */
#include "algebra/CountTrigsFunctional.h"

#include "expr/core/RValue.h"

namespace {

bool IsSineOrCosine(const SymScalar& handle)
{
    const int kind = handle.GetNode()->Kind();
    return kind == RValue::kSin || kind == RValue::kCos;
}

} // namespace

void CountTrigsFunctional::Visit(SymScalar& handle)
{
    if (IsSineOrCosine(handle))
        ++m_count;
}

void CountExpsFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode()->Kind() == RValue::kExp)
        ++m_count;
}

void RecursiveCountTrigsFunctional::Visit(SymScalar& handle)
{
    if (IsSineOrCosine(handle))
        ++m_count;
}
