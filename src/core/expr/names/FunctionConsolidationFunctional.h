#pragma once
// Replaces the function of every function application in a tree by the
// map's instance: a generic function by the map's function of the same name
// (or adds it to the map), a derivative by one over its consolidated inner
// function; a function given by an expression stays.

#include "algebra/SymScalarFunctional.h"

class SymFunctionLookupMap;

class FunctionConsolidationFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FunctionConsolidationFunctional(SymFunctionLookupMap& map) : m_map(&map) {}
    void Visit(SymScalar& handle) override;

private:
    SymFunctionLookupMap* m_map; // not owned
};
