#pragma once
// One instance per variable name: the variable engine keeps its variables
// here, keyed by their text in the program's syntax, and consolidates every
// expression onto them before it enters the engine (see
// VariableConsolidationFunctional), so that setting a variable's value is
// seen by every expression that uses it.

#include <map>
#include <string>

#include "expr/core/SymScalar.h"
#include "expr/names/AbstractName.h"

class SymScalarLookupMap
{
public:
    SymScalarLookupMap() = default;
    SymScalarLookupMap(const SymScalarLookupMap&) = delete;
    SymScalarLookupMap& operator=(const SymScalarLookupMap&) = delete;
    virtual ~SymScalarLookupMap() = default;

    // Stores the handle under its text unless that key is present (a present
    // key keeps its handle); answers whether it stored it.
    bool Add(const SymScalar& variable);
    // The stored handle (found = true), or the integer 0 (found = false).
    SymScalar Find(const std::wstring& key, bool& found) const;

    std::size_t GetCount() const { return m_variables.size(); }
    void Clear() { m_variables.clear(); }

private:
    std::map<std::wstring, SymScalar, CodeUnitLess> m_variables;
};
