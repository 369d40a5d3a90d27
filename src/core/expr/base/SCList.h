#pragma once
// The program's generic list: a circular singly linked list of untyped,
// never-null element pointers with one built-in cursor, an in-place sort and a
// position iterator. Every typed list (expression lists, polynomial
// coefficients, layout objects, engine object lists) derives from it and says
// what its elements are and how they are freed.

#include <cstdint>
#include <memory>

#include "expr/base/SmallBlockPool.h"

class EntityComparison;
class SCListIterator;

// One link of the circle; the last node's next is the first node.
struct SCListNode
{
    SCListNode* next;
    void* element;

    static void* operator new(std::size_t size) { return small_block_pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { small_block_pool::Release(block, size); }
};

class SCList
{
public:
    SCList(const SCList&) = delete;
    SCList& operator=(const SCList&) = delete;

    // All insertions ignore a null element.
    virtual int Prepend(void* element); // always 0
    // Frees the cursor and the nodes; the typed subclass frees the elements.
    virtual ~SCList();

    int Append(void* element); // always 0
    // Links a new node behind `node` without moving the end of the list (so
    // after the last node means in front of the first) and returns it. A null
    // node or an empty list appends instead and answers null.
    SCListNode* InsertAfterNode(SCListNode* node, void* element);
    // Links a new node behind `node`; behind the last node it becomes the last.
    // A null node or an empty list appends.
    void InsertAfter(SCListNode* node, void* element);

    void* RemoveFirst();
    // Removes the first node, counted from the front, holding the last
    // element's pointer (an earlier duplicate goes first).
    void* RemoveLast();
    // Unlinks the first node holding this very pointer; absent: nothing.
    void Remove(void* element);
    // Frees every node; the elements are untouched.
    void RemoveAll();
    // Unlinks, in one walk from the front, every node whose element passes
    // test, and hands each unlinked element to release afterwards. Answers
    // how many nodes went.
    template <class Test, class Release> int RemoveEvery(Test test, Release release);
    // Empties the list in one walk and hands each element, front to back, to
    // release afterwards; the list is already empty while they are released.
    template <class Release> void RemoveAllReleasing(Release release);

    void* GetFirst() const;
    void* GetLast() const;
    int32_t GetCount() const { return count_; }
    // Counts the changes of this list's shape (gained, lost or reordered
    // elements); a walk's result cached on the list stays right while the
    // count is the one it was taken under.
    uint32_t ShapeCount() const { return shape_; }
    SCListNode* GetFirstNode() const { return last_ != nullptr ? last_->next : nullptr; }
    SCListNode* GetLastNode() const { return last_; }

    // The list's single cursor. A nested walk over the same list needs an
    // SCListIterator. Removing the cursor's node keeps the walk going with
    // the node after it.
    void* First();
    void* Next();

    // Exchanges the nodes at 0-based positions i and j (both in the list).
    void Swap(int32_t i, int32_t j);
    // Ascending in the comparison's sense; relinks and reuses the nodes.
    void Sort(const EntityComparison& comparison);
    // Ascending as Sort, by merging: at most about n log2 n comparisons on
    // any input, and equal elements keep their order. Where equal elements
    // may differ, Sort and MergeSort can order them differently.
    void MergeSort(const EntityComparison& comparison);

protected:
    SCList();
    // Moves every node of `other` behind the last node of this list, in
    // order; `other` is left empty. Typed subclasses offer it for lists of
    // their own element type only.
    void TakeAll(SCList& other);

private:
    // Leaves the list empty as RemoveAll does, but answers its nodes as a
    // null-terminated chain from the first, for the caller to free.
    SCListNode* DetachAll();
    void Unlink(SCListNode* previous, SCListNode* node);
    void Reshaped();

    SCListNode* last_ = nullptr;
    int32_t count_ = 0;
    uint32_t shape_ = 0;
    std::unique_ptr<SCListIterator> cursor_; // made by the first First()
};

// Position iterator over an SCList. Starts before the first element; a walk is
// First() then Next() until null. Once exhausted (or made on an empty list) it
// stays exhausted: make a fresh iterator to walk again.
template <class Test, class Release> int SCList::RemoveEvery(Test test, Release release)
{
    int removed = 0;
    SCListNode* previous = last_;
    SCListNode* node = last_ != nullptr ? last_->next : nullptr;
    for (int32_t remaining = count_; remaining > 0 && node != nullptr; --remaining) {
        SCListNode* following = node->next;
        if (test(node->element)) {
            void* element = node->element;
            const bool wasOnly = previous == node;
            Unlink(previous, node);
            release(element);
            ++removed;
            if (wasOnly)
                break;
        } else {
            previous = node;
        }
        node = following;
    }
    return removed;
}

template <class Release> void SCList::RemoveAllReleasing(Release release)
{
    SCListNode* node = DetachAll();
    while (node != nullptr) {
        SCListNode* following = node->next;
        void* element = node->element;
        delete node;
        release(element);
        node = following;
    }
}

class SCListIterator
{
public:
    explicit SCListIterator(const SCList& list);
    virtual ~SCListIterator() = default;

    virtual void* Next();
    virtual void* First();

protected:
    const SCList& List() const { return *list_; }
    // What SCListIterator's own Next and First do, without a virtual call,
    // for typed iterators that walk every element.
    void* StepNext()
    {
        if (position_ == nullptr)
            return nullptr;
        position_ = position_->next;
        void* element = position_->element;
        if (position_ == list_->GetLastNode())
            position_ = nullptr;
        return element;
    }
    void* StepFirst()
    {
        if (position_ == nullptr)
            return nullptr;
        position_ = list_->GetLastNode();
        return StepNext();
    }

private:
    friend class SCList;

    SCListNode* position_; // node of the element last answered; null when exhausted
    const SCList* list_;
};
