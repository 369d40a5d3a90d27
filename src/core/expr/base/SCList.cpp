/*
 * Keeps untyped element pointers in a ring of nodes and remembers only the last one, whose next is
 * the first, so adding at either end needs no walk. An empty list has a null last node, and a
 * single node points at itself. Removals of one node go through Unlink, which also repairs the
 * built-in cursor, while Reshaped counts changes for results cached elsewhere. Both sorts open the
 * ring into a null-terminated chain, sort that and close it again at the new tail. Only nodes are
 * freed, so whoever owns the elements must free them separately.
 */
#include "expr/base/SCList.h"

#include "expr/base/EntityComparison.h"
#include "expr/base/ShapeEpoch.h"

#include <utility>

namespace {

// Chains are null-terminated runs of nodes, used while a sort has the circle
// opened.
struct Chain
{
    // Both ends are null for an empty chain, which SortChain answers for a side that has lost all
    // its nodes.
    SCListNode* head = nullptr;
    SCListNode* tail = nullptr;
};

// Below this many elements the exchange sort is used; from it on, partitioning.
constexpr int32_t kPartitionThreshold = 150;

// Bubble sort that exchanges element pointers and leaves the nodes where they are. After a pass
// over k nodes the greatest of them is in the k-th, so the next pass is one shorter; a pass
// without an exchange ends the sort. For 3, 1, 2 the first pass gives 1, 2, 3 and the second finds
// nothing to do. Equal elements are not exchanged and keep their order.
void ExchangeSort(SCListNode* head, int32_t n, const EntityComparison& comparison)
{
    if (n == 2) {
        if (comparison.Compare(head->element, head->next->element) == kCompareAfter)
            std::swap(head->element, head->next->element);
        return;
    }
    for (int32_t k = n; k >= 2; --k) {
        bool exchanged = false;
        SCListNode* node = head;
        for (int32_t step = 0; step < k - 1; ++step, node = node->next) {
            if (comparison.Compare(node->element, node->next->element) == kCompareAfter) {
                std::swap(node->element, node->next->element);
                exchanged = true;
            }
        }
        if (!exchanged)
            break;
    }
}

// Answers the first node, from the given one on, that compares as wanted against the pivot, or
// null. Elements equal to the pivot match neither search and so stay on the side where they are.
SCListNode* FindFrom(SCListNode* node, const SCListNode* pivot, int wanted,
                     const EntityComparison& comparison)
{
    while (node != nullptr && comparison.Compare(node->element, pivot->element) != wanted)
        node = node->next;
    return node;
}

// Sorts a null-terminated chain and answers its new ends. n must be its exact length, because the
// cut and the recursion go by it. From the threshold on, the middle node becomes the pivot: 151
// nodes give 75 on the left, the pivot and 75 on the right. Partitioning can reorder equal
// elements.
Chain SortChain(SCListNode* head, int32_t n, const EntityComparison& comparison)
{
    if (n < 2)
        return Chain{head, head};
    if (n < kPartitionThreshold) {
        ExchangeSort(head, n, comparison);
        SCListNode* tail = head;
        while (tail->next != nullptr)
            tail = tail->next;
        return Chain{head, tail};
    }

    // Cut the chain into left side, pivot and right side.
    int32_t leftCount = n / 2;
    int32_t rightCount = n - leftCount - 1;
    SCListNode* leftTail = head;
    for (int32_t i = 1; i < leftCount; ++i)
        leftTail = leftTail->next;
    SCListNode* pivot = leftTail->next;
    SCListNode* leftHead = head;
    SCListNode* rightHead = pivot->next;
    // Each side gets its own null end, because the searches and the transfer loops below stop at
    // null and not at a count.
    leftTail->next = nullptr;
    pivot->next = nullptr;

    // a. Exchange misplaced pairs while both sides have one.
    SCListNode* left = FindFrom(leftHead, pivot, kCompareAfter, comparison);
    SCListNode* right = FindFrom(rightHead, pivot, kCompareBefore, comparison);
    while (left != nullptr && right != nullptr) {
        std::swap(left->element, right->element);
        left = FindFrom(left->next, pivot, kCompareAfter, comparison);
        right = FindFrom(right->next, pivot, kCompareBefore, comparison);
    }

    if (right != nullptr) {
        // b. The rest of the right side's small elements go to the head of the
        // left side, in reverse order of discovery.
        SCListNode* previous = nullptr;
        // A node can only be unlinked through its predecessor. If right is the head of its side,
        // previous stays null and rightHead is moved instead.
        for (SCListNode* node = rightHead; node != right; node = node->next)
            previous = node;
        SCListNode* node = right;
        while (node != nullptr) {
            // Read before the move, which overwrites node->next.
            SCListNode* following = node->next;
            if (comparison.Compare(node->element, pivot->element) == kCompareBefore) {
                if (previous != nullptr)
                    previous->next = following;
                else
                    rightHead = following;
                node->next = leftHead;
                leftHead = node;
                // The counts must follow each moved node, since the recursive calls below choose
                // their method and their cut by them.
                ++leftCount;
                --rightCount;
            } else {
                previous = node;
            }
            node = following;
        }
    } else if (left != nullptr) {
        // c. The rest of the left side's large elements go behind the right
        // side's last node, in order of discovery.
        SCListNode* rightTail = rightHead;
        while (rightTail != nullptr && rightTail->next != nullptr)
            rightTail = rightTail->next;
        SCListNode* previous = nullptr;
        for (SCListNode* node = leftHead; node != left; node = node->next)
            previous = node;
        SCListNode* node = left;
        while (node != nullptr) {
            SCListNode* following = node->next;
            if (comparison.Compare(node->element, pivot->element) == kCompareAfter) {
                if (previous != nullptr)
                    previous->next = following;
                else
                    leftHead = following;
                // The moved node becomes the end of the right chain, so its old link into the left
                // side has to go.
                node->next = nullptr;
                if (rightTail != nullptr)
                    rightTail->next = node;
                else
                    rightHead = node;
                rightTail = node;
                --leftCount;
                ++rightCount;
            } else {
                previous = node;
            }
            node = following;
        }
    }

    // d. Sort both sides and relink left, pivot, right.
    const Chain sortedLeft = SortChain(leftHead, leftCount, comparison);
    const Chain sortedRight = SortChain(rightHead, rightCount, comparison);
    Chain result;
    // A side can be empty by now: if the pivot is smaller than all other elements, the whole left
    // side has moved right and the pivot becomes the head.
    if (sortedLeft.head != nullptr) {
        result.head = sortedLeft.head;
        sortedLeft.tail->next = pivot;
    } else {
        result.head = pivot;
    }
    pivot->next = sortedRight.head;
    result.tail = sortedRight.tail != nullptr ? sortedRight.tail : pivot;
    return result;
}

// Merges two sorted chains; on equal elements the left one goes first.
Chain MergeChains(SCListNode* left, SCListNode* right, const EntityComparison& comparison)
{
    // A placeholder on the stack, so that linking the first node needs no special case; the merged
    // chain starts at head.next.
    SCListNode head{nullptr, nullptr};
    SCListNode* tail = &head;
    while (left != nullptr && right != nullptr) {
        if (comparison.Compare(right->element, left->element) == kCompareBefore) {
            tail->next = right;
            right = right->next;
        } else {
            tail->next = left;
            left = left->next;
        }
        tail = tail->next;
    }
    // One side is used up and the other is already in order, so its rest is linked as a whole; the
    // walk after it only finds the tail.
    tail->next = left != nullptr ? left : right;
    while (tail->next != nullptr)
        tail = tail->next;
    return Chain{head.next, tail};
}

// From this many elements on, sorted halves are tested for being in order
// already before they are merged.
constexpr int32_t kJoinTestLength = 16;

// Sorts the n nodes from head (null-terminated) by halves; recursion depth
// is log2 n.
Chain MergeSortChain(SCListNode* head, int32_t n, const EntityComparison& comparison)
{
    if (n < 2)
        return Chain{head, head};
    // The right half takes the odd node: 5 nodes split into 2 and 3. With n at least 2 neither
    // half is empty, which the join test and MergeChains rely on.
    const int32_t leftCount = n / 2;
    SCListNode* leftTail = head;
    for (int32_t i = 1; i < leftCount; ++i)
        leftTail = leftTail->next;
    SCListNode* rightHead = leftTail->next;
    leftTail->next = nullptr;
    const Chain left = MergeSortChain(head, leftCount, comparison);
    const Chain right = MergeSortChain(rightHead, n - leftCount, comparison);
    // Long halves already in order, as in a sum of sorted sums, join with one
    // comparison; on short ones the test would mostly cost one more.
    if (n >= kJoinTestLength &&
        comparison.Compare(right.head->element, left.tail->element) != kCompareBefore) {
        left.tail->next = right.head;
        return Chain{left.head, right.tail};
    }
    return MergeChains(left.head, right.head, comparison);
}

} // namespace

SCList::SCList() = default;

// Marks a change both through the global note and in this list's own count. Several callers call
// it before testing their arguments, so a call that ends up changing nothing may count too; that
// only makes a cached result look outdated.
inline void SCList::Reshaped()
{
    NoteShapeChange();
    ++shape_;
}

SCList::~SCList()
{
    RemoveAll();
}

int SCList::Prepend(void* element)
{
    Reshaped();
    if (element == nullptr)
        return 0;
    if (last_ == nullptr) {
        Append(element);
        return 0;
    }
    // Behind the last node is also in front of the first, so leaving last_ alone makes the new
    // node the first.
    last_->next = new SCListNode{last_->next, element};
    ++count_;
    return 0;
}

int SCList::Append(void* element)
{
    Reshaped();
    if (element == nullptr)
        return 0;
    auto* node = new SCListNode{nullptr, element};
    if (last_ == nullptr) {
        // A single node closes the ring on itself.
        node->next = node;
    } else {
        node->next = last_->next;
        last_->next = node;
    }
    last_ = node;
    ++count_;
    return 0;
}

SCListNode* SCList::InsertAfterNode(SCListNode* node, void* element)
{
    Reshaped();
    if (element == nullptr)
        return nullptr;
    if (node == nullptr || last_ == nullptr) {
        Append(element);
        return nullptr;
    }
    node->next = new SCListNode{node->next, element};
    ++count_;
    // last_ is left alone even if node is the last one; this is the difference from InsertAfter.
    return node->next;
}

void SCList::InsertAfter(SCListNode* node, void* element)
{
    Reshaped();
    if (element == nullptr)
        return;
    if (node == nullptr || last_ == nullptr) {
        Append(element);
        return;
    }
    node->next = new SCListNode{node->next, element};
    ++count_;
    if (node == last_)
        last_ = node->next;
}

void* SCList::RemoveFirst()
{
    if (last_ == nullptr)
        return nullptr;
    SCListNode* first = last_->next;
    void* element = first->element;
    // In the ring the last node is the predecessor of the first. With one element both are the
    // same node, which Unlink takes as the sign that the list becomes empty.
    Unlink(last_, first);
    return element;
}

void* SCList::RemoveLast()
{
    if (last_ == nullptr)
        return nullptr;
    void* element = last_->element;
    // The last node's predecessor is not stored, so this walks the list from the front.
    Remove(element);
    return element;
}

void SCList::Remove(void* element)
{
    if (last_ == nullptr)
        return;
    SCListNode* previous = last_;
    SCListNode* node = last_->next;
    // The ring has no null end, so the count is what stops the walk when the element is absent.
    for (int32_t i = 0; i < count_; ++i) {
        if (node->element == element) {
            Unlink(previous, node);
            return;
        }
        previous = node;
        node = node->next;
    }
}

void SCList::TakeAll(SCList& other)
{
    if (&other == this || other.last_ == nullptr)
        return;
    Reshaped();
    // The nodes are about to belong to this list, so the other list's cursor is ended and must not
    // walk on into them.
    if (other.cursor_)
        other.cursor_->position_ = nullptr;
    if (last_ == nullptr) {
        last_ = other.last_;
    } else {
        // Crosses the two closing links. With 1, 2 here and 3, 4 in other, 2 now leads to 3 and 4
        // back to 1, and 4 becomes the last node.
        SCListNode* first = last_->next;
        last_->next = other.last_->next;
        other.last_->next = first;
        last_ = other.last_;
    }
    count_ += other.count_;
    other.last_ = nullptr;
    other.count_ = 0;
}

void SCList::RemoveAll()
{
    // Ends a walk in progress, so that Next answers null instead of following a freed node.
    if (cursor_)
        cursor_->position_ = nullptr;
    // An empty list loses nothing: destroying one changes no tree.
    if (last_ == nullptr)
        return;
    Reshaped();
    SCListNode* node = last_->next;
    // Opens the ring, so that the loop below ends at null after the last node.
    last_->next = nullptr;
    while (node != nullptr) {
        SCListNode* following = node->next;
        delete node;
        node = following;
    }
    last_ = nullptr;
    count_ = 0;
}

SCListNode* SCList::DetachAll()
{
    if (cursor_)
        cursor_->position_ = nullptr;
    if (last_ == nullptr)
        return nullptr;
    Reshaped();
    SCListNode* first = last_->next;
    last_->next = nullptr;
    last_ = nullptr;
    count_ = 0;
    return first;
}

void* SCList::GetFirst() const
{
    return last_ != nullptr ? last_->next->element : nullptr;
}

void* SCList::GetLast() const
{
    return last_ != nullptr ? last_->element : nullptr;
}

void* SCList::First()
{
    // Made anew for each walk, because an exhausted iterator cannot be restarted.
    cursor_ = std::make_unique<SCListIterator>(*this);
    return cursor_->Next();
}

void* SCList::Next()
{
    return cursor_ ? cursor_->Next() : nullptr;
}

void SCList::Swap(int32_t i, int32_t j)
{
    Reshaped();
    if (i == j || i < 0 || j < 0 || i >= count_ || j >= count_)
        return;
    // With i below j, only nodeJ can be the last node, which the end of this method relies on.
    if (i > j)
        std::swap(i, j);
    if (count_ <= 2) {
        // Moving the end mark is the whole exchange.
        last_ = last_->next;
        return;
    }
    // The predecessor of position 0 is the last node, so the walk starts there and takes i steps.
    SCListNode* beforeI = last_;
    for (int32_t k = 0; k < i; ++k)
        beforeI = beforeI->next;
    SCListNode* nodeI = beforeI->next;
    SCListNode* beforeJ = nodeI;
    for (int32_t k = i + 1; k < j; ++k)
        beforeJ = beforeJ->next;
    SCListNode* nodeJ = beforeJ->next;

    // Neighbours need their own relinking, since the general case would make a node point at
    // itself. In A, B, C, D, exchanging 1 and 2 links A to C, C to B and B to D.
    if (nodeI->next == nodeJ) {
        // Neighbours: ... beforeI, I, J, after ...
        beforeI->next = nodeJ;
        nodeI->next = nodeJ->next;
        nodeJ->next = nodeI;
    } else if (nodeJ->next == nodeI) {
        // First and last, neighbours across the end of the circle.
        beforeJ->next = nodeI;
        nodeJ->next = nodeI->next;
        nodeI->next = nodeJ;
    } else {
        SCListNode* afterI = nodeI->next;
        beforeI->next = nodeJ;
        nodeI->next = nodeJ->next;
        beforeJ->next = nodeI;
        nodeJ->next = afterI;
    }
    if (nodeJ == last_)
        last_ = nodeI;
}

void SCList::Sort(const EntityComparison& comparison)
{
    Reshaped();
    if (count_ < 2)
        return;
    // The sort works on a null-terminated chain, so the ring is opened here and closed at the new
    // tail afterwards. At least two elements are present, so the tail is not null.
    SCListNode* head = last_->next;
    last_->next = nullptr;
    const Chain sorted = SortChain(head, count_, comparison);
    sorted.tail->next = sorted.head;
    last_ = sorted.tail;
}

void SCList::MergeSort(const EntityComparison& comparison)
{
    Reshaped();
    if (count_ < 2)
        return;
    SCListNode* head = last_->next;
    last_->next = nullptr;
    const Chain sorted = MergeSortChain(head, count_, comparison);
    sorted.tail->next = sorted.head;
    last_ = sorted.tail;
}

// Takes one node out and frees it; previous must be its direct predecessor in the ring. The cursor
// is repaired first, while last_ and the links still describe the old ring. A cursor on the last
// node means not started, so in A, B, C, after B was answered, removing C must set it to null:
// left on B, the new last node, it would start over at A.
void SCList::Unlink(SCListNode* previous, SCListNode* node)
{
    Reshaped();
    if (cursor_) {
        SCListNode*& position = cursor_->position_;
        if (position == node) {
            // The cursor answered this node (or, on the last node, has not
            // started): step back one so that it goes on with the follower.
            position = (previous == node) ? nullptr : previous;
        } else if (node == last_ && position == previous) {
            // The cursor answered the node before the removed last one.
            position = nullptr;
        }
    }
    if (previous == node) {
        last_ = nullptr;
    } else {
        previous->next = node->next;
        if (node == last_)
            last_ = previous;
    }
    delete node;
    --count_;
}

// Starting on the last node makes the first step land on the first element; on an empty list this
// is null, which already means exhausted. The list repairs only its own cursor on a removal, so
// the node a separate iterator stands on must not be removed during its walk.
SCListIterator::SCListIterator(const SCList& list) : position_(list.GetLastNode()), list_(&list) {}

void* SCListIterator::Next()
{
    return StepNext();
}

void* SCListIterator::First()
{
    return StepFirst();
}
