#pragma once
// Remembers the numerator and denominator of each node that a writer splits
// while it writes one tree. The writers of products and powers split every
// level of a nested product, and each split splits the levels below it again;
// with the memo open each node of the tree is split once per write.
//
// A memo is opened by the outermost writer on a thread and closed when that
// writer returns; the nodes it remembers are held until then, so no other
// node can take their address. Simplification inside a split runs with the
// memo set aside: only nodes of the tree being written (and the parts the
// splits made of them, which nothing changes) are remembered.

#include <unordered_map>

#include "expr/core/SymScalar.h"

class RValue;

class NumeratorDenominatorMemo
{
public:
    // Opens a memo on this thread unless one is open already.
    NumeratorDenominatorMemo();
    ~NumeratorDenominatorMemo();
    NumeratorDenominatorMemo(const NumeratorDenominatorMemo&) = delete;
    NumeratorDenominatorMemo& operator=(const NumeratorDenominatorMemo&) = delete;

    // node.NumeratorDenominator(numerator, denominator, false), through the
    // memo open on this thread if there is one.
    static void Split(const RValue& node, SymScalar& numerator, SymScalar& denominator);

    // Sets the open memo aside for its lifetime (around simplification).
    class Suspension
    {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        NumeratorDenominatorMemo* m_saved;
    };

private:
    struct Entry
    {
        SymScalar node; // keeps the key's address taken
        SymScalar numerator;
        SymScalar denominator;
    };

    bool m_owner;
    std::unordered_map<const RValue*, Entry> m_entries;
};
