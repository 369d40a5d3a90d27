/*
 * Looks up the symbolic construction's context through the unowned formulas pointer.
 */
#include "geom/SymGeometry.h"

#include "engine/symbolic/SymConstructionFormulas.h"

SymbolicConstructionContext* SymGeometry::GetContext() const
{
    return m_formulas == nullptr ? nullptr : m_formulas->GetContext();
}
