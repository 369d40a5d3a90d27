#pragma once
// The naming side of a symbolic construction run: intermediate quantities of
// the exact formulas become named intermediate variables, so that results
// stay small and share their parts.

#include <cstdint>

#include "engine/NameGenerator.h"
#include "expr/core/SymScalar.h"

class SymbolicConstructionContext
{
public:
    SymbolicConstructionContext();

    // The value itself when it is the literal 0 or 1; otherwise a new
    // intermediate variable with the next phi name holding the value.
    SymScalar ValueOf(const SymScalar& value, int id = 0);
    void RestartNames() { m_phiNames.Reset(); }

private:
    SubscriptNameGenerator m_phiNames;
};
