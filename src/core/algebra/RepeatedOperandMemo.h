#pragma once
// What a strategy made of the operands tried so far in one recursive
// simplification: an operand that repeats one tried before, node for node
// over the same variables and numbers, takes the same outcome without the
// strategy running again. A derivative repeats whole subtrees (the inner
// derivative of a root holds the root's radicand again), so the walk meets
// the same operand several times.
//
// Only trees of sums, products, powers and the one-operand functions whose
// node holds nothing but its operand are remembered; any other node (a
// relation, a named function, an either-or) keeps a tree out of the memo.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/core/SymScalar.h"

class RepeatedOperandMemo
{
public:
    struct Outcome
    {
        bool changed = false;
        // The replacement when changed.
        SymScalar result;
    };

    // The outcome recorded for a tree identical to e; null for none.
    const Outcome* Find(const SymScalar& e) const;
    // Records what trying the strategy on `tried` gave; `tried` must be a
    // tree that nobody rewrites afterwards (the walk's operands are).
    // Trees the memo does not cover are left out.
    void Record(const SymScalar& tried, bool changed, const SymScalar& result);

    // Whether a and b are the same tree: the same kinds, sign classes and
    // quantity tags node for node, the very same variable nodes, equal
    // integers and rationals, π for π, and the same cached handle values. False for
    // any tree with a node the memo does not cover.
    static bool IdenticalTrees(const SymScalar& a, const SymScalar& b);
    // Whether every node of e is one the memo covers.
    static bool Covers(const SymScalar& e);

private:
    struct Entry
    {
        SymScalar tried;
        Outcome outcome;
    };
    // Identical trees have the same root kind and cached value, so a lookup
    // compares only the entries recorded under the same key.
    static std::uint64_t KeyOf(const SymScalar& e);

    std::vector<Entry> m_entries;
    std::unordered_multimap<std::uint64_t, std::size_t> m_byKey;
};
