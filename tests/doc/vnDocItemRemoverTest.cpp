/*
 * Checks what happens when selected items are deleted from a document: which items go along, which
 * are hidden or stay, and how many undo steps result. The tests build small figures through the
 * fixture, call the document's remover, mostly through DeleteSelectedItems, and compare the item
 * list and the history with counts taken before. The removal step reaches the history only when
 * the remover is let go, so calls made while someone holds it end up in one step.
 */
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnLabel.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemRemover.h"

namespace {

class ItemRemoverTest : public DocTestFixture
{
protected:
    // The items a walk over all items meets (it drops items that lost a parent).
    std::size_t LiveItems()
    {
        class Counter : public vnItemVisitor
        {
        public:
            void VisitItem(vnItem&, const vnItemRef&) override { ++count; }
            std::size_t count = 0;
        } counter;
        doc->Accept(counter, false);
        return counter.count;
    }
    void Select(const vnItemRefList& items)
    {
        doc->SelectItems(items, true, true);
        doc->SelectionChanged();
    }
};

TEST_F(ItemRemoverTest, APointTakesWhatRestsOnItInOneStep)
{
    AddPointStep(5, 5);
    vnItemPtr a, b;
    vnItemRef segment;
    {
        vnDocUndo undo(doc, "Add Segment");
        a = Point(0, 0);
        b = Point(3, 0);
        segment = Segment(a, b);
        undo.Commit();
    }
    DistanceMeasure(a, b);
    const std::size_t entries = History().GetCount();
    // The five are the point of AddPointStep, a, b, the segment and the measure.
    ASSERT_EQ(LiveItems(), 5u);

    Select({a});
    doc->DeleteSelectedItems();
    // The segment and the measure both have a as a parent and go with it, which leaves the first
    // point and b.
    EXPECT_EQ(LiveItems(), 2u);
    EXPECT_TRUE(segment.expired());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Remove Items");

    // One undo brings the point and the segment back (the test codec keeps no
    // measures).
    ASSERT_TRUE(History().Undo());
    // Four of the five: the first point, a, b and the segment.
    EXPECT_EQ(Items().Size(), 4u);
}

TEST_F(ItemRemoverTest, ALabelAloneIsHiddenNotRemoved)
{
    auto a = AddPointStep(0, 0);
    auto label = std::make_shared<vnLabel>();
    label->SetParentItem(a, 0);
    Items().Add(label);
    const std::size_t entries = History().GetCount();
    Select({label});
    doc->DeleteSelectedItems();
    // The label is still in the item list; hiding it counts as a removal and gets its own undo
    // step.
    EXPECT_NE(Items().FindShared(label.get()), nullptr);
    EXPECT_FALSE(IsItemVisible(*label));
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Remove Items");
}

TEST_F(ItemRemoverTest, NothingSelectedRecordsNothing)
{
    AddPointStep(0, 0);
    // Cleared so that a set flag at the end could only come from the calls below.
    doc->Modify(false);
    const std::size_t entries = History().GetCount();
    doc->SelectionChanged();
    doc->DeleteSelectedItems();
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ItemRemoverTest, RemovalsWhileTheRemoverIsHeldShareItsStep)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0), c = Point(2, 0);
    const std::size_t entries = History().GetCount();
    {
        // Holding the pointer keeps the remover alive; DeleteSelectedItems then works through this
        // same one, and the step for b and c is written when the block ends.
        const std::shared_ptr<vnDocItemRemover> held = doc->GetItemRemover();
        held->RemoveItem(b, true);
        Select({c});
        doc->DeleteSelectedItems();
        EXPECT_EQ(doc->GetItemRemover(), held);
        EXPECT_EQ(History().GetCount(), entries);
    }
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(Items().Size(), 1u);

    // A gone item: nothing removed, no step.
    doc->Modify(false);
    // Nothing holds the remover after this statement, so a step, if there were one, would already
    // show in the count.
    doc->GetItemRemover()->RemoveItem(vnItemRef(), false);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ItemRemoverTest, PermanentItemsAndAxesStayAndAreSelectedAgain)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0);
    // The flag is set on a copy, so it takes effect only once SetDisplayProperties hands the copy
    // back.
    vnDisplayProperties permanent = *a->GetDisplayProperties();
    permanent.SetPermanent(true);
    a->SetDisplayProperties(permanent);
    auto axis = std::make_shared<vnLineAxis>(
        Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false), 0);
    Items().Add(axis);

    Select({a, b, axis});
    doc->DeleteSelectedItems();
    EXPECT_NE(Items().FindShared(a.get()), nullptr);
    EXPECT_NE(Items().FindShared(axis.get()), nullptr);
    EXPECT_EQ(Items().FindShared(b.get()), nullptr);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(axis->IsSelected());

    // The view's stash of the axes' selection.
    doc->StashAxesSelection(false);
    EXPECT_FALSE(axis->IsSelected());
    doc->StashAxesSelection(true);
    EXPECT_TRUE(axis->IsSelected());
}

} // namespace
