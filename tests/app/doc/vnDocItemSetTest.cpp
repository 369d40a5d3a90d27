/*
 * Checks that a document's item set keeps three views of its items in step: the set itself, walked
 * by category, the drawing order, and a lookup from engine object to item. The three can differ on
 * purpose, as an item may be held but not drawn, or drawn but not looked up, so the tests compare
 * their sizes separately. Small tests fix the rules for placing, removing and reordering with a
 * few items. A long pseudo-random run then compares placement with a plain list, and a last test
 * checks that the searches for distances, segments and circles follow replaced objects and
 * removals.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/vnDocEquivalence.h"

namespace {

// Records the items a walk visits, in order.
class RecordingVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override { visited.push_back(&item); }
    // Plain pointers, compared by identity; they hold no ownership, so the items must outlive the
    // comparison.
    std::vector<const vnItem*> visited;
};

class ItemSetTest : public DocTestFixture
{
protected:
    // Copies the drawing order as plain pointers, so that it compares directly with a literal list
    // or with the result of Walk.
    std::vector<const vnItem*> DrawOrder()
    {
        std::vector<const vnItem*> order;
        for (const vnItemPtr& item : Items().DrawOrder())
            order.push_back(item.get());
        return order;
    }
    // Mode 0 walks by category, 1 in drawing order and 2 in reverse drawing order; mode 3 visits
    // nothing. A walk can also drop items that lost their parent, so calling this may change the
    // set.
    std::vector<const vnItem*> Walk(int mode)
    {
        RecordingVisitor visitor;
        Items().Accept(visitor, mode);
        return visitor.visited;
    }
};

TEST_F(ItemSetTest, ConstructionIsDrawnBeneathTheFirstOfItsParents)
{
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    auto s = Segment(b, a); // parent order does not matter: the first drawn counts
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{s.get(), a.get(), b.get()}));
    auto c = Circle(b, a);
    // The circle goes directly before a, the first drawn parent, and so lands after s, which was
    // placed there earlier.
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{s.get(), c.get(), a.get(), b.get()}));
    EXPECT_EQ(Items().FindItemForObject(s->GetSCGObject()).lock(), s);

    // Parents that are not drawn put the item at the end.
    auto lone = std::make_shared<TestDocItem>(6);
    // The parent is made for this call and was not added to the set, so there is no drawn position
    // to go beneath.
    Items().AddWithParents(lone, {std::make_shared<TestDocItem>(1)});
    EXPECT_EQ(DrawOrder().back(), lone.get());
}

TEST_F(ItemSetTest, SecondItemOfOneEngineObjectIsKeptButNotLookedUp)
{
    auto a = Point(0, 0);
    auto twin = std::make_shared<TestDocItem>(1, a->GetSCGObject());
    // False here does not mean that the item was turned away: the set and the drawing order both
    // grow to 2, while the lookup stays at 1 and still answers with a.
    EXPECT_FALSE(Items().Add(twin));
    EXPECT_EQ(Items().FindItemForObject(a->GetSCGObject()).lock(), a);
    EXPECT_EQ(Items().Size(), 2u);
    EXPECT_EQ(Items().DrawOrderSize(), 2u);
    EXPECT_EQ(Items().LookupSize(), 1u);

    // Removing the twin leaves the first item's lookup entry alone.
    EXPECT_TRUE(Items().Remove(twin));
    EXPECT_EQ(Items().FindItemForObject(a->GetSCGObject()).lock(), a);
    EXPECT_TRUE(Items().Remove(a));
    EXPECT_TRUE(Items().FindItemForObject(a->GetSCGObject()).expired());
    EXPECT_EQ(Items().Size(), 0u);
    EXPECT_EQ(Items().DrawOrderSize(), 0u);

    // Null items are refused, and an empty engine object finds nothing.
    EXPECT_FALSE(Items().Add(nullptr));
    EXPECT_FALSE(Items().Remove(nullptr));
    EXPECT_TRUE(Items().FindItemForObject(SCGObject()).expired());
}

TEST_F(ItemSetTest, AnchorPlacesBeforeItAndAnUndrawnAnchorLeavesTheItemUndrawn)
{
    auto a = std::make_shared<TestDocItem>(1);
    auto b = std::make_shared<TestDocItem>(1);
    Items().Add(a);
    Items().Add(b, a);
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{b.get(), a.get()}));
    auto c = std::make_shared<TestDocItem>(1);
    // Unlike AddWithParents, which falls back to the end, an anchor that is not drawn keeps c out
    // of the drawing order: three items are held and two drawn.
    Items().Add(c, std::make_shared<TestDocItem>(1));
    EXPECT_EQ(Items().Size(), 3u);
    EXPECT_EQ(Items().DrawOrderSize(), 2u);
}

TEST_F(ItemSetTest, PriorityWalkGoesByDescendingCategory)
{
    // A point, a segment, a constraint, an annotation, a measure and a circle.
    std::vector<std::shared_ptr<TestDocItem>> items;
    // Added in ascending order, so a walk that merely followed insertion would give 1 first and
    // fail.
    for (int category : {1, 6, 7, 8, 9, 10})
        items.push_back(std::make_shared<TestDocItem>(category));
    for (const auto& item : items)
        Items().Add(item);
    std::vector<int> categories;
    for (const vnItem* item : Walk(0))
        categories.push_back(item->GetCategory());
    EXPECT_EQ(categories, (std::vector<int>{10, 9, 8, 7, 6, 1}));

    // Within a category, by descending address.
    auto x = std::make_shared<TestDocItem>(5);
    auto y = std::make_shared<TestDocItem>(5);
    Items().Add(x);
    Items().Add(y);
    // Kept in one variable because both iterators of the search below must come from the same
    // vector; each call of Walk returns a new one.
    const auto walk = Walk(0);
    const auto first =
        std::find_if(walk.begin(), walk.end(), [](const vnItem* i) { return i->GetCategory() == 5; });
    ASSERT_NE(first, walk.end());
    // Which of the two has the higher address depends on the allocator, so the expected item is
    // worked out here.
    EXPECT_EQ(*first, std::max<const vnItem*>(x.get(), y.get()));

    EXPECT_EQ(Walk(1), DrawOrder());
    auto reverse = DrawOrder();
    std::reverse(reverse.begin(), reverse.end());
    EXPECT_EQ(Walk(2), reverse);
    EXPECT_TRUE(Walk(3).empty());
}

TEST_F(ItemSetTest, ItemThatLostItsParentLeavesEachContainerAtItsOwnWalk)
{
    auto kept = std::make_shared<TestDocItem>(1);
    Point(0, 0);
    // The orphan gets an engine object of its own so that it has a lookup entry to check at the
    // end.
    auto orphan = std::make_shared<TestDocItem>(6, Engine().AddPoint(SymScalar(1), SymScalar(1)));
    Items().Add(kept);
    Items().Add(orphan, nullptr);
    // Set only after the item is in all three containers, so each of them starts out holding it.
    orphan->lostParent = true;

    // The walk by category drops the orphan from the set but does not touch the drawing order. The
    // drawing order must therefore be measured before Walk(2), which cleans that one.
    EXPECT_EQ(Walk(0).size(), 2u); // the point and kept; the orphan is not visited
    EXPECT_FALSE(Items().FindShared(orphan.get()));
    EXPECT_EQ(Items().DrawOrderSize(), 3u); // still drawn
    EXPECT_EQ(Walk(2).size(), 2u);
    EXPECT_EQ(Items().DrawOrderSize(), 2u);
    // The lookup hands out a weak reference, so this also relies on the test's own pointer keeping
    // the orphan alive.
    EXPECT_EQ(Items().FindItemForObject(orphan->GetSCGObject()).lock(), orphan); // lookup keeps it
}

TEST_F(ItemSetTest, ArrangeMovesChosenItemsKeepingTheirOrder)
{
    auto a = std::make_shared<TestDocItem>(1);
    auto b = std::make_shared<TestDocItem>(1);
    auto c = std::make_shared<TestDocItem>(1);
    auto d = std::make_shared<TestDocItem>(1);
    // Turns an order of pointers into a string such as "cdab", which makes a failed case readable.
    const std::map<const vnItem*, char> names{{a.get(), 'a'}, {b.get(), 'b'}, {c.get(), 'c'}, {d.get(), 'd'}};
    struct Case
    {
        int mode;
        std::vector<vnItemPtr> chosen;
        std::string expected;
    };
    // Every case starts from "abcd", whose end is the front of the drawing. Mode 1 moves the
    // chosen items one place towards the front and mode 3 one place back; mode 2 sends them to the
    // back. In mode 1, {a, b} passes c as a block and gives "cabd". An item already at its limit
    // stays, and mode 7 changes nothing.
    const std::vector<Case> cases{
        {0, {b, a}, "cdab"}, // to the front, in their relative order
        {1, {b}, "acbd"},    {1, {d}, "abcd"}, {1, {a, b}, "cabd"}, {2, {c, d}, "cdab"},
        {3, {a}, "abcd"},    {3, {c}, "acbd"}, {3, {b, c}, "bcad"}, {7, {a}, "abcd"},
    };
    for (const Case& test : cases) {
        // The same four items are used again in each case; the test's pointers keep them alive
        // through Clear, so the names stay valid.
        Items().Clear();
        for (const auto& item : {a, b, c, d})
            Items().Add(item);
        Items().Arrange(vnItemRefList(test.chosen.begin(), test.chosen.end()), test.mode);
        std::string order;
        for (const vnItem* item : DrawOrder())
            order += names.at(item);
        EXPECT_EQ(order, test.expected) << "mode " << test.mode;
    }
}

TEST_F(ItemSetTest, SortDrawOrderIsStableAndAnEmptyMapKeepsTheOrder)
{
    auto a = std::make_shared<TestDocItem>(1);
    auto b = std::make_shared<TestDocItem>(1);
    auto c = std::make_shared<TestDocItem>(1);
    for (const auto& item : {a, b, c})
        Items().Add(item);
    Items().SortDrawOrder({});
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{a.get(), b.get(), c.get()}));

    // b and c share the key 1 and keep their order, and a with 2 goes last: b, c, a.
    Items().SortDrawOrder({{a.get(), 2}, {b.get(), 1}, {c.get(), 1}});
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{b.get(), c.get(), a.get()}));

    // Written positions survive a round trip through the indexes.
    std::map<const vnItem*, int> indexes;
    doc->GetDrawOrderIndexes(indexes);
    // Disturbs the order to c, a, b, so that SetDrawOrder has something to restore.
    Items().Arrange({b}, 0);
    doc->SetDrawOrder(indexes);
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{b.get(), c.get(), a.get()}));
}

TEST_F(ItemSetTest, ReplacingTheEngineObjectMovesTheLookupEntry)
{
    const SCGObject first = Engine().AddPoint(SymScalar(0), SymScalar(0));
    const SCGObject second = Engine().AddPoint(SymScalar(1), SymScalar(0));
    auto item = std::make_shared<TestDocItem>(1, first);
    Items().Add(item);
    EXPECT_TRUE(Items().ReplaceEngineObject(item, second));
    EXPECT_TRUE(Items().FindItemForObject(first).expired());
    EXPECT_EQ(Items().FindItemForObject(second).lock(), item);
    EXPECT_FALSE(Items().ReplaceEngineObject(item, SCGObject())); // refused: nothing changes
    EXPECT_EQ(Items().FindItemForObject(second).lock(), item);
}

TEST_F(ItemSetTest, EngineObjectOrderFollowsTheStoredIndex)
{
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    auto c = Point(2, 0);
    const int ia = doc->GetItemObjectIndex(a);
    const int ic = doc->GetItemObjectIndex(c);
    EXPECT_GE(ia, 0);
    EXPECT_GE(ic, 0);
    EXPECT_NE(ia, ic);
    // The two objects trade places. With a at 0 and c at 2, a moves to 2 and c to 0, where an
    // insertion would have left c at 1.
    EXPECT_TRUE(doc->SetItemObjectIndex(a, ic));
    EXPECT_EQ(doc->GetItemObjectIndex(a), ic);
    EXPECT_EQ(doc->GetItemObjectIndex(c), ia);
    // A negative index is refused. The same number, -1, is the answer for an empty reference and
    // for an item made without an engine object.
    EXPECT_FALSE(doc->SetItemObjectIndex(b, -1));
    EXPECT_EQ(doc->GetItemObjectIndex(vnItemRef()), -1);
    EXPECT_EQ(doc->GetItemObjectIndex(std::make_shared<TestDocItem>(1)), -1);
}

// Placing items by parent or anchor, removing them, and reordering in
// between: the drawing order is the one a plain list with linear searches
// gives. Many items go beneath one parent, so the placement has to make room
// again and again.
TEST_F(ItemSetTest, PlacementMatchesALinearListThroughManyInsertsRemovalsAndReorders)
{
    // The test's owners of the items in the set, in the order they were made; they keep the plain
    // pointers in the model valid.
    std::vector<vnItemPtr> made;
    std::vector<const vnItem*> model;
    const auto place = [&model](const vnItem* item, const std::vector<const vnItem*>& before,
                                bool endIfNone) {
        // Finds the earliest place in the model held by any item of the list, so the order of the
        // list does not matter. An empty list finds none, which with endIfNone appends the item.
        auto at = std::find_first_of(model.begin(), model.end(), before.begin(), before.end());
        if (at != model.end() || endIfNone)
            model.insert(at, item);
    };
    // A fixed seed repeats the same steps, so a reported step number can be reached again.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        // Takes the high bits, since the low bits of such a generator repeat after a short cycle.
        // The bound must not be 0, hence the check for an empty list before the first draw.
        return (seed >> 16) % bound;
    };
    for (int step = 0; step < 600; ++step) {
        // Of ten values, 0 and 1 append, 2 to 5 place by parents, 6 and 7 by anchor, 8 removes and
        // 9 reorders.
        const unsigned op = made.empty() ? 0 : next(10);
        auto item = std::make_shared<TestDocItem>(1);
        if (op < 2) {
            Items().Add(item);
            place(item.get(), {}, true);
        } else if (op < 6) {
            // Mostly beneath the first item ever made, which closes the gaps there.
            const vnItemPtr p = op < 4 ? made.front() : made[next(static_cast<unsigned>(made.size()))];
            const vnItemPtr q = made[next(static_cast<unsigned>(made.size()))];
            Items().AddWithParents(item, {q, p});
            place(item.get(), {q.get(), p.get()}, true);
        } else if (op < 8) {
            const vnItemPtr anchor = made[next(static_cast<unsigned>(made.size()))];
            Items().Add(item, anchor);
            place(item.get(), {anchor.get()}, false);
        } else if (op == 8) {
            const std::size_t at = next(static_cast<unsigned>(made.size()));
            Items().Remove(made[at]);
            // The model is cleared of the item before made gives it up, because made[at] names it
            // in both calls.
            model.erase(std::remove(model.begin(), model.end(), made[at].get()), model.end());
            made.erase(made.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        } else {
            Items().Arrange({made[next(static_cast<unsigned>(made.size()))]}, static_cast<int>(next(4)));
            // The model takes over the set's order here, since Arrange has its own test; the
            // placements that follow are measured against the new order.
            model = DrawOrder();
            continue;
        }
        made.push_back(item);
        ASSERT_EQ(DrawOrder(), model) << "step " << step;
    }
    // Covers a run that ends in a removal, which skips the comparison inside the loop.
    EXPECT_EQ(DrawOrder(), model);
}

// The searches that read the item index (distances, segments, circles) find
// what a walk over every item finds: after the parent of a distance takes a
// new engine object, and not after the item is removed.
TEST_F(ItemSetTest, DistanceAndSegmentSearchesFollowReplacedObjectsAndRemovals)
{
    // Returns null if the walk finds no equivalent distance.
    const auto findDistance = [this](const SCGObject& a, const SCGObject& b) {
        vnDoc::FindEquivalentDistanceVisitor finder(doc, a, b);
        doc->Accept(finder, false);
        return finder.GetFoundItem().lock();
    };
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    auto c = Point(2, 0);
    auto s = Segment(a, b);
    // A second item of a's engine object, so that its object can be replaced later without
    // changing a, the segment or the circle.
    auto parent = std::make_shared<TestDocItem>(1, a->GetSCGObject());
    Items().Add(parent);
    auto mark = std::make_shared<vnDistanceAnnotation>(parent, b, MUIObjectRef());
    Items().Add(mark);

    // The ends are given in the opposite order from the annotation's, as for the segment below:
    // neither search depends on it.
    EXPECT_EQ(findDistance(b->GetSCGObject(), a->GetSCGObject()), mark);
    EXPECT_FALSE(findDistance(a->GetSCGObject(), c->GetSCGObject()));
    EXPECT_EQ(doc->FindEquivalentLineSegment(b->GetSCGObject(), a->GetSCGObject()).lock(), s);
    EXPECT_TRUE(doc->FindEquivalentLineSegment(a->GetSCGObject(), c->GetSCGObject()).expired());
    auto circle = Circle(a, c);
    const auto findCircle = [this](const SCGObject& centre, const SCGObject& through) {
        vnDoc::FindEquivalentCircleVisitor finder(doc, centre, through);
        doc->Accept(finder, false);
        return finder.GetFoundItem().lock();
    };
    EXPECT_EQ(findCircle(a->GetSCGObject(), c->GetSCGObject()), circle);
    // For a circle the order counts: centre c through a is a different circle.
    EXPECT_FALSE(findCircle(c->GetSCGObject(), a->GetSCGObject()));

    // The annotation itself is not touched. Its parent now stands for c, so it must be found as
    // the distance from c to b and no longer from a to b.
    ASSERT_TRUE(Items().ReplaceEngineObject(parent, c->GetSCGObject()));
    EXPECT_FALSE(findDistance(a->GetSCGObject(), b->GetSCGObject()));
    EXPECT_EQ(findDistance(c->GetSCGObject(), b->GetSCGObject()), mark);

    // The test still owns all three items, so the empty answers below come from their removal and
    // not from their being destroyed.
    Items().Remove(mark);
    Items().Remove(s);
    Items().Remove(circle);
    EXPECT_FALSE(findCircle(a->GetSCGObject(), c->GetSCGObject()));
    EXPECT_FALSE(findDistance(c->GetSCGObject(), b->GetSCGObject()));
    EXPECT_TRUE(doc->FindEquivalentLineSegment(a->GetSCGObject(), b->GetSCGObject()).expired());
}

} // namespace
