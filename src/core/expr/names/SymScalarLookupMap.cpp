#include "expr/names/SymScalarLookupMap.h"

namespace {

// Text of a variable in the program's syntax; names print whole at any
// number of digits.
constexpr int kKeyDigits = 15;

} // namespace

bool SymScalarLookupMap::Add(const SymScalar& variable)
{
    return m_variables.emplace(variable.GetText(kKeyDigits), variable).second;
}

SymScalar SymScalarLookupMap::Find(const std::wstring& key, bool& found) const
{
    const auto it = m_variables.find(key);
    found = it != m_variables.end();
    return found ? it->second : SymScalar(0);
}
