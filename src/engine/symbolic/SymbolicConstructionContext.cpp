/*
 * Names intermediate results so that later formulas can refer to a short phi variable that carries
 * the same number.
 */
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "expr/core/RVIntermediateVariable.h"

SymbolicConstructionContext::SymbolicConstructionContext() : m_phiNames(L"\u03C6") {}

SymScalar SymbolicConstructionContext::ValueOf(const SymScalar& value, int id)
{
    // Returning early also uses up no phi name.
    if (value.IsZero() || value.IsOne())
        return value;
    const SymScalar variable(m_phiNames.NextName(), value.GetValue());
    return SymScalar(new RVIntermediateVariable(variable, value, id != 0), value.GetValue());
}
