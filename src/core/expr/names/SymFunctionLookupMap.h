#pragma once
// One instance per user-function name, kept by the variable engine beside its
// variables. Every generic function that enters the map without a definition
// of the user's is given a sample definition, so that it can be evaluated and
// plotted; the sample counter makes successive functions differently shaped.

#include <cstdint>
#include <map>
#include <string>

#include "expr/names/AbstractName.h"
#include "expr/names/SymFunction.h"
#include "expr/numbers/SCRealRange.h"

class SymFunctionLookupMap
{
public:
    SymFunctionLookupMap() = default;
    SymFunctionLookupMap(const SymFunctionLookupMap&) = delete;
    SymFunctionLookupMap& operator=(const SymFunctionLookupMap&) = delete;
    virtual ~SymFunctionLookupMap() = default;

    // Gives an undefined generic function its sample definition (every
    // generic function raises the sample counter), then stores the function
    // under its name text unless the name is present; answers whether it
    // stored it.
    bool Add(const SymFunction& function);
    // The stored function (found = true), or an empty handle (found = false).
    SymFunction Find(const std::wstring& name, bool& found) const;
    // Copies every stored function into out[0], out[1] ... in key order; the
    // caller sizes the array (GetCount elements).
    void GetAll(SymFunction* out) const;

    std::size_t GetCount() const { return m_functions.size(); }
    void Clear() { m_functions.clear(); }
    std::int32_t GetSampleCounter() const { return m_sampleCounter; }

private:
    std::int32_t m_sampleCounter = 0;
    std::map<std::wstring, SymFunction, CodeUnitLess> m_functions;
};

// Sample definitions of a generic function named T: functions of a new
// variable X whose parameters T[a], T[b] ... stay symbols in the body and
// carry values placed from the counter n and the horizontal (first) and
// vertical (second) ranges.
// T[a]·sin(T[b]·X + T[c]) + T[d]
SymFunction MakeSampleParametricDefinition(const std::wstring& name, int n, const SCRealRange& first,
                                           const SCRealRange& second);
// ±((X − T[a])²/4 + T[b])·exp(−(X·T[k])²) + T[u]·X + T[v], negated for odd n
SymFunction MakeSampleDefinition(const std::wstring& name, int n, const SCRealRange& first,
                                 const SCRealRange& second);
