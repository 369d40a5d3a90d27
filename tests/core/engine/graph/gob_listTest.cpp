/*
 * Checks the list of graph objects: its order, its ownership and its different walks. Entries
 * carry a list state and a processing state, and walks differ in which of these they skip: the
 * "all" walk visits everything, the "live" walk passes over removed entries and the "unprocessed"
 * walk passes over processed ones. Removal therefore takes two steps, first a state on the object
 * and later a purge that unlinks it. Each entry also holds one use of its object, which the tests
 * follow through the use count.
 */
#include "engine/graph/gob_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graph/GraphTestKinds.h"
#include "engine/graph/gincidence.h"

using namespace graph_test;

namespace {

// An object of a given solver category, for ordering tests.
class categorised : public vertex
{
public:
    explicit categorised(int c) : category(c) {}
    int solver_category() const override { return category; }
    int category;
};

// Collects plain pointers without taking uses, so the result may be compared only while the
// objects are still held elsewhere.
std::vector<gobject*> all_entries(const gob_list& list)
{
    std::vector<gobject*> out;
    list.for_each_all([&out](gobject& o) { out.push_back(&o); });
    return out;
}

} // namespace

// Ascending category; a new object goes in front of its equals; removed
// entries still take part in the walk.
TEST(gob_list, SortedInsertionAscendsNewestFirst)
{
    sorted_by_ce_type_gob_list list;
    gobject_ptr a(new categorised(25)), b(new categorised(11)), c(new categorised(25)),
        d(new categorised(40)), e(new categorised(11));
    list.append(a.Get()); // empty: appended
    list.append(b.Get());
    list.append(c.Get()); // equal to a: in front of it
    list.append(d.Get()); // largest: at the end
    // Changing the state leaves b linked in its place, so it still guides where the next object of
    // category 11 goes.
    b->set_list_state(gobject::kRemoved);
    list.append(e.Get()); // equal to the removed b: still in front of it
    EXPECT_EQ(all_entries(list), (std::vector<gobject*>{e.Get(), b.Get(), c.Get(), a.Get(), d.Get()}));

    std::vector<gobject*> live;
    for (gobject* o = list.first_live(); o != nullptr; o = list.next_live())
        live.push_back(o);
    EXPECT_EQ(live, (std::vector<gobject*>{e.Get(), c.Get(), a.Get(), d.Get()}));
    EXPECT_EQ(list.count_live(), 4);
    // Positions count live entries alone: e is 0, c is 1 and a is 2, with the removed b in between
    // not counted.
    EXPECT_EQ(list.index_of_live(a.Get()), 2);
    EXPECT_EQ(list.index_of_live(b.Get()), -1);

    // copy_into keeps every entry in order, removed ones included.
    gob_list copy;
    // The target starts with an entry of its own; the equality below shows that copying replaces
    // old contents instead of adding to them.
    copy.append(a.Get());
    list.copy_into(copy);
    EXPECT_EQ(all_entries(copy), all_entries(list));
}

TEST(gob_list, ListsHoldOneUsePerEntry)
{
    gobject_ptr a(new categorised(1));
    {
        gob_list list;
        list.append(a.Get());
        list.prepend(a.Get());
        // One use belongs to the pointer a and one to each of the two entries.
        EXPECT_EQ(a->UseCount(), 3);
        gobject_ptr b(new categorised(2));
        list.append(b.Get());
        // remove takes only the first entry of an object held twice.
        list.remove(a.Get());
        EXPECT_EQ(a->UseCount(), 2);
        EXPECT_EQ(all_entries(list), (std::vector<gobject*>{a.Get(), b.Get()}));

        // Starts out filled, to show that a successful pop replaces the old object. The use count
        // of a stays 2 because the list gives up its use while out takes one.
        gobject_ptr out(b);
        EXPECT_TRUE(list.pop_front(out));
        EXPECT_EQ(out.Get(), a.Get());
        EXPECT_EQ(a->UseCount(), 2);
        EXPECT_EQ(list.count_all(), 1);
    }
    EXPECT_EQ(a->UseCount(), 1);

    gob_list empty;
    gobject_ptr out(a);
    // Popping from an empty list reports false and leaves the caller's pointer as it was.
    EXPECT_FALSE(empty.pop_front(out));
    EXPECT_EQ(out.Get(), a.Get());
}

// Nested walks use an iterator of their own; the list's cursor is untouched.
TEST(gob_list, IteratorLeavesTheCursorAlone)
{
    gob_list list;
    gobject_ptr a(new categorised(1)), b(new categorised(2)), c(new categorised(3));
    list.append(a.Get());
    list.append(b.Get());
    list.append(c.Get());
    b->set_state(gobject::kProcessed);

    // Places the list's own cursor on a. The iterator then walks to the end, and next_all still
    // continues with b, which it returns although b is processed.
    EXPECT_EQ(list.begin_all(), a.Get());
    gob_list_iterator it(list);
    std::vector<gobject*> unprocessed;
    for (gobject* o = it.first_unprocessed(); o != nullptr; o = it.next_unprocessed())
        unprocessed.push_back(o);
    EXPECT_EQ(unprocessed, (std::vector<gobject*>{a.Get(), c.Get()}));
    EXPECT_EQ(list.next_all(), b.Get());
}

TEST(gob_list, ProcessedAllMovesWeightsOfTheVertex)
{
    gobject_ptr v(new test_point()), w(new test_point());
    gob_list edges;
    gobject_ptr e1(new gincidence(v.Get(), w.Get())), e2(new gdependency(v.Get(), w.Get()));
    edges.append(e1.Get());
    edges.append(e2.Get());
    // The counter starts at 3, the sum of the incidence's weight 1 and the dependency's weight 2.
    // Marking the edges processed subtracts both, and unmarking adds them back.
    v->set_counter(3);
    edges.set_processed_all(*v, true);
    EXPECT_EQ(v->counter(), 0);
    EXPECT_TRUE(e1->is_processed() && e2->is_processed());
    edges.set_processed_all(*v, false);
    EXPECT_EQ(v->counter(), 3);
}

TEST(gob_list, RemovalMarksBecomeTheRemovedState)
{
    gob_list list;
    gobject_ptr a(new categorised(1)), b(new categorised(2)), c(new categorised(3));
    for (const gobject_ptr& o : {a, b, c})
        list.append(o.Get());
    a->set_state(gobject::kRemoveMark);
    b->set_state(gobject::kRemoveCandidate);
    // Mark and candidate are treated alike, and the candidate gains the full mark as well. The
    // entries stay linked until purge_removed, which reports whether it dropped anything, hence
    // false on the second call.
    list.apply_removal_all();
    EXPECT_FALSE(a->is_live());
    EXPECT_FALSE(b->is_live());
    EXPECT_TRUE(b->has_state(gobject::kRemoveMark));
    EXPECT_TRUE(c->is_live());

    EXPECT_TRUE(list.purge_removed(nullptr));
    EXPECT_EQ(all_entries(list), (std::vector<gobject*>{c.Get()}));
    EXPECT_FALSE(list.purge_removed(nullptr));
}

TEST(gob_list, HardnessSortRunsSoftestFirst)
{
    gobject_ptr v(new test_point()), w(new test_point());
    gob_list list;
    std::vector<gobject_ptr> edges;
    // The edges are appended out of order and include a negative hardness, which has to sort
    // before 0.
    for (int h : {5, -1, 3, 0}) {
        auto* e = new gincidence(v.Get(), w.Get());
        e->set_hardness(h);
        edges.emplace_back(e);
        list.append(e);
    }
    list.Sort(EdgeHardnessComparison());
    std::vector<int> order;
    list.for_each_all([&order](gobject& o) { order.push_back(static_cast<edge&>(o).hardness()); });
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 3, 5}));
}
