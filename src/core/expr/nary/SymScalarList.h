#pragma once
// The list of expressions of the program: the operand store of every n-ary
// node and the carrier of expressions between subsystems. Its elements are
// heap copies of SymScalar handles owned by the list (nodes are shared, each
// copy counts its node once).

#include <cstdint>
#include <string>

#include "expr/base/SCList.h"
#include "expr/core/SymScalar.h"

class MUIObjectRef;
class SymExpression;
class SymScalarComparison;
struct DisplayOptions;

class SymScalarList : public SCList
{
public:
    SymScalarList() = default;
    // The scalar, or the x and y of a vector or point; nothing for other
    // kinds. The list's cursor is left on the first element.
    explicit SymScalarList(const SymExpression& value);
    SymScalarList(const SymScalarList& other);
    SymScalarList& operator=(const SymScalarList& other);
    ~SymScalarList() override;

    void Append(const SymScalar& value);
    void Prepend(const SymScalar& value);
    void AppendAll(const SymScalarList& other);
    // Moves the elements of `other` to the end of this list; `other` is left
    // empty. No handle is copied.
    void TakeAll(SymScalarList& other) { SCList::TakeAll(other); }
    // Appends the elements of `other` whose node this list does not hold yet.
    void AppendNew(const SymScalarList& other);
    void DeleteAll();
    // Removes the last element into `out`; false on an empty list.
    bool PopLast(SymScalar& out);
    // Removes the element at `index`, counted around the circle; an empty list
    // answers the integer 0.
    SymScalar RemoveAt(int index);

    SymScalar* GetFirst() const { return static_cast<SymScalar*>(SCList::GetFirst()); }
    SymScalar* GetSecond() const;
    SymScalar* GetThird() const;
    SymScalar* GetLast() const { return static_cast<SymScalar*>(SCList::GetLast()); }

    // Empty for no elements, the scalar for one, else the Cartesian vector of
    // the first two. The cursor goes back to the first element.
    SymExpression ToExpression();

    // Some element holds the very same node.
    bool Contains(const SymScalar& value) const;
    // Some element equals it in the canonical order.
    bool ContainsEqual(const SymScalar& value) const;
    bool ContainsKind(int kind) const;
    void RebuildAll();

    // True when no neighbouring pair (earlier, later) compares "after".
    bool IsSorted(const SymScalarComparison& comparison) const;
    // In place; skipped when already in order. An ordering whose ties are
    // alike is merge-sorted (any correct sort gives its one order); others
    // keep the partitioning sort, which is not stable and whose order of
    // ties and of inconsistent pairs callers may rely on.
    void Sort(const SymScalarComparison& comparison);

    // "{a,b,...}" in the program's syntax; "{}" when empty.
    std::wstring GetText(int digits) const;
    // --- Counting lists: elements are RVScalarPlusCount nodes ---------------
    // Counts e once more: its element's count grows by 1 when an element
    // counts the very same node, otherwise a new element with count 1 is
    // appended.
    void CountUse(const SymScalar& e);
    // Walk with the list's own cursor: each element's counted expression and
    // count; false at the end.
    bool FirstCounted(SymScalar& e, std::int32_t& count);
    bool NextCounted(SymScalar& e, std::int32_t& count);

    // One column with the definition of each element (intermediate
    // variables; any other element shows as itself); empty for no elements.
    MUIObjectRef BuildDisplay(const DisplayOptions& options) const;

private:
    using SCList::Append;
    using SCList::Prepend;
};

// Walks a SymScalarList independently of the list's own cursor.
// FirstScalar and NextScalar step through every element without a virtual
// call; First and Next are the overridable walk.
class SymScalarListIterator : public SCListIterator
{
public:
    explicit SymScalarListIterator(const SymScalarList& list) : SCListIterator(list) {}
    SymScalar* NextScalar() { return static_cast<SymScalar*>(StepNext()); }
    SymScalar* FirstScalar() { return static_cast<SymScalar*>(StepFirst()); }
};

// Skips every element whose node is numeric (through First and Next, and
// through its own FirstScalar and NextScalar).
class IgnoreNumbersListIterator : public SymScalarListIterator
{
public:
    explicit IgnoreNumbersListIterator(const SymScalarList& list) : SymScalarListIterator(list) {}
    void* Next() override;
    void* First() override;
    SymScalar* NextScalar() { return static_cast<SymScalar*>(Next()); }
    SymScalar* FirstScalar() { return static_cast<SymScalar*>(First()); }
};
