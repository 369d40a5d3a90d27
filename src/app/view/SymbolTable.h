#pragma once
// The characters of the symbol commands (Greek letters, relations, degrees,
// plus-minus): one table for the whole program, filled on first use and
// keyed by the commands' resource identifiers.

#include <cstddef>
#include <unordered_map>

class SymbolTable
{
public:
    // The table, filled on the first call.
    static const SymbolTable& Get();
    // The character of the command; 0 for an identifier not in the table.
    wchar_t Lookup(int id) const;
    std::size_t Size() const { return m_symbols.size(); }

private:
    SymbolTable();
    std::unordered_map<int, wchar_t> m_symbols;
};
