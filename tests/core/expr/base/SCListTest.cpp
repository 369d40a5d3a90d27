#include "expr/base/SCList.h"
#include "expr/base/EntityComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A list of pointers into storage the test owns.
class PtrList : public SCList
{
};

struct Item
{
    int key;
    int tag; // tells equal keys apart
};

class ByKey : public EntityComparison
{
public:
    int Compare(const void* a, const void* b) const override
    {
        ++calls;
        const int ka = static_cast<const Item*>(a)->key;
        const int kb = static_cast<const Item*>(b)->key;
        return ka == kb ? kCompareEqual : (ka > kb ? kCompareAfter : kCompareBefore);
    }
    mutable int calls = 0;
};

std::vector<void*> Walk(const SCList& list)
{
    std::vector<void*> out;
    SCListIterator it(list);
    for (void* e = it.First(); e != nullptr; e = it.Next())
        out.push_back(e);
    return out;
}

// Checks the circle itself: count, last node and the nodes in order.
void ExpectHolds(const SCList& list, const std::vector<void*>& expected)
{
    ASSERT_EQ(list.GetCount(), static_cast<int32_t>(expected.size()));
    std::vector<void*> actual;
    const SCListNode* node = list.GetFirstNode();
    for (size_t i = 0; i < expected.size(); ++i, node = node->next)
        actual.push_back(node->element);
    EXPECT_EQ(actual, expected);
    if (!expected.empty()) {
        EXPECT_EQ(node, list.GetFirstNode()); // closed circle
        EXPECT_EQ(list.GetLast(), expected.back());
        EXPECT_EQ(list.GetFirst(), expected.front());
    } else {
        EXPECT_EQ(list.GetLastNode(), nullptr);
    }
}

} // namespace

TEST(SCList, InsertionsPlaceElementsAndIgnoreNull)
{
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    PtrList list;
    list.Append(nullptr);
    list.Prepend(nullptr);
    EXPECT_EQ(list.InsertAfterNode(nullptr, &a), nullptr); // empty list: appended
    ExpectHolds(list, {&a});

    list.Append(&b);
    list.Prepend(&c);
    ExpectHolds(list, {&c, &a, &b});

    // After the last node: InsertAfterNode keeps the end, InsertAfter moves it.
    SCListNode* made = list.InsertAfterNode(list.GetLastNode(), &d);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->element, &d);
    ExpectHolds(list, {&d, &c, &a, &b});
    list.InsertAfter(list.GetLastNode(), &e);
    ExpectHolds(list, {&d, &c, &a, &b, &e});

    EXPECT_EQ(list.InsertAfterNode(made, nullptr), nullptr);
    list.InsertAfter(nullptr, nullptr);
    EXPECT_EQ(list.InsertAfterNode(nullptr, &a), nullptr);
    ExpectHolds(list, {&d, &c, &a, &b, &e, &a});
}

TEST(SCList, RemovalsTakeTheEarliestMatchingNode)
{
    int a = 0, b = 0, c = 0, absent = 0;
    PtrList list;
    EXPECT_EQ(list.RemoveFirst(), nullptr);
    EXPECT_EQ(list.RemoveLast(), nullptr);

    for (int* p : {&a, &b, &c, &a})
        list.Append(p);
    EXPECT_EQ(list.RemoveLast(), &a); // the earlier &a goes
    ExpectHolds(list, {&b, &c, &a});

    list.Remove(&absent);
    ExpectHolds(list, {&b, &c, &a});
    list.Remove(&a);
    ExpectHolds(list, {&b, &c});
    EXPECT_EQ(list.RemoveFirst(), &b);
    EXPECT_EQ(list.RemoveFirst(), &c);
    ExpectHolds(list, {});

    list.Append(&a);
    list.RemoveAll();
    ExpectHolds(list, {});
}

TEST(SCList, CursorWalksOnceAndStaysDone)
{
    int a = 0, b = 0;
    PtrList list;
    list.Append(&a);
    list.Append(&b);
    EXPECT_EQ(list.Next(), nullptr); // no First yet
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Next(), &b);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.First(), &a); // a new First starts over
}

TEST(SCList, RemovingDuringACursorWalkGoesOnWithTheFollower)
{
    std::vector<int> values{1, 2, 3, 4, 5, 6};
    PtrList list;
    for (int& v : values)
        list.Append(&v);
    // Drop the even values while walking with the cursor; the last one too.
    std::vector<int> seen;
    for (void* e = list.First(); e != nullptr; e = list.Next()) {
        seen.push_back(*static_cast<int*>(e));
        if (*static_cast<int*>(e) % 2 == 0)
            list.Remove(e);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ExpectHolds(list, {&values[0], &values[2], &values[4]});

    // Removing the last node while the cursor stands just before it ends the walk.
    EXPECT_EQ(list.First(), &values[0]);
    EXPECT_EQ(list.Next(), &values[2]);
    list.RemoveLast();
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(SCListIterator, NestedWalksAndExhaustion)
{
    int a = 0, b = 0, c = 0;
    PtrList list;
    SCListIterator onEmpty(list);
    for (int* p : {&a, &b, &c})
        list.Append(p);
    EXPECT_EQ(onEmpty.First(), nullptr); // made on an empty list: stays empty

    int pairs = 0;
    SCListIterator outer(list);
    for (void* x = outer.First(); x != nullptr; x = outer.Next()) {
        SCListIterator inner(list);
        for (void* y = inner.First(); y != nullptr; y = inner.Next())
            ++pairs;
    }
    EXPECT_EQ(pairs, 9);
    EXPECT_EQ(outer.First(), nullptr); // exhausted

    SCListIterator fresh(list);
    EXPECT_EQ(fresh.Next(), &a);
    EXPECT_EQ(fresh.Next(), &b);
    EXPECT_EQ(fresh.First(), &a); // restart before exhaustion
}

TEST(SCList, SwapRelinksAnyTwoPositions)
{
    struct Case
    {
        int n, i, j;
    };
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {2, 1, 0}, {3, 0, 1}, {3, 0, 2}, {3, 1, 2},
                          {5, 1, 3}, {5, 3, 1}, {5, 0, 4}, {5, 2, 2}, {5, 3, 4}, {6, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " i=" << c.i << " j=" << c.j);
        std::vector<int> storage(static_cast<size_t>(c.n));
        std::vector<void*> expected;
        PtrList list;
        for (int& v : storage) {
            list.Append(&v);
            expected.push_back(&v);
        }
        list.Swap(c.i, c.j);
        std::swap(expected[static_cast<size_t>(c.i)], expected[static_cast<size_t>(c.j)]);
        ExpectHolds(list, expected);
    }
}

TEST(SCList, SortOrdersAroundThePartitionThreshold)
{
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 3, 17, 149, 150, 151, 400, 3000}) {
        for (int pattern = 0; pattern < 6; ++pattern) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " pattern=" << pattern);
            std::vector<Item> items;
            for (int k = 0; k < n; ++k) {
                int key = (k * 7919) % 1013;
                if (pattern == 0)
                    key = static_cast<int>(random() % 50); // many ties
                else if (pattern == 1)
                    key = n - k; // descending
                else if (pattern == 2)
                    key = k % 2 == 0 ? k : -k; // interleaved
                // The middle element (the first pivot) is the largest or the
                // smallest, so one side has to move wholesale to the other.
                else if (pattern == 4)
                    key = k == n / 2 ? 1000000 : k;
                else if (pattern == 5)
                    key = k == n / 2 ? -1000000 : k;
                items.push_back({key, k});
            }
            PtrList list;
            for (Item& item : items)
                list.Append(&item);
            ByKey byKey;
            list.Sort(byKey);

            const std::vector<void*> sorted = Walk(list);
            ASSERT_EQ(sorted.size(), items.size());
            std::vector<int> keys, tags;
            for (void* e : sorted) {
                keys.push_back(static_cast<Item*>(e)->key);
                tags.push_back(static_cast<Item*>(e)->tag);
            }
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
            std::sort(tags.begin(), tags.end());
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(tags[static_cast<size_t>(k)], k);
            ExpectHolds(list, sorted);
        }
    }
}

TEST(SCList, SmallListsUseTheExchangeSort)
{
    // Equal keys keep their order, and a sorted list costs one pass.
    std::vector<Item> items{{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}};
    PtrList list;
    for (Item& item : items)
        list.Append(&item);
    ByKey byKey;
    list.Sort(byKey);
    ExpectHolds(list, {&items[4], &items[1], &items[3], &items[0], &items[2]});

    // Already sorted: 149 elements take one pass of 148 comparisons; 150 take a
    // partition step (149 comparisons with the pivot) and then one pass on
    // each side (74 + 73).
    for (const auto& [n, comparisons] : {std::pair{149, 148}, std::pair{150, 296}}) {
        std::vector<Item> run;
        for (int k = 0; k < n; ++k)
            run.push_back({k, k});
        PtrList ordered;
        for (Item& item : run)
            ordered.Append(&item);
        ByKey counting;
        ordered.Sort(counting);
        EXPECT_EQ(counting.calls, comparisons) << "n=" << n;
    }
}

// The merge sort orders any input in about n log2 n comparisons, keeps equal
// elements in their order, and joins long halves that are already in order
// with one comparison each (a sorted list costs fewer than 2n).
TEST(SCList, MergeSortIsStableAndBoundedOnEveryInput)
{
    std::mt19937 random(11);
    for (int n : {0, 1, 2, 3, 17, 400, 3000}) {
        for (int pattern = 0; pattern < 5; ++pattern) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " pattern=" << pattern);
            std::vector<Item> items;
            for (int k = 0; k < n; ++k) {
                int key = (k * 7919) % 1013;
                if (pattern == 0)
                    key = static_cast<int>(random() % 50); // many ties
                else if (pattern == 1)
                    key = n - k; // descending
                else if (pattern == 2)
                    key = k < n / 2 ? 2 * k : 2 * (k - n / 2) + 1; // two sorted runs
                else if (pattern == 3)
                    key = k; // sorted
                items.push_back({key, k});
            }
            PtrList list;
            for (Item& item : items)
                list.Append(&item);
            ByKey byKey;
            list.MergeSort(byKey);

            const std::vector<void*> sorted = Walk(list);
            ASSERT_EQ(sorted.size(), items.size());
            for (size_t k = 1; k < sorted.size(); ++k) {
                const Item* a = static_cast<Item*>(sorted[k - 1]);
                const Item* b = static_cast<Item*>(sorted[k]);
                ASSERT_TRUE(a->key < b->key || (a->key == b->key && a->tag < b->tag)) << k;
            }
            ExpectHolds(list, sorted);
            int log2n = 0;
            while ((1 << log2n) < n)
                ++log2n;
            EXPECT_LE(byKey.calls, n * log2n + n);
            if (pattern == 3) {
                EXPECT_LE(byKey.calls, 2 * n);
            }
        }
    }
}

TEST(SCList, ShapeCountMovesWithEveryChangeOfShapeOnly)
{
    std::vector<Item> items{{2, 0}, {1, 1}, {0, 2}};
    PtrList list;
    PtrList other;
    uint32_t seen = list.ShapeCount();
    const auto changed = [&](const char* step) {
        EXPECT_NE(list.ShapeCount(), seen) << step;
        seen = list.ShapeCount();
    };
    list.Append(&items[0]);
    changed("append");
    list.Prepend(&items[1]);
    changed("prepend");
    list.InsertAfterNode(list.GetFirstNode(), &items[2]);
    changed("insert");
    list.Swap(0, 2);
    changed("swap");
    ByKey byKey;
    list.Sort(byKey);
    changed("sort");
    // Reads and walks leave it alone.
    Walk(list);
    list.First();
    list.Next();
    (void)list.GetFirst();
    EXPECT_EQ(list.ShapeCount(), seen);
    list.Remove(&items[1]);
    changed("remove");
    list.RemoveFirst();
    changed("remove first");
    list.RemoveAll();
    changed("remove all");
    list.RemoveAll(); // nothing left to lose
    EXPECT_EQ(list.ShapeCount(), seen);
    EXPECT_EQ(other.ShapeCount(), 0u); // counts are per list
}

TEST(SCList, RemoveAllReleasingHandsOverEveryElementOfAnEmptiedList)
{
    std::vector<Item> items{{0, 0}, {1, 1}, {2, 2}};
    PtrList list;
    for (Item& item : items)
        list.Append(&item);
    list.First(); // a cursor in the middle of a walk
    const uint32_t before = list.ShapeCount();
    std::vector<void*> released;
    list.RemoveAllReleasing([&](void* element) {
        // The list is already empty while its elements are released.
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetFirst(), nullptr);
        released.push_back(element);
    });
    EXPECT_EQ(released, (std::vector<void*>{&items[0], &items[1], &items[2]}));
    EXPECT_NE(list.ShapeCount(), before);
    EXPECT_EQ(list.Next(), nullptr);
    // The list takes elements again, and an empty one releases nothing.
    list.Append(&items[1]);
    EXPECT_EQ(Walk(list), (std::vector<void*>{&items[1]}));
    list.RemoveAll();
    int calls = 0;
    list.RemoveAllReleasing([&](void*) { ++calls; });
    EXPECT_EQ(calls, 0);
}
