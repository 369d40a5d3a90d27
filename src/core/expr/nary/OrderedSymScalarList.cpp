/*
 * Keeps a list sorted and free of duplicates by linear insertion, and finds what two such lists
 * share by walking both in step. The walks compare with this list's ordering only, so they work
 * when the other list is sorted in an agreeing order.
 */
#include "expr/nary/OrderedSymScalarList.h"

#include "expr/core/RValue.h"
#include "expr/numbers/RVError.h"

OrderedSymScalarList::OrderedSymScalarList() : m_ordering(std::make_unique<CanonicalComparison>()) {}

OrderedSymScalarList::OrderedSymScalarList(const SymScalarComparison& ordering) : m_ordering(ordering.Clone())
{
}

OrderedSymScalarList::OrderedSymScalarList(const OrderedSymScalarList& other)
    : SymScalarList(other), m_ordering(other.m_ordering->Clone())
{
}

// The ordering stays: assignment copies the elements, which are in order
// under the other list's ordering, so both must agree.
OrderedSymScalarList& OrderedSymScalarList::operator=(const OrderedSymScalarList& other)
{
    SymScalarList::operator=(other);
    return *this;
}

OrderedSymScalarList::~OrderedSymScalarList() = default;

// Scans from the front for the first element that e precedes. An equal element that is already
// held stays, and e is dropped.
void OrderedSymScalarList::Insert(const SymScalar& e)
{
    SCListNode* node = GetFirstNode();
    if (node == nullptr) {
        Append(e);
        return;
    }
    SCListNode* previous = nullptr;
    const int count = GetCount();
    for (int i = 0; i < count; ++i, previous = node, node = node->next) {
        const int c = e.Compare(*static_cast<const SymScalar*>(node->element), *m_ordering);
        if (c == kCompareEqual)
            return;
        if (c == kCompareBefore) {
            if (previous == nullptr)
                Prepend(e);
            else
                InsertAfterNode(previous, new SymScalar(e));
            return;
        }
    }
    // Reached when every held element comes before e, so the end is its place.
    Append(e);
}

void OrderedSymScalarList::InsertAll(const SymScalarList& other)
{
    SymScalarListIterator it(other);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        Insert(*s);
}

SymScalar OrderedSymScalarList::FirstCommon(const OrderedSymScalarList& other) const
{
    SymScalarListIterator mine(*this);
    SymScalarListIterator theirs(other);
    SymScalar* a = mine.FirstScalar();
    SymScalar* b = theirs.FirstScalar();
    while (a != nullptr && b != nullptr) {
        // The list whose element comes earlier advances, because that element can no longer turn
        // up in the other list. With x, z against y, z in alphabetical order, x is passed, then y,
        // and z is returned.
        const int c = a->Compare(*b, *m_ordering);
        if (c == kCompareEqual)
            return *a;
        if (c == kCompareAfter)
            b = theirs.NextScalar();
        else
            a = mine.NextScalar();
    }
    return SymScalar(new RVError());
}

void OrderedSymScalarList::IntersectInto(const OrderedSymScalarList& other, OrderedSymScalarList& out) const
{
    SymScalarListIterator mine(*this);
    SymScalarListIterator theirs(other);
    SymScalar* a = mine.FirstScalar();
    SymScalar* b = theirs.FirstScalar();
    while (a != nullptr && b != nullptr) {
        const int c = a->Compare(*b, *m_ordering);
        if (c == kCompareEqual) {
            // Insert places the element by out's own ordering and keeps what out already holds.
            // Both walks may advance because neither list repeats an element.
            out.Insert(*a);
            a = mine.NextScalar();
            b = theirs.NextScalar();
        } else if (c == kCompareAfter) {
            b = theirs.NextScalar();
        } else {
            a = mine.NextScalar();
        }
    }
}
