#pragma once
// A SymScalarList kept in ascending order of its own ordering, without two
// elements that compare equal: the sets of variables that the simplifier
// gathers, and the base of their intersections.

#include <memory>

#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"

class OrderedSymScalarList : public SymScalarList
{
public:
    OrderedSymScalarList(); // canonical order
    // Orders by a copy of the given ordering.
    explicit OrderedSymScalarList(const SymScalarComparison& ordering);
    OrderedSymScalarList(const OrderedSymScalarList& other);
    OrderedSymScalarList& operator=(const OrderedSymScalarList& other);
    ~OrderedSymScalarList() override;

    // Links e in at its place; nothing when an equal element is held.
    void Insert(const SymScalar& e);
    void InsertAll(const SymScalarList& other);
    // The first element both lists hold (by this list's ordering), or a new
    // error node when they share none.
    SymScalar FirstCommon(const OrderedSymScalarList& other) const;
    // Inserts into out every element of this list that the other holds.
    void IntersectInto(const OrderedSymScalarList& other, OrderedSymScalarList& out) const;

    const SymScalarComparison& GetOrdering() const { return *m_ordering; }

private:
    std::unique_ptr<SymScalarComparison> m_ordering; // never null, never exchanged
};

// An ordered list used as a set (the variables of an expression).
class OrderedSymScalarSet : public OrderedSymScalarList
{
public:
    using OrderedSymScalarList::OrderedSymScalarList;
};
