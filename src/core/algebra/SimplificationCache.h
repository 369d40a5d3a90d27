#pragma once
// Simplified forms kept for later inputs of the same structure. After a
// drag, a figure's formulas are mostly built again node for node as they
// were, over the same variables, with only the variables' numbers changed;
// their simplified forms are then the ones found before, and only the
// numbers they hold need refreshing.
//
// Inputs are compared by structure: node kinds, sign classes and quantity
// tags, numbers by value, variables by name and zero mark and by which
// occurrences share one node, never by value. A kept result is handed out
// over the new input's variable nodes in place of the old ones. Only trees of
// numbers, variables, sums, products, powers and one-operand functions are
// kept: such nodes hold nothing beyond their operands, and without
// intermediate variables no definition shared with other trees can change
// under a kept entry. A result whose making decided anything by the numbers
// of a tree (ValueDependentSteps) is not kept, since another input of the
// same structure may decide otherwise.
//
// The cache holds a bounded number of entries and drops the least recently
// used one first. Each thread has its own (ThreadSimplificationCache), as
// each thread simplifies only its own trees.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "expr/core/SymScalar.h"

class RValue;

class SimplificationCache
{
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit SimplificationCache(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}
    SimplificationCache(const SimplificationCache&) = delete;
    SimplificationCache& operator=(const SimplificationCache&) = delete;

    // What make(input) answers. An input of a kept structure (with the same
    // variant, which tells apart the ways of simplifying) takes the kept
    // result instead: a tree of its own whose values are those of the
    // variables now.
    SymScalar Simplify(const SymScalar& input, int variant,
                       const std::function<SymScalar(const SymScalar&)>& make);

    // The longest signature written: a larger tree is simplified each time.
    static constexpr std::size_t kMostSignatureWords = std::size_t{1} << 20;

    // The structure of e as entries are compared, variant first; empty when
    // e holds a node of a kind the cache does not keep, or when it would be
    // longer than kMostSignatureWords.
    static std::vector<std::uint64_t> Signature(const SymScalar& e, int variant);

    std::size_t Size() const { return m_entries.size(); }
    // Answers taken from the cache so far.
    std::uint64_t Hits() const { return m_hits; }
    void Clear();

private:
    struct Entry
    {
        std::vector<std::uint64_t> signature;
        // The input's distinct variable nodes in the order first met, which
        // the result uses.
        std::vector<SymScalar> variables;
        // A tree of the cache's own, never handed out.
        SymScalar result;
    };
    struct SignatureHash
    {
        std::size_t operator()(const std::vector<std::uint64_t>& s) const;
    };
    using EntryList = std::list<Entry>;

    static std::vector<std::uint64_t> Signature(const SymScalar& e, int variant,
                                                std::vector<const RValue*>& variables);
    void Keep(std::vector<std::uint64_t> signature, const std::vector<const RValue*>& variables,
              const SymScalar& result);

    std::size_t m_capacity;
    // Most recently used first.
    EntryList m_entries;
    std::unordered_map<std::vector<std::uint64_t>, EntryList::iterator, SignatureHash> m_bySignature;
    std::uint64_t m_hits = 0;
};

// The calling thread's cache.
SimplificationCache& ThreadSimplificationCache();
