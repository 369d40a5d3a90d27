#pragma once
// Replaces every variable and intermediate variable of a tree by the map's
// instance of its name, adding the names the map does not know yet. A map
// instance without a sign class takes the sign class of the variable it
// replaces.

#include "algebra/SymScalarFunctional.h"

class SymScalarLookupMap;

class VariableConsolidationFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit VariableConsolidationFunctional(SymScalarLookupMap& map) : m_map(&map) {}
    void Visit(SymScalar& handle) override;

private:
    SymScalarLookupMap* m_map; // not owned
};
